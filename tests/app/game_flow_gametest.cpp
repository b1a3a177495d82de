#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/game_run.h"
#include "support/game_screen.h"
#include "support/read_only_folder.h"
#include "support/window_config.h"

namespace {

using lines = std::vector<std::string>;
using std::chrono::milliseconds;

// Long enough for an input tick (every 50 ms) to fall between the logic tick that sees the key
// go down and the one that sees it up, well short of the 10 logic ticks after which a held key
// reports again. A stalled game can still see a press twice; the levels below allow for that.
constexpr milliseconds hold{50};

const screen_rect level_area = {0, 100, 640, 480};  // below the overlay's first three rows

bool menu_selects(game_run& run, int item) {
    return selected_item(run.picture()) == item;
}

bool help_shown(game_run& run) {
    return help_shown(run.picture());
}

// Play, with the camera at rest on the figure: the figure in the middle, and around it cubes
// where `solid` says (cells to its right, left, above and below on screen) and dark cells
// elsewhere.
struct around {
    bool right, left, above, below;
};
bool figure_in_the_middle(const screen_picture& screen, around solid) {
    const int full = 30 * 30;
    const auto looks = [&](int right, int down, bool cube) {
        const int count = lit(screen, cell_box(right, down));
        return cube ? count > full / 2 : count < full / 10;
    };
    return lit(screen, cell_box(0, 0)) > full / 4 && looks(1, 0, solid.right) &&
           looks(-1, 0, solid.left) && looks(0, -1, solid.above) && looks(0, 1, solid.below);
}

bool press_until(game_run& run, const std::string& keysym, const std::function<bool()>& effect) {
    return run.press_until(keysym, hold, effect, 3, milliseconds(10000));
}

// The log after the start-up's own lines.
lines flow_log(const game_run& run) {
    const lines log = run.log_lines();
    const auto handed_over = std::find(log.begin(), log.end(), "Timers installed");
    return handed_over == log.end() ? lines{} : lines(handed_over + 1, log.end());
}

const lines set_up_log = {"Making menu", "Making controller", "Running menu"};
const lines teardown_log = {"Closeing crap now!", "Deconstuction done", "Font desconstuctor",
                            "Font desconstuctor"};
const lines level_teardown_log = {"Level2 deconstuctor", "Cube deconstuctor", "Cube deconstuctor"};

lines join(std::initializer_list<lines> parts) {
    lines all;
    for (const lines& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Level n+1 replacing level n, as the log shows it.
lines next_level_log(int number) {
    return join({{"Clearing old level values", "Clearing map"},
                 level_teardown_log,
                 {"Clearing Map name", "Clearing Player", "Player deconstuctor",
                  "Loading level" + std::to_string(number), "Level Loaded"}});
}

// Play chosen, the first level loaded.
const lines first_level_log = join(
    {set_up_log, {"Starting game", "Clearing old level values", "Loading level1", "Level Loaded"}});
// The first level won: the second loaded.
const lines two_levels_log = join({first_level_log, next_level_log(2)});
// The teardown after a level has been played.
const lines teardown_after_play_log = join(
    {{"Closeing crap now!"},
     level_teardown_log,
     {"Player deconstuctor", "Deconstuction done", "Font desconstuctor", "Font desconstuctor"}});

class game_flow_run : public testing::Test {
  protected:
    void start_game() {
        run.copy_data("textures");
        run.copy_data("courier.dat");
        run.write_file("config.cfg", window_config(640, 480));
        run.start();
        ASSERT_TRUE(run.wait_for_log_line("Running menu")) << run.errors();
        ASSERT_NE(run.window(), 0u);
    }
    void expect_clean_end() {
        const auto end = run.wait_for_exit();
        ASSERT_TRUE(end) << "the game did not end";
        EXPECT_FALSE(end->signalled) << "signal " << end->status;
        EXPECT_EQ(end->status, 0);
    }

    game_run run;
};

// A quit from the start menu: each press with the item it selects, or -1 for the press that
// ends the game.
struct quit_case {
    const char* name;
    std::vector<std::pair<const char*, int>> presses;
};

void PrintTo(const quit_case& c, std::ostream* out) {
    *out << c.name;
}

class quit_from_menu : public game_flow_run, public testing::WithParamInterface<quit_case> {};

TEST_P(quit_from_menu, logs_the_whole_quit_sequence_and_ends_with_0) {
    start_game();
    ASSERT_TRUE(run.wait_until([&] {
        const screen_picture screen = run.picture();
        return title_shown(screen) && selected_item(screen) == 0;
    })) << "no menu with Play selected under the title";
    for (const auto& [keysym, item] : GetParam().presses) {
        ASSERT_TRUE(press_until(run, keysym, [&, item = item] {
            return item < 0 ? !run.running() : menu_selects(run, item);
        })) << keysym;
    }
    expect_clean_end();
    EXPECT_EQ(flow_log(run), join({set_up_log, {"Starting game"}, teardown_log}));
    EXPECT_EQ(run.messages(), lines{});
}

INSTANTIATE_TEST_SUITE_P(
    ways, quit_from_menu,
    testing::Values(quit_case{"escape", {{"Escape", -1}}},
                    quit_case{"quit_item", {{"Down", 1}, {"Down", 2}, {"Return", -1}}},
                    quit_case{"up_wraps_to_quit", {{"Up", 2}, {"Return", -1}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(game_flow_run, help_shows_its_lines_and_returns_to_the_menu_on_help) {
    start_game();
    ASSERT_TRUE(press_until(run, "Down", [&] { return menu_selects(run, 1); }));
    ASSERT_TRUE(press_until(run, "Return", [&] { return help_shown(run); }));
    // Keys other than Enter and Esc leave the help screen up.
    for (const char* ignored : {"Down", "Left", "f"}) {
        ASSERT_TRUE(run.key(ignored, hold));
    }
    EXPECT_TRUE(help_shown(run));
    EXPECT_EQ(run.log_count("Starting game"), 0);
    ASSERT_TRUE(press_until(run, "Return", [&] {
        const screen_picture screen = run.picture();
        return title_shown(screen) && selected_item(screen) == 1;
    }));
    run.escape_until_exit(hold, 4);
    expect_clean_end();
    EXPECT_EQ(flow_log(run), join({set_up_log, {"Starting game", "Starting game"}, teardown_log}));
}

// Two levels of the test's own. In level 1 the door is two cells to the figure's left. In level 2
// the figure has a wall to its left, so a Left press left over from level 1 changes nothing, and
// one free cell to its right; the door is on a step it would have to climb.
const char* const level_1 =
    "texture=textures/wall.bmp\ntexture2=textures/block.bmp\n"
    "start_x=1\nstart_y=1\nwin_x=3\nwin_y=1\nwidth=5\nheight=3\n"
    "data=111111000111111\n";
const char* const level_2 =
    "texture=textures/wall.bmp\ntexture2=textures/block.bmp\n"
    "start_x=3\nstart_y=2\nwin_x=1\nwin_y=1\nwidth=6\nheight=4\n"
    "data=111111100011110011111111\n";

TEST_F(game_flow_run, walking_to_the_door_loads_the_next_level_and_esc_play_restarts_it) {
    run.write_file("level1.map", level_1);
    run.write_file("level2.map", level_2);
    start_game();
    ASSERT_TRUE(press_until(run, "Return", [&] { return run.log_count("Level Loaded"); }));
    screen_picture level_1_start("");
    ASSERT_TRUE(run.wait_until([&] {
        level_1_start = run.picture();
        return figure_in_the_middle(level_1_start, {true, false, true, true});
    })) << "figure not in the middle among cubes";

    // One step a press: the first moves the view, the second reaches the door.
    const screen_rect a = level_area;
    ASSERT_TRUE(press_until(
        run, "Left", [&] { return !run.picture().same(level_1_start, a.x0, a.y0, a.x1, a.y1); }));
    ASSERT_TRUE(press_until(run, "Left", [&] { return run.log_count("Level Loaded") == 2; }));
    EXPECT_EQ(flow_log(run), two_levels_log);
    // "You beat the level!" over "You are on level 2!".
    screen_picture level_2_start("");
    ASSERT_TRUE(run.wait_until([&] {
        level_2_start = run.picture();
        return lit(level_2_start, overlay_row(0)) > 30 && lit(level_2_start, overlay_row(1)) > 30 &&
               figure_in_the_middle(level_2_start, {false, true, false, true});
    }));

    const auto level_as_at_start = [&] {
        return run.picture().same(level_2_start, a.x0, a.y0, a.x1, a.y1);
    };
    ASSERT_TRUE(press_until(run, "Right", [&] { return !level_as_at_start(); }));
    ASSERT_TRUE(press_until(run, "Escape", [&] { return menu_selects(run, 0); }));
    ASSERT_TRUE(press_until(run, "Return", [&] { return run.log_count("Level Loaded") == 3; }));
    EXPECT_TRUE(run.wait_until(level_as_at_start)) << "level 2 not started afresh";

    run.escape_until_exit(hold, 4);
    expect_clean_end();
    EXPECT_EQ(flow_log(run), join({two_levels_log,
                                   {"Starting game"},
                                   next_level_log(2),
                                   {"Starting game"},
                                   teardown_after_play_log}));
    EXPECT_EQ(run.messages(), lines{});
}

// A set of two levels that keeps its progress. Each level is won with one step: Left in the first,
// Right in the second, where a Left left over from the first meets a wall.
const std::string two_level_set = "[game]\nlevels=2\nkeep_progress=1\n";
const char* const one_step_left =
    "texture=textures/wall.bmp\ntexture2=textures/block.bmp\n"
    "start_x=1\nstart_y=1\nwin_x=2\nwin_y=1\nwidth=4\nheight=3\n"
    "data=111110011111\n";
const char* const one_step_right =
    "texture=textures/wall.bmp\ntexture2=textures/block.bmp\n"
    "start_x=2\nstart_y=1\nwin_x=1\nwin_y=1\nwidth=4\nheight=3\n"
    "data=111110011111\n";

class level_set_run : public game_flow_run {
  protected:
    void start_set() {
        run.write_file("level1.map", one_step_left);
        run.write_file("level2.map", one_step_right);
        run.copy_data("textures");
        run.copy_data("courier.dat");
        run.write_file("config.cfg", window_config(640, 480) + two_level_set);
    }
    std::string progress() const { return read_file(run.dir() + "/progress.txt"); }
    static std::string read_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// The set ends after its second level as the shipped one does after its eleventh: back to the
// menu, where Play has nothing left to start. Each level start keeps the level reached, and the
// last win marks the set as finished.
TEST_F(level_set_run, a_set_of_two_ends_after_its_second_level_and_keeps_each_level_reached) {
    start_set();
    run.start();
    ASSERT_TRUE(run.wait_for_log_line("Running menu")) << run.errors();
    EXPECT_FALSE(std::filesystem::exists(run.dir() + "/progress.txt")) << "written before play";
    ASSERT_TRUE(press_until(run, "Return", [&] { return run.log_count("Level Loaded") == 1; }));
    EXPECT_EQ(progress(), "1\n");
    ASSERT_TRUE(press_until(run, "Left", [&] { return run.log_count("Level Loaded") == 2; }));
    EXPECT_EQ(progress(), "2\n");
    ASSERT_TRUE(press_until(run, "Right", [&] { return progress() == "3\n"; }));
    ASSERT_TRUE(run.wait_until([&] { return menu_selects(run, 0); })) << "no menu after the set";
    ASSERT_TRUE(press_until(run, "Return", [&] { return run.log_count("Starting game") == 2; }));
    run.escape_until_exit(hold, 4);
    expect_clean_end();
    EXPECT_EQ(flow_log(run),
              join({two_levels_log, {"Starting game", "Starting game"}, teardown_after_play_log}));
    EXPECT_EQ(run.messages(), lines{});
}

TEST_F(level_set_run, a_start_resumes_at_the_level_kept_and_says_so) {
    start_set();
    run.write_file("progress.txt", "2\n");
    run.start();
    ASSERT_TRUE(run.wait_for_log_line("Running menu")) << run.errors();
    ASSERT_TRUE(press_until(run, "Return", [&] { return run.log_count("Level Loaded") == 1; }));
    run.escape_until_exit(hold, 4);
    expect_clean_end();
    const lines log = flow_log(run);
    EXPECT_EQ(lines(log.begin(), log.begin() + 7),
              join({{"Resuming at level2"},
                    set_up_log,
                    {"Starting game", "Clearing old level values", "Loading level2"}}));
    EXPECT_EQ(progress(), "2\n");
}

// A set whose length promises more levels than it has files: the level after the last file shows
// its box and an empty level, as any level that fails to load does, and the progress stays at
// the last level that loaded, so the next start does not begin at the empty one.
TEST_F(level_set_run, a_level_that_does_not_load_is_never_kept_as_the_progress) {
    start_set();
    run.write_file("config.cfg", window_config(640, 480) + "[game]\nlevels=3\nkeep_progress=1\n");
    run.start();
    ASSERT_TRUE(run.wait_for_log_line("Running menu")) << run.errors();
    ASSERT_TRUE(press_until(run, "Return", [&] { return run.log_count("Level Loaded") == 1; }));
    ASSERT_TRUE(press_until(run, "Left", [&] { return run.log_count("Level Loaded") == 2; }));
    EXPECT_EQ(progress(), "2\n");
    ASSERT_TRUE(press_until(run, "Right", [&] { return run.log_count("Level Loaded") == 3; }));
    run.escape_until_exit(hold, 4);
    expect_clean_end();
    EXPECT_EQ(run.log_count("Loading level3"), 1);
    EXPECT_EQ(run.messages(), lines{"Uh Oh! the map file was no good, Error:1"});
    EXPECT_EQ(progress(), "2\n");
}

// In a folder where nothing can be written the game plays on, and the log says once that the
// progress is not kept. The log itself is kept outside the folder.
TEST_F(level_set_run, a_read_only_folder_plays_without_keeping_progress_and_says_so_once) {
    start_set();
    std::filesystem::create_symlink("../log.txt", run.dir() + "/log.txt");
    const read_only_folder locked(run.dir());
    if (!locked.ready()) {
        GTEST_SKIP() << "no read-only bind mount here";
    }
    run.start();
    ASSERT_TRUE(run.wait_for_log_line("Running menu")) << run.errors();
    ASSERT_TRUE(press_until(run, "Return", [&] { return run.log_count("Level Loaded") == 1; }));
    ASSERT_TRUE(press_until(run, "Left", [&] { return run.log_count("Level Loaded") == 2; }));
    run.escape_until_exit(hold, 4);
    expect_clean_end();
    EXPECT_EQ(run.log_count("Progress not kept: progress.txt: Read-only file system"), 1);
    EXPECT_FALSE(std::filesystem::exists(run.dir() + "/progress.txt"));
}

// The close button, or SIGTERM or SIGINT, in each place of the game: the game leaves it, tears
// down as "Quit" does and ends with status 0.
enum class place { menu, help, play };
enum class request { close_button, sigterm, sigint };

struct outside_end_case {
    const char* name;
    place where;
    request how;
};

void PrintTo(const outside_end_case& c, std::ostream* out) {
    *out << c.name;
}

class ended_from_outside : public game_flow_run,
                           public testing::WithParamInterface<outside_end_case> {};

TEST_P(ended_from_outside, tears_down_and_ends_with_0) {
    run.write_file("level1.map", level_1);
    start_game();
    ASSERT_TRUE(run.wait_until([&] { return menu_selects(run, 0); })) << "no menu";
    lines expected = join({set_up_log, {"Starting game"}, teardown_log});
    if (GetParam().where == place::help) {
        ASSERT_TRUE(press_until(run, "Down", [&] { return menu_selects(run, 1); }));
        ASSERT_TRUE(press_until(run, "Return", [&] { return help_shown(run); }));
    } else if (GetParam().where == place::play) {
        ASSERT_TRUE(press_until(run, "Return", [&] { return run.log_count("Level Loaded"); }));
        expected = join({first_level_log, teardown_after_play_log});
    }
    switch (GetParam().how) {
        case request::close_button:
            ASSERT_TRUE(run.close_window());
            break;
        case request::sigterm:
            ASSERT_TRUE(run.send_signal(SIGTERM));
            break;
        case request::sigint:
            ASSERT_TRUE(run.send_signal(SIGINT));
            break;
    }
    expect_clean_end();
    EXPECT_EQ(flow_log(run), expected);
    EXPECT_EQ(run.messages(), lines{});
}

INSTANTIATE_TEST_SUITE_P(
    requests, ended_from_outside,
    testing::Values(outside_end_case{"close_in_menu", place::menu, request::close_button},
                    outside_end_case{"close_in_help", place::help, request::close_button},
                    outside_end_case{"close_in_play", place::play, request::close_button},
                    outside_end_case{"sigterm_in_play", place::play, request::sigterm},
                    outside_end_case{"sigint_in_play", place::play, request::sigint}),
    [](const auto& test) { return std::string(test.param.name); });

// SIGTERM at each step of start-up, before the first frame: the game finishes starting, then
// leaves as "Quit" does, with status 0. Allegro's own handler, in place for a part of start-up
// that a large window makes long, ended it by an abort.
class ended_at_start_up : public game_flow_run, public testing::WithParamInterface<const char*> {};

TEST_P(ended_at_start_up, finishes_starting_and_ends_with_0) {
    run.copy_data("textures");
    run.copy_data("courier.dat");
    run.write_file("config.cfg", window_config(1024, 768));
    run.start();
    ASSERT_TRUE(run.wait_for_log_line(GetParam())) << run.errors();
    ASSERT_TRUE(run.send_signal(SIGTERM));
    expect_clean_end();
    EXPECT_EQ(run.log_count("Closeing crap now!"), 1);
}

INSTANTIATE_TEST_SUITE_P(steps, ended_at_start_up,
                         testing::Values("Program Started", "Allegro and AllegroGL installed!",
                                         "AllegGL settings set"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name.substr(0, name.find_last_not_of('_') + 1);
                         });

// A game held up in a message box does not get to look at the first signal; the second ends it
// by the signal's own action.
TEST_F(game_flow_run, a_second_signal_ends_a_game_that_does_not_answer) {
    run.copy_data("textures");
    run.write_file("config.cfg", window_config(640, 480));
    run.hold_message_boxes();
    run.start();  // without courier.dat: a box in the flow's set-up
    ASSERT_TRUE(run.wait_until([&] { return !run.messages().empty(); })) << run.errors();
    ASSERT_TRUE(run.send_signal(SIGTERM));
    EXPECT_FALSE(run.wait_until([&] { return !run.running(); }, milliseconds(1000)));
    ASSERT_TRUE(run.send_signal(SIGTERM));
    const auto end = run.wait_for_exit();
    ASSERT_TRUE(end) << "the game did not end";
    EXPECT_TRUE(end->signalled);
    EXPECT_EQ(end->status, SIGTERM);
}

TEST_F(game_flow_run, a_missing_level_file_is_reported_and_the_game_goes_on) {
    start_game();
    ASSERT_TRUE(press_until(run, "Return", [&] { return !run.messages().empty(); }));
    EXPECT_EQ(run.messages().front(), "Uh Oh! the map file was no good, Error:1");
    EXPECT_TRUE(run.running());
    run.escape_until_exit(hold, 4);
    expect_clean_end();
    const lines log = run.log_lines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(lines(log.end() - 2, log.end()), (lines{"Font desconstuctor", "Font desconstuctor"}));
}

TEST_F(game_flow_run, a_missing_font_is_reported_once_and_the_game_runs_without_text) {
    run.copy_data("textures");
    run.write_file("config.cfg", window_config(640, 480));
    run.start();
    ASSERT_TRUE(run.wait_for_log_line("Running menu")) << run.errors();
    EXPECT_EQ(run.messages(), lines{"Font problem: courier.dat is missing or holds no font"});
    run.escape_until_exit(hold, 4);
    expect_clean_end();
    EXPECT_EQ(flow_log(run), join({set_up_log, {"Starting game"}, teardown_log}));
}

}  // namespace
