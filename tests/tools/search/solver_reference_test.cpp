// The solver against the breadth-first search it replaced (support/reference_solver): the same
// fewest moves and the same "unsolvable" on hand-made levels, the shipped ones and random small
// rooms, a move string that wins in play, and the limits: memory, states and a stop from
// another thread end a search with gave_up, never with a wrong answer.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "level/level2.h"
#include "level_format/level_file.h"
#include "search/move_runner.h"
#include "search/solver.h"
#include "player/player.h"
#include "support/move_letters.h"
#include "support/ledge_room.h"
#include "support/random_room.h"
#include "support/reference_solver.h"

namespace {

constexpr std::size_t plenty = 2'000'000;

std::string grid_of(const level2& level) {
    std::string all;
    for (int y = 0; y < level.get_height(); ++y) {
        for (int x = 0; x < level.get_width(); ++x) {
            all += static_cast<char>('0' + level.check_cord(x, y));
        }
        all += '/';
    }
    return all;
}

// Whether `moves` wins `level` with its last move and not before, played by the game's rules;
// the grid is put back as it was, for the next search.
bool wins_in_play(level2& level, const std::string& moves) {
    std::vector<int> cells;
    for (int y = 0; y < level.get_height(); ++y) {
        for (int x = 0; x < level.get_width(); ++x) {
            cells.push_back(level.check_cord(x, y));
        }
    }
    player figure;
    move_runner runner(level, figure);
    runner.start();
    bool won = runner.on_door();
    for (move next : moves_of(moves)) {
        if (won) {
            won = false;
            break;
        }
        won = runner.step(next);
    }
    for (int y = 0, at = 0; y < level.get_height(); ++y) {
        for (int x = 0; x < level.get_width(); ++x) {
            level.set_cord(x, y, cells[at++]);
        }
    }
    return won;
}

// Solve `level` with both searches and hold the new one to the reference; false when the
// reference gave up, so that nothing was compared.
bool agrees_with_reference(level2& level) {
    const std::string loaded = grid_of(level);
    reference_solver reference(level);
    const reference_solver::outcome expected = reference.run(plenty);
    if (expected == reference_solver::outcome::gave_up) {
        return false;
    }
    // As large searches run, and with every expansion leaving the states well above it for a
    // second walk.
    for (const std::size_t deferring_from : {solver::default_deferring_from, std::size_t{0}}) {
        SCOPED_TRACE("deferring from " + std::to_string(deferring_from) + " states");
        solver search(level);
        search.defer_from(deferring_from);
        const solver::outcome found = search.run();
        EXPECT_EQ(grid_of(level), loaded) << "the grid is not left as loaded";
        if (expected == reference_solver::outcome::unsolvable) {
            EXPECT_EQ(found, solver::outcome::unsolvable) << search.moves();
            continue;
        }
        EXPECT_EQ(found, solver::outcome::solved);
        EXPECT_EQ(search.moves().size(), reference.moves().size())
            << "new " << search.moves() << ", reference " << reference.moves();
        EXPECT_TRUE(wins_in_play(level, search.moves())) << search.moves();
        EXPECT_LE(search.states(), reference.states());
    }
    return true;
}

struct hand_case {
    const char* name;
    std::vector<std::string> rows;  // column 0 first, top row first
    int start_x, start_y, door_x, door_y;
};

std::ostream& operator<<(std::ostream& out, const hand_case& c) {
    return out << c.name;
}

// clang-format off
const hand_case hand_cases[] = {
    {"walk", {"00000", "11111"}, 0, 0, 4, 0},
    {"start_on_door", {"000", "111"}, 1, 0, 1, 0},
    {"fall_from_mid_air_start", {"101", "101", "111"}, 1, 0, 1, 1},
    {"lift_in_mid_air_before_falling", {"1111", "1001", "1021", "1001", "1001", "1111"}, 1, 1, 2, 4},
    {"climb_one_step", {"0000", "0010", "1111"}, 0, 1, 3, 1},
    {"two_steps_need_a_block", {"00000", "00010", "02010", "11111"}, 0, 2, 3, 0},
    {"two_steps_without_block", {"00000", "00010", "00010", "11111"}, 0, 2, 3, 0},
    {"block_on_block_cannot_be_lifted", {"0000", "0200", "0201", "1111"}, 0, 2, 3, 1},
    {"knock_block_off_under_low_ceiling", {"11111", "00111", "02000", "11111"}, 0, 2, 4, 2},
    {"door_walled_off", {"00100", "00100", "11111"}, 0, 1, 4, 1},
    {"blocks_beyond_the_walls_stay_put", {"0000012", "0001012", "0201012", "1111112", "2222222"},
     0, 2, 3, 0},
    {"start_in_a_wall", {"100", "111"}, 0, 0, 2, 0},
    {"start_off_the_grid", {"000", "111"}, 7, 0, 2, 0},
    {"door_off_the_grid", {"000", "111"}, 0, 0, 5, 0},
    {"drop_down_a_shaft", {"111111", "100001", "120101", "110101", "110101", "111111"}, 1, 1, 4, 4},
    {"carry_through_a_gap", {"1111111", "1000001", "1201101", "1111101", "1111111"}, 2, 2, 5, 3},
    {"stair_of_three", {"11111111", "10000001", "10000111", "10000111", "12220111", "11111111"},
     5 - 1, 4, 6, 1},
    {"door_in_mid_air", {"11111", "10001", "10001", "10201", "11111"}, 1, 3, 3, 1},
    {"no_blocks_no_way", {"111111", "100001", "100011", "100011", "111111"}, 1, 3, 4, 1},
    // Open rooms with loose crates and the door on a ledge: the stair's crates are fetched
    // from along the floor, past crates that the way does not need.
    {"ledge_of_two_from_loose_crates",
     {"1111111111", "1000000001", "1000000011", "1000000011", "1020020211", "1111111111"},
     1, 4, 8, 2},
    {"ledge_of_three_from_loose_crates",
     {"1111111111", "1000000001", "1000000011", "1000000011", "1202020211", "1111111111"},
     1, 4, 8, 1},
    {"ledge_of_three_crates_far_behind",
     {"11111111111", "10000000001", "10000000111", "10000000111", "12220000111", "11111111111"},
     5, 4, 9, 1},
    {"ledge_of_three_one_crate_short",
     {"1111111111", "1000000001", "1000000011", "1000000011", "1200002011", "1111111111"},
     1, 4, 8, 1},
    {"ledge_under_a_low_ceiling",
     {"1111111111", "1000011111", "1000000011", "1000000011", "1202020211", "1111111111"},
     1, 4, 8, 1},
    {"ledge_with_a_pit_before_it",
     {"11111111111", "10000000001", "10000000011", "10000000011", "12020200011",
      "11111111011", "11111111111"},
     1, 4, 9, 1},
};
// clang-format on

class hand_table : public testing::TestWithParam<hand_case> {};

TEST_P(hand_table, agrees_with_the_reference) {
    const hand_case& c = GetParam();
    level2 level(c.rows, c.start_x, c.start_y, c.door_x, c.door_y);
    EXPECT_TRUE(agrees_with_reference(level));
}

INSTANTIATE_TEST_SUITE_P(solver_reference, hand_table, testing::ValuesIn(hand_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The shipped levels: the reference takes a third of a second on level 11.
TEST(solver_reference, agrees_on_the_shipped_levels) {
    for (int number = 1; number <= 11; ++number) {
        const std::string path =
            std::string(HEFTMAN_SOURCE_DIR "/data/level") + std::to_string(number) + ".map";
        SCOPED_TRACE(path);
        level_file file(path);
        ASSERT_EQ(file.code(), 0);
        EXPECT_TRUE(agrees_with_reference(file.level()));
    }
}

// Random rooms in a frame of walls: walls, blocks on the ground and in the air, start and door
// anywhere open, so that many cannot be won and many need a block moved.
TEST(solver_reference, agrees_on_random_small_rooms) {
    std::mt19937 random(20261216);
    int solved = 0, unsolvable = 0;
    for (int drawing = 0; drawing < 400; ++drawing) {
        const int width = 5 + static_cast<int>(random() % 5);
        const int height = 4 + static_cast<int>(random() % 3);
        const int wall_share = static_cast<int>(random() % 4);
        int blocks = 0;
        random_room room;
        const bool drawn = room.draw(random, width, height, [&](int roll) {
            const bool block = roll < 2 && blocks < 4;
            blocks += block ? 1 : 0;
            return roll >= 10 - wall_share ? '1' : block ? '2' : '0';
        });
        if (!drawn) {
            continue;
        }
        const auto& start = room.start;
        const auto& door = room.door;
        level2 level(room.rows, start.first, start.second, door.first, door.second);
        SCOPED_TRACE(grid_of(level) + " start " + std::to_string(start.first) + "," +
                     std::to_string(start.second) + " door " + std::to_string(door.first) + "," +
                     std::to_string(door.second));
        reference_solver reference(level);
        const auto expected = reference.run(plenty);
        ASSERT_TRUE(agrees_with_reference(level));
        (expected == reference_solver::outcome::solved ? solved : unsolvable) += 1;
    }
    EXPECT_GT(solved, 100) << "too few rooms that can be won to say much";
    EXPECT_GT(unsolvable, 50) << "too few rooms that cannot be won to say much";
}

// Open rooms with the door on a ledge (support/ledge_room.h).
TEST(solver_reference, agrees_on_random_rooms_with_a_ledge) {
    std::mt19937 random(20270104);
    int solved = 0, unsolvable = 0;
    for (int drawing = 0; drawing < 150; ++drawing) {
        ledge_room room;
        room.draw(random);
        level2 level(room.rows, room.start.first, room.start.second, room.door.first,
                     room.door.second);
        SCOPED_TRACE(grid_of(level) + " start " + std::to_string(room.start.first) + " door " +
                     std::to_string(room.door.first));
        reference_solver reference(level);
        const auto expected = reference.run(plenty);
        ASSERT_TRUE(agrees_with_reference(level));
        (expected == reference_solver::outcome::solved ? solved : unsolvable) += 1;
    }
    EXPECT_GT(solved, 50) << "too few rooms that can be won to say much";
    EXPECT_GT(unsolvable, 10) << "too few rooms that cannot be won to say much";
}

level_file level_11() {
    return level_file(HEFTMAN_SOURCE_DIR "/data/level11.map");
}

TEST(solver_limits, a_memory_limit_too_small_gives_up) {
    level_file file = level_11();
    solver search(file.level());
    search.limit_memory(100'000);
    EXPECT_EQ(search.run(), solver::outcome::gave_up);
    EXPECT_LE(search.memory_used(), 100'000u);
    EXPECT_TRUE(search.moves().empty());

    solver unlimited(file.level());
    EXPECT_EQ(unlimited.run(), solver::outcome::solved);
    EXPECT_EQ(unlimited.moves().size(), 105u);
    EXPECT_GT(unlimited.memory_used(), 100'000u);
}

// Past their share of the memory the walks are no longer noted, and the way back to the start
// is found without their help.
TEST(solver_limits, walks_left_out_for_memory_still_give_a_winning_answer) {
    level_file file = level_11();
    solver unlimited(file.level());
    ASSERT_EQ(unlimited.run(), solver::outcome::solved);
    solver search(file.level());
    search.limit_memory(std::size_t{2} << 20);
    ASSERT_EQ(search.run(), solver::outcome::solved);
    EXPECT_GT(search.states(), unlimited.states()) << "no walk was left out";
    EXPECT_EQ(search.moves().size(), 105u);
    EXPECT_TRUE(wins_in_play(file.level(), search.moves()));
}

TEST(solver_limits, a_state_limit_gives_up) {
    level_file file = level_11();
    solver search(file.level());
    EXPECT_EQ(search.run(50), solver::outcome::gave_up);
    EXPECT_LE(search.states(), 50u);
}

// A level that cannot be won, with room for a long search: the door behind a wall too high
// for its three loose blocks, and four more stuck in the floor, so that counting the blocks
// proves nothing.
TEST(solver_limits, too_little_memory_never_says_unsolvable) {
    level2 level(
        {"11111111111111", "10000000000001", "10000000000011", "10000000000011", "10000000000011",
         "10000000000011", "12020200000011", "11121212121111", "11111111111111"},
        4, 6, 12, 1);
    solver search(level);
    search.limit_memory(20'000);
    EXPECT_EQ(search.run(), solver::outcome::gave_up);
    solver unlimited(level);
    EXPECT_EQ(unlimited.run(), solver::outcome::unsolvable);
}

TEST(solver_limits, a_watcher_stops_the_search_within_milliseconds) {
    level_file file = level_11();
    solver search(file.level());
    std::atomic<bool> stop{false};
    std::atomic<std::size_t> reached{0};
    search.watch(&stop, &reached);
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop = true;
    });
    const auto asked = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    const solver::outcome result = search.run();
    const auto ended = std::chrono::steady_clock::now();
    stopper.join();
    if (result == solver::outcome::solved) {
        GTEST_SKIP() << "the search was over before the stop";
    }
    EXPECT_EQ(result, solver::outcome::gave_up);
    EXPECT_LT(ended - asked, std::chrono::milliseconds(30));
    EXPECT_EQ(reached.load(), search.states());
}

}  // namespace
