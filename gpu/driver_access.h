// driver_access.h: how the GPU set-up reaches the driver and the outside world.
//
// What it is for: the capability checks read the extension string, look up
// entry points, show message boxes and end the process through these four
// hooks. The defaults use the live context (glGetString), the engine's
// proc-address lookup, the engine's message box and std::exit; tests replace
// them to play a driver that lacks something, and restore them afterwards
// with resetDriverAccess().
//
// What it does not do: the driver's identity strings (vendor, renderer,
// version) and every drawing call still go to the real context.
#pragma once

#include <functional>

struct DriverAccess {
    std::function<const char*()> extensionString;
    std::function<void*(const char* name)> lookup;
    std::function<void(const char* text, const char* caption)> showMessage;
    // Must not return; a test's replacement may throw to unwind instead.
    std::function<void(int status)> exitProcess;
};

DriverAccess& driverAccess();
void resetDriverAccess();

// The fatal path shared by the checks and the render targets: a box, then the end.
[[noreturn]] void failWithMessage(const char* text, const char* caption, int status);
[[noreturn]] void failSilently(int status);

// Every fatal GPU failure ends the process with this status.
constexpr int kGpuFailureStatus = -1;
