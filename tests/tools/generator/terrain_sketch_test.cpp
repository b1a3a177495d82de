// Terrain as the generator draws it, over many seeds and the sizes of the set: joined to the
// frame but for one platform at most, no wall cell alone, and kept so by its reshaping; and
// where the figure can walk on it.

#include <gtest/gtest.h>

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
