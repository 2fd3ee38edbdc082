// Heap accounting through AddressSanitizer's hooks, or through the C allocation functions.
#include "AllocationWatch.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#if !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>

#include <cerrno>
#endif

namespace {

std::atomic<bool> watching{false};
std::atomic<std::int64_t> held{0};
std::atomic<std::int64_t> peak{0};

void noteAllocated(std::size_t bytes) {
    if (!watching.load(std::memory_order_relaxed) || bytes == 0) {
        return;
    }
    const std::int64_t now =
        held.fetch_add(static_cast<std::int64_t>(bytes)) + static_cast<std::int64_t>(bytes);
    std::int64_t before = peak.load();
    while (now > before && !peak.compare_exchange_weak(before, now)) {
    }
}

void noteReleased(std::size_t bytes) {
    if (watching.load(std::memory_order_relaxed)) {
        held.fetch_sub(static_cast<std::int64_t>(bytes));
    }
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)

// AddressSanitizer's allocator interface; g++ ships the functions but not their header.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                              void (*freeHook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* block);
}

namespace {

void mallocHook(const volatile void*, std::size_t size) {
    noteAllocated(size);
}

void freeHook(const volatile void* block) {
    // The hook runs while the block is still allocated, so its size is known.
    if (block) {
        noteReleased(__sanitizer_get_allocated_size(block));
    }
}

const bool hooked = __sanitizer_install_malloc_and_free_hooks(mallocHook, freeHook) != 0;

}  // namespace

#else

// glibc's own entry points, under the names that it keeps for allocators placed in front.
// NOLINTBEGIN(bugprone-reserved-identifier): glibc's names, which the watch calls through
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

const bool hooked = true;

void* noted(void* block) {
    if (block) {
        noteAllocated(malloc_usable_size(block));
    }
    return block;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
    return noted(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) {
    return noted(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size) {
    const std::size_t before = block ? malloc_usable_size(block) : 0;
    void* moved = __libc_realloc(block, size);
    if (moved || size == 0) {
        noteReleased(before);
    }
    return noted(moved);
}

void free(void* block) {
    if (block) {
        noteReleased(malloc_usable_size(block));
    }
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) {
    return noted(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return noted(__libc_memalign(alignment, size));
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    void* aligned = noted(__libc_memalign(alignment, size));
    if (!aligned) {
        return ENOMEM;
    }
    *block = aligned;
    return 0;
}
}

#endif

AllocationWatch::AllocationWatch() {
    held = 0;
    peak = 0;
    watching = hooked;
}

AllocationWatch::~AllocationWatch() {
    watching = false;
}

std::size_t AllocationWatch::peakBytes() const {
    return static_cast<std::size_t>(std::max<std::int64_t>(peak.load(), 0));
}
