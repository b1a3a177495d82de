// The moves the stair bound counts to bring crates to the last steps into the door's ledge, in a
// room whose ledge is three up: the last climb is from column 6 with two crates under the
// figure, reached from column 5 with one. Each figure is worked out by hand from the cheapest
// crates for the two columns (a crate lying elsewhere costs a lift and a set-down or a move a
// column, the carried one a set-down or a move a column), after the walk to the nearest crate.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "level/level2.h"
#include "search/search_places.h"
#include "search/stair_bound.h"

namespace {

struct bound_case {
    const char* name;
    std::vector<std::string> rows;  // '0' open, '1' wall, '2' crate; the door on the ledge
    std::pair<int, int> figure;     // where the figure stands
    // The crate it carries, left out of the blocks; (-1, -1) for none.
    std::pair<int, int> carried;
    std::uint32_t moves;
};

// clang-format off
const bound_case cases[] = {
    // Column 5 takes the crate of column 3 (2 moves), column 6 those of 2 and 4 (4 + 2), or
    // column 5 that of 2 (3) and column 6 those of 3 and 4 (3 + 2): 8 either way.
    {"three_crates_to_fetch",
     {"1111111111", "1000000001", "1000000111", "1000000111", "1022200111", "1111111111"},
     {1, 4}, {-1, -1}, 8},
    // A stack of three in column 4, each crate two moves from its column: 6, after a walk of
    // two to the stack's side.
    {"a_walk_to_the_first_crate",
     {"1111111111", "1000000001", "1000200111", "1000200111", "1000200111", "1111111111"},
     {1, 4}, {-1, -1}, 8},
    // One crate already in column 6: a crate for each column, 2 + 4 or 3 + 3.
    {"one_crate_for_each_column",
     {"1111111111", "1000000001", "1000000111", "1000000111", "1022002111", "1111111111"},
     {1, 4}, {-1, -1}, 6},
    // The carried crate over column 4 goes to column 5 with one move; the others to column 6
    // with 4 and 3, or it to 6 with two and those of 2 and 3 to 5 and 6 (3 + 3).
    {"one_crate_carried",
     {"1111111111", "1000000001", "1000000111", "1000000111", "1022200111", "1111111111"},
     {4, 4}, {4, 4}, 8},
    // Column 5 holds a crate more than it needs, which goes to column 6 with a lift and a
    // set-down; the other from column 2 with 4.
    {"a_spare_crate_beside_the_stair",
     {"1111111111", "1000000001", "1000000111", "1000020111", "1020020111", "1111111111"},
     {1, 4}, {-1, -1}, 6},
    // Two crates are too few for any stair: nothing is known.
    {"too_few_crates",
     {"1111111111", "1000000001", "1000000111", "1000000111", "1022000111", "1111111111"},
     {1, 4}, {-1, -1}, 0},
};
// clang-format on

class stair_bound_table : public testing::TestWithParam<bound_case> {};

TEST_P(stair_bound_table, counts_the_moves_to_the_last_steps) {
    const bound_case& tested = GetParam();
    level2 level(tested.rows, 1, 4, 8, 1);
    const search_places places(level);
    const stair_bound bound(level, places);
    std::vector<std::uint32_t> blocks;
    const std::uint32_t carried = tested.carried.first < 0
                                      ? static_cast<std::uint32_t>(places.count())
                                      : places.open_at(tested.carried.first, tested.carried.second);
    for (const std::uint32_t block : places.blocks()) {
        if (block != carried) {
            blocks.push_back(block);
        }
    }
    const std::uint32_t at = places.open_at(tested.figure.first, tested.figure.second);
    EXPECT_EQ(bound(at, tested.carried.first >= 0, blocks), tested.moves);
}

INSTANTIATE_TEST_SUITE_P(cases, stair_bound_table, testing::ValuesIn(cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
