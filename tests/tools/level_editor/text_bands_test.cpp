// The editor's bands of words: each as tall as its lines, long lines wrapped to the window's
// width, and the board between them, never under a line of text.

#include <gtest/gtest.h>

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
    bands.lay_out(800, 600, lines_of({"one", "two", "three"}), lines_of({"keys"}), 2);
    const screen_area board = bands.board();
    const screen_area kept = bands.kept();
    // Above the board three rows, below it the palette's two and one more.
    EXPECT_GE(600 - (board.y + board.height), static_cast<int>(3 * row));
    EXPECT_GE(board.y, static_cast<int>(3 * row));
    EXPECT_LT(board.y, static_cast<int>(4 * row));
    EXPECT_EQ(board.width, 800);
    // The rows kept lie in the lower band, above its line of keys.
    EXPECT_GE(kept.y, static_cast<int>(row));
    EXPECT_LE(kept.y + kept.height, board.y);
    EXPECT_EQ(kept.height, static_cast<int>(2 * row));
}

TEST(text_bands, wrap_a_long_line_into_more_rows) {
    text_bands short_lines;
    short_lines.lay_out(800, 600, lines_of({"a short line"}), {}, 0);
    text_bands long_lines;
    long_lines.lay_out(800, 600, lines_of({std::string(30, 'a') + " " + std::string(60, 'b')}), {},
                       0);
    const float row = overlay_space::row_height(600);
    EXPECT_GE(short_lines.board().height - long_lines.board().height, static_cast<int>(row));
    // A band with no lines takes no room.
    EXPECT_EQ(short_lines.board().y, 0);
}

}  // namespace
