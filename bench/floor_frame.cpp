#include "floor_frame.h"

#include "play_scene.h"

namespace {

// The cube's corners as (s, t, x, y, z), in the cube's own order and winding.
constexpr float cube_corners[24][5] = {
    {0, 0, -1, -1, 1},  {1, 0, 1, -1, 1},  {1, 1, 1, 1, 1},  {0, 1, -1, 1, 1},
    {1, 0, -1, -1, -1}, {1, 1, -1, 1, -1}, {0, 1, 1, 1, -1}, {0, 0, 1, -1, -1},
    {0, 1, -1, 1, -1},  {0, 0, -1, 1, 1},  {1, 0, 1, 1, 1},  {1, 1, 1, 1, -1},
    {1, 1, -1, -1, -1}, {0, 1, 1, -1, -1}, {0, 0, 1, -1, 1}, {1, 0, -1, -1, 1},
    {1, 0, 1, -1, -1},  {1, 1, 1, 1, -1},  {0, 1, 1, 1, 1},  {0, 0, 1, -1, 1},
    {0, 0, -1, -1, -1}, {1, 0, -1, -1, 1}, {1, 1, -1, 1, 1}, {0, 1, -1, 1, -1},
};

constexpr float door_corners[4][5] = {
    {0, 0, -1, -1, 0}, {1, 0, 1, -1, 0}, {1, 1, 1, 1, 0}, {0, 1, -1, 1, 0}};

}  // namespace

floor_frame::floor_frame(play_scene& s) : scene(s) {
    const level2& level = scene.level();
    for (int y = 0; y < level.get_height(); ++y) {
        for (int x = 0; x < level.get_width(); ++x) {
            const int code = level.check_cord(x, y);
            if (code != empty_cell) {
                cells.push_back({static_cast<float>(2 * x), static_cast<float>(2 * y),
                                 code == wall_cell ? level.get_texture() : level.get_texture2()});
            }
        }
    }
}

void floor_frame::draw() {
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glTranslatef(scene.camera_x(), scene.camera_y(), -20.0f);
    const level2& level = scene.level();
    glInterleavedArrays(GL_T2F_V3F, 0, cube_corners);
    GLuint bound = 0;
    for (const solid_cell& cell : cells) {
        if (cell.texture != bound) {
            glBindTexture(GL_TEXTURE_2D, cell.texture);
            bound = cell.texture;
        }
        glPushMatrix();
        glTranslatef(-cell.x, -cell.y, 0.0f);
        glDrawArrays(GL_QUADS, 0, 24);
        glPopMatrix();
    }
    glPushMatrix();
    glTranslatef(static_cast<float>(-2 * level.get_win_x()),
                 static_cast<float>(-2 * level.get_win_y()), 0.0f);
    glEnable(GL_ALPHA_TEST);
    glBindTexture(GL_TEXTURE_2D, level.get_door_texture());
    glInterleavedArrays(GL_T2F_V3F, 0, door_corners);
    glDrawArrays(GL_QUADS, 0, 4);
    glDisable(GL_ALPHA_TEST);
    glPopMatrix();
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // One quad, and the overlay's glyphs, which AllegroGL sends from display lists of its own.
    scene.figure().draw();
    scene.overlay().draw();
}
