// Linux: the box's process asks the kernel for SIGKILL when the show's main
// thread ends, from a fork handler, since SDL forks it out of our reach.
#include "engine/message_box_process.h"

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace KORVANE_BRENVALIS {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction savedActions[3];
// The show's process while a box is up, 0 otherwise; read in the forked child.
pid_t boxOwner = 0;
bool forkHandlerSet = false;

void tieChildToOwner() {
    if (boxOwner == 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The show may have ended before the request above was in place.
    if (getppid() != boxOwner) _exit(1);
    for (const int signal : kEndingSignals) ::signal(signal, SIG_DFL);
}

}  // namespace

void beginMessageBox() {
    if (!forkHandlerSet) forkHandlerSet = pthread_atfork(nullptr, nullptr, tieChildToOwner) == 0;
    boxOwner = getpid();
    struct sigaction endAtOnce = {};
    endAtOnce.sa_handler = SIG_DFL;
    sigemptyset(&endAtOnce.sa_mask);
    for (int i = 0; i < 3; ++i) sigaction(kEndingSignals[i], &endAtOnce, &savedActions[i]);
}

void endMessageBox() {
    for (int i = 0; i < 3; ++i) sigaction(kEndingSignals[i], &savedActions[i], nullptr);
    boxOwner = 0;
}

}  // namespace KORVANE_BRENVALIS
