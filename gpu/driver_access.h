// driver_access.h: how the GPU set-up reaches the driver and the outside world.
//
// What it is for: the capability checks read the version and extension
// strings, look up entry points, show message boxes and end the process
// through these five hooks. The defaults use the live context (glGetString),
// the engine's proc-address lookup, the engine's message box and std::exit;
// tests replace them to play a driver that lacks something, and restore them
// afterwards with resetDriverAccess().
//
// What it does not do: the vendor and renderer strings and every drawing call
// still go to the real context.
#pragma once

#include <functional>

struct DriverAccess {
    std::function<const char*()> versionString;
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
