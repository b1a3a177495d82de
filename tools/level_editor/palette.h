#pragma once
// The five kinds that the editor paints, in a row on the screen with their pictures and keys, the
// chosen one framed; a click on one chooses it.

#include <array>

#include "level_editor/board_edits.h"
#include "level_editor/screen_area.h"

class better_font;
class level2;
class overlay_space;
class player;

class palette {
  public:
    // The rows of text that the palette's row is as tall as.
    static constexpr int rows = 2;

    // Place the five across `area` of a window `window_height` pixels high.
    void lay_out(const screen_area& area, int window_height);
    // Draw the palette where it was laid out, with the pictures of `level` (its wall, crate and
    // door) and of `figure`, `chosen` framed.
    void draw(const overlay_space& space, better_font& face, const level2& level,
              const player& figure, board_edits::kind chosen) const;
    // The kind laid out at the window point (x, y), y counted down from the top as the mouse
    // counts it; false elsewhere.
    bool kind_at(int x, int y, board_edits::kind* what) const;

  private:
    std::array<screen_area, 5> items;
    int window_height = 0;
    float side = 0.0f;  // of each picture
    float picture_y = 0.0f;
};
