// Files with bytes outside ASCII reach Allegro's configuration reader mended: every key around
// them is still read, each such byte reads back as '?', and none of them can make the reader
// lose a line, overrun its buffer or hang.

#include <gtest/gtest.h>
#include <allegro.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <fstream>
#include <optional>
#include <random>
#include <vector>
#include <string>

#include "platform/config_text.h"
#include "support/bounded_call.h"
#include "support/test_folder.h"

namespace {

struct text_case {
    const char* name;
    std::string line;                  // the line between "first=1" and "next=7"
    std::optional<std::string> value;  // what key x then reads back, if the line sets it
};

void PrintTo(const text_case& c, std::ostream* out) {
    *out << c.name;
}

class config_text_mending : public testing::TestWithParam<text_case> {
  protected:
    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    test_folder dir;
    const std::string path = dir.file("config.cfg");
};

TEST_P(config_text_mending, reads_every_key_around_the_bad_bytes_and_mends_them) {
    write("first=1\n" + GetParam().line + "\nnext=7\n[screen]\nwidth=5\n");
    push_config_state();
    config_text::make_current(path.c_str());
    EXPECT_EQ(get_config_int(nullptr, "first", 0), 1);
    EXPECT_EQ(get_config_int(nullptr, "next", 0), 7);
    EXPECT_EQ(get_config_int("screen", "width", 0), 5);
    if (GetParam().value) {
        EXPECT_EQ(get_config_string(nullptr, "x", ""), *GetParam().value);
    }
    pop_config_state();
}

INSTANTIATE_TEST_SUITE_P(
    texts, config_text_mending,
    testing::Values(
        // Latin-1: an accented letter is a lead byte without its continuation bytes.
        text_case{"latin1_comment", "# caf\xe9", std::nullopt},
        text_case{"latin1_value", "x=caf\xe9", "caf?"},
        text_case{"latin1_section", "[caf\xe9", std::nullopt},
        // Continuation bytes on their own were copied two bytes wide.
        text_case{"stray_continuation_bytes", "x=\x80\xbf\x91", "???"},
        text_case{"long_line_of_continuation_bytes", "x=" + std::string(300, '\xb9'),
                  std::string(300, '?')},
        // Sequences of five bytes and more hung the reader.
        text_case{"six_byte_sequence", "x=\xfc\x80\x80\x80\x80\x80", "??????"},
        text_case{"section_of_ff", "[\xff\xb9\xb9\xb9\xff\xff\xff", std::nullopt},
        text_case{"nul_inside_a_sequence", std::string("x=\xe2\x82\0y", 6), "??"},
        // Well-formed characters of three bytes on a long line overran Allegro's line buffer.
        text_case{
            "long_section_of_chinese",
            "[" + std::string(200, 'a') + "\xe5\xb9\xb9" + std::string(60, 'b') + "\xe5\xb9\xb9",
            std::nullopt},
        text_case{"whole_sequences", "x=caf\xc3\xa9 \xf0\x9f\x99\x82", "caf?? ????"}),
    [](const auto& test) { return std::string(test.param.name); });

// Some editors begin a UTF-8 file with a byte-order mark; only there is it left out.
TEST_F(config_text_mending, skips_a_leading_byte_order_mark) {
    const std::string mark = "\xEF\xBB\xBF";
    for (const std::string& text : {mark + "[screen]\nwidth=5\n", mark + "width=5\n"}) {
        write(text);
        push_config_state();
        config_text::make_current(path.c_str());
        const char* section = text.find('[') == std::string::npos ? nullptr : "screen";
        EXPECT_EQ(get_config_int(section, "width", 0), 5) << text;
        pop_config_state();
        std::remove(path.c_str());
    }
    write("width=5\nx=" + mark + "\n" + mark + "height=7\n");
    push_config_state();
    config_text::make_current(path.c_str());
    EXPECT_EQ(get_config_int(nullptr, "width", 0), 5);
    EXPECT_STREQ(get_config_string(nullptr, "x", ""), "???");
    EXPECT_EQ(get_config_int(nullptr, "height", 0), 0);
    pop_config_state();
}

// A folder, a FIFO without a writer or an endless device reads as a missing file, at once.
TEST_F(config_text_mending, reads_a_path_that_is_no_regular_file_as_one_without_keys) {
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& bad : {dir.path().string(), fifo, std::string("/dev/zero")}) {
        auto first = std::make_shared<int>(0);
        ASSERT_TRUE(ends_within(std::chrono::seconds(2),
                                [bad, first] {
                                    push_config_state();
                                    config_text::make_current(bad.c_str());
                                    *first = get_config_int(nullptr, "first", 3);
                                    pop_config_state();
                                }))
            << bad << " still read after 2 s";
        EXPECT_EQ(*first, 3) << bad;
    }
}

TEST_F(config_text_mending, reads_a_missing_file_as_one_without_keys) {
    push_config_state();
    config_text::make_current(dir.file("missing.cfg").c_str());
    EXPECT_EQ(get_config_int(nullptr, "first", 3), 3);
    pop_config_state();
}

// A setting given by a program, in a file of the player's own: whatever form the player's lines
// take, Allegro reads the given value, every other key of theirs as they wrote it, and the
// file's other lines stay.
struct setting_case {
    const char* name;
    std::string text;
};

void PrintTo(const setting_case& c, std::ostream* out) {
    *out << c.name;
}

class config_text_setting : public testing::TestWithParam<setting_case> {};

// What Allegro reads of `text`: levels and keep_progress of [game], width of [screen].
struct read_back {
    std::string levels;
    std::string keep;
    std::string width;
};

read_back read_as_allegro(const std::string& text) {
    push_config_state();
    set_config_data(text.data(), static_cast<int>(text.size()));
    read_back got{get_config_string("game", "levels", "<none>"),
                  get_config_string("game", "keep_progress", "<none>"),
                  get_config_string("screen", "width", "<none>")};
    pop_config_state();
    return got;
}

TEST_P(config_text_setting, is_read_by_allegro_and_keeps_the_players_other_keys) {
    const std::string& text = GetParam().text;
    const read_back before = read_as_allegro(text);
    const std::string made = config_text::with_value(text, "game", "levels", "6");
    const read_back after = read_as_allegro(made);
    EXPECT_EQ(after.levels, "6") << made;
    EXPECT_EQ(after.keep, before.keep) << made;
    EXPECT_EQ(after.width, before.width) << made;
    // Once is enough: set again, the file is as it was made.
    EXPECT_EQ(config_text::with_value(made, "game", "levels", "6"), made);
    // Nothing outside the setting is lost: the comment lines stay.
    for (const char* kept : {"# mine", "width"}) {
        if (text.find(kept) != std::string::npos) {
            EXPECT_NE(made.find(kept), std::string::npos) << kept << " lost:\n" << made;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    forms, config_text_setting,
    testing::Values(
        setting_case{"none", ""}, setting_case{"no_game_section", "[screen]\nwidth = 800\n"},
        setting_case{"no_line_end_at_the_end", "[screen]\nwidth = 800"},
        setting_case{"plain", "[game]\nlevels = 11\nkeep_progress = 1\n"},
        setting_case{"windows_line_ends", "[game]\r\nlevels = 11\r\nkeep_progress = 1\r\n"},
        setting_case{"carriage_returns_alone", "[game]\rlevels = 11\rkeep_progress = 1\r"},
        setting_case{"header_in_capitals", "[GAME]\nlevels = 11\nkeep_progress = 1\n"},
        setting_case{"key_in_capitals", "[game]\nLEVELS = 11\nLevels = 3\nkeep_progress = 1\n"},
        setting_case{"comment_after_the_header", "[game] # mine\nlevels = 11\nkeep_progress = 1\n"},
        setting_case{"comment_after_the_value", "[game]\nlevels = 11 # was\nkeep_progress = 1\n"},
        setting_case{"comment_touching_the_key", "[game]\nlevels#x = 5\nkeep_progress = 1\n"},
        setting_case{"indented", "  [game]  \n\tlevels\t=\t11\n keep_progress = 1\n"},
        setting_case{"empty_value", "[game]\nlevels =\nkeep_progress = 1\n"},
        setting_case{"two_game_sections",
                     "[game]\nlevels = 5\n[screen]\nwidth = 640\n[Game]\n"
                     "levels = 11\nkeep_progress = 1\n"},
        setting_case{"commented_out", "[game]\n# levels = 11\nkeep_progress = 1\n"},
        setting_case{"top_level_key_stays", "levels = 4\n[game]\nkeep_progress = 1\n"},
        setting_case{"no_header_that_allegro_reads",
                     "[ game ]\nlevels = 11\n[game]x\nlevels = 3\n"},
        setting_case{"other_section_of_a_like_name", "[gamex]\nlevels = 11\n[game]]\nlevels = 2\n"},
        setting_case{"byte_order_mark", "\xEF\xBB\xBF[game]\nlevels = 11\nkeep_progress = 1\n"},
        setting_case{"latin_1_bytes", "[game]\n# \xE9t\xE9\nlevels = 11\nkeep_progress = 1\n"}),
    [](const testing::TestParamInfo<setting_case>& row) { return std::string(row.param.name); });

// The line is set where the player's was, so a file laid out by hand stays laid out.
TEST(config_text_setting_place, takes_the_place_of_the_first_line_and_removes_the_others) {
    EXPECT_EQ(config_text::with_value("[screen]\n# size\nwidth = 800\nheight = 600\n", "screen",
                                      "width", "1024"),
              "[screen]\n# size\nwidth = 1024\nheight = 600\n");
    EXPECT_EQ(config_text::with_value("[game]\r\nlevels = 1\r\nx = 2\r\n[GAME]\nLEVELS = 3\n",
                                      "game", "levels", "6"),
              "[game]\r\nlevels = 6\r\nx = 2\r\n[GAME]\n");
    EXPECT_EQ(config_text::with_value("[game]\r\nx = 2\r\n", "game", "levels", "6"),
              "[game]\r\nlevels = 6\r\nx = 2\r\n");
    EXPECT_EQ(config_text::with_value("[screen]\nwidth = 800", "game", "levels", "6"),
              "[screen]\nwidth = 800\n\n[game]\nlevels = 6\n");
}

// Files of random lines in the forms players write (headers in any case, with blanks, comments
// and stray brackets, keys with and without values, comments, line ends of every system): the
// value set is the one Allegro reads, and the player's other keys read as they did.
TEST(config_text_setting_random, holds_for_files_of_random_lines) {
    const std::vector<std::string> pieces = {"[game]",
                                             "[GAME]",
                                             "[Game] # mine",
                                             "  [game]",
                                             "[ game ]",
                                             "[game",
                                             "[game]x",
                                             "[gamex]",
                                             "[screen]",
                                             "[]",
                                             "levels = 11",
                                             "LEVELS=3",
                                             "levels",
                                             "levels =",
                                             "\tlevels\t= 4",
                                             "levels#x = 5",
                                             "# levels = 9",
                                             "keep_progress = 1",
                                             "width = 640",
                                             "x = y",
                                             "",
                                             " ",
                                             "#",
                                             "=levels",
                                             "levels: 2",
                                             "[screen] width = 5",
                                             "\xE9levels = 7"};
    const std::vector<std::string> ends = {"\n", "\r\n", "\r"};
    std::mt19937 draw(20270104);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int lines = static_cast<int>(draw() % 12);
        for (int i = 0; i < lines; ++i) {
            text += pieces[draw() % pieces.size()] + ends[draw() % ends.size()];
        }
        if (draw() % 4 == 0 && !text.empty()) {
            text.pop_back();
        }
        const read_back before = read_as_allegro(text);
        const std::string made = config_text::with_value(text, "game", "levels", "6");
        const read_back after = read_as_allegro(made);
        ASSERT_EQ(after.levels, "6") << text << "\n---\n" << made;
        ASSERT_EQ(after.keep, before.keep) << text << "\n---\n" << made;
        ASSERT_EQ(after.width, before.width) << text << "\n---\n" << made;
    }
}

}  // namespace
