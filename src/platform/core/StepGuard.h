#pragma once

#include <exception>

namespace lumora {

// Runs a sequence of steps that must all run even when one of them fails: the first exception
// is kept, the rest are dropped (one report is enough), and RethrowFirst passes it on once
// every step has run.
class StepGuard {
public:
    template <class Step>
    void Run(Step&& step) {
        try {
            step();
        } catch (...) {
            if (!first_)
                first_ = std::current_exception();
        }
    }
    bool Failed() const { return static_cast<bool>(first_); }
    void RethrowFirst() const {
        if (first_)
            std::rethrow_exception(first_);
    }

private:
    std::exception_ptr first_;
};

} // namespace lumora
