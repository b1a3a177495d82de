/*
 * Lays out, draws and hit-tests a row of paintable kinds. lay_out turns the area and the window's
 * height into one box per kind, a picture size and a picture height; draw and kind_at work from
 * those stored values, so lay_out has to come first, and again whenever the window's size changes.
 * The boxes count y up from the bottom edge, as the drawing does, while kind_at takes the mouse's
 * y down from the top.
 */
#include "level_editor/palette.h"

#include <allegro.h>
#include <GL/gl.h>

#include <algorithm>
#include <string>

#include "interface/better_font.h"
#include "level/level2.h"
#include "level_editor/overlay_space.h"
#include "player/player.h"
#include "render/flat_square.h"

namespace {

using kind = board_edits::kind;

struct entry {
    kind what;
    const char* label;  // its key and its name
};

// Paired by index with the boxes in items, so the two need the same length; the order here is the
// order across the screen.
constexpr entry entries[] = {{kind::wall, "W wall"},
                             {kind::block, "B crate"},
                             {kind::empty, "E empty"},
                             {kind::start, "S start"},
                             {kind::door, "D door"}};

// The picture of `what` as the board shows it; 0 for an empty cell, which has none.
unsigned picture_of(kind what, const level2& level, const player& figure) {
    switch (what) {
        case kind::wall:
            return level.get_texture();
        case kind::block:
            return level.get_texture2();
        case kind::start:
            return figure.get_texture();
        case kind::door:
            return level.get_door_texture();
        case kind::empty:
            break;
    }
    return 0;
}

}  // namespace

void palette::lay_out(const screen_area& area, int height) {
    window_height = height;
    // Five alike across the window, each a picture and its label of at most seven characters.
    const float char_width = overlay_space::char_width(height);
    const float width = static_cast<float>(area.width) / static_cast<float>(items.size());
    // The picture takes 80% of the row's height or what the label leaves of the width, whichever
    // is less, but at least 4 pixels. In a window 820 high a character is 20 wide; with 200 pixels
    // for each kind, 8.5 characters take 170, so the side is at most 30.
    side =
        std::max(4.0f, std::min(static_cast<float>(area.height) * 0.8f, width - 8.5f * char_width));
    picture_y = static_cast<float>(area.y) + (static_cast<float>(area.height) - side) / 2.0f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const float x =
            static_cast<float>(area.x) + width * static_cast<float>(i) + char_width * 0.5f;
        // Each box is a character narrower than its share and starts half a character in, so a
        // click in the gap between two boxes chooses neither.
        items[i] = {static_cast<int>(x), area.y, static_cast<int>(width - char_width), area.height};
    }
}

void palette::draw(const overlay_space& space, better_font& face, const level2& level,
                   const player& figure, kind chosen) const {
    const float char_width = overlay_space::char_width(window_height);
    const int white = makecol(255, 255, 255);
    const int grey = makecol(170, 170, 170);
    const float y = picture_y;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const entry& e = entries[i];
        const float x = static_cast<float>(items[i].x);
        const unsigned picture = picture_of(e.what, level, figure);
        if (picture != 0 || e.what != kind::empty) {
            // The pictures are opaque where they show, as on the board.
            glDisable(GL_BLEND);
            glPushMatrix();
            // Moves the origin to the picture's centre and makes one unit half its side.
            glTranslatef(x + side / 2.0f, y + side / 2.0f, 0.0f);
            glScalef(side / 2.0f, side / 2.0f, 1.0f);
            // The figure faces the way it starts, as it stands on the board.
            draw_flat_square(picture, 0.0f, 0.0f, e.what == kind::start);
            glPopMatrix();
            // The frame below sets a blend function but does not turn blending on itself.
            glEnable(GL_BLEND);
        }
        const bool is_chosen = e.what == chosen;
        if (is_chosen) {
            space.frame(x - 2.0f, y - 2.0f, side + 4.0f, side + 4.0f, 1.0f, 1.0f, 1.0f);
        } else if (e.what == kind::empty) {
            // An empty cell has no picture, so a grey outline marks its place until it is chosen.
            space.frame(x, y, side, side, 0.4f, 0.4f, 0.4f);
        }
        space.print(face, e.label, x + side + char_width * 0.5f,
                    y + side / 2.0f - overlay_space::row_height(window_height) * 0.3f,
                    is_chosen ? white : grey);
    }
}

bool palette::kind_at(int x, int y, kind* what) const {
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Flips y to match the boxes: in a window 600 high, the mouse's 0 becomes 599, the top
        // row.
        if (items[i].contains(x, window_height - 1 - y)) {
            *what = entries[i].what;
            return true;
        }
    }
    // Here `what` is left as it was, so the caller must check the result before using it.
    return false;
}
