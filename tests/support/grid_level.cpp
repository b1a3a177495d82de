/*
 * Turns rows of cell digits into a loaded level by way of a real file: the rows become a plan, the
 * plan is written into a test folder, and level2 reads it back.
 */
#include "support/grid_level.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "level_format/level_plan.h"
#include "platform/whole_file.h"
#include "support/test_folder.h"

std::string test_file(const std::string& relative) {
    return std::string(HEFTMAN_TEST_DIR) + "/" + relative;
}

std::unique_ptr<level2> make_grid_level(const std::vector<std::string>& rows, int start_x,
                                        int start_y, int win_x, int win_y) {
    namespace fs = std::filesystem;
    const test_folder dir;
    const fs::path file = dir.file("grid.map");
    level_plan plan = level_plan::of_digit_rows(rows);
    plan.start = {start_x, start_y};
    plan.door = {win_x, win_y};
    plan.texture = "wall.bmp";
    plan.texture2 = "block.bmp";
    std::string why;
    EXPECT_TRUE(whole_file::write(file.string(), plan.file_text({}), why)) << why;
    std::string data;
    for (const std::string& row : rows) {
        data += row;
    }
    // The bitmaps, the door's included, come from the fixture directory, as a game's level
    // finds them in its working directory.
    const fs::path home = fs::current_path();
    // The current directory belongs to the whole process, and the grid file is opened only after
    // this change, so its path must be absolute. EXPECT, unlike ASSERT, lets a failed load carry
    // on to the line that changes back.
    fs::current_path(test_file("level/fixtures"));
    auto level = std::make_unique<level2>();
    EXPECT_EQ(level->load(file.c_str()), 0) << "grid level did not load: " << data;
    fs::current_path(home);
    return level;
}
