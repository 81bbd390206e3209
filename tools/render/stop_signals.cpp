/*
 * A caught SIGINT or SIGTERM only stores its number, which callers poll and can turn into an exit
 * status.
 */
#include "tools/render/stop_signals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t receivedSignal = 0;

void noteSignal(int signal) { receivedSignal = signal; }

}  // namespace

void installStopSignals() {
    struct sigaction action{};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // Without this, a blocking write interrupted by the handler could fail with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

int stopSignal() { return receivedSignal; }

// SIGINT is 2, giving 130.
int stopStatus(int signal) { return 128 + signal; }
