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

// What the palette shows beside a kind's picture: its key and its name, "W wall".
std::string label_of(kind what) {
    return std::string(1, board_edits::key(what)) + " " + board_edits::name(what);
}

// The picture of `what` as the board shows it; 0 for a kind drawn as nothing.
unsigned picture_of(kind what, const level2& level, const player& figure) {
    if (what.is_cell()) {
        return level.texture_of(what.value);
    }
    return what == kind::start ? figure.get_texture() : level.get_door_texture();
}

}  // namespace

palette::layout palette::arranged(const screen_area& area, int height,
                                  const std::vector<std::string>& labels) {
    const float char_width = overlay_space::char_width(height);
    const int count = static_cast<int>(labels.size());
    std::size_t longest = 0;
    for (const std::string& label : labels) {
        longest = std::max(longest, label.size());
    }
    // Beside the picture: half a character before it, one after it and one after the label.
    const float beside = (static_cast<float>(longest) + 1.5f) * char_width;
    // A line is a row of text high, give or take the pixel that the bands' rounding takes.
    const int most_lines =
        std::max(1, std::min(count, static_cast<int>(static_cast<float>(area.height + 1) /
                                                     overlay_space::row_height(height))));
    // The kinds in `lines` lines: how many a line holds, the room of each, and its picture's side.
    struct grid {
        int across;
        float width;
        float line_height;
        float side;
    };
    const auto grid_of = [&](int lines) {
        grid g;
        g.across = (count + lines - 1) / lines;
        g.width = static_cast<float>(area.width) / static_cast<float>(g.across);
        g.line_height = static_cast<float>(area.height) / static_cast<float>(lines);
        g.side = std::max(4.0f, std::min(g.line_height * 0.8f, g.width - beside));
        return g;
    };
    int lines = 1;
    for (int more = 2; more <= most_lines; ++more) {
        if (grid_of(more).side > grid_of(lines).side) {
            lines = more;
        }
    }
    const auto [across, width, line_height, side] = grid_of(lines);
    layout result;
    result.side = side;
    for (int i = 0; i < count; ++i) {
        // The first line at the top; OpenGL counts y up from the bottom.
        const int line = i / across;
        const float y =
            static_cast<float>(area.y) + line_height * static_cast<float>(lines - 1 - line);
        const float x =
            static_cast<float>(area.x) + width * static_cast<float>(i % across) + char_width * 0.5f;
        result.places.push_back(
            {{static_cast<int>(x), static_cast<int>(y), static_cast<int>(width - char_width),
              static_cast<int>(line_height)},
             y + (line_height - result.side) / 2.0f});
    }
    return result;
}

void palette::lay_out(const screen_area& area, int height) {
    window_height = height;
    labels.clear();
    for (const kind what : board_edits::kinds()) {
        labels.push_back(label_of(what));
    }
    laid = arranged(area, height, labels);
}

void palette::draw(const overlay_space& space, better_font& face, const level2& level,
                   const player& figure, kind chosen) const {
    const float char_width = overlay_space::char_width(window_height);
    const int white = makecol(255, 255, 255);
    const int grey = makecol(170, 170, 170);
    const float side = laid.side;
    for (std::size_t i = 0; i < laid.places.size(); ++i) {
        const kind what = board_edits::kinds()[i];
        const float x = static_cast<float>(laid.places[i].area.x);
        const float y = laid.places[i].picture_y;
        const unsigned picture = picture_of(what, level, figure);
        const bool drawn_as_nothing = what.is_cell() && !kind_of_code(what.value)->picture;
        if (picture != 0 || !drawn_as_nothing) {
            // The pictures are opaque where they show, as on the board.
            glDisable(GL_BLEND);
            glPushMatrix();
            glTranslatef(x + side / 2.0f, y + side / 2.0f, 0.0f);
            glScalef(side / 2.0f, side / 2.0f, 1.0f);
            // The figure faces the way it starts, as it stands on the board.
            draw_flat_square(picture, 0.0f, 0.0f, what == kind::start);
            glPopMatrix();
            glEnable(GL_BLEND);
        }
        const bool is_chosen = what == chosen;
        if (is_chosen) {
            space.frame(x - 2.0f, y - 2.0f, side + 4.0f, side + 4.0f, 1.0f, 1.0f, 1.0f);
        } else if (drawn_as_nothing) {
            space.frame(x, y, side, side, 0.4f, 0.4f, 0.4f);
        }
        space.print(face, labels[i].c_str(), x + side + char_width * 0.5f,
                    y + side / 2.0f - overlay_space::row_height(window_height) * 0.3f,
                    is_chosen ? white : grey);
    }
}

bool palette::kind_at(int x, int y, kind* what) const {
    for (std::size_t i = 0; i < laid.places.size(); ++i) {
        if (laid.places[i].area.contains(x, window_height - 1 - y)) {
            *what = board_edits::kinds()[i];
            return true;
        }
    }
    return false;
}
