// The editor's bands of words: as tall as their lines or of rows of their own, long lines
// wrapped to the window's width and bounded, and the board between them, never under a line of
// text and never moved by what the bands say.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level_editor/overlay_space.h"
#include "level_editor/text_bands.h"

namespace {

std::vector<text_bands::line> lines_of(const std::vector<std::string>& texts) {
    std::vector<text_bands::line> lines;
    for (const std::string& text : texts) {
        lines.push_back({text, 0});
    }
    return lines;
}

TEST(text_bands, leave_the_board_between_bands_as_tall_as_their_rows) {
    const float row = overlay_space::row_height(600);
    text_bands bands;
    bands.lay_out(800, 600, lines_of({"one", "two", "three"}), text_bands::as_tall_as_its_lines,
                  lines_of({"keys"}), text_bands::as_tall_as_its_lines, 2);
    const screen_area board = bands.board();
    const screen_area kept = bands.kept();
    // Above the board three rows, below it the palette's two and one more.
    EXPECT_GE(600 - (board.y + board.height), static_cast<int>(3 * row));
    EXPECT_GE(board.y, static_cast<int>(3 * row));
    EXPECT_LT(board.y, static_cast<int>(4 * row));
    EXPECT_EQ(board.width, 800);
    // Each band holds a margin of more than a quarter of a row above and below its rows, so
    // that no line and no picture of the palette touches the board.
    EXPECT_GT(600 - (board.y + board.height), static_cast<int>(3.5f * row));
    // The rows kept lie in the lower band, above its line of keys.
    EXPECT_GE(kept.y, static_cast<int>(row));
    EXPECT_GE(board.y - (kept.y + kept.height), static_cast<int>(0.25f * row));
    EXPECT_EQ(kept.height, static_cast<int>(2 * row));
}

TEST(text_bands, wrap_a_long_line_into_more_rows) {
    text_bands short_lines;
    constexpr int any = text_bands::as_tall_as_its_lines;
    short_lines.lay_out(800, 600, lines_of({"a short line"}), any, {}, any, 0);
    text_bands long_lines;
    long_lines.lay_out(800, 600, lines_of({std::string(30, 'a') + " " + std::string(60, 'b')}), any,
                       {}, any, 0);
    const float row = overlay_space::row_height(600);
    EXPECT_GE(short_lines.board().height - long_lines.board().height, static_cast<int>(row));
    // A band with no lines takes no room.
    EXPECT_EQ(short_lines.board().y, 0);
}

// Bands of rows of their own keep the board where it is, whether they say one line or more
// lines than they have rows, a line of a few words or an idea of 2,000 characters; what does
// not fit is counted in the band's last row, and no line takes more than two rows.
TEST(text_bands, of_fixed_rows_keep_the_board_put_whatever_they_say) {
    const std::string long_idea = "idea: " + std::string(2000, 'x');
    std::string words;
    for (int i = 0; i < 300; ++i) {
        words += "word ";
    }
    const std::vector<std::vector<std::string>> tops = {
        {"level.map"},
        {"level.map", "idea: a stair", "won in 9 moves"},
        {"level.map", "idea", "verdict", "last edit", "- one", "- two", "- three", "saved"},
        {"level.map", long_idea, "verdict"},
        {"level.map", "idea: " + words, "verdict"},
    };
    const std::vector<std::vector<std::string>> bottoms = {{"keys"}, {"legend", "keys"}};
    text_bands first;
    first.lay_out(800, 600, lines_of(tops[0]), 6, lines_of(bottoms[0]), 2, 2);
    for (const auto& top : tops) {
        for (const auto& bottom : bottoms) {
            text_bands bands;
            bands.lay_out(800, 600, lines_of(top), 6, lines_of(bottom), 2, 2);
            EXPECT_EQ(bands.board().y, first.board().y) << top.size() << " " << top[1].size();
            EXPECT_EQ(bands.board().height, first.board().height) << top.size();
            EXPECT_EQ(bands.kept().y, first.kept().y);
            EXPECT_GT(bands.board().height, 200);
        }
    }
}

// What a band shows of its lines at their edges: a line as wide as the band and one character
// wider, a line of more than two rows, and as many lines as the band has rows and one more.
TEST(text_bands, show_lines_at_the_edges_of_their_width_and_rows) {
    const auto across =
        static_cast<std::size_t>(std::max(20.0f, 800.0f / overlay_space::char_width(600) - 1.0f));
    const std::string wide(across, 'a');
    const struct {
        const char* name;
        std::vector<std::string> lines;
        int rows;
        std::vector<std::string> shown;
    } cases[] = {
        {"as_wide_as_the_band", {wide}, text_bands::as_tall_as_its_lines, {wide}},
        {"one_character_wider", {wide + "b"}, text_bands::as_tall_as_its_lines, {wide, "  b"}},
        {"cut_at_its_last_blank",
         {std::string(across - 4, 'a') + " bbb ccc"},
         text_bands::as_tall_as_its_lines,
         {std::string(across - 4, 'a') + " bbb", "  ccc"}},
        {"of_three_rows",
         {wide + wide + wide},
         text_bands::as_tall_as_its_lines,
         {wide, "  " + std::string(across - 5, 'a') + "..."}},
        {"as_many_as_the_rows", {"one", "two", "three"}, 3, {"one", "two", "three"}},
        {"one_more_than_the_rows",
         {"one", "two", "three", "four"},
         3,
         {"one", "two", "(2 more lines)"}},
        {"no_rows", {"one"}, 0, {}},
    };
    for (const auto& c : cases) {
        text_bands bands;
        bands.lay_out(800, 600, lines_of(c.lines), c.rows, {}, 0, 0);
        std::vector<std::string> shown;
        for (const text_bands::line& l : bands.top()) {
            shown.push_back(l.text);
            EXPECT_LE(l.text.size(), across) << c.name;
        }
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

}  // namespace
