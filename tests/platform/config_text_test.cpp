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

}  // namespace
