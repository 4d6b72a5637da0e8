#include "DescriptorRoom.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace lumora {
namespace {

// Runs `check` in a child process with the descriptor limits `soft` and `hard` (the test's own
// limits stay as they are); true when every expectation in it held.
bool InChildWithLimits(rlim_t soft, rlim_t hard, const std::function<bool()>& check) {
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limits{soft, hard};
        _exit(setrlimit(RLIMIT_NOFILE, &limits) == 0 && check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

rlim_t SoftLimit() {
    rlimit limits{};
    getrlimit(RLIMIT_NOFILE, &limits);
    return limits.rlim_cur;
}

TEST(EnsureDescriptorRoom, RaisesTheSoftLimitOrSaysWhatIsMissing) {
    // Hard limit too low: nothing to raise, and the text says why.
    EXPECT_TRUE(InChildWithLimits(16, 16, [] {
        const std::string lack = EnsureDescriptorRoom(32);
        return lack.find("file descriptors are free (limit 16); the clock needs 32") !=
                   std::string::npos &&
               SoftLimit() == 16;
    }));
    // Soft limit low, hard limit high: raised as far as needed.
    EXPECT_TRUE(InChildWithLimits(16, 1024, [] {
        return EnsureDescriptorRoom(32).empty() && SoftLimit() > 32 && SoftLimit() < 1024;
    }));
    // Enough room already: the limit stays as it is.
    EXPECT_TRUE(InChildWithLimits(
        512, 1024, [] { return EnsureDescriptorRoom(32).empty() && SoftLimit() == 512; }));
}

} // namespace
} // namespace lumora
