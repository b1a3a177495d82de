/*
 * Serves large blocks aligned to 2 MB and small ones from malloc, so free() takes back both.
 */
#include "search/bulk_allocator.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace {
constexpr std::size_t huge_page = std::size_t{2} << 20;
}

template <typename T>
T* bulk_allocator<T>::allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    void* p = nullptr;
    if (bytes >= huge_page) {
        // The size is rounded up to a multiple of the alignment: 3 MB takes 4 MB.
        p = std::aligned_alloc(huge_page, (bytes + huge_page - 1) / huge_page * huge_page);
        if (p) {
            // Only advice: where huge pages are off, the block works in small ones.
            madvise(p, bytes, MADV_HUGEPAGE);
        }
    } else {
        // malloc(0) may return null, which would pass for a failure below.
        p = std::malloc(bytes == 0 ? 1 : bytes);
    }
    if (!p) {
        throw std::bad_alloc();
    }
    return static_cast<T*>(p);
}

template <typename T>
void bulk_allocator<T>::deallocate(T* p, std::size_t) {
    std::free(p);
}

template struct bulk_allocator<std::uint32_t>;
template struct bulk_allocator<std::uint64_t>;
