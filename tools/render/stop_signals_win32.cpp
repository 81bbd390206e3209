#include "tools/render/stop_signals.h"

#include <windows.h>

#include <csignal>

// Windows stops a console program with control events instead of signals:
// Ctrl-C, Ctrl-Break, and the console window closing (or the user logging
// off, or the machine shutting down). Each is noted as the signal nearest
// to it (SIGINT, SIGBREAK, and SIGHUP for the console closing), and the job
// stops between two frames as it does on Linux. The handler runs on a thread
// of its own; for a closing console the process ends once the handler
// returns, so that one waits for the job to wind down, within the few
// seconds Windows allows.
namespace {

constexpr int kConsoleClosed = 1;  // SIGHUP's number on Linux
constexpr DWORD kWindDownMs = 4000;

volatile LONG receivedSignal = 0;

void noteSignal(int signal) { InterlockedCompareExchange(&receivedSignal, signal, 0); }

BOOL WINAPI noteControlEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT: noteSignal(SIGINT); return TRUE;
        case CTRL_BREAK_EVENT: noteSignal(SIGBREAK); return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            noteSignal(kConsoleClosed);
            Sleep(kWindDownMs);
            return TRUE;
    }
    return FALSE;
}

}  // namespace

void installStopSignals() { SetConsoleCtrlHandler(noteControlEvent, TRUE); }

int stopSignal() { return static_cast<int>(receivedSignal); }

const char* stopSignalName(int signal) {
    switch (signal) {
        case SIGINT: return "Ctrl-C";
        case SIGBREAK: return "Ctrl-Break";
        case kConsoleClosed: return "the console closing";
    }
    return "a control event";
}

int stopStatus(int signal) { return 128 + signal; }
