#include "generator/set_curve.h"

#include <algorithm>

const std::vector<set_curve::level>& set_curve::levels() {
    // Each band of its own, so that the set never gets easier; a ledge of two wants a crate
    // to step on, of three a stair of two, of four a stair of three; a pit a crate dropped in
    // it. The ideas after the first are ways to the same concepts when the first would bring
    // in two at once.
    static const std::vector<level> all = {
        {12, 16, {{2, 0}}},
        {17, 21, {{2, 0}}},
        {22, 27, {{3, 0}, {2, 0}}},
        {28, 33, {{3, 0}, {2, 0}}},
        {34, 40, {{4, 0}, {3, 0}}},
        {41, 47, {{4, 0}, {3, 0}}},
        {48, 55, {{3, 2}, {4, 0}}},
        {56, 64, {{3, 2}, {4, 0}}},
        {65, 75, {{4, 0}, {3, 2}}},
        {76, 88, {{3, 2}, {4, 0}}},
        {100, 140, {{3, 2}, {4, 2}, {4, 0}}},
    };
    return all;
}

const set_curve::level& set_curve::nearest(int moves) {
    const std::vector<level>& all = levels();
    std::size_t k = 0;
    while (k + 1 < all.size() && all[k + 1].min_moves <= moves) {
        ++k;
    }
    return all[k];
}

int set_curve::longest(std::size_t index, long before) {
    const int band = levels()[index].max_moves;
    return index == 0 ? band : std::min<long>(band, static_cast<long>(steepest * before));
}
