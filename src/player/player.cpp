#include "player/player.h"

#include <allegro.h>
#include <GL/gl.h>

#include "level/level2.h"
#include "shell/globals.h"
#include "shell/platform.h"

namespace {

// The grid index of a position, truncated toward zero. Kept well inside int so that a figure
// placed far outside the grid by its level file cannot overflow the neighbour arithmetic.
int cell_index(float v) {
    constexpr float limit = 1 << 30;
    return static_cast<int>(v < -limit ? -limit : v > limit ? limit : v);
}

int cell(int x, int y) {
    return current_map->check_cord(x, y);
}

void put(int x, int y, int code) {
    current_map->set_cord(x, y, code);
}

}  // namespace

player::player(const char* path) {
    zero();
    BITMAP* bitmap = load_bitmap(path, nullptr);
    texture_id = platform::make_masked_texture(bitmap);
    if (bitmap) {
        destroy_bitmap(bitmap);
    }
    if (texture_id == 0) {
        platform::show_message("texture error");
    }
}

player::player() {
    zero();
}

player::~player() {
    log_file << "Player deconstuctor" << std::endl;
    platform::delete_texture(texture_id);
}

void player::zero() {
    x = 0.0f;
    y = 0.0f;
    texture_id = 0;
    carrying = false;
    facing_left = true;
}

void player::set_to_start() {
    set_y(static_cast<float>(current_map->getstart_y()));
    set_x(static_cast<float>(current_map->getstart_x()));
}

int player::check_win() const {
    return current_map->check_win(cell_index(x), cell_index(y));
}

void player::draw() {
    float wx = 0.0f;
    float wy = 0.0f;
    current_map->map_to_real(x, y, &wx, &wy);
    // Facing the x+1 side (screen left) mirrors the sprite by swapping s only, so the quad
    // keeps its winding and stays front-facing.
    const float s0 = facing_left ? 1.0f : 0.0f;
    const float s1 = 1.0f - s0;
    glPushMatrix();
    glTranslatef(-wx, -wy, 0.0f);
    glEnable(GL_ALPHA_TEST);
    glBindTexture(GL_TEXTURE_2D, texture_id);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, 0);
    glVertex3f(-1, -1, 0);
    glTexCoord2f(s1, 0);
    glVertex3f(1, -1, 0);
    glTexCoord2f(s1, 1);
    glVertex3f(1, 1, 0);
    glTexCoord2f(s0, 1);
    glVertex3f(-1, 1, 0);
    glEnd();
    glDisable(GL_ALPHA_TEST);
    glPopMatrix();
}

void player::move_left() {
    walk(true);
}

void player::move_right() {
    walk(false);
}

void player::walk(bool to_left) {
    facing_left = to_left;
    const int d = facing_step();
    int cx = cell_index(x);
    const int cy = cell_index(y);
    if (cell(cx + d, cy) != empty_cell) {
        return;
    }
    x += static_cast<float>(d);
    if (!carrying) {
        return;
    }
    cx += d;
    if (cell(cx, cy - 1) == empty_cell) {
        put(cx, cy - 1, block_cell);
        put(cx - d, cy - 1, empty_cell);
    } else {
        // No room overhead: the block falls off behind, into the cell just left.
        put(cx - d, cy, block_cell);
        put(cx - d, cy - 1, empty_cell);
        carrying = false;
    }
}

void player::move_up() {
    const int d = facing_step();
    const int cx = cell_index(x);
    const int cy = cell_index(y);
    if (cell(cx + d, cy - 1) != empty_cell || cell(cx + d, cy) == empty_cell ||
        (carrying && cell(cx + d, cy - 2) != empty_cell)) {
        return;
    }
    x += static_cast<float>(d);
    y -= 1.0f;
    if (carrying) {
        put(cx, cy - 1, empty_cell);
        put(cx + d, cy - 2, block_cell);
    }
}

void player::do_gravity() {
    const int cx = cell_index(x);
    while (cell(cx, cell_index(y) + 1) == empty_cell) {
        y += 1.0f;
        if (carrying) {
            const int cy = cell_index(y);
            put(cx, cy - 1, block_cell);
            put(cx, cy - 2, empty_cell);
        }
    }
}

void player::do_block() {
    if (carrying) {
        drop_block();
        return;
    }
    if (cell(cell_index(x), cell_index(y) - 1) != empty_cell) {
        return;
    }
    pick_up_block();
}

void player::pick_up_block() {
    if (carrying) {
        return;
    }
    const int d = facing_step();
    const int cx = cell_index(x);
    const int cy = cell_index(y);
    if (cell(cx + d, cy) != block_cell || cell(cx + d, cy - 1) == block_cell) {
        return;
    }
    put(cx + d, cy, empty_cell);
    put(cx, cy - 1, block_cell);
    carrying = true;
}

void player::drop_block() {
    if (!carrying) {
        return;
    }
    const int d = facing_step();
    const int cx = cell_index(x);
    const int cy = cell_index(y);
    if (cell(cx + d, cy) == empty_cell) {
        int k = 1;
        while (cell(cx + d, cy + k) == empty_cell) {
            ++k;
        }
        put(cx + d, cy + k - 1, block_cell);
    } else {
        if (cell(cx + d, cy - 1) != empty_cell) {
            return;
        }
        put(cx + d, cy - 1, block_cell);
    }
    put(cx, cy - 1, empty_cell);
    carrying = false;
}
