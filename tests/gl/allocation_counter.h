// Counts the program's C++ allocations while a test asks for it, so a test
// can show that a frame allocates nothing. The driver's own allocations go
// through malloc and are not counted.
#pragma once

#include <cstddef>

struct AllocationCount {
    AllocationCount();
    ~AllocationCount();
    std::size_t allocations() const;
};
