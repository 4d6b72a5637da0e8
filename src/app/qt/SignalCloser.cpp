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

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void OnStopSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeWriteFd, &byte, 1);
    errno = saved;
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
}

SignalCloser::~SignalCloser() {
    for (const int signal : kStopSignals)
        ::signal(signal, SIG_DFL);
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
