#pragma once
// An allocator for the solver's big tables: blocks of 2 MB or more come in huge pages where the
// system gives them. A search touches tens of megabytes once, and taking them from the kernel
// 4 KB at a time cost a quarter of its time.

#include <cstddef>
#include <cstdint>

template <typename T>
struct bulk_allocator {
    using value_type = T;

    bulk_allocator() = default;
    template <typename U>
    bulk_allocator(const bulk_allocator<U>&) {}

    // Room for n values; throws std::bad_alloc when there is none.
    T* allocate(std::size_t n);
    void deallocate(T* p, std::size_t n);

    template <typename U>
    bool operator==(const bulk_allocator<U>&) const {
        return true;
    }
    template <typename U>
    bool operator!=(const bulk_allocator<U>&) const {
        return false;
    }
};

extern template struct bulk_allocator<std::uint32_t>;
extern template struct bulk_allocator<std::uint64_t>;
