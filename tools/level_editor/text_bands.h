#pragma once
// The editor's words in bands of their own above and below the board, never over it: each line
// wrapped to the window's width, each band as tall as its lines, and the part of the window
// left between the bands for the board.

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

    // Lay out a window `width` x `height` pixels: `top` in the upper band, `bottom` in the
    // lower one below `free_rows` rows kept for what the caller draws there.
    void lay_out(int width, int height, const std::vector<line>& top,
                 const std::vector<line>& bottom, int free_rows);

    // The part of the window between the bands.
    const screen_area& board() const { return board_area; }
    // The rows kept free in the lower band.
    const screen_area& kept() const { return kept_area; }

    // Draw both bands, their backgrounds and their lines.
    void draw(const overlay_space& space, better_font& face) const;

  private:
    std::vector<line> top_lines;
    std::vector<line> bottom_lines;
    int window_height = 0;
    float row = 0.0f;
    screen_area top_area;
    screen_area bottom_area;
    screen_area board_area;
    screen_area kept_area;
};
