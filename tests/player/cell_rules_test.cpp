// What the rules make of each cell code: the kinds as the table gives them, and codes of no kind
// taken as walls, as cells off the grid are, so that nothing the rules or the search meet in a
// grid lets the figure or a crate through a cell that no kind describes.

#include <gtest/gtest.h>

#include "player/cell_rules.h"

namespace {

struct rules_case {
    int code;
    bool solid, holds_crate, liftable, open, fixed;
};

// clang-format off
const rules_case rules_cases[] = {
    {empty_cell, false, false, false, true, false},
    {wall_cell, true, true, false, false, true},
    {block_cell, true, true, true, false, false},
    {3, true, true, false, false, true},
    {-1, true, true, false, false, true},
    {'0', true, true, false, false, true},
};
// clang-format on

TEST(cell_rules, each_code_as_the_rules_take_it) {
    for (const rules_case& c : rules_cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(cell_rules::solid(c.code), c.solid);
        EXPECT_EQ(cell_rules::holds_crate(c.code), c.holds_crate);
        EXPECT_EQ(cell_rules::liftable(c.code), c.liftable);
        EXPECT_EQ(cell_rules::open(c.code), c.open);
        EXPECT_EQ(cell_rules::fixed(c.code), c.fixed);
    }
}

}  // namespace
