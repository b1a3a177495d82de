#include "generator/set_curve.h"

#include <algorithm>

namespace {

// The bands of fewest moves, each of its own, so that the set never gets easier.
constexpr int bands[][2] = {{12, 16}, {17, 21}, {22, 27}, {28, 33}, {34, 40},  {41, 47},
                            {48, 55}, {56, 64}, {65, 75}, {76, 88}, {100, 140}};

using ideas = std::vector<level_idea>;

// A ledge of two wants a crate to step on, of three a stair of two, of four a stair of three; a
// pit a crate dropped in it. The ideas after a level's first are ways to the same concepts when
// the first would bring in two at once. Each order brings in the stair, the taller stair (and
// with it the crate dropped down a step) and the pit at its own pace, and puts them together at
// the end; a pit always wants a crate dropped into it, so it never comes before the drop.
const std::vector<std::vector<ideas>>& all_orders() {
    static const std::vector<std::vector<ideas>> orders = {
        // The stair grown first, then the pit.
        {{{2, 0}},
         {{2, 0}},
         {{3, 0}, {2, 0}},
         {{3, 0}, {2, 0}},
         {{4, 0}, {3, 0}},
         {{4, 0}, {3, 0}},
         {{3, 2}, {4, 0}},
         {{3, 2}, {4, 0}},
         {{4, 0}, {3, 2}},
         {{3, 2}, {4, 0}},
         {{3, 2}, {4, 2}, {4, 0}}},
        // The taller stair early, the pit late.
        {{{2, 0}},
         {{3, 0}, {2, 0}},
         {{3, 0}, {2, 0}},
         {{4, 0}, {3, 0}},
         {{4, 0}, {3, 0}},
         {{3, 2}, {4, 0}},
         {{3, 2}, {4, 0}},
         {{4, 0}, {3, 2}},
         {{3, 2}, {4, 0}},
         {{4, 2}, {3, 2}},
         {{4, 2}, {3, 2}, {4, 0}}},
        // The pit soon after the taller stair, then the two together.
        {{{2, 0}},
         {{2, 0}},
         {{3, 0}, {2, 0}},
         {{4, 0}, {3, 0}},
         {{3, 2}, {4, 0}},
         {{3, 2}, {4, 0}},
         {{4, 0}, {3, 2}},
         {{3, 0}, {3, 2}},
         {{4, 2}, {3, 2}},
         {{3, 2}, {4, 0}},
         {{4, 2}, {3, 2}, {4, 0}}},
    };
    return orders;
}

// The levels of each order, counted from 1, up to which the crate fetched down from a height
// is held back (0: it comes when it comes): the order with the taller stair early saves it for
// its last levels, after the pit.
constexpr std::size_t fetch_held_back_to[] = {0, 8, 0};

std::vector<std::vector<set_curve::level>> all_courses() {
    std::vector<std::vector<set_curve::level>> courses;
    for (std::size_t o = 0; o < all_orders().size(); ++o) {
        const std::vector<ideas>& order = all_orders()[o];
        std::vector<set_curve::level> course;
        for (std::size_t k = 0; k < order.size(); ++k) {
            course.push_back({bands[k][0], bands[k][1], order[k], {}});
            if (k < fetch_held_back_to[o]) {
                course.back().held_back.push_back("fetch");
            }
        }
        courses.push_back(course);
    }
    return courses;
}

const std::vector<std::vector<set_curve::level>>& courses() {
    static const std::vector<std::vector<set_curve::level>> made = all_courses();
    return made;
}

}  // namespace

const std::vector<set_curve::level>& set_curve::levels() {
    return courses().front();
}

const std::vector<set_curve::level>& set_curve::levels(std::uint64_t seed) {
    return courses()[seed % courses().size()];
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
