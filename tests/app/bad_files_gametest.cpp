// Bad and missing files as a player meets them: each case spoils one file of a working game, and
// the game must show the message boxes a player would see, never crash, and either go on (to the
// menu, into the level and out again) or end at start-up with status -1.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/game_run.h"
#include "support/test_folder.h"
#include "support/window_config.h"

namespace {

using lines = std::vector<std::string>;
using std::chrono::milliseconds;

constexpr milliseconds hold{100};

// What a case expects of the game once its files are spoilt.
enum class outcome {
    plays,    // the menu, then level 1 played with a few moves, Esc, and Esc to quit: status 0
    runs,     // the menu, then Esc to quit: status 0
    refuses,  // start-up ends with status -1
};

struct bad_files {
    const char* name;
    std::function<void(game_run&)> spoil;
    lines boxes;
    outcome then;
};

void PrintTo(const bad_files& c, std::ostream* out) {
    *out << c.name;
}

// A level 1 of the shipped textures with one key or value changed, for each error code.
std::string level(const std::string& changes) {
    std::string text =
        "texture=textures/wall.bmp\ntexture2=textures/block.bmp\n"
        "start_x=1\nstart_y=1\nwin_x=3\nwin_y=1\nwidth=5\nheight=3\n"
        "data=111111000111111\n";
    const auto key_end = changes.find('=');
    const std::string key =
        changes.substr(0, key_end == std::string::npos ? changes.size() : key_end);
    const auto at = text.find(key + "=");
    const auto line_end = text.find('\n', at);
    text.erase(at, line_end + 1 - at);
    return key_end == std::string::npos ? text : text + changes + "\n";
}

std::function<void(game_run&)> write(const std::string& name, const std::string& content) {
    return [=](game_run& run) { run.write_file(name, content); };
}

std::function<void(game_run&)> remove_file(const std::string& name) {
    return [=](game_run& run) { std::filesystem::remove(run.dir() + "/" + name); };
}

// `name` as a path that is no regular file: a FIFO without a writer, a folder, or a link to
// /dev/zero. The game must read each as a missing file, and not wait on it.
std::function<void(game_run&)> fifo(const std::string& name) {
    return [=](game_run& run) {
        const std::string path = run.dir() + "/" + name;
        std::filesystem::remove(path);
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    };
}

std::function<void(game_run&)> folder(const std::string& name) {
    return [=](game_run& run) {
        std::filesystem::remove(run.dir() + "/" + name);
        std::filesystem::create_directory(run.dir() + "/" + name);
    };
}

std::function<void(game_run&)> endless(const std::string& name) {
    return [=](game_run& run) {
        std::filesystem::remove(run.dir() + "/" + name);
        std::filesystem::create_symlink("/dev/zero", run.dir() + "/" + name);
    };
}

std::function<void(game_run&)> both(std::function<void(game_run&)> first,
                                    std::function<void(game_run&)> second) {
    return [=](game_run& run) {
        first(run);
        second(run);
    };
}

std::string oversized(int width, int height) {
    return "[screen]\nwidth=" + std::to_string(width) + "\nheight=" + std::to_string(height) +
           "\nbpp=16\nfullscreen=0\n";
}

std::string mode_fields(int width, int height) {
    return "\nWidth:" + std::to_string(width) + "\nHeight:" + std::to_string(height) +
           "\nBPP:16\nFULLSCREEN:0";
}

std::string oversized_box(int width, int height) {
    return "GFX problem \nERROR:" + std::to_string(width) + " x " + std::to_string(height) +
           " is larger than an X window can be, 65535 x 65535" + mode_fields(width, height);
}

const std::string uh_oh = "Uh Oh! the map file was no good, Error:";
const std::string font_problem = "Font problem: courier.dat is missing or holds no font";
// Bytes of no text format: a program header, bytes that open no UTF-8 sequence, a long line of
// continuation bytes and well-formed three-byte characters; no key among them.
const std::string binary = std::string(
                               "\x7f"
                               "ELF\x02\x01\x01\0\0\0",
                               10) +
                           std::string(40, '\xff') + std::string(300, '\xb9') +
                           "\xe5\xb9\xb9\xe5\xb9\xb9\n" + std::string(8, '\0') +
                           "\xfc\x80\x80\x80\x80\x80";

class bad_files_run : public testing::TestWithParam<bad_files> {};

TEST_P(bad_files_run, shows_its_boxes_and_goes_on_or_ends_as_it_should) {
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", window_config(640, 480));
    GetParam().spoil(run);
    run.start();

    if (GetParam().then == outcome::refuses) {
        const auto end = run.wait_for_exit();
        ASSERT_TRUE(end) << "the game did not end";
        EXPECT_FALSE(end->signalled) << "signal " << end->status;
        EXPECT_EQ(end->status, 255);
        EXPECT_EQ(run.messages(), GetParam().boxes);
        return;
    }
    // Without a log there is no line to wait for; the window shows the game has come up.
    const bool logged = std::filesystem::is_regular_file(run.dir() + "/log.txt") ||
                        !std::filesystem::exists(run.dir() + "/log.txt");
    if (logged) {
        ASSERT_TRUE(run.wait_for_log_line("Running menu")) << run.errors();
    }
    ASSERT_NE(run.window(), 0u) << run.errors();
    if (GetParam().then == outcome::plays) {
        for (int attempt = 0; attempt < 6 && !run.log_count("Level Loaded"); ++attempt) {
            run.key("Return", hold);
            run.wait_until([&] { return run.log_count("Level Loaded") > 0; }, milliseconds(3000));
        }
        ASSERT_GE(run.log_count("Level Loaded"), 1) << "level 1 did not start";
        // The figure on a level that failed to load meets walls all round.
        for (const char* move : {"Left", "Up", "Down", "Right", "Down"}) {
            ASSERT_TRUE(run.key(move, hold));
        }
    }
    // Esc leaves the level for the menu, Esc in the menu quits.
    const auto end = run.escape_until_exit(hold, 8);
    ASSERT_TRUE(end) << "the game did not end";
    EXPECT_FALSE(end->signalled) << "signal " << end->status;
    EXPECT_EQ(end->status, 0) << run.errors();
    EXPECT_EQ(run.messages(), GetParam().boxes);
    if (logged) {
        const lines log = run.log_lines();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), "Font desconstuctor");
    }
}

INSTANTIATE_TEST_SUITE_P(
    cases, bad_files_run,
    testing::Values(
        // Settings: letters read as 0, a window of no size cannot be opened.
        bad_files{
            "config_letters",
            write("config.cfg", "[screen]\nwidth=wide\nheight=tall\nbpp=deep\nfullscreen=no\n"),
            {"GFX problem \nERROR:width and height must be at least 1\nWidth:0\nHeight:0\n"
             "BPP:0\nFULLSCREEN:0",
             "Init error"},
            outcome::refuses},
        // Windows larger than X can make: Xlib would cut the size to 16 bits and the game
        // crash or hang on the window it got.
        bad_files{"window_100000",
                  write("config.cfg", oversized(100000, 100000)),
                  {oversized_box(100000, 100000), "Init error"},
                  outcome::refuses},
        bad_files{"window_int_max",
                  write("config.cfg", oversized(2147483647, 2147483647)),
                  {oversized_box(2147483647, 2147483647), "Init error"},
                  outcome::refuses},
        bad_files{"window_70000_wide",
                  write("config.cfg", oversized(70000, 480)),
                  {oversized_box(70000, 480), "Init error"},
                  outcome::refuses},
        bad_files{"config_huge_numbers",
                  write("config.cfg", window_config(640, 480) +
                                          "[debug]\ndebuglevel=99999999999\n[opengl]\n"
                                          "depth_buffer_depth=99999999999\nfar_clip=1e39\n"
                                          "near_clip=99999999999\nuse_mipmapping=99999999999\n"),
                  {},
                  outcome::plays},
        bad_files{"config_negative_numbers",
                  write("config.cfg",
                        "[screen]\nwidth=640\nheight=480\nbpp=-24\nfullscreen=0\n"
                        "[debug]\ndebuglevel=-1\n[opengl]\ndepth_buffer_depth=-16\n"
                        "far_clip=-500\nnear_clip=-0.1\nuse_mipmapping=-1\n"),
                  {},
                  outcome::plays},
        // Binary bytes first, and the keys after them still read.
        bad_files{"config_binary",
                  write("config.cfg", binary + "\n" + window_config(640, 480)),
                  {},
                  outcome::plays},
        // Each error code of level 1, and files that are no level at all.
        bad_files{
            "level_code_1", write("level1.map", level("texture")), {uh_oh + "1"}, outcome::plays},
        bad_files{"level_code_2",
                  write("level1.map", level("texture2=textures/none.bmp")),
                  {uh_oh + "2"},
                  outcome::plays},
        bad_files{
            "level_code_3", write("level1.map", level("width=0")), {uh_oh + "3"}, outcome::plays},
        bad_files{
            "level_code_4", write("level1.map", level("height=-3")), {uh_oh + "4"}, outcome::plays},
        bad_files{
            "level_code_5", write("level1.map", level("data")), {uh_oh + "5"}, outcome::plays},
        bad_files{"level_code_6",
                  write("level1.map", level("data=11111100011111")),
                  {uh_oh + "6"},
                  outcome::plays},
        bad_files{"level_code_7",
                  write("level1.map", level("data=1111110 0111111")),
                  {uh_oh + "7"},
                  outcome::plays},
        bad_files{"level_empty", write("level1.map", ""), {uh_oh + "1"}, outcome::plays},
        bad_files{"level_binary", write("level1.map", binary), {uh_oh + "1"}, outcome::plays},
        // Textures: the level's own two refuse the level; the door and the sprite are only
        // missing from the picture.
        bad_files{"wall_missing", remove_file("textures/wall.bmp"), {uh_oh + "2"}, outcome::plays},
        bad_files{
            "block_missing", remove_file("textures/block.bmp"), {uh_oh + "2"}, outcome::plays},
        bad_files{"wall_not_a_bitmap",
                  write("textures/wall.bmp", "not a bitmap\n"),
                  {uh_oh + "2"},
                  outcome::plays},
        bad_files{"block_not_a_bitmap",
                  write("textures/block.bmp", binary),
                  {uh_oh + "2"},
                  outcome::plays},
        bad_files{
            "door_missing", remove_file("textures/door.bmp"), {"texture error"}, outcome::plays},
        bad_files{"door_not_a_bitmap",
                  write("textures/door.bmp", "BM" + binary),
                  {"texture error"},
                  outcome::plays},
        bad_files{
            "sprite_missing", remove_file("textures/guy.bmp"), {"texture error"}, outcome::plays},
        bad_files{"sprite_not_a_bitmap",
                  write("textures/guy.bmp", ""),
                  {"texture error"},
                  outcome::plays},
        // The figure is made before the level, so its box comes first.
        bad_files{"door_and_sprite_missing",
                  both(remove_file("textures/door.bmp"), remove_file("textures/guy.bmp")),
                  {"texture error", "texture error"},
                  outcome::plays},
        // The font: a box once, and a game without words.
        bad_files{"font_missing", remove_file("courier.dat"), {font_problem}, outcome::plays},
        bad_files{
            "font_not_a_datafile", write("courier.dat", binary), {font_problem}, outcome::plays},
        bad_files{"font_datafile_of_a_picture",
                  [](game_run& run) {
                      std::filesystem::copy_file(
                          std::string(HEFTMAN_TEST_DIR) + "/interface/fixtures/picture.dat",
                          run.dir() + "/courier.dat",
                          std::filesystem::copy_options::overwrite_existing);
                  },
                  {font_problem},
                  outcome::plays},
        // Allegro's reader ends an object's list of properties at one of type -1, and so never
        // frees it: the sanitizer build ended with status 86.
        bad_files{
            "font_of_a_property_of_type_minus_1",
            write("courier.dat", std::string("slh.ALL.\0\0\0\x01prop\xff\xff\xff\xff\0\0\0\x01"
                                             "ADATA\0\0\0\x01\0\0\0\x01x",
                                             38)),
            {font_problem},
            outcome::plays},
        // A packed datafile of Allegro's own dat tool, its font of 8-bit colour glyphs first.
        bad_files{"font_of_colour_glyphs",
                  [](game_run& run) {
                      std::filesystem::copy_file(std::string(HEFTMAN_TEST_DIR) +
                                                     "/platform/fixtures/datafiles/colour_font.dat",
                                                 run.dir() + "/courier.dat",
                                                 std::filesystem::copy_options::overwrite_existing);
                  },
                  {},
                  outcome::plays},
        // Paths that are no regular file read as missing files, at once: a FIFO without a
        // writer blocked the game for ever, /dev/zero filled its memory, a folder ended it
        // with an uncaught exception.
        bad_files{"level_fifo", fifo("level1.map"), {uh_oh + "1"}, outcome::plays},
        bad_files{"level_folder", folder("level1.map"), {uh_oh + "1"}, outcome::plays},
        bad_files{"level_endless", endless("level1.map"), {uh_oh + "1"}, outcome::plays},
        bad_files{"wall_fifo", fifo("textures/wall.bmp"), {uh_oh + "2"}, outcome::plays},
        bad_files{"door_endless", endless("textures/door.bmp"), {"texture error"}, outcome::plays},
        bad_files{"sprite_fifo", fifo("textures/guy.bmp"), {"texture error"}, outcome::plays},
        bad_files{"font_fifo", fifo("courier.dat"), {font_problem}, outcome::plays},
        bad_files{"font_endless", endless("courier.dat"), {font_problem}, outcome::plays},
        // A log that cannot be written: the game runs on without one. A FIFO that no program
        // reads held the game before its first line.
        bad_files{"log_not_writable",
                  [](game_run& run) { std::filesystem::create_directory(run.dir() + "/log.txt"); },
                  {},
                  outcome::plays},
        bad_files{"log_fifo_without_reader", fifo("log.txt"), {}, outcome::plays}),
    [](const auto& test) { return std::string(test.param.name); });

// log.txt as a link, in the player's or a set's folder: one that leads out of the folder is
// replaced by the log, and what it led to stays as it was; one to a file below the folder is
// followed.
struct log_link {
    const char* name;
    bool out_of_the_folder;
};

void PrintTo(const log_link& c, std::ostream* out) {
    *out << c.name;
}

class log_link_run : public testing::TestWithParam<log_link> {};

TEST_P(log_link_run, is_replaced_unless_it_leads_to_a_file_in_the_folder) {
    const test_folder elsewhere;
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", window_config(640, 480));
    const std::string notes = elsewhere.file("notes.txt");
    std::ofstream(notes) << "the player's notes\n";
    run.write_file("logs/game.txt", "an old log\n");
    // A run starts without a log.txt: the link is made as the game starts.
    const std::string leads_to = GetParam().out_of_the_folder ? notes : "logs/game.txt";
    const std::string launcher = run.dir() + "/start-with-linked-log";
    std::ofstream(launcher) << "#!/bin/sh\nln -s '" << leads_to << "' log.txt\nexec '"
                            << HEFTMAN_BINARY << "' \"$@\"\n";
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
    run.start_program(launcher, {});
    ASSERT_TRUE(run.wait_for_log_line("Running menu")) << run.errors();
    const auto end = run.escape_until_exit(hold, 8);
    ASSERT_TRUE(end) << "the game did not end";
    EXPECT_EQ(end->status, 0) << run.errors();
    EXPECT_EQ(run.log_lines().front(), "Program Started");
    EXPECT_EQ(std::filesystem::is_symlink(run.dir() + "/log.txt"), !GetParam().out_of_the_folder);
    std::ifstream kept(notes);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the player's notes\n");
    if (!GetParam().out_of_the_folder) {
        std::ifstream log(run.dir() + "/logs/game.txt");
        std::string first;
        std::getline(log, first);
        EXPECT_EQ(first, "Program Started");
    }
}

INSTANTIATE_TEST_SUITE_P(links, log_link_run,
                         testing::Values(log_link{"out_of_the_folder", true},
                                         log_link{"to_a_file_below_the_folder", false}),
                         [](const auto& test) { return std::string(test.param.name); });

// A configuration that is a FIFO without a writer reads as a missing one, at once: the defaults
// ask for a full screen, which the test's X server cannot give.
TEST(bad_config, a_fifo_reads_as_a_missing_file) {
    game_run run;
    run.copy_all_data();
    fifo("config.cfg")(run);
    run.start();
    const auto end = run.wait_for_exit();
    ASSERT_TRUE(end) << "the game did not end";
    EXPECT_EQ(end->status, 255);
    const lines boxes = run.messages();
    ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
    const std::string fields = "\nWidth:640\nHeight:480\nBPP:16\nFULLSCREEN:1";
    ASSERT_GT(boxes[0].size(), fields.size());
    EXPECT_EQ(boxes[0].substr(boxes[0].size() - fields.size()), fields);
    EXPECT_EQ(boxes[1], "Init error");
}

// Some editors begin a UTF-8 file with a byte-order mark: the configuration's first section and
// the level's first key are read all the same. The debug box shows the mode read from the file.
TEST(byte_order_mark, in_the_configuration_and_a_level_is_skipped) {
    const std::string mark = "\xEF\xBB\xBF";
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", mark + window_config(400, 300) + "[debug]\ndebuglevel=1\n");
    run.write_file("level1.map", mark + level("start_x=1"));
    run.start();
    ASSERT_TRUE(run.wait_for_log_line("Running menu")) << run.errors();
    ASSERT_NE(run.window(), 0u) << run.errors();
    for (int attempt = 0; attempt < 6 && !run.log_count("Level Loaded"); ++attempt) {
        run.key("Return", hold);
        run.wait_until([&] { return run.log_count("Level Loaded") > 0; }, milliseconds(3000));
    }
    ASSERT_GE(run.log_count("Level Loaded"), 1) << "level 1 did not start";
    const auto end = run.escape_until_exit(hold, 8);
    ASSERT_TRUE(end) << "the game did not end";
    EXPECT_EQ(end->status, 0) << run.errors();
    EXPECT_EQ(run.messages(), lines{"Width:400\nHeight:300\nBPP:32\nFULLSCREEN:0"});
}

// A window that X can make but the OpenGL driver cannot draw into: the driver names its limit,
// which differs from one driver to the next.
TEST(bad_window, beyond_what_opengl_can_draw_is_refused_with_the_limit) {
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", oversized(65535, 480));
    run.start();
    const auto end = run.wait_for_exit();
    ASSERT_TRUE(end) << "the game did not end";
    EXPECT_FALSE(end->signalled) << "signal " << end->status;
    EXPECT_EQ(end->status, 255);
    const lines boxes = run.messages();
    ASSERT_EQ(boxes.size(), 2u);
    const std::string head =
        "GFX problem \nERROR:65535 x 480 is larger than the OpenGL driver can draw, ";
    EXPECT_EQ(boxes[0].substr(0, head.size()), head);
    const std::string tail = mode_fields(65535, 480);
    ASSERT_GE(boxes[0].size(), head.size() + tail.size());
    EXPECT_EQ(boxes[0].substr(boxes[0].size() - tail.size()), tail);
    EXPECT_EQ(boxes[1], "Init error");
}

}  // namespace
