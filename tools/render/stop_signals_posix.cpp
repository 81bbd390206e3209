#include "tools/render/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t receivedSignal = 0;

// The first signal is the reason given; a SIGPIPE from writing that reason
// to a closed stderr must not replace it.
void noteSignal(int signal) {
    if (receivedSignal == 0) receivedSignal = signal;
}

}  // namespace

void installStopSignals() {
    struct sigaction action{};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaction(signal, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

int stopSignal() { return receivedSignal; }

const char* stopSignalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        case SIGQUIT: return "SIGQUIT";
        case SIGPIPE: return "SIGPIPE";
    }
    return "a signal";
}

int stopStatus(int signal) { return 128 + signal; }
