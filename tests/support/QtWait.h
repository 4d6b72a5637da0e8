#pragma once

#include <functional>

namespace lumora::test {

// Runs the event loop (deferred deletes included) until `done` holds; false when `ms`
// milliseconds pass first. Check the result with a GoogleTest assertion:
// ASSERT_TRUE(WaitFor([&] { return shown; })).
[[nodiscard]] bool WaitFor(const std::function<bool()>& done, int ms = 5000);

// Lets work already queued run: posted events, queued calls and deferred deletes, a few rounds
// deep (a queued call may queue the next step).
void Settle();

} // namespace lumora::test
