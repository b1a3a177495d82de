#include "support/grid_level.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/test_folder.h"

std::string test_file(const std::string& relative) {
    return std::string(HEFTMAN_TEST_DIR) + "/" + relative;
}

std::unique_ptr<level2> make_grid_level(const std::vector<std::string>& rows, int start_x,
                                        int start_y, int win_x, int win_y) {
    namespace fs = std::filesystem;
    const test_folder dir;
    const fs::path file = dir.file("grid.map");
    std::string data;
    for (const std::string& row : rows) {
        data += row;
    }
    std::ofstream(file) << "texture=wall.bmp\ntexture2=block.bmp\n"
                        << "start_x=" << start_x << "\nstart_y=" << start_y << "\n"
                        << "win_x=" << win_x << "\nwin_y=" << win_y << "\n"
                        << "width=" << (rows.empty() ? 0 : rows[0].size()) << "\n"
                        << "height=" << rows.size() << "\ndata=" << data << "\n";
    // The bitmaps, the door's included, come from the fixture directory, as a game's level
    // finds them in its working directory.
    const fs::path home = fs::current_path();
    fs::current_path(test_file("level/fixtures"));
    auto level = std::make_unique<level2>();
    EXPECT_EQ(level->load(file.c_str()), 0) << "grid level did not load: " << data;
    fs::current_path(home);
    return level;
}
