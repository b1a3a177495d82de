#include <gtest/gtest.h>
#include <allegro.h>

#include <fstream>
#include <string>
#include <vector>

#include "settings/game_state.h"
#include "support/log_capture.h"
#include "support/test_folder.h"

namespace {

// The nine display settings as load_from_file leaves them; the frame pacing keys come below.
struct settings {
    int width, height, bpp, fullscreen, debug, depth;
    float far_clip, near_clip;
    int mipmapping;
};

constexpr settings defaults{640, 480, 16, 1, 0, 32, 500.0f, 0.1f, 1};

struct config_case {
    const char* name;
    const char* text;  // null: there is no file
    settings expected;
};

void PrintTo(const config_case& c, std::ostream* out) {
    *out << c.name;
}

settings read(const game_state& state) {
    return {
        state.get_screen_width(),      state.get_screen_height(), state.get_screen_bpp(),
        state.get_screen_fullscreen(), state.get_debug_mode(),    state.get_depth_buffer_depth(),
        state.get_far_clip(),          state.get_near_clip(),     state.get_mipmapping()};
}

// A configuration file of the test's own, so tests running side by side never share one.
class temp_config {
  public:
    // Holds `text`, or does not exist when `text` is null.
    explicit temp_config(const char* text) {
        if (text) {
            std::ofstream(path) << text;
        }
    }
    const char* name() const { return path.c_str(); }

  private:
    test_folder dir;
    std::string path = dir.file("config.cfg");
};

class load_from_file : public testing::TestWithParam<config_case> {};

TEST_P(load_from_file, reads_each_key_from_its_section_or_takes_its_default) {
    const temp_config config(GetParam().text);
    game_state state{game_state::no_start_up{}};
    EXPECT_EQ(state.load_from_file(config.name()), 0);
    const settings got = read(state);
    const settings& want = GetParam().expected;
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.bpp, want.bpp);
    EXPECT_EQ(got.fullscreen, want.fullscreen);
    EXPECT_EQ(got.debug, want.debug);
    EXPECT_EQ(got.depth, want.depth);
    EXPECT_FLOAT_EQ(got.far_clip, want.far_clip);
    EXPECT_FLOAT_EQ(got.near_clip, want.near_clip);
    EXPECT_EQ(got.mipmapping, want.mipmapping);
}

INSTANTIATE_TEST_SUITE_P(
    configs, load_from_file,
    testing::Values(
        config_case{"no_file", nullptr, defaults}, config_case{"empty_file", "", defaults},
        config_case{"every_key",
                    "[screen]\nwidth=800\nheight=600\nbpp=24\nfullscreen=0\n"
                    "[debug]\ndebuglevel=2\n"
                    "[opengl]\ndepth_buffer_depth=16\nfar_clip=250.5\nnear_clip=1.5\n"
                    "use_mipmapping=0\n",
                    {800, 600, 24, 0, 2, 16, 250.5f, 1.5f, 0}},
        config_case{"screen_section_only",
                    "[screen]\nwidth=1024\nfullscreen=2\n",
                    {1024, 480, 16, 2, 0, 32, 500.0f, 0.1f, 1}},
        config_case{"opengl_section_only",
                    "[opengl]\nnear_clip=2\nuse_mipmapping=0\n",
                    {640, 480, 16, 1, 0, 32, 500.0f, 2.0f, 0}},
        // Keys outside their own section, or before any section, are not seen.
        config_case{"keys_in_wrong_sections",
                    "width=100\ndebuglevel=1\n"
                    "[opengl]\nwidth=320\nheight=200\nbpp=8\nfullscreen=0\ndebuglevel=1\n"
                    "[screen]\ndepth_buffer_depth=8\nfar_clip=9\nnear_clip=9\nuse_mipmapping=0\n"
                    "[debug]\nwidth=320\n",
                    defaults},
        // Only -1 stands for the desktop's depth; other values are kept as they are.
        config_case{
            "bpp_minus_2_kept", "[screen]\nbpp=-2\n", {640, 480, -2, 1, 0, 32, 500.0f, 0.1f, 1}},
        config_case{"comments_and_spaces",
                    "# display\n[screen]\n  width = 1280  \n# height=1\nheight = 720\n",
                    {1280, 720, 16, 1, 0, 32, 500.0f, 0.1f, 1}}),
    [](const auto& test) { return std::string(test.param.name); });

// The frame limit and vsync: off when absent, read from [screen] only, and the shipped file
// limits the game to 60 frames a second. A value that is no whole number in range is ignored
// and one past the highest limit cut down to it, each with one line in the log: a slip of the
// keyboard never turns the limit off unseen, nor freezes the picture.
TEST(load_from_file_pacing, frame_limit_and_vsync_from_the_screen_section) {
    const struct {
        const char* text;
        int frame_limit, vsync;
        std::vector<std::string> log;
    } cases[] = {
        {"", 0, 0, {}},
        {"[screen]\nframe_limit=60\nvsync=1\n", 60, 1, {}},
        {"[screen]\nframe_limit=0\n", 0, 0, {}},
        {"[screen]\nframe_limit = 1000 \n", 1000, 0, {}},
        {"[opengl]\nframe_limit=60\nvsync=1\n", 0, 0, {}},
        {"[screen]\nframe_limit=2147483647\n",
         1000,
         0,
         {"Setting cut: frame_limit = 2147483647 is more than 1000, 1000 taken"}},
        {"[screen]\nframe_limit=99999999999999999999\n",
         1000,
         0,
         {"Setting cut: frame_limit = 99999999999999999999 is more than 1000, 1000 taken"}},
        {"[screen]\nframe_limit=abc\n",
         0,
         0,
         {"Setting ignored: frame_limit = \"abc\" is not a whole number from 0 to 1000"}},
        {"[screen]\nframe_limit=-5\n",
         0,
         0,
         {"Setting ignored: frame_limit = \"-5\" is not a whole number from 0 to 1000"}},
        {"[screen]\nframe_limit=\n",
         0,
         0,
         {"Setting ignored: frame_limit = \"\" is not a whole number from 0 to 1000"}},
        {"[screen]\nframe_limit=60fps\nvsync=yes\n",
         0,
         0,
         {"Setting ignored: frame_limit = \"60fps\" is not a whole number from 0 to 1000",
          "Setting ignored: vsync = \"yes\" is not a whole number from 0 to 1"}},
    };
    for (const auto& c : cases) {
        const temp_config config(c.text);
        game_state state{game_state::no_start_up{}};
        const log_capture log;
        state.load_from_file(config.name());
        EXPECT_EQ(state.get_frame_limit(), c.frame_limit) << c.text;
        EXPECT_EQ(state.get_vsync(), c.vsync) << c.text;
        EXPECT_EQ(log.lines(), c.log) << c.text;
    }
    game_state shipped{game_state::no_start_up{}};
    shipped.load_from_file(HEFTMAN_SOURCE_DIR "/data/config.cfg");
    EXPECT_EQ(shipped.get_frame_limit(), 60);
    EXPECT_EQ(shipped.get_vsync(), 0);
}

// The camera's distance: 20 without the key, read from [screen] only, at its ends and between;
// a value that is no number or lies outside 5 to 200 is logged in one line and 20 holds. The
// shipped file stands the camera further back, so that the door of most levels shows at once.
TEST(load_from_file_camera, camera_distance_from_the_screen_section) {
    const struct {
        const char* text;
        float distance;
        std::vector<std::string> log;
    } cases[] = {
        {"", 20.0f, {}},
        {"[screen]\ncamera_distance = 55.5\n", 55.5f, {}},
        {"[screen]\ncamera_distance=5\n", 5.0f, {}},
        {"[screen]\ncamera_distance=200\r\n", 200.0f, {}},
        {"[opengl]\ncamera_distance=50\n", 20.0f, {}},
        {"[screen]\ncamera_distance=4.99\n",
         20.0f,
         {"Setting ignored: camera_distance = \"4.99\" is not a number from 5 to 200, 20 taken"}},
        {"[screen]\ncamera_distance=200.5\n",
         20.0f,
         {"Setting ignored: camera_distance = \"200.5\" is not a number from 5 to 200, 20 taken"}},
        {"[screen]\ncamera_distance=far\n",
         20.0f,
         {"Setting ignored: camera_distance = \"far\" is not a number from 5 to 200, 20 taken"}},
        {"[screen]\ncamera_distance=nan\n",
         20.0f,
         {"Setting ignored: camera_distance = \"nan\" is not a number from 5 to 200, 20 taken"}},
        {"[screen]\ncamera_distance=\n",
         20.0f,
         {"Setting ignored: camera_distance = \"\" is not a number from 5 to 200, 20 taken"}},
    };
    for (const auto& c : cases) {
        const temp_config config(c.text);
        game_state state{game_state::no_start_up{}};
        const log_capture log;
        state.load_from_file(config.name());
        EXPECT_EQ(state.get_camera_distance(), c.distance) << c.text;
        EXPECT_EQ(log.lines(), c.log) << c.text;
    }
    game_state shipped{game_state::no_start_up{}};
    shipped.load_from_file(HEFTMAN_SOURCE_DIR "/data/config.cfg");
    EXPECT_GT(shipped.get_camera_distance(), 20.0f);
}

// The set's length and the kept progress, from [game]: a length that is no whole number from 1 to
// 99 is logged and the shipped 11 played; without the keys the set is the shipped one and no
// progress is kept. The shipped file keeps progress.
TEST(load_from_file_game, level_count_and_keep_progress_from_the_game_section) {
    const struct {
        const char* text;
        int level_count, keep_progress;
        bool logged;
    } cases[] = {{"", 11, 0, false},
                 {"[game]\nlevels=1\nkeep_progress=1\n", 1, 1, false},
                 {"[game]\nlevels = 99\n", 99, 0, false},
                 {"[game]\nlevels = 07\n", 7, 0, false},
                 {"[screen]\nlevels=5\nkeep_progress=1\n", 11, 0, false},
                 {"[game]\nlevels=0\n", 11, 0, true},
                 {"[game]\nlevels=-3\n", 11, 0, true},
                 {"[game]\nlevels=abc\n", 11, 0, true},
                 {"[game]\nlevels=1000\n", 11, 0, true},
                 {"[game]\nlevels=100\n", 11, 0, true},
                 {"[game]\nlevels=5x\n", 11, 0, true},
                 {"[game]\nlevels=99999999999999999999\n", 11, 0, true},
                 // Allegro's reader takes a key without a value for an absent one.
                 {"[game]\nlevels=\n", 11, 0, false}};
    for (const auto& c : cases) {
        const temp_config config(c.text);
        game_state state{game_state::no_start_up{}};
        const log_capture log;
        state.load_from_file(config.name());
        EXPECT_EQ(state.get_level_count(), c.level_count) << c.text;
        EXPECT_EQ(state.get_keep_progress(), c.keep_progress) << c.text;
        const std::vector<std::string> lines = log.lines();
        if (c.logged) {
            ASSERT_EQ(lines.size(), 1u) << c.text;
            EXPECT_NE(lines[0].find("Ignored levels = "), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("playing 11 levels"), std::string::npos) << lines[0];
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{}) << c.text;
        }
    }
    game_state shipped{game_state::no_start_up{}};
    shipped.load_from_file(HEFTMAN_SOURCE_DIR "/data/config.cfg");
    EXPECT_EQ(shipped.get_level_count(), 11);
    EXPECT_EQ(shipped.get_keep_progress(), 1);
}

TEST(load_from_file_desktop_depth, bpp_minus_1_takes_the_desktop_depth) {
    const temp_config config("[screen]\nbpp=-1\n");
    game_state state{game_state::no_start_up{}};
    state.load_from_file(config.name());
    EXPECT_EQ(state.get_screen_bpp(), desktop_color_depth());
}

// The caller's configuration is current again afterwards.
TEST(load_from_file_config_state, restores_the_current_configuration) {
    const temp_config callers("[screen]\nwidth=123\n");
    const temp_config config("[screen]\nwidth=800\n");
    push_config_state();
    set_config_file(callers.name());
    game_state state{game_state::no_start_up{}};
    state.load_from_file(config.name());
    EXPECT_EQ(state.get_screen_width(), 800);
    EXPECT_EQ(get_config_int("screen", "width", 0), 123);
    pop_config_state();
}

}  // namespace
