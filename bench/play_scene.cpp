/*
 * Keeps one level ready to draw and renders it through the play loop's frame function or, with
 * every cell, by its own calls. The scene owns the level and lends it to the global current_map
 * until destruction.
 */
#include "play_scene.h"

#include <GL/gl.h>

#include "app/game_frames.h"
#include "base/globals.h"

play_scene::play_scene(const std::string& map_file)
    : map(std::make_unique<level2>(map_file.c_str())) {
    current_map = map.get();
    guy.set_to_start();
    // The figure must already stand on its start cell, because its position sets the camera.
    map->map_to_real(guy.get_x(), guy.get_y(), &cam_x, &cam_y);
    // Lines a player may well have on screen at once, added oldest first.
    for (const char* line : {"FPS: 60", "You are on level 2!", "You beat the level!",
                             "Welcome to Heftman, have fun!!", "FPS: 120"}) {
        lines.add_text(line);
    }
}

play_scene::~play_scene() {
    // Members are destroyed after this body, so the global is cleared while the level still
    // exists.
    current_map = nullptr;
}

void play_scene::draw() {
    if (!every_cell) {
        draw_play_frame(*map, guy, lines, cam_x, cam_y);
        return;
    }
    // The play frame as it was before it skipped the cells out of view.
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glTranslatef(cam_x, cam_y, -20.0f);
    map->draw(cells_in_view());
    guy.draw();
    lines.draw();
}

cell_range play_scene::cells_in_view() const {
    if (every_cell) {
        return {0, map->get_width() - 1, 0, map->get_height() - 1};
    }
    return visible_cells::in_force().of_grid(map->get_width(), map->get_height());
}

int play_scene::cells_drawn() {
    // Rebuilds the camera matrix that draw() uses, since the visible range depends on the matrix
    // in force.
    glLoadIdentity();
    glTranslatef(cam_x, cam_y, -20.0f);
    const cell_range cells = cells_in_view();
    int count = 0;
    for (int y = cells.first_row; y <= cells.last_row; ++y) {
        for (int x = cells.first_column; x <= cells.last_column; ++x) {
            count += map->check_cord(x, y) != empty_cell;
        }
    }
    return count;
}
