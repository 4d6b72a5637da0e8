/*
 * Runs the writer helper in child processes to test the store across processes. One test kills a
 * writer at a random moment and checks that the file holds its last acknowledged number or the
 * next one. The other runs three writers at once and checks that none of their values was lost.
 * StartWriter forks and execs the helper named by LUMORA_STORE_WRITER, and WaitWithDeadline reaps
 * it with a time limit, so a hung child cannot hang the test.
 */
#include "RegistryText.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lumora {
namespace {

using test::ReadWholeFile;
using test::ScratchDirectory;

// Full key path of the Options section the helper writes to, as it appears in the parsed data.
const std::string kOptions = "HKEY_CURRENT_USER\\Software\\Quillbeck\\Options";

// Starts the writer helper; with `ackFd` its acknowledgements go there, else each write goes
// to a value of its own.
pid_t StartWriter(const std::string& store, const std::string& name, int count, int ackFd) {
    const pid_t pid = fork();
    if (pid == 0) {
        // In ack mode the child's stdout becomes the pipe, so each printed number reaches the
        // parent.
        if (ackFd >= 0)
            dup2(ackFd, STDOUT_FILENO);
        const std::string n = std::to_string(count);
        execl(LUMORA_STORE_WRITER, LUMORA_STORE_WRITER, store.c_str(), name.c_str(), n.c_str(),
              ackFd >= 0 ? "ack" : "distinct", static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit keeps the child from running the parent's exit
        // handlers.
        _exit(127);
    }
    return pid;
}

// Waits for the process to end, at most `seconds`; kills it when it does not. Returns its exit
// status, or -1 when it had to be killed.
int WaitWithDeadline(pid_t pid, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    // Polls without blocking, every 5 ms, until the child ends or the deadline passes.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // -2 when the child ended any other way than a normal exit, for instance through a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

TEST(RegistryStoreProcess, KillAtAnyMomentLeavesTheOldOrTheNewValue) {
    // A fixed seed repeats the same kill delays on every run.
    std::mt19937 random(20261212);
    for (int trial = 0; trial < 25; ++trial) {
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        ScratchDirectory dir;
        const std::string store = dir / "quillbeck/user.reg";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // A count this large keeps the writer busy, so the kill lands in the middle of its writes.
        const pid_t pid = StartWriter(store, "Counter", 1'000'000, fds[1]);
        // The parent closes its own write end, so reads reach end-of-file once the child is dead.
        close(fds[1]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60'000)(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Every number the writer acknowledged was stored; the last one may be followed by one
        // more whose acknowledgement the kill cut off.
        std::string acks;
        char buffer[4096];
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
            acks.append(buffer, static_cast<std::size_t>(n));
        close(fds[0]);
        long last = 0;
        // Only numbers ending in a line break count; a partly written last line is ignored.
        for (std::size_t pos = 0, end; (end = acks.find('\n', pos)) != std::string::npos;
             pos = end + 1)
            last = std::stol(acks.substr(pos, end - pos));

        // Killed before the store file exists: no write can have been acknowledged.
        if (!std::filesystem::exists(store)) {
            EXPECT_EQ(last, 0);
            continue;
        }
        const RegistryParseResult parsed = ParseRegistryText(ReadWholeFile(store));
        ASSERT_TRUE(parsed.Ok()) << parsed.error;
        const RegistryValue* v = parsed.data.FindValue(kOptions, "Counter");
        if (v == nullptr) {
            EXPECT_EQ(last, 0);
            continue;
        }
        const long stored = std::stol(v->data);
        // For example, acknowledgements up to 41 allow a stored 41 or 42, never anything else.
        EXPECT_TRUE(stored == last || stored == last + 1) << stored << " after ack " << last;

        // The next copy that writes clears what the killed one left half-written.
        ASSERT_EQ(WaitWithDeadline(StartWriter(store, "Next", 1, -1), 60), 0);
        for (const auto& e : std::filesystem::directory_iterator(dir / "quillbeck"))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    }
}

TEST(RegistryStoreProcess, CopiesWritingAtOnceLoseNothing) {
    ScratchDirectory dir;
    const std::string store = dir / "quillbeck/user.reg";
    constexpr int kWrites = 40;
    std::vector<pid_t> writers;
    // In distinct mode every write adds a new value, First1 to First40 and so on, so any lost
    // update shows as a missing name.
    for (const char* name : {"First", "Second", "Third"})
        writers.push_back(StartWriter(store, name, kWrites, -1));
    for (pid_t pid : writers)
        EXPECT_EQ(WaitWithDeadline(pid, 120), 0);

    const RegistryParseResult parsed = ParseRegistryText(ReadWholeFile(store));
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    for (const char* name : {"First", "Second", "Third"}) {
        for (int i = 1; i <= kWrites; ++i) {
            const std::string value = name + std::to_string(i);
            const RegistryValue* v = parsed.data.FindValue(kOptions, value);
            EXPECT_NE(v, nullptr) << value << " was lost";
        }
    }
    // Exactly 3 × 40 = 120 values: nothing lost and nothing extra.
    EXPECT_EQ(parsed.data.ValueCount(), 3u * kWrites);
}

} // namespace
} // namespace lumora
