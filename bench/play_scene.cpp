#include "play_scene.h"

#include "shell/game_frames.h"
#include "shell/globals.h"

play_scene::play_scene(const std::string& map_file)
    : map(std::make_unique<level2>(map_file.c_str())) {
    current_map = map.get();
    guy.set_to_start();
    map->map_to_real(guy.get_x(), guy.get_y(), &cam_x, &cam_y);
    // Lines a player may well have on screen at once, added oldest first.
    for (const char* line : {"FPS: 60", "You are on level 2!", "You beat the level!",
                             "Welcome to Heftman, have fun!!", "FPS: 120"}) {
        lines.add_text(line);
    }
}

play_scene::~play_scene() {
    current_map = nullptr;
}

void play_scene::draw() {
    draw_play_frame(*map, guy, lines, cam_x, cam_y);
}
