// The moves the stair bound counts to bring crates to the last steps into the door's ledge, in
// rooms whose ledge is three up: in the small room the last climb is from column 6 with two
// crates under the figure, reached from column 5 with one. Each figure is worked out by hand as
// the larger of two sums for the cheapest need. The crates' sum: the cheapest crates for the two
// columns (a crate lying elsewhere costs a lift and a set-down or a move a column, the carried
// one a set-down or a move a column), after the walk to the nearest crate. The walk's sum: the
// columns to the door, twice those the figure turns back for crates behind it, and a lift and a
// set-down for each crate lacking (a set-down for the carried one; a lift alone where a crate
// can be knocked off under a wall).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include <string>
#include <utility>
#include <vector>

#include "level/cell_kinds.h"
#include "level/level2.h"
#include "player/play_step.h"
#include "player/player.h"
#include "search/door_bound.h"
#include "search/move_runner.h"
#include "search/search_places.h"
#include "search/stair_bound.h"
#include "support/ledge_room.h"

namespace {

struct bound_case {
    const char* name;
    std::vector<std::string> rows;  // '0' open, '1' wall, '2' crate; the door on the ledge
    std::pair<int, int> door;
    std::pair<int, int> figure;  // where the figure stands
    // The crate it carries, left out of the blocks; (-1, -1) for none.
    std::pair<int, int> carried;
    std::uint32_t moves;
};

// clang-format off
const std::vector<std::string> small_room = {
    "1111111111", "1000000001", "1000000111", "1000000111", "1022200111", "1111111111"};
const bound_case cases[] = {
    // Column 5 takes the crate of column 3 (2 moves), column 6 those of 2 and 4 (4 + 2), or
    // column 5 that of 2 (3) and column 6 those of 3 and 4 (3 + 2): 8 either way. The walk's
    // sum is more: 7 columns to the door and three crates to lift and set down, 13.
    {"three_crates_to_fetch", small_room, {8, 1}, {1, 4}, {-1, -1}, 13},
    // A stack of three in column 4, each crate two moves from its column: 6, after a walk of
    // two to the stack's side, 8; the walk's sum is 7 + 6.
    {"a_walk_to_the_first_crate",
     {"1111111111", "1000000001", "1000200111", "1000200111", "1000200111", "1111111111"},
     {8, 1}, {1, 4}, {-1, -1}, 13},
    // One crate already in column 6: a crate for each column, 2 + 4 or 3 + 3, 6; the walk's sum
    // two crates to lift and set down, 7 + 4.
    {"one_crate_for_each_column",
     {"1111111111", "1000000001", "1000000111", "1000000111", "1022002111", "1111111111"},
     {8, 1}, {1, 4}, {-1, -1}, 11},
    // The carried crate over column 4 goes to column 5 with one move; the others to column 6
    // with 4 and 3, or it to 6 with two and those of 2 and 3 to 5 and 6 (3 + 3): 8. The walk:
    // 4 columns to the door, two more to turn back to beside the crate of column 2 and come
    // again, two crates to lift and set down and the carried one to set down, 11.
    {"one_crate_carried", small_room, {8, 1}, {4, 4}, {4, 4}, 11},
    // Beside the stair, all three crates behind: the nearest crate is a column away (1) and
    // they take 8 to bring; the walk turns back to beside the crate of column 2, three columns,
    // so 2 + 6 + 6.
    {"crates_left_behind", small_room, {8, 1}, {6, 4}, {-1, -1}, 14},
    // Column 5 holds a crate more than it needs, which goes to column 6 with a lift and a
    // set-down; the other from column 2 with 4: 6. The walk: 7 and two crates, 11.
    {"a_spare_crate_beside_the_stair",
     {"1111111111", "1000000001", "1000000111", "1000020111", "1020020111", "1111111111"},
     {8, 1}, {1, 4}, {-1, -1}, 11},
    // The wall over the start lets a carried crate be knocked off by a step under it: a crate
    // then comes down without a move of its own, and the walk's sum is 7 + 3 lifts; the
    // crates' sum is still 8.
    {"a_wall_to_knock_crates_off_under",
     {"1111111111", "1000000001", "1000000111", "1100000111", "1022200111", "1111111111"},
     {8, 1}, {1, 4}, {-1, -1}, 10},
    // Two crates on the door's ledge would make a step to it from above, but the first crate
    // set up there comes from a figure on two crates in column 8: that takes the three crates
    // (moves 16), more than the stair of two and one in columns 8 and 7 (the crates' sum 14,
    // the walk's 9 + 6), which is the bound, 15.
    {"a_need_on_the_ledge",
     {"111111111111", "100000000001", "100000000001", "100000000001", "100000000111",
      "100000000111", "102220000111", "111111111111"},
     {10, 3}, {1, 6}, {-1, -1}, 15},
    // Two crates are too few for any stair: nothing is known.
    {"too_few_crates",
     {"1111111111", "1000000001", "1000000111", "1000000111", "1022000111", "1111111111"},
     {8, 1}, {1, 4}, {-1, -1}, 0},
};
// clang-format on

class stair_bound_table : public testing::TestWithParam<bound_case> {};

TEST_P(stair_bound_table, counts_the_moves_to_the_last_steps) {
    const bound_case& tested = GetParam();
    // Every room's figure starts on the floor's first cell.
    level2 level(tested.rows, 1, static_cast<int>(tested.rows.size()) - 2, tested.door.first,
                 tested.door.second);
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

// The bound the search orders by, the larger of the door bound and the stair bound, must never
// drop by more than the one move made, or the search could close a state before its fewest
// moves: played at random in open rooms with a ledge, from every state reached.
TEST(stair_bound_play, never_drops_by_more_than_a_move) {
    std::mt19937 random(20270105);
    int rooms_with_a_bound = 0;
    for (int drawing = 0; drawing < 300; ++drawing) {
        ledge_room room;
        room.draw(random);
        level2 loaded(room.rows, room.start.first, room.start.second, room.door.first,
                      room.door.second);
        const search_places places(loaded);
        const door_bound door(loaded, places);
        const stair_bound stairs(loaded, places);
        level2 played(room.rows, room.start.first, room.start.second, room.door.first,
                      room.door.second);
        player figure;
        move_runner runner(played, figure);
        runner.start();
        // The state the figure and the played level stand in, as the search bounds it.
        const auto bound_now = [&] {
            const int fx = static_cast<int>(figure.get_x());
            const int fy = static_cast<int>(figure.get_y());
            std::vector<std::uint32_t> blocks;
            for (int y = 0; y < played.get_height(); ++y) {
                for (int x = 0; x < played.get_width(); ++x) {
                    const bool carried = figure.is_carrying() && x == fx && y == fy - 1;
                    if (played.check_cord(x, y) == block_cell && !carried) {
                        blocks.push_back(places.open_at(x, y));
                    }
                }
            }
            std::sort(blocks.begin(), blocks.end());
            const std::uint32_t at = places.open_at(fx, fy);
            const std::uint32_t to_door = door(at);
            return std::max(to_door, stairs(at, figure.is_carrying(), blocks, to_door));
        };
        std::uint32_t before = bound_now();
        rooms_with_a_bound += before > door(places.open_at(room.start.first, room.start.second));
        const std::string trace = [&] {
            std::string picture;
            for (const std::string& row : room.rows) {
                picture += row + "\n";
            }
            return picture;
        }();
        std::string moves;
        for (int step = 0; step < 400 && !runner.on_door(); ++step) {
            // A lift or a set-down every few steps, so that stairs get built and taken apart.
            constexpr std::array<move, 6> drawn = {move::left,  move::right, move::climb,
                                                   move::block, move::left,  move::right};
            const move next = random() % 4 == 0 ? move::block : drawn[random() % drawn.size()];
            moves += move_letter(next);
            runner.step(next);
            const std::uint32_t after = bound_now();
            ASSERT_LE(before, after + 1) << trace << "after " << moves;
            before = after;
        }
    }
    EXPECT_GT(rooms_with_a_bound, 50) << "too few rooms where the stair bound says anything";
}

}  // namespace
