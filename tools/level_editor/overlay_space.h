#pragma once
// The whole window in pixels, for the words and pictures drawn beside the board: for as long as
// it lives, the whole window as viewport, an orthographic projection of one unit a pixel (y up
// from the bottom edge) and the overlay's state (overlay_gl_state); afterwards the projection
// as it was. Prints the game's font at a pixel, its rows as tall as the overlay's in the game.

#include <string>

#include "interface/overlay_gl_state.h"

class better_font;

class overlay_space {
  public:
    // The height of a row of text in a window `window_height` pixels high, and the width of a
    // character: the font drawn at the size the game's overlay gives it.
    static float row_height(int window_height);
    static float char_width(int window_height);

    overlay_space();
    ~overlay_space();
    overlay_space(const overlay_space&) = delete;
    overlay_space& operator=(const overlay_space&) = delete;

    // Print `text` with its lower left corner at (x, y), in the Allegro colour `colour`.
    void print(better_font& face, const std::string& text, float x, float y, int colour) const;
    // Fill the rectangle from (x, y), w wide and h high, with (r, g, b) at opacity `alpha`.
    void fill(float x, float y, float w, float h, float r, float g, float b, float alpha) const;
    // Draw the edge of that rectangle, two pixels wide, in (r, g, b).
    void frame(float x, float y, float w, float h, float r, float g, float b) const;

  private:
    int height;
    const overlay_gl_state state;  // after the projection is set: it keeps the model-view
};
