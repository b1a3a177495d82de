// level2's drawing: every wall and block cell as a cube, then the door as a flat picture.

#include <GL/gl.h>

#include "level/level2.h"
#include "render/flat_square.h"

void level2::focus_on_map(float x, float y, float z) const {
    glTranslatef(x + x, y + y, -z);
}

void level2::draw() {
    if (grid) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int code = grid[static_cast<std::size_t>(y) * width + x];
                cube* shape = code == wall_cell    ? &wall_cube
                              : code == block_cell ? &block_cube
                                                   : nullptr;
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
