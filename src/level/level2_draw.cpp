// level2's drawing: every cell in view of a kind with a picture as a cube, then the door as a flat
// picture.

#include <GL/gl.h>

#include <algorithm>

#include "level/level2.h"
#include "render/flat_square.h"

void level2::focus_on_map(float x, float y, float z) const {
    glTranslatef(x + x, y + y, -z);
}

void level2::draw() {
    // A frame costs what the screen shows, not what the level holds; the cells skipped could not
    // have put a pixel on the screen.
    draw(visible_cells::in_force().of_grid(width, height));
}

void level2::draw(const cell_range& cells) {
    if (grid) {
        cube* shapes[cell_kind_count];
        for (std::size_t code = 0; code < cell_kind_count; ++code) {
            shapes[code] = shape_of(static_cast<int>(code));
        }
        for (int y = std::max(cells.first_row, 0); y <= std::min(cells.last_row, height - 1); ++y) {
            for (int x = std::max(cells.first_column, 0);
                 x <= std::min(cells.last_column, width - 1); ++x) {
                const int code = grid[static_cast<std::size_t>(y) * width + x];
                cube* shape =
                    code >= 0 && code < static_cast<int>(cell_kind_count) ? shapes[code] : nullptr;
                if (shape) {
                    shape->set_location(static_cast<float>(2 * x), static_cast<float>(2 * y), 0.0f);
                    shape->draw();
                }
            }
        }
    }
    // Drawn without a picture too: name 0 leaves the quad a plain square, which still shows the
    // player where the door is.
    float dx = 0.0f;
    float dy = 0.0f;
    map_to_real(static_cast<float>(win_x), static_cast<float>(win_y), &dx, &dy);
    draw_flat_square(door_texture, dx, dy, false);
}
