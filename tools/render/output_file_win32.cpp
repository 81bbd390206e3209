#include "tools/render/output_file.h"

#include <windows.h>

#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

// Windows' forms of the rules in output_file.h. The temporary is held open
// without sharing from its creation until it is put in place: that is its
// lock, since no other run can open or delete it meanwhile. A killed run's
// temporary is free again, so removeAbandonedTemporaries deletes what it can.
// MoveFileExW replaces an existing target, which std::rename refuses there.
// What has no Windows form is left out: POSIX permissions and owners (a new
// file takes its folder's access rules, as any file made there does), sticky
// folders and protected links; a read-only file is refused as `copy` would.
// The descriptor member holds the temporary's handle.
namespace {

namespace fs = std::filesystem;

constexpr const char* kTemporaryMark = ".quorvel-";

std::wstring widened(const std::string& text) { return fs::path(text).wstring(); }

std::string errorText(DWORD error) {
    return std::error_code(static_cast<int>(error), std::system_category()).message();
}

std::string parentOf(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

HANDLE handleOf(int descriptor) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(descriptor)); }

// Windows' own handles fit in 32 bits, so the handle is kept as the class's descriptor.
int descriptorOf(HANDLE handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle)); }

std::string randomSuffix() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::string suffix;
    for (int i = 0; i < 6; ++i) suffix += kLetters[source() % (sizeof kLetters - 1)];
    return suffix;
}

}  // namespace

std::string checkOutputPath(const std::string& path, TargetKind kind, bool) {
    if (path.empty()) return "the output needs a name";
    std::error_code error;
    const fs::file_status status = fs::status(fs::path(path), error);
    if (kind == TargetKind::directory && fs::is_directory(status)) return "";
    if (kind == TargetKind::directory && fs::exists(status)) return path + " is not a directory";
    if (kind == TargetKind::file && fs::is_directory(status)) return path + " is a directory";
    if (kind == TargetKind::file && fs::exists(status)) {
        if (!fs::is_regular_file(status)) return path + " is not a regular file";
        const DWORD attributes = GetFileAttributesW(widened(path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            return "cannot replace " + path + ": it is read-only";
    }
    const std::string parent = parentOf(path);
    const fs::file_status parentStatus = fs::status(fs::path(parent), error);
    if (!fs::exists(parentStatus)) return "no such directory: " + parent;
    if (!fs::is_directory(parentStatus)) return "not a directory: " + parent;
    return "";
}

std::vector<std::string> removeAbandonedTemporaries(const std::string& directory) {
    static const std::regex kTemporaryName(R"(\..+\.quorvel-[A-Za-z0-9]{6})");
    std::vector<std::string> removed;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(directory), error)) {
        const std::string name = entry.path().filename().string();
        // A live run holds its temporary without sharing, so only a gone run's can be deleted.
        if (std::regex_match(name, kTemporaryName) && DeleteFileW(entry.path().c_str()))
            removed.push_back(entry.path().string());
    }
    return removed;
}

PendingFile::PendingFile(std::string targetPath) : target(std::move(targetPath)), resolved(target) {
    createTemporary();
}

PendingFile::~PendingFile() {
    if (descriptor >= 0) CloseHandle(handleOf(descriptor));
    descriptor = -1;
    if (!committed) removeTemporary();
}

void PendingFile::createTemporary() {
    const fs::path place = fs::path(resolved);
    for (;;) {
        const fs::path temporary =
            place.parent_path() / fs::path("." + place.filename().string() + kTemporaryMark + randomSuffix());
        const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            fail("cannot create a file beside", static_cast<int>(GetLastError()));
        }
        descriptor = descriptorOf(handle);
        writing = temporary.string();
        return;
    }
}

void PendingFile::write(const void* bytes, size_t size) {
    const auto* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
        DWORD done = 0;
        if (!WriteFile(handleOf(descriptor), next, chunk, &done, nullptr))
            fail("cannot write", static_cast<int>(GetLastError()));
        next += done;
        size -= done;
    }
}

// The handle is closed just before the move: Windows moves no file that is
// open without sharing. The hidden mark goes with the temporary's name.
void PendingFile::commit() {
    if (!FlushFileBuffers(handleOf(descriptor))) fail("cannot write", static_cast<int>(GetLastError()));
    CloseHandle(handleOf(descriptor));
    descriptor = -1;
    const std::wstring from = widened(writing), to = widened(resolved);
    SetFileAttributesW(from.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail("cannot put in place", static_cast<int>(GetLastError()));
    committed = true;
}

void PendingFile::fail(const char* what, int error) {
    if (descriptor >= 0) CloseHandle(handleOf(descriptor));
    descriptor = -1;
    removeTemporary();
    throw OutputError(std::string(what) + " " + target + ": " + errorText(static_cast<DWORD>(error)));
}

void PendingFile::removeTemporary() {
    if (!writing.empty()) DeleteFileW(widened(writing).c_str());
    writing.clear();
}
