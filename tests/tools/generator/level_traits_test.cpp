// The design traits of small drawn levels: the shape of the walls, the cells the shortest
// solution passes through, and the crates it lifts, leaves alone or could do without.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/design_range.h"
#include "generator/level_traits.h"
#include "support/drawn_plan.h"

namespace {

using cell = level_traits::cell;

struct shape_case {
    const char* name;
    std::vector<std::string> rows;
    int hanging_pieces;
    double wall_changes;
    bool door_on_ground;
    int door_ledge;
    int door_from_wall;
};

void PrintTo(const shape_case& c, std::ostream* out) {
    *out << c.name;
}

const shape_case shape_cases[] = {
    {"ledge_joined_to_the_frame",
     {"#######", "#.....#", "#..####", "#.....#", "#@...D#", "#######"},
     0,
     // Inner 5 x 4: the ledge's three cells have three open cells above and below, and one
     // open cell beside it.
     100.0 * 7 / 20,
     true,
     5,
     0},
    {"platform_in_the_air",
     {"########", "#......#", "#..##..#", "#......#", "#@....D#", "########"},
     1,
     100.0 * 6 / 24,
     true,
     6,
     0},
    {"cells_touching_at_a_corner_are_two_pieces",
     {"########", "#......#", "#..#...#", "#...#..#", "#@....D#", "########"},
     2,
     100.0 * 8 / 24,
     true,
     6,
     0},
    {"a_pillar_on_the_ground_is_joined",
     {"#######", "#.....#", "#..#..#", "#@.#.D#", "#######"},
     0,
     100.0 * 5 / 15,
     true,
     2,
     0},
    {"door_on_a_crate", {"#####", "#.D.#", "#@B.#", "#####"}, 0, 0, false, 0, 1},
    {"door_in_the_air", {"#####", "#.D.#", "#@..#", "#####"}, 0, 0, false, 0, 1},
    // A ledge of four, the door a cell in from its edge and two from the wall.
    {"door_on_a_ledge",
     {"#########", "#....D..#", "#...#####", "#@......#", "#########"},
     0,
     100.0 * 9 / 21,
     true,
     4,
     2},
    // Hard against the wall on a pillar one cell wide, a notch beside it.
    {"door_on_a_pillar",
     {"#######", "#....D#", "#.##.##", "#@##.##", "#######"},
     0,
     100.0 * 9 / 15,
     true,
     1,
     0},
};

class level_traits_shape : public testing::TestWithParam<shape_case> {};

TEST_P(level_traits_shape, counts_pieces_changes_and_ground) {
    const level_traits t = level_traits::shape_of(drawn_plan(GetParam().rows));
    EXPECT_EQ(t.hanging_pieces, GetParam().hanging_pieces);
    EXPECT_DOUBLE_EQ(t.wall_changes, GetParam().wall_changes);
    EXPECT_EQ(t.door_on_ground, GetParam().door_on_ground);
    EXPECT_EQ(t.door_ledge, GetParam().door_ledge);
    EXPECT_EQ(t.door_from_wall, GetParam().door_from_wall);
    EXPECT_FALSE(t.rating.solved);
}

INSTANTIATE_TEST_SUITE_P(levels, level_traits_shape, testing::ValuesIn(shape_cases),
                         [](const auto& param_info) { return param_info.param.name; });

// A block hanging from the ceiling far over the walk to the door: it and the open cells round
// it could each go, and the walk would be as long. The floor beside the walk is touched.
TEST(level_traits_terrain, names_what_the_solution_never_comes_near) {
    const level_traits t = level_traits::of(drawn_plan({"##########", "#...##...#", "#........#",
                                                        "#........#", "#@.....D.#", "##########"}),
                                            1000);
    ASSERT_TRUE(t.rating.solved);
    // Beside the block in its row, under it, and the block itself.
    EXPECT_EQ(t.unused_terrain.size(), 6u);
    EXPECT_EQ(t.lines().back().rfind("unused terrain at ", 0), 0u);
}

// Columns count from the level's right-hand edge, as in the grid: a picture's column c is
// x = width - 1 - c.
TEST(level_traits_path, follows_walks_and_falls) {
    const level_traits t =
        level_traits::of(drawn_plan({"######", "#@...#", "##...#", "##..D#", "######"}), 1000);
    ASSERT_TRUE(t.rating.solved);
    EXPECT_EQ(t.rating.solution, "RRR");
    // The start on the ledge, a step over its edge and down the column, then two to the door.
    EXPECT_EQ(t.path, (std::vector<cell>{{4, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}}));
    EXPECT_DOUBLE_EQ(t.path_share, 0.6);
}

// The crate beside the start is never lifted, and the level is as short without it; the other
// one is the step to the door.
TEST(level_traits_crates, tell_the_needed_from_the_idle_and_the_spare) {
    const level_traits t = level_traits::of(
        drawn_plan({"#########", "#D......#", "##......#", "##..B.@B#", "#########"}), 10000);
    ASSERT_TRUE(t.rating.solved);
    EXPECT_EQ(t.crates, 2);
    EXPECT_EQ(t.rating.lifts, 1);
    EXPECT_EQ(t.never_lifted, (std::vector<cell>{{1, 3}}));
    EXPECT_EQ(t.spare_crates, (std::vector<cell>{{1, 3}}));
}

// Two crates either of which would do: each alone can go, so both are named.
TEST(level_traits_crates, either_of_two_crates_is_spare) {
    const level_traits t = level_traits::of(
        drawn_plan({"#########", "#D......#", "##......#", "##.B.B.@#", "#########"}), 10000);
    ASSERT_TRUE(t.rating.solved);
    EXPECT_EQ(t.spare_crates.size(), 2u);
}

TEST(level_traits_lines, say_why_the_solution_traits_are_missing) {
    const level_traits t =
        level_traits::of(drawn_plan({"#######", "#D....#", "##....#", "##...@#", "#######"}), 1000);
    EXPECT_EQ(t.lines(),
              (std::vector<std::string>{
                  "size 7 x 5", "crates 0", "fewest moves none: cannot be won", "lifts none",
                  "hanging wall pieces 0", "wall/open changes per 100 cells 20",
                  "door on ground yes", "door ledge 1", "door from the wall 0",
                  "crates never lifted none", "crates whose removal keeps it as short none",
                  "open cells passed none", "unused terrain cells none"}));
    const level_traits too_large = level_traits::of(
        drawn_plan({"#########", "#D......#", "##......#", "##.B.B.@#", "#########"}), 3);
    EXPECT_TRUE(too_large.rating.gave_up);
    EXPECT_EQ(too_large.lines()[2],
              "fewest moves none: too large to search (gave up after 3 states)");
}

}  // namespace

namespace {

// A level off the yardstick is told trait by trait, in rate's words and numbers.
TEST(design_range_outside, names_each_trait_with_its_value_and_range) {
    level_traits t;
    t.width = 16;
    t.height = 18;
    t.crates = 2;
    t.hanging_pieces = 5;
    t.wall_changes = 29.4;
    t.door_on_ground = false;
    t.door_ledge = 1;
    t.door_from_wall = 0;
    t.spare_crates = {{3, 4}};
    t.path_share = 0.335;
    EXPECT_EQ(design_range::outside(t),
              (std::vector<std::string>{
                  "height 18, outside 7 to 17", "hanging wall pieces 5, outside 0 to 4",
                  "door on ground no, not yes", "door ledge 1, outside 2 to 6",
                  "door from the wall 0, outside 1 to 4",
                  "crates whose removal keeps it as short 1, outside 0 to 0",
                  "open cells passed (%) 34, outside 14 to 33"}));
}

}  // namespace
