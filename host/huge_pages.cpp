#include "host/huge_pages.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

void relaunchWithHugePages(char** argv) {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (tunables && std::strstr(tunables, "glibc.malloc.hugetlb=")) return;
    const std::string wanted = "glibc.malloc.hugetlb=1";
    const std::string value = tunables && *tunables ? std::string(tunables) + ":" + wanted : wanted;
    if (setenv("GLIBC_TUNABLES", value.c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
}
