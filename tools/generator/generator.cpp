#include "generator/generator.h"

#include <algorithm>
#include <functional>

#include "generator/generator_attempt.h"

generator::request generator::sized_for(int fewest, std::uint64_t seed) {
    request r;
    // Within the shipped levels' sizes and crates, growing with the difficulty.
    r.width = std::clamp(13 + fewest / 5, 16, 39);
    r.height = std::clamp(7 + fewest / 14, 7, 17);
    r.blocks = std::clamp(1 + fewest / 25, 1, 4);
    r.min_moves = fewest;
    r.seed = seed;
    return r;
}

std::size_t generator::state_limit(const request& wanted) {
    return std::clamp<std::size_t>(static_cast<std::size_t>(wanted.min_moves) * 4000, 50'000,
                                   600'000);
}

double generator::move_bound(int width, int height, int blocks) {
    // The figure on any open cell, facing either way, carrying or not, and the blocks on any
    // of the other open cells: the search can find no more states than that.
    const double open = std::max(0, width - 2) * static_cast<double>(std::max(0, height - 2));
    double placements = 1;
    for (int b = 0; b < blocks; ++b) {
        placements = placements * std::max(0.0, open - 1 - b) / (b + 1);
    }
    return open * 4 * placements;
}

std::optional<generator::found> generator::make(const request& wanted, const limits& until) {
    // Attempts one after the other, the first that succeeds taken; the threads rate each
    // attempt's changes ahead.
    const std::function<bool()> stop = [&] {
        return std::chrono::steady_clock::now() > until.deadline;
    };
    for (std::uint64_t attempt = 0; !stop(); ++attempt) {
        std::optional<found> level = generator_attempt(wanted, attempt, until.threads, stop).run();
        if (level &&
            (!wanted.fits || attempt >= static_cast<std::uint64_t>(wanted.strict_attempts) ||
             wanted.fits(*level))) {
            return level;
        }
    }
    return std::nullopt;
}
