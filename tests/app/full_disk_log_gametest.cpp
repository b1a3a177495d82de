// A log on a disk that fills up during play: the game neither stops nor slows. log.txt lies on a
// small tmpfs that the test fills once level 1 is up; level 1 is then won by its solution at the
// key timing of the play-through test, and level 2, spoilt on purpose, shows its message box:
// the box, not the silent log, tells that the game went on.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/game_run.h"
#include "support/screen_picture.h"
#include "support/small_disk.h"
#include "support/tool_run.h"
#include "support/window_config.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// As in the play-through test: each press seen once by an input step, and no repeat.
constexpr milliseconds hold{80};
constexpr milliseconds gap{70};

std::vector<std::string> key_names(const std::string& moves) {
    std::vector<std::string> keys;
    for (char move : moves) {
        keys.push_back(move == 'L' ? "Left" : move == 'R' ? "Right" : move == 'U' ? "Up" : "Down");
    }
    return keys;
}

TEST(full_disk_log, play_goes_on_at_full_speed_when_log_txt_cannot_be_written) {
    game_run run;
    small_disk disk(run.dir() + "/disk");
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why();
    }
    run.copy_all_data();
    run.write_file("config.cfg", window_config(320, 240));
    // Level 2 cannot load: its box shows that level 1 was won and the next one started.
    run.write_file("level2.map", "texture=textures/none.bmp\n");
    const std::string solved = run_tool_program("solve '" + run.dir() + "/level1.map'").out;
    ASSERT_EQ(solved.rfind("solution ", 0), 0u) << solved;
    const std::string solution = solved.substr(9, solved.find('\n') - 9);

    // The run starts without a log.txt: the link to a log on the small disk is made as the game
    // starts.
    const std::string launcher = run.dir() + "/start-with-log-on-disk";
    std::ofstream(launcher) << "#!/bin/sh\n: > disk/log.txt\nln -s disk/log.txt log.txt\nexec '"
                            << HEFTMAN_BINARY << "' \"$@\"\n";
    fs::permissions(launcher, fs::perms::owner_all);
    run.start_program(launcher, {});
    ASSERT_TRUE(run.wait_for_log_line("Running menu")) << run.errors();
    for (int press = 0; press < 4 && !run.log_count("Level Loaded"); ++press) {
        ASSERT_TRUE(run.key("Return", hold));
        run.wait_until([&] { return run.log_count("Level Loaded") > 0; }, milliseconds(2000));
    }
    ASSERT_EQ(run.log_count("Level Loaded"), 1) << "level 1 did not start";
    // Ticks pile up while a level loads; the first new picture shows the game has caught up.
    const std::string first = run.dir() + "/first.ppm";
    const std::string next = run.dir() + "/next.ppm";
    ASSERT_TRUE(run.screenshot(first));
    const screen_picture loaded(first);
    ASSERT_TRUE(run.wait_until([&] {
        return run.screenshot(next) && !screen_picture(next).same(loaded, 0, 0, 320, 240);
    }));

    // The disk fills up: the log's page is given back and every page taken, so the game's next
    // line finds no room.
    fs::resize_file(run.dir() + "/disk/log.txt", 0);
    disk.fill();
    ASSERT_TRUE(run.key_sequence(key_names(solution), hold, gap));
    const std::vector<std::string> level_2_box = {"Uh Oh! the map file was no good, Error:2"};
    EXPECT_TRUE(run.wait_until([&] { return run.messages() == level_2_box; }, milliseconds(10000)))
        << "level 1 was not won by " << solution << "; boxes "
        << testing::PrintToString(run.messages());
    EXPECT_EQ(fs::file_size(run.dir() + "/disk/log.txt"), 0u) << "the log was written after all";

    const auto end = run.escape_until_exit(hold, 8);
    ASSERT_TRUE(end) << "the game did not end";
    EXPECT_FALSE(end->signalled) << "signal " << end->status;
    EXPECT_EQ(end->status, 0);
}

}  // namespace
