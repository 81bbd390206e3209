#include "host/huge_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// More than the show and the renderer hold at their peak.
constexpr size_t kReserveBytes = size_t{512} << 20;
constexpr uintptr_t kHugePageBytes = uintptr_t{2} << 20;

bool userChoseHugePages() {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    return tunables && std::strstr(tunables, "glibc.malloc.hugetlb=");
}

}  // namespace

void useHugePagesForLargeBlocks() {
    if (userChoseHugePages()) return;
    // Large blocks from the heap rather than from mappings of their own, and
    // a heap that keeps what it was given.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    auto* before = static_cast<char*>(sbrk(0));
    // Volatile, or the compiler drops a block that is freed unused.
    void* volatile reserve = std::malloc(kReserveBytes);
    std::free(reserve);
    auto* after = static_cast<char*>(sbrk(0));
    const uintptr_t start = (reinterpret_cast<uintptr_t>(before) + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(after);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}
