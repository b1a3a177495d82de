/*
 * Each call clears colour and depth and draws one whole picture, keeping nothing between calls.
 */
#include "app/game_frames.h"

#include <GL/gl.h>

#include "interface/menu.h"
#include "interface/text_system.h"
#include "level/level2.h"
#include "player/player.h"

void draw_menu_frame(menu& start_menu, text_system& overlay) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    start_menu.draw();
    overlay.draw();
}

void draw_play_frame(level2& level, player& figure, text_system& overlay, float camera_x,
                     float camera_y, float distance) {
    // glTranslatef multiplies into the current matrix, so without this reset each frame's camera
    // shift would add to the last.
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glTranslatef(camera_x, camera_y, -distance);
    level.draw();
    figure.draw();
    overlay.draw();
}
