// The figure's rules: its walk, climb, fall, lift, carry and drop on the level in current_map,
// its start and its win test. No window, no texture: the sprite is in player_sprite.cpp.

#include "player/player.h"

#include "level/level2.h"
#include "base/globals.h"
#include "player/cell_rules.h"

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

player::player() {
    zero();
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
    if (cell_rules::solid(cell(cx + d, cy))) {
        return;
    }
    x += static_cast<float>(d);
    if (!carrying) {
        return;
    }
    cx += d;
    if (cell_rules::open(cell(cx, cy - 1))) {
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
    if (cell_rules::solid(cell(cx + d, cy - 1)) || !cell_rules::solid(cell(cx + d, cy)) ||
        (carrying && !cell_rules::open(cell(cx + d, cy - 2)))) {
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
    while (!cell_rules::solid(cell(cx, cell_index(y) + 1))) {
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
    if (!cell_rules::open(cell(cell_index(x), cell_index(y) - 1))) {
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
    if (!cell_rules::liftable(cell(cx + d, cy)) || cell_rules::liftable(cell(cx + d, cy - 1))) {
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
    if (cell_rules::open(cell(cx + d, cy))) {
        int k = 1;
        while (!cell_rules::holds_crate(cell(cx + d, cy + k))) {
            ++k;
        }
        put(cx + d, cy + k - 1, block_cell);
    } else {
        if (!cell_rules::open(cell(cx + d, cy - 1))) {
            return;
        }
        put(cx + d, cy - 1, block_cell);
    }
    put(cx, cy - 1, empty_cell);
    carrying = false;
}
