#include "host/huge_pages.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Under valgrind /proc/self/exe is valgrind's own tool, which refuses to be
// started directly; valgrind brings its own allocator anyway.
bool underValgrind() {
    const char* preloaded = std::getenv("LD_PRELOAD");
    return preloaded && std::strstr(preloaded, "vgpreload");
}

}  // namespace

void relaunchWithHugePages(char** argv) {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if ((tunables && std::strstr(tunables, "glibc.malloc.hugetlb=")) || underValgrind()) return;
    const std::string wanted = "glibc.malloc.hugetlb=1";
    const std::string value = tunables && *tunables ? std::string(tunables) + ":" + wanted : wanted;
    if (setenv("GLIBC_TUNABLES", value.c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
}
