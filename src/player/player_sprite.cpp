// The figure's sprite: its texture, made from a bitmap file and released with the figure, and
// its drawing as a flat square that faces the figure's way.

#include "level/level2.h"
#include "platform/platform.h"
#include "player/player.h"
#include "render/flat_square.h"
#include "base/globals.h"

player::player(const char* path) {
    zero();
    if (platform::texture_from_file(path, true, &texture_id) != 0) {
        platform::show_message("texture error");
    }
}

player::~player() {
    log_file << "Player deconstuctor" << std::endl;
    platform::delete_texture(texture_id);
}

void player::draw() {
    float wx = 0.0f;
    float wy = 0.0f;
    current_map->map_to_real(x, y, &wx, &wy);
    // Facing the x+1 side (screen left) mirrors the sprite.
    draw_flat_square(texture_id, wx, wy, facing_left);
}
