#pragma once
// The generator's random numbers: splitmix64, small, fast, and the same on every machine, which
// the standard distributions are not, so that a seed makes the same level everywhere.

#include <cstdint>

class random_source {
  public:
    explicit random_source(std::uint64_t seed) : state(seed) {}
    // The next 64 random bits.
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // 0 to n - 1; 0 when n is 1 or less.
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<unsigned>(n)); }
    // lo to hi, both included.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // True once in `n` times.
    bool one_in(int n) { return below(n) == 0; }

  private:
    std::uint64_t state;
};
