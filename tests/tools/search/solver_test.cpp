// The solver: fewest moves on small grids, agreement with an exhaustive search of every short
// move string, and the solve command's output replayed through play.

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "search/move_runner.h"
#include "search/solver.h"
#include "player/player.h"
#include "support/grid_level.h"
#include "support/move_letters.h"
#include "support/random_room.h"
#include "support/tool_run.h"

namespace {

constexpr std::size_t plenty = 1'000'000;

struct solve_case {
    const char* name;
    std::vector<std::string> rows;  // column 0 first, top row first
    int start_x, start_y, door_x, door_y;
    int fewest;  // -1: unsolvable
};

std::ostream& operator<<(std::ostream& out, const solve_case& c) {
    return out << c.name;
}

// clang-format off
const solve_case solve_cases[] = {
    {"walk", {"00000", "11111"}, 0, 0, 4, 0, 4},
    {"start_on_door", {"000", "111"}, 1, 0, 1, 0, 0},
    {"fall_from_mid_air_start", {"101", "101", "111"}, 1, 0, 1, 1, 1},
    {"climb_one_step", {"0000", "0010", "1111"}, 0, 1, 3, 1, 3},
    {"two_steps_need_a_block", {"00000", "00010", "02010", "11111"}, 0, 2, 3, 0, 5},
    {"two_steps_without_block", {"00000", "00010", "00010", "11111"}, 0, 2, 3, 0, -1},
    {"block_on_block_cannot_be_lifted", {"0000", "0200", "0201", "1111"}, 0, 2, 3, 1, -1},
    {"knock_block_off_under_low_ceiling", {"11111", "00111", "02000", "11111"}, 0, 2, 4, 2, 5},
    {"door_walled_off", {"00100", "00100", "11111"}, 0, 1, 4, 1, -1},
    {"blocks_beyond_the_walls_stay_put", {"0000012", "0001012", "0201012", "1111112", "2222222"},
     0, 2, 3, 0, 5},
    {"start_in_a_wall", {"100", "111"}, 0, 0, 2, 0, 2},
    // Starts and doors as far outside the grid as a level file puts them: a figure with walls
    // all round never moves, a door outside is reached only by starting on it.
    {"start_one_left_of_the_grid", {"000", "111"}, -1, 0, 2, 0, 3},
    {"start_far_right_of_one_cell", {"0"}, INT_MAX, 0, 0, 0, -1},
    {"start_far_left_of_one_cell", {"0"}, INT_MIN, 0, 0, 0, -1},
    {"start_far_below_one_cell", {"0"}, 0, INT_MAX, 0, 0, -1},
    {"start_far_above_one_cell", {"0"}, 0, INT_MIN, 0, 0, -1},
    {"start_and_door_far_away_together", {"0"}, 50000, -50000, 50000, -50000, 0},
    {"door_far_right", {"000", "111"}, 0, 0, 2'000'000'000, 0, -1},
    {"door_far_left", {"000", "111"}, 0, 0, INT_MIN, 0, -1},
    {"door_far_above", {"000", "111"}, 0, 0, 2, INT_MIN, -1},
    {"door_far_below", {"000", "111"}, 0, 0, 2, INT_MAX, -1},
    {"door_one_right_of_the_grid", {"000", "111"}, 0, 0, 3, 0, -1},
    {"start_and_door_far_apart", {"000", "111"}, INT_MIN, 0, INT_MAX, 0, -1},
    // Where the search bounds a far start's place, a door may stand.
    {"start_far_above_a_door_outside", {"1111", "1001", "1111"}, 0, -5000, 0, -2, -1},
    {"start_far_right_of_a_door_outside", {"1111", "1001", "1111"}, 5000, 1, 5, 1, -1},
};
// clang-format on

class solve_table : public testing::TestWithParam<solve_case> {};

TEST_P(solve_table, finds_the_fewest_moves_and_they_win) {
    const solve_case& c = GetParam();
    level2 level(c.rows, c.start_x, c.start_y, c.door_x, c.door_y);
    const auto codes = [&] {
        std::string all;
        for (int y = 0; y < level.get_height(); ++y) {
            for (int x = 0; x < level.get_width(); ++x) {
                all += static_cast<char>('0' + level.check_cord(x, y));
            }
        }
        return all;
    };
    const std::string loaded = codes();
    solver search(level);
    const solver::outcome result = search.run(plenty);
    EXPECT_EQ(codes(), loaded) << "the grid is not left as loaded";
    if (c.fewest < 0) {
        EXPECT_EQ(result, solver::outcome::unsolvable);
        return;
    }
    ASSERT_EQ(result, solver::outcome::solved);
    EXPECT_EQ(static_cast<int>(search.moves().size()), c.fewest) << search.moves();

    // The grid is left as loaded, so the solution replays on the same level.
    player figure;
    move_runner runner(level, figure);
    runner.start();
    bool won = runner.on_door();
    for (move next : moves_of(search.moves())) {
        EXPECT_FALSE(won) << "won before the last move of " << search.moves();
        won = runner.step(next);
    }
    EXPECT_TRUE(won) << search.moves();
}

INSTANTIATE_TEST_SUITE_P(grids, solve_table, testing::ValuesIn(solve_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Every move string up to `depth` long, tried one move at a time with the grid and the figure
// put back after each: the length of the shortest that wins, or -1.
class exhaustive_search {
  public:
    exhaustive_search(level2& searched, int cells_wide, int cells_high)
        : level(searched), width(cells_wide), height(cells_high), runner(searched, figure) {}

    int shortest(int depth) {
        runner.start();
        if (runner.on_door()) {
            return 0;
        }
        for (int limit = 1; limit <= depth; ++limit) {
            if (wins_within(limit, true)) {
                return limit;
            }
        }
        return -1;
    }

  private:
    bool wins_within(int left, bool first) {
        const std::vector<int> cells = snapshot();
        const float x = figure.get_x(), y = figure.get_y();
        const bool facing = figure.is_facing_left(), carrying = figure.is_carrying();
        for (move next : moves_of(first ? "LRUD." : "LRUD")) {
            const bool won = runner.step(next);
            const bool found = won || (left > 1 && wins_within(left - 1, false));
            restore(cells);
            figure.set_x(x);
            figure.set_y(y);
            figure.set_facing_left(facing);
            figure.set_carrying(carrying);
            if (found) {
                return true;
            }
        }
        return false;
    }

    std::vector<int> snapshot() const {
        std::vector<int> cells;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                cells.push_back(level.check_cord(x, y));
            }
        }
        return cells;
    }

    void restore(const std::vector<int>& cells) {
        for (int i = 0; i < width * height; ++i) {
            level.set_cord(i % width, i / width, cells[i]);
        }
    }

    level2& level;
    int width;
    int height;
    player figure;
    move_runner runner;
};

// Random 6 x 5 rooms with walls, blocks and a door: wherever some string of up to six moves
// wins, the solver's answer is exactly that long; where none does, it is longer or there is none.
TEST(solver, agrees_with_exhaustive_search_on_random_rooms) {
    constexpr int width = 6, height = 5, depth = 6;
    std::mt19937 random(20240611);
    int checked = 0;
    for (int drawing = 0; drawing < 150; ++drawing) {
        random_room room;
        if (!room.draw(random, width, height, [](int roll) {
                return roll < 2 ? '1' : roll < 4 ? '2' : '0';
            })) {
            continue;
        }
        const auto& start = room.start;
        const auto& door = room.door;
        level2 level(room.rows, start.first, start.second, door.first, door.second);
        const int expected = exhaustive_search(level, width, height).shortest(depth);

        solver search(level);
        const solver::outcome result = search.run(plenty);
        std::string picture;
        for (const std::string& row : room.rows) {
            picture += row + "/";
        }
        SCOPED_TRACE(picture + " start " + std::to_string(start.first) + "," +
                     std::to_string(start.second) + " door " + std::to_string(door.first) + "," +
                     std::to_string(door.second));
        if (expected >= 0) {
            ASSERT_EQ(result, solver::outcome::solved);
            EXPECT_EQ(static_cast<int>(search.moves().size()), expected) << search.moves();
            ++checked;
        } else if (result == solver::outcome::solved) {
            EXPECT_GT(static_cast<int>(search.moves().size()), depth) << search.moves();
        }
    }
    EXPECT_GT(checked, 30) << "too few rooms with a short solution to say much";
}

TEST(solver, gives_up_at_the_state_limit) {
    level2 level({"0000000", "0202020", "1111111"}, 0, 0, 6, 0);
    solver search(level);
    EXPECT_EQ(search.run(3), solver::outcome::gave_up);
    EXPECT_LE(search.states(), 3u);
}

TEST(solve_command, prints_a_solution_that_play_wins) {
    const struct {
        const char* file;
        const char* solution;
    } cases[] = {{"tools/fixtures/solve_walk.map", "RUR"},
                 {"tools/fixtures/solve_carry.map", "DLLDUU"}};
    for (const auto& c : cases) {
        const std::string path = test_file(c.file);
        const tool_result solved = run_tool({"solve", path});
        EXPECT_EQ(solved.status, 0) << c.file;
        const std::string moves = std::to_string(std::string(c.solution).size());
        EXPECT_EQ(solved.out.substr(0, solved.out.find("states")),
                  "solution " + std::string(c.solution) + "\nmoves " + moves + "\n")
            << solved.out;
        EXPECT_NE(solved.out.find("\nstates "), std::string::npos) << solved.out;

        const tool_result played = run_tool({"play", path, c.solution});
        EXPECT_EQ(played.out.substr(0, played.out.find('\n')), "won yes after " + moves + " moves");
    }
}

// The memory limit: a level too large for it is "too large to search" with status 3, and the
// option takes whole megabytes.
TEST(solve_command, says_too_large_to_search_past_the_memory_limit) {
    const std::string level11 = HEFTMAN_SOURCE_DIR "/data/level11.map";
    const tool_result small = run_tool({"solve", level11, "--memory", "1"});
    EXPECT_EQ(small.status, 3);
    EXPECT_EQ(small.out.rfind("too large to search (limit 1 MB): gave up after ", 0), 0u)
        << small.out;
    const tool_result enough = run_tool({"solve", level11, "--memory", "64"});
    EXPECT_EQ(enough.status, 0);
    EXPECT_NE(enough.out.find("\nmoves 105\n"), std::string::npos) << enough.out;
    // The option may stand before the file as well.
    EXPECT_EQ(run_tool({"solve", "--memory", "64", level11}).out, enough.out);
    expect_refused({
        {{"solve", level11, "--memory", "0"},
         2,
         "heftman-level solve: --memory wants a whole number of megabytes from 1 to 1048576, "
         "not \"0\"\n"},
        {{"solve", level11, "--memory", "2x"},
         2,
         "heftman-level solve: --memory wants a whole number of megabytes from 1 to 1048576, "
         "not \"2x\"\n"},
        {{"solve", level11, "--memory"},
         2,
         "heftman-level solve: --memory wants its value (MB) after it\n"},
    });
}

TEST(solve_command, reports_unsolvable_with_status_1) {
    for (const char* file :
         {"tools/fixtures/solve_unsolvable.map", "tools/fixtures/misplaced.map"}) {
        const tool_result r = run_tool({"solve", test_file(file)});
        EXPECT_EQ(r.status, 1) << file;
        EXPECT_EQ(r.out, "unsolvable\n") << file;
    }
}

// An open room `width` x `height` in walls, the start at its bottom left, the door top right.
level2 open_room(int width, int height) {
    std::vector<std::string> rows(
        static_cast<std::size_t>(height),
        "1" + std::string(static_cast<std::size_t>(width) - 2, '0') + "1");
    rows.front() = rows.back() = std::string(static_cast<std::size_t>(width), '1');
    return level2(rows, 1, height - 2, width - 2, 1);
}

// The search's tables of cells count against its memory limit: a level whose cells alone pass
// it is given up before any is made, and one that fits counts them in the memory it took.
TEST(solver_memory, the_tables_of_cells_count_against_the_limit) {
    level2 large = open_room(400, 300);
    const std::size_t cells = 400 * 300;
    solver refused(large);
    refused.limit_memory(std::size_t{1} << 20);
    EXPECT_EQ(refused.run(), solver::outcome::gave_up);
    EXPECT_LE(refused.memory_used(), std::size_t{1} << 20);
    EXPECT_EQ(refused.states(), 0u);

    solver searched(large);
    searched.limit_memory(solver::cell_table_bytes(cells) + (std::size_t{8} << 20));
    searched.run(1);
    // The two walks' tables alone take 40 bytes for each of a place's two nodes.
    EXPECT_GE(searched.memory_used(), cells * 80);
    EXPECT_LE(searched.memory_used(), solver::cell_table_bytes(cells));
}

// A door far outside the grid once sized the queue by its distance.
TEST(solver_memory, a_far_door_keeps_to_a_small_limit) {
    for (const int door_x : {100'000'000, 2'000'000'000, INT_MIN}) {
        SCOPED_TRACE(door_x);
        level2 level({"0000000", "0202020", "1111111"}, 0, 0, door_x, 0);
        solver search(level);
        search.limit_memory(std::size_t{1} << 20);
        EXPECT_EQ(search.run(), solver::outcome::unsolvable);
        EXPECT_LE(search.memory_used(), std::size_t{1} << 20);
    }
}

}  // namespace
