// The most heap memory that the code run during a watch holds at once.
#pragma once

#include <cstddef>

// Counts every allocation and release of the process's heap, Qt's and the image libraries'
// included, while a watch is on. One watch at a time; the test executable that links it
// takes over the C allocation functions (or, under AddressSanitizer, hooks into its
// allocator), so it is linked into that one test alone.
class AllocationWatch {
public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    // The peak of the bytes allocated since the watch began, less those released.
    std::size_t peakBytes() const;
};
