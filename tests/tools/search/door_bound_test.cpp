// The bound that counts the crates a stair takes: a door too high for the level's crates, or
// walled off, is proved out of reach before a single state is stored; a door the crates can
// reach, or a level with a crate in the air, is searched; and on random rooms with their crates
// at rest, where the bound counts crates, the search still agrees with the reference.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "level/level2.h"
#include "search/solver.h"
#include "support/random_room.h"
#include "support/reference_solver.h"

namespace {

struct stair_case {
    const char* name;
    std::vector<std::string> rows;  // '0' open, '1' wall, '2' crate; start S, door D
    bool proved;                    // out of reach with no state stored
};

level2 level_of(std::vector<std::string> rows) {
    int start_x = 0, start_y = 0, door_x = 0, door_y = 0;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            char& c = rows[y][x];
            if (c == 'S' || c == 'D') {
                (c == 'S' ? start_x : door_x) = x;
                (c == 'S' ? start_y : door_y) = y;
                c = '0';
            }
        }
    }
    return level2(rows, start_x, start_y, door_x, door_y);
}

// A ledge three rows over the floor takes a stair of one crate and two, so three crates.
const stair_case cases[] = {
    {"three_crates_make_the_stair",
     {"11111111", "1000D001", "10001111", "10001111", "1S222111", "11111111"},
     false},
    {"two_crates_are_too_few",
     {"11111111", "1000D001", "10001111", "10001111", "1S220111", "11111111"},
     true},
    {"a_door_walled_off", {"11111111", "1S222101", "1111111D", "11111111"}, true},
    // A crate in the air stays up until lifted, so counting proves nothing.
    {"a_crate_in_the_air",
     {"11111111", "1000D001", "10021111", "10001111", "1S000111", "11111111"},
     false},
};

class stair_table : public testing::TestWithParam<stair_case> {};

TEST_P(stair_table, proves_only_a_door_beyond_every_stair) {
    level2 level = level_of(GetParam().rows);
    solver search(level);
    const solver::outcome outcome = search.run();
    EXPECT_EQ(search.states() == 0, GetParam().proved) << search.states();
    if (GetParam().proved) {
        EXPECT_EQ(outcome, solver::outcome::unsolvable);
    }
}

INSTANTIATE_TEST_SUITE_P(cases, stair_table, testing::ValuesIn(cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(door_bound, rooms_with_their_crates_at_rest_agree_with_the_reference) {
    std::mt19937 random(20270102);
    int solved = 0, unsolvable = 0;
    for (int drawing = 0; drawing < 400; ++drawing) {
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
        const auto [start_x, start_y] = room.start;
        const auto [door_x, door_y] = room.door;
        if (room.rows[start_y][start_x] != '0' || room.rows[door_y][door_x] != '0') {
            continue;
        }
        level2 level(room.rows, start_x, start_y, door_x, door_y);
        reference_solver reference(level);
        const reference_solver::outcome expected = reference.run(2'000'000);
        ASSERT_NE(expected, reference_solver::outcome::gave_up);
        solver search(level);
        const solver::outcome outcome = search.run();
        const std::string where = testing::PrintToString(room.rows) + " start " +
                                  std::to_string(start_x) + "," + std::to_string(start_y) +
                                  " door " + std::to_string(door_x) + "," + std::to_string(door_y);
        if (expected == reference_solver::outcome::solved) {
            ++solved;
            ASSERT_EQ(outcome, solver::outcome::solved) << where;
            EXPECT_EQ(search.moves().size(), reference.moves().size()) << where;
        } else {
            ++unsolvable;
            EXPECT_EQ(outcome, solver::outcome::unsolvable) << where;
        }
    }
    EXPECT_GT(solved, 50) << "too few rooms that can be won to say much";
    EXPECT_GT(unsolvable, 50) << "too few rooms that cannot be won to say much";
}

}  // namespace
