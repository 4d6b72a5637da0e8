#include "SignalCloser.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace lumora {
namespace {

// The pipe's writing end for the handler, which only writes one byte (async-signal-safe).
int wakeWriteFd = -1;
// The first stop signal received, ended by its default action when the orderly exit takes
// longer than the deadline.
volatile sig_atomic_t firstStopSignal = 0;

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void OnStopSignal(int signal) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeWriteFd, &byte, 1);
    if (firstStopSignal == 0) {
        firstStopSignal = signal;
        ::alarm(SignalCloser::kDeadlineSeconds);
    }
    errno = saved;
}

// The orderly exit did not finish in time (a hung display server, a call that never returns):
// the signal that asked for it ends the program the way it would have without a handler.
extern "C" void OnStopDeadline(int) {
    const int signal = firstStopSignal != 0 ? firstStopSignal : SIGTERM;
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

SignalCloser::SignalCloser(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    int fds[2] = {-1, -1};
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("Cannot create the signal pipe");
    readEnd_.reset(fds[0]);
    writeEnd_.reset(fds[1]);
    wakeWriteFd = writeEnd_.get();
    notifier_ = new QSocketNotifier(readEnd_.get(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalCloser::Drain);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kStopSignals)
        ::sigaction(signal, &action, nullptr);
    struct sigaction deadline {};
    deadline.sa_handler = OnStopDeadline;
    sigemptyset(&deadline.sa_mask);
    ::sigaction(SIGALRM, &deadline, nullptr);
}

SignalCloser::~SignalCloser() {
    for (const int signal : kStopSignals)
        ::signal(signal, SIG_DFL);
    ::alarm(0);
    ::signal(SIGALRM, SIG_DFL);
    firstStopSignal = 0;
    delete notifier_;
    wakeWriteFd = -1;
}

void SignalCloser::Drain() {
    char buffer[64];
    bool any = false;
    while (::read(readEnd_.get(), buffer, sizeof buffer) > 0)
        any = true;
    if (any && onSignal_)
        onSignal_();
}

} // namespace lumora
