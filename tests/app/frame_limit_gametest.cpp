// The frame limit in the real game: with frame_limit = 60 it shows at most about 60 frames a
// second and sleeps between them, so that a still menu costs a fraction of a core; with vsync
// asked for, the log says which swap control was taken. Frames are counted by a preloaded hook
// on the buffer swap (fixtures/swap_counter_hook.cpp), CPU time from the kernel's account of the
// whole process, the renderer's threads included.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/game_run.h"
#include "support/window_config.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

// The aim on a desktop with Mesa's software renderer: a quarter of one core in a still menu.
constexpr double menu_cpu_aim = 0.25;
// Sixty frames a second, with room for the timer thread's jitter.
constexpr double frames_aim = 63.0;

// Seconds of CPU time the process `pid` and all its threads have used so far.
double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold blanks; the fields after it are plain numbers.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string skipped;
    for (int field = 3; field < 14; ++field) {
        fields >> skipped;
    }
    long long user = 0, system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Frames and CPU time a second over `span` of the running game.
struct rates {
    double frames;
    double cpu;
};

class frame_limit : public testing::Test {
  protected:
    void start(const std::string& screen_keys) {
        run.copy_all_data();
        run.write_file("config.cfg", window_config(800, 600) + screen_keys);
        // The aim is a 2-core desktop's. Mesa's software renderer starts a thread a core, and on
        // an idle machine of many cores their waiting at each frame costs more than the frame:
        // 0.28 s a second in the menu with 15 threads, 0.16 s with 2.
        run.start_program(HEFTMAN_BINARY, {{"LD_PRELOAD", HEFTMAN_SWAP_COUNTER},
                                           {"HEFTMAN_SWAP_COUNT_FILE", count_file.c_str()},
                                           {"LP_NUM_THREADS", "2"}});
        ASSERT_TRUE(run.wait_for_log_line("Running menu")) << run.errors();
    }

    long long swaps() const {
        long long count = 0;
        std::ifstream(count_file) >> count;
        return count;
    }

    rates measure(seconds span) {
        const auto start = steady_clock::now();
        const double cpu_before = cpu_seconds(run.process_id());
        const long long swaps_before = swaps();
        std::this_thread::sleep_for(span);
        const double wall = std::chrono::duration<double>(steady_clock::now() - start).count();
        return {static_cast<double>(swaps() - swaps_before) / wall,
                (cpu_seconds(run.process_id()) - cpu_before) / wall};
    }

    void quit() {
        const auto end = run.escape_until_exit(milliseconds(50), 20);
        ASSERT_TRUE(end) << "the game did not quit";
        EXPECT_EQ(end->status, 0);
        EXPECT_EQ(run.messages(), std::vector<std::string>{});
    }

    game_run run;
    const std::string count_file = run.dir() + "/../swaps";
};

TEST_F(frame_limit, sixty_a_second_in_menu_and_play_and_a_still_menu_sleeps) {
    start("frame_limit=60\n");
    // Start-up's own work (fonts, the first textures) is over after a second.
    std::this_thread::sleep_for(seconds(1));
    const rates menu = measure(seconds(5));
    EXPECT_GT(menu.frames, 10.0) << "the menu is not drawn";
    EXPECT_LE(menu.frames, frames_aim);
    EXPECT_LT(menu.cpu, menu_cpu_aim) << "CPU time a second of wall time in the menu";
    std::printf(
        "menu with frame_limit = 60 at 800 x 600: %.1f frames a second, %.3f s of CPU a "
        "second\n",
        menu.frames, menu.cpu);

    ASSERT_TRUE(run.press_until(
        "Return", milliseconds(80), [&] { return run.log_count("Level Loaded") > 0; }, 4,
        milliseconds(2000)));
    std::this_thread::sleep_for(seconds(1));
    const rates play = measure(seconds(3));
    EXPECT_GT(play.frames, 10.0) << "the level is not drawn";
    EXPECT_LE(play.frames, frames_aim);
    quit();
}

// Asked for, the swap interval is taken where the driver offers it, and the log says which one
// in one line; the game runs on either way.
TEST_F(frame_limit, vsync_names_the_swap_control_it_took) {
    start("vsync=1\n");
    int named = 0;
    for (const std::string& line : run.log_lines()) {
        if (line.rfind("Swap interval: ", 0) == 0) {
            ++named;
            EXPECT_TRUE(line == "Swap interval: none offered" ||
                        line.find("_swap_control") != std::string::npos)
                << line;
        }
    }
    EXPECT_EQ(named, 1);
    quit();
}

}  // namespace
