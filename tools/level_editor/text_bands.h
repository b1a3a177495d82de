#pragma once
// The editor's words in bands of their own above and below the board, never over it: each line
// wrapped to the window's width, each band of a height of its own whatever it says (so that the
// board, and the cell under a still pointer, never move when a line comes or goes), and the part
// of the window left between the bands for the board.

#include <cstddef>
#include <string>
#include <vector>

#include "level_editor/screen_area.h"

class better_font;
class overlay_space;

class text_bands {
  public:
    struct line {
        std::string text;
        int colour;  // an Allegro colour
    };

    // A band's rows taken from its lines, for bands that nothing is painted beside.
    static constexpr int as_tall_as_its_lines = -1;
    // A line of text wraps to this many rows at most, the last cut short with "...".
    static constexpr int rows_a_line = 2;

    // Lay out a window `width` x `height` pixels: `top` in the upper band of `top_rows` rows,
    // `bottom` in the lower one of `bottom_rows` rows, below `free_rows` rows kept for what the
    // caller draws there. Lines past a band's rows are left out, its last row counting them.
    void lay_out(int width, int height, const std::vector<line>& top, int top_rows,
                 const std::vector<line>& bottom, int bottom_rows, int free_rows);

    // The upper band's lines as they are drawn: wrapped, cut and counted.
    const std::vector<line>& top() const { return top_lines; }
    // The part of the window between the bands.
    const screen_area& board() const { return board_area; }
    // The rows kept free in the lower band.
    const screen_area& kept() const { return kept_area; }

    // Draw both bands, their backgrounds and their lines.
    void draw(const overlay_space& space, better_font& face) const;

  private:
    std::vector<line> top_lines;
    std::vector<line> bottom_lines;
    std::size_t bottom_row_count = 0;
    int window_height = 0;
    float row = 0.0f;
    screen_area top_area;
    screen_area bottom_area;
    screen_area board_area;
    screen_area kept_area;
};
