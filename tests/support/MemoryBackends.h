#pragma once

#include "AutostartBackend.h"
#include "RegistryBackend.h"

#include <memory>
#include <optional>
#include <string>

namespace lumora::test {

// A registry store in memory, for the places where no store file can stand in (a store that
// fails on demand, a count of the writes that reach it).
class MemoryRegistry final : public RegistryBackend {
public:
    std::shared_ptr<const RegistryData> Load() override {
        return pending_ ? pending_ : std::make_shared<RegistryData>(data);
    }
    std::string Update(const std::function<bool(RegistryData&)>& change) override {
        ++updates;
        if (pending_) {
            pendingChanged_ = change(*pending_) || pendingChanged_;
            return {};
        }
        RegistryData changed = data;
        if (!change(changed))
            return {};
        return Store(std::move(changed));
    }
    std::string Batch(const std::function<void()>& body) override {
        if (pending_) {
            body();
            return {};
        }
        pending_ = std::make_shared<RegistryData>(data);
        pendingChanged_ = false;
        try {
            body();
        } catch (...) {
            pending_.reset();
            throw;
        }
        RegistryData changed = std::move(*pending_);
        pending_.reset();
        return pendingChanged_ ? Store(std::move(changed)) : std::string();
    }

    RegistryData data;
    bool failWrites = false; // every write fails, as a store on a full disk
    int writesLeft = -1;     // when not negative, the writes that succeed before all fail
    int updates = 0;         // every Update
    int writes = 0;          // the writes that stored a change

private:
    std::string Store(RegistryData changed) {
        if (failWrites || writesLeft == 0)
            return "the store refuses writes";
        if (writesLeft > 0)
            --writesLeft;
        data = std::move(changed);
        ++writes;
        return {};
    }

    std::shared_ptr<RegistryData> pending_; // a batch's data while it runs
    bool pendingChanged_ = false;
};

// An autostart entry in memory, as a Run-key value would be: the program it starts, if any.
class MemoryAutostart final : public AutostartBackend {
public:
    std::string Enable(std::string_view programFile) override {
        program = std::string(programFile);
        return {};
    }
    void Disable() override { program.reset(); }
    std::string Place() const override { return "Run\\Quillbeck"; }

    std::optional<std::string> program;
};

} // namespace lumora::test
