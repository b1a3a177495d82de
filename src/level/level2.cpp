#include "level/level2.h"

#include <allegro.h>
#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/config_text.h"
#include "shell/globals.h"
#include "shell/platform.h"

namespace {

// Make a texture from a bitmap file; the bitmap itself is not kept.
int texture_from_file(const char* path, unsigned* name) {
    BITMAP* bitmap = load_bitmap(path, nullptr);
    if (!bitmap) {
        return 1;
    }
    *name = platform::make_texture(bitmap);
    destroy_bitmap(bitmap);
    return *name == 0 ? 2 : 0;
}

// Cells a level may have when its data is too short to back them: such a grid is made only to
// keep the cells read before the data ran out, so a file cannot make the loader allocate more
// than 16 MB for a few characters. A grid that its data backs in full is never refused.
constexpr std::int64_t max_unbacked_cells = std::int64_t{4} << 20;

}  // namespace

level2::level2(const char* file) {
    const int code = load(file);
    if (code != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "Uh Oh! the map file was no good, Error:%i", code);
        platform::show_message(text);
    }
    wall_cube.set_texture(static_cast<int>(texture));
}

level2::level2() = default;

level2::~level2() {
    log_file << "Level2 deconstuctor" << std::endl;
    platform::delete_texture(texture);
    platform::delete_texture(texture2);
    platform::delete_texture(door_texture);
    delete[] grid;
}

int level2::load(const char* file) {
    failed = true;
    config_text::make_current(file);
    // Allegro hands back the default itself both for an absent key and for an empty value.
    const char* absent = "";
    const char* value = get_config_string(nullptr, "texture", absent);
    if (value == absent) {
        return 1;
    }
    if (load_texture(std::string(value).c_str()) != 0) {
        return 2;
    }
    value = get_config_string(nullptr, "texture2", absent);
    if (value == absent) {
        return 1;
    }
    if (load_texture2(std::string(value).c_str()) != 0) {
        return 2;
    }
    load_door_tex();
    wall_cube.set_texture(static_cast<int>(texture));
    block_cube.set_texture(static_cast<int>(texture2));

    start_x = get_config_int(nullptr, "start_x", 0);
    start_y = get_config_int(nullptr, "start_y", 0);
    win_x = get_config_int(nullptr, "win_x", 0);
    win_y = get_config_int(nullptr, "win_y", 0);
    width = get_config_int(nullptr, "width", 0);
    if (width <= 0) {
        return 3;
    }
    height = get_config_int(nullptr, "height", 0);
    if (height <= 0) {
        return 4;
    }
    const char* data = get_config_string(nullptr, "data", absent);
    if (data == absent) {
        return 5;
    }
    // Taken in 64 bits: two sizes below 2^31 cannot overflow the product.
    const std::int64_t cells = std::int64_t{width} * height;
    const std::int64_t length = static_cast<std::int64_t>(std::strlen(data));
    if (length >= cells || cells <= max_unbacked_cells) {
        grid = new int[cells]();
    }
    const std::int64_t counted = length < cells ? length : cells;
    for (std::int64_t k = 0; k < counted; ++k) {
        if (data[k] < '0' || data[k] > '2') {
            return 7;
        }
        if (grid) {
            grid[k] = data[k] - '0';
        }
    }
    if (counted < cells) {
        return 6;
    }
    failed = false;
    return 0;
}

int level2::load_texture(const char* path) {
    return texture_from_file(path, &texture);
}

int level2::load_texture2(const char* path) {
    return texture_from_file(path, &texture2);
}

void level2::load_door_tex() {
    BITMAP* bitmap = load_bitmap("textures/door.bmp", nullptr);
    door_texture = platform::make_masked_texture(bitmap);
    if (bitmap) {
        destroy_bitmap(bitmap);
    }
    if (door_texture == 0) {
        platform::show_message("texture error");
    }
}

int level2::check_win(int x, int y) const {
    // A level whose file failed has no door to reach: the figure could stand on a door cell the
    // file never reached, and "You beat the level!" would report the failure as a success.
    return !failed && x == win_x && y == win_y ? 1 : 0;
}

void level2::map_to_real(float x, float y, float* rx, float* ry) const {
    *rx = x + x;
    *ry = y + y;
}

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
        for (int y = std::max(cells.first_row, 0); y <= std::min(cells.last_row, height - 1); ++y) {
            for (int x = std::max(cells.first_column, 0);
                 x <= std::min(cells.last_column, width - 1); ++x) {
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
    glPushMatrix();
    glTranslatef(-dx, -dy, 0.0f);
    glEnable(GL_ALPHA_TEST);
    glBindTexture(GL_TEXTURE_2D, door_texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-1, -1, 0);
    glTexCoord2f(1, 0);
    glVertex3f(1, -1, 0);
    glTexCoord2f(1, 1);
    glVertex3f(1, 1, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-1, 1, 0);
    glEnd();
    glDisable(GL_ALPHA_TEST);
    glPopMatrix();
}
