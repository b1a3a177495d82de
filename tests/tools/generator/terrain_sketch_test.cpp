// Terrain as the generator draws it, over many seeds and the sizes of the set: joined to the
// frame but for one platform at most, no wall cell alone, and kept so by its reshaping; and
// where the figure can walk on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/level2.h"
#include "generator/level_traits.h"
#include "generator/terrain_sketch.h"
#include "generator/walk_reach.h"
#include "support/drawn_plan.h"

namespace {

using cell = level_plan::cell;

// The wall cells of the piece of (x, y) that hangs free; 0 for a cell joined to the frame.
int hanging_cells(const level_plan& plan, int x, int y) {
    std::vector<char> joined(static_cast<std::size_t>(plan.width()) * plan.height(), 0);
    plan.mark_joined(0, 0, true, joined);
    if (joined[y * plan.width() + x]) {
        return 0;
    }
    std::vector<char> piece(joined.size(), 0);
    plan.mark_joined(x, y, true, piece);
    int cells = 0;
    for (char c : piece) {
        cells += c;
    }
    return cells;
}

// Every wall piece but one platform of three cells or more joined to the frame.
void expect_designed(const level_plan& plan, const std::string& what) {
    EXPECT_LE(level_traits::shape_of(plan).hanging_pieces, 1) << what;
    for (int y = 1; y < plan.height() - 1; ++y) {
        for (int x = 1; x < plan.width() - 1; ++x) {
            if (plan.at(x, y) == wall_cell) {
                const int cells = hanging_cells(plan, x, y);
                EXPECT_TRUE(cells == 0 || cells >= 3) << what << " at " << x << "," << y;
            }
        }
    }
}

TEST(terrain_sketch, joined_to_the_frame_and_kept_so) {
    const struct { int width, height; } sizes[] = {{16, 7}, {24, 11}, {39, 17}};
    for (const auto& size : sizes) {
        for (std::uint64_t seed = 1; seed <= 100; ++seed) {
            const std::string what = std::to_string(size.width) + " x " +
                                     std::to_string(size.height) + ", seed " + std::to_string(seed);
            random_source rng(seed);
            level_plan plan(size.width, size.height);
            terrain_sketch::draw(plan, rng);
            expect_designed(plan, what);
            const cell kept{1, plan.height() - 2};
            const int kept_code = plan.at(kept.x, kept.y);
            for (int change = 0; change < 50; ++change) {
                terrain_sketch::reshape(plan, rng, {kept});
            }
            expect_designed(plan, what + ", reshaped");
            EXPECT_EQ(plan.at(kept.x, kept.y), kept_code) << what;
        }
    }
}

// Wall cells standing on the floor of column x, one above the other.
int ground_of(const level_plan& plan, int x) {
    int g = 0;
    while (g < plan.height() - 2 && plan.at(x, plan.height() - 2 - g) == wall_cell) {
        ++g;
    }
    return g;
}

// Terrain built round an idea, over seeds, sides and the ideas of a set: the door's ledge on the
// far side stands as high as asked over the ground before it, and nothing else comes within two
// rows of its top; a pit laid is as deep as asked between rims of ground; each laid piece shows
// in what was built, and the whole stays as a designer draws it.
TEST(terrain_sketch, built_round_its_idea) {
    const struct {
        int width, height;
        level_idea idea;
    } ideas[] = {
        {16, 7, {2, 0}}, {17, 8, {3, 0}}, {20, 9, {4, 0}}, {20, 10, {3, 2}}, {28, 12, {4, 2}}};
    for (const auto& c : ideas) {
        int pits = 0;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            for (const bool high_side : {false, true}) {
                const std::string what = c.idea.words() + ", seed " + std::to_string(seed) +
                                         (high_side ? ", start on the high side" : "");
                random_source rng(seed);
                level_plan plan(c.width, c.height);
                const terrain_sketch::laid laid =
                    terrain_sketch::draw(plan, rng, c.idea, high_side);
                expect_designed(plan, what);
                ASSERT_EQ(laid.built.ledge, c.idea.ledge) << what;
                ASSERT_FALSE(laid.ledge_top.empty()) << what;
                const int top = ground_of(plan, laid.ledge_top.front().x);
                std::vector<int> ledge_columns;
                for (const cell& c_top : laid.ledge_top) {
                    EXPECT_EQ(ground_of(plan, c_top.x), top) << what;
                    EXPECT_EQ(plan.at(c_top.x, c_top.y), empty_cell) << what;
                    ledge_columns.push_back(c_top.x);
                    // Against the side away from the start.
                    EXPECT_EQ(c_top.x < c.width / 2, high_side) << what;
                }
                // The column before the ledge, on the start's side of it.
                const int front =
                    high_side ? laid.ledge_top.back().x + 1 : laid.ledge_top.back().x - 1;
                EXPECT_EQ(top - ground_of(plan, front), c.idea.ledge) << what;
                for (int x = 1; x < c.width - 1; ++x) {
                    if (std::find(ledge_columns.begin(), ledge_columns.end(), x) ==
                        ledge_columns.end()) {
                        EXPECT_LE(ground_of(plan, x), top - 2) << what << ", column " << x;
                    }
                }
                if (laid.built.pit > 0) {
                    ++pits;
                    ASSERT_EQ(laid.parts.size(), 3u);
                    ASSERT_FALSE(laid.parts[1].empty()) << what;
                    // The pit's bottom, and its rims as high as it is deep over it.
                    const int x = laid.parts[1].front().x;
                    const int bottom = ground_of(plan, x);
                    int left = x - 1;
                    int right = x + 1;
                    while (ground_of(plan, left) == bottom) {
                        --left;
                    }
                    while (ground_of(plan, right) == bottom) {
                        ++right;
                    }
                    EXPECT_EQ(ground_of(plan, left) - bottom, c.idea.pit) << what;
                    EXPECT_EQ(ground_of(plan, right) - bottom, c.idea.pit) << what;
                }
            }
        }
        // Most tries find room for the pit.
        EXPECT_GE(pits, c.idea.pit > 0 ? 40 : 0) << c.idea.words();
    }
}

struct reach_case {
    const char* name;
    std::vector<std::string> rows;
    bool door_reached;
};

void PrintTo(const reach_case& c, std::ostream* out) {
    *out << c.name;
}

const reach_case reach_cases[] = {
    {"a_step_of_one_is_climbed", {"#######", "#.....#", "#....D#", "#@..###", "#######"}, true},
    {"a_step_of_two_is_not", {"#######", "#....D#", "#...###", "#@..###", "#######"}, false},
    {"a_crate_in_place_is_a_step", {"#######", "#....D#", "#...###", "#@.B###", "#######"}, true},
    {"down_a_drop", {"#######", "#@....#", "###...#", "###..D#", "#######"}, true},
    {"behind_a_crate_wall", {"#######", "#.....#", "#..B..#", "#@.B.D#", "#######"}, false},
};

class walk_reach_door : public testing::TestWithParam<reach_case> {};

TEST_P(walk_reach_door, only_by_walking_and_climbing) {
    const level_plan plan = drawn_plan(GetParam().rows);
    const std::vector<char> reach = walk_reach::of(plan);
    EXPECT_EQ(reach[plan.door.y * plan.width() + plan.door.x] != 0, GetParam().door_reached);
    EXPECT_TRUE(reach[plan.start.y * plan.width() + plan.start.x]);
}

INSTANTIATE_TEST_SUITE_P(levels, walk_reach_door, testing::ValuesIn(reach_cases),
                         [](const auto& param_info) { return param_info.param.name; });

}  // namespace
