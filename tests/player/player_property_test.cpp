// Random grids and random move strings through the real rules: after every move the blocks are
// all still there, the walls have not changed, the figure stands in an empty cell inside the
// grid, and a carried block sits right above it. HEFTMAN_PROPERTY_RUNS sets the number of runs,
// HEFTMAN_PROPERTY_SEED repeats a run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "level/level2.h"
#include "level_format/level_picture.h"
#include "search/move_runner.h"
#include "player/player.h"
#include "support/move_letters.h"

namespace {

unsigned long env_number(const char* name, unsigned long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
}

int count_of(const std::vector<std::string>& rows, char code) {
    int count = 0;
    for (const std::string& row : rows) {
        for (char c : row) {
            count += c == code;
        }
    }
    return count;
}

// Every cell that is a wall, as a picture of its own.
std::vector<std::string> walls_of(std::vector<std::string> rows) {
    for (std::string& row : rows) {
        for (char& c : row) {
            c = c == '1' ? '1' : '0';
        }
    }
    return rows;
}

TEST(player_property, moves_keep_blocks_walls_and_figure_sound) {
    const unsigned long seed = env_number("HEFTMAN_PROPERTY_SEED", std::random_device{}());
    const unsigned long runs = env_number("HEFTMAN_PROPERTY_RUNS", 1000);
    std::cout << "seed " << seed << ", " << runs << " runs\n";
    std::mt19937 random(seed);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (unsigned long run = 0; run < runs; ++run) {
        const int width = 1 + below(8);
        const int height = 1 + below(8);
        std::vector<std::string> rows(height, std::string(width, '0'));
        for (std::string& row : rows) {
            for (char& c : row) {
                c = "0001122"[below(7)];
            }
        }
        const int start_x = below(width);
        const int start_y = below(height);
        rows[start_y][start_x] = '0';
        std::string moves;
        for (int n = below(60); n > 0; --n) {
            moves += "LRUD."[below(5)];
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + " run " + std::to_string(run) + " moves " +
                     moves);

        level2 level(rows, start_x, start_y, -1, -1);
        const int blocks = count_of(rows, '2');
        const std::vector<std::string> walls = walls_of(rows);
        player figure;
        move_runner runner(level, figure);
        runner.start();
        const std::vector<move> steps = moves_of(moves);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            runner.step(steps[i]);
            const std::vector<std::string> now = level_picture::as_digits(level);
            const int x = static_cast<int>(figure.get_x());
            const int y = static_cast<int>(figure.get_y());
            const std::string where = "after " + moves.substr(0, i + 1) + " at " +
                                      std::to_string(x) + "," + std::to_string(y);
            ASSERT_EQ(count_of(now, '2'), blocks) << where;
            ASSERT_EQ(walls_of(now), walls) << where;
            ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << where;
            ASSERT_EQ(level.check_cord(x, y), empty_cell) << where;
            if (figure.is_carrying()) {
                ASSERT_EQ(level.check_cord(x, y - 1), block_cell) << where;
            }
        }
    }
}

}  // namespace
