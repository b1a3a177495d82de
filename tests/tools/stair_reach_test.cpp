// The stair test proves a level unwinnable only when it is: a door too high for the crates'
// stairs, or walled off, is refused; a door the crates can reach, or a level with a crate in the
// air, is not; and on random rooms with their crates at rest, no room it refuses can be won.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "level/level2.h"
#include "level_tool/level_plan.h"
#include "level_tool/solver.h"
#include "level_tool/stair_reach.h"
#include "support/random_room.h"

namespace {

struct stair_case {
    const char* name;
    std::vector<std::string> rows;  // '0' open, '1' wall, '2' crate; start S, door D
    bool possible;
};

level_plan plan_of(std::vector<std::string> rows) {
    level_plan::cell start, door;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            char& c = rows[y][x];
            if (c == 'S' || c == 'D') {
                (c == 'S' ? start : door) = {x, y};
                c = '0';
            }
        }
    }
    level_plan plan = level_plan::of_digit_rows(rows);
    plan.start = start;
    plan.door = door;
    return plan;
}

// A ledge three rows over the floor takes a stair of one crate and two, so three crates.
const stair_case cases[] = {
    {"three_crates_make_the_stair",
     {"11111111", "1000D001", "10001111", "10001111", "1S222111", "11111111"},
     true},
    {"two_crates_are_too_few",
     {"11111111", "1000D001", "10001111", "10001111", "1S220111", "11111111"},
     false},
    {"a_door_walled_off", {"11111111", "1S222101", "1111111D", "11111111"}, false},
    {"a_door_on_the_floor", {"111111", "1S00D1", "111111"}, true},
    // No stair is proved impossible where a crate hangs: it stays up until lifted.
    {"a_crate_in_the_air",
     {"11111111", "1000D001", "10021111", "10001111", "1S000111", "11111111"},
     true},
};

class stair_table : public testing::TestWithParam<stair_case> {};

TEST_P(stair_table, refuses_only_a_door_beyond_every_stair) {
    EXPECT_EQ(stair_reach::door_possible(plan_of(GetParam().rows)), GetParam().possible);
}

INSTANTIATE_TEST_SUITE_P(cases, stair_table, testing::ValuesIn(cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(stair_reach, no_room_it_refuses_can_be_won) {
    std::mt19937 random(20270102);
    int refused = 0;
    for (int drawing = 0; drawing < 600; ++drawing) {
        const int width = 5 + static_cast<int>(random() % 5);
        const int height = 5 + static_cast<int>(random() % 3);
        random_room room;
        if (!room.draw(random, width, height, [](int roll) {
                return roll < 2 ? '2' : roll >= 7 ? '1' : '0';
            })) {
            continue;
        }
        // The crates dropped to rest, each onto what is under it.
        for (int x = 1; x + 1 < width; ++x) {
            for (int y = height - 2; y > 0; --y) {
                for (int down = y; room.rows[down][x] == '2' && room.rows[down + 1][x] == '0';
                     ++down) {
                    std::swap(room.rows[down][x], room.rows[down + 1][x]);
                }
            }
        }
        level_plan plan = level_plan::of_digit_rows(room.rows);
        plan.start = {room.start.first, room.start.second};
        plan.door = {room.door.first, room.door.second};
        if (plan.at(plan.start.x, plan.start.y) != empty_cell ||
            plan.at(plan.door.x, plan.door.y) != empty_cell || stair_reach::door_possible(plan)) {
            continue;
        }
        ++refused;
        level2 level(room.rows, plan.start.x, plan.start.y, plan.door.x, plan.door.y);
        EXPECT_EQ(solver(level).run(), solver::outcome::unsolvable)
            << testing::PrintToString(room.rows) << " start " << plan.start.x << "," << plan.start.y
            << " door " << plan.door.x << "," << plan.door.y;
    }
    EXPECT_GT(refused, 40) << "too few rooms refused to say much";
}

}  // namespace
