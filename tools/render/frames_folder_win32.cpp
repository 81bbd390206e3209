#include "tools/render/frame_files.h"

#include <windows.h>

#include <filesystem>
#include <system_error>

#include "tools/render/output_file.h"

// Windows' form of the folder's lock: the lock file is held open without
// sharing for as long as the run lasts and deleted when it is closed, so a
// second run cannot open it, and a killed run's lock goes with its process.
// The lockDescriptor member holds the handle.
namespace {

namespace fs = std::filesystem;

HANDLE handleOf(int descriptor) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(descriptor)); }

}  // namespace

FramesFolder::FramesFolder(std::string path)
    : directory(std::move(path)), lockPath((fs::path(directory) / ".quorvel-render.lock").string()) {
    std::error_code error;
    created = fs::create_directory(fs::path(directory), error);
    if (error) throw OutputError("cannot create the directory " + directory + ": " + error.message());
    try {
        lock();
    } catch (...) {
        if (created) RemoveDirectoryW(fs::path(directory).c_str());
        throw;
    }
}

FramesFolder::~FramesFolder() {
    CloseHandle(handleOf(lockDescriptor));
    if (created) RemoveDirectoryW(fs::path(directory).c_str());
}

void FramesFolder::lock() {
    const HANDLE handle = CreateFileW(fs::path(lockPath).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        lockDescriptor = static_cast<int>(reinterpret_cast<intptr_t>(handle));
        return;
    }
    const DWORD failure = GetLastError();
    if (failure == ERROR_SHARING_VIOLATION)
        throw OutputError(directory + " is being written by another quorvel-render, which holds " + lockPath);
    throw OutputError("cannot create " + lockPath + ": " +
                      std::error_code(static_cast<int>(failure), std::system_category()).message());
}
