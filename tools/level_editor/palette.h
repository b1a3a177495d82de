#pragma once
// The kinds that the editor paints (board_edits::kinds), in a row on the screen with their
// pictures and keys, the chosen one framed; a click on one chooses it.

#include <string>
#include <vector>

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

    // Where one kind goes: its part of the row, where a click picks it, with its picture's square
    // at the part's left edge and its label after it.
    struct place {
        screen_area area;
        float picture_y;  // the square's lower edge
    };
    struct layout {
        std::vector<place> places;  // one a label, in order
        float side = 0.0f;          // of each picture
    };
    // The places of kinds labelled `labels` across `area` of a window `window_height` pixels high:
    // in as many lines as give the largest pictures, each line a row of text high or more, each
    // kind an equal part of its line with room for its picture and the longest label. Pictures
    // are never smaller than 4 pixels, even where nothing fits.
    static layout arranged(const screen_area& area, int window_height,
                           const std::vector<std::string>& labels);

    // Place the kinds across `area` of a window `window_height` pixels high.
    void lay_out(const screen_area& area, int window_height);
    // Draw the palette where it was laid out, with the pictures of `level` (its cells' and its
    // door's) and of `figure`, `chosen` framed.
    void draw(const overlay_space& space, better_font& face, const level2& level,
              const player& figure, board_edits::kind chosen) const;
    // The kind laid out at the window point (x, y), y counted down from the top as the mouse
    // counts it; false elsewhere.
    bool kind_at(int x, int y, board_edits::kind* what) const;

  private:
    std::vector<std::string> labels;  // of board_edits::kinds(), in order
    layout laid;
    int window_height = 0;
};
