#include "support/grid_level.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "shell/platform.h"

std::string test_file(const std::string& relative) {
    return std::string(HEFTMAN_TEST_DIR) + "/" + relative;
}

std::unique_ptr<level2> make_grid_level(const std::vector<std::string>& rows, int start_x,
                                        int start_y, int win_x, int win_y) {
    // One file per process: ctest may run several test processes in this directory at once.
    const std::string name = "grid_level_" + std::to_string(getpid()) + ".map";
    std::string data;
    for (const std::string& row : rows) {
        data += row;
    }
    std::ofstream(name) << "texture=" << test_file("level/fixtures/wall.bmp") << "\n"
                        << "texture2=" << test_file("level/fixtures/block.bmp") << "\n"
                        << "start_x=" << start_x << "\nstart_y=" << start_y << "\n"
                        << "win_x=" << win_x << "\nwin_y=" << win_y << "\n"
                        << "width=" << (rows.empty() ? 0 : rows[0].size()) << "\n"
                        << "height=" << rows.size() << "\ndata=" << data << "\n";
    auto level = std::make_unique<level2>();
    // No door bitmap here: keep its "texture error" box off the screen.
    platform::set_message_sink([](const char*) {});
    EXPECT_EQ(level->load(name.c_str()), 0) << "grid level did not load: " << data;
    platform::set_message_sink(nullptr);
    unlink(name.c_str());
    return level;
}
