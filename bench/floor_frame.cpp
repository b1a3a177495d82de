/*
 * Draws from what the scene reports at each call (camera, level, cells in view) and keeps no copy,
 * so a change in the scene shows in the next frame. The camera's translation stays on the matrix
 * throughout; each cell and the door push their own offset on top and pop it again.
 */
#include "floor_frame.h"

#include "level/cell_kinds.h"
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

// Flat at z 0, halfway between the cube's front and back faces.
constexpr float door_corners[4][5] = {
    {0, 0, -1, -1, 0}, {1, 0, 1, -1, 0}, {1, 1, 1, 1, 0}, {0, 1, -1, 1, 0}};

}  // namespace

floor_frame::floor_frame(play_scene& s) : scene(s) {}

void floor_frame::draw() {
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glTranslatef(scene.camera_x(), scene.camera_y(), -20.0f);
    const level2& level = scene.level();
    const cell_range cells = scene.cells_in_view();
    // Looked up once per kind, so a cell costs only an array index.
    GLuint textures[cell_kind_count];
    for (std::size_t code = 0; code < cell_kind_count; ++code) {
        textures[code] = level.texture_of(static_cast<int>(code));
    }
    glInterleavedArrays(GL_T2F_V3F, 0, cube_corners);
    // No generated texture is named 0, so the first picture binds its own.
    GLuint bound = 0;
    for (int y = cells.first_row; y <= cells.last_row; ++y) {
        for (int x = cells.first_column; x <= cells.last_column; ++x) {
            const int code = level.check_cord(x, y);
            if (!kind_of_code(code)->picture) {
                continue;
            }
            if (textures[code] != bound) {
                glBindTexture(GL_TEXTURE_2D, textures[code]);
                bound = textures[code];
            }
            glPushMatrix();
            // Cubes are 2 units wide: cell (3, 2) is centred on (-6, -4).
            glTranslatef(static_cast<float>(-2 * x), static_cast<float>(-2 * y), 0.0f);
            glDrawArrays(GL_QUADS, 0, 24);
            glPopMatrix();
        }
    }
    glPushMatrix();
    glTranslatef(static_cast<float>(-2 * level.get_win_x()),
                 static_cast<float>(-2 * level.get_win_y()), 0.0f);
    // Uses the glAlphaFunc set at start-up: texels with alpha 0.5 or less write neither colour nor
    // depth.
    glEnable(GL_ALPHA_TEST);
    glBindTexture(GL_TEXTURE_2D, level.get_door_texture());
    glInterleavedArrays(GL_T2F_V3F, 0, door_corners);
    glDrawArrays(GL_QUADS, 0, 4);
    glDisable(GL_ALPHA_TEST);
    glPopMatrix();
    // glInterleavedArrays switched both arrays on; left on, they would still point at the door's
    // corners.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // One quad, and the overlay's glyphs, which AllegroGL sends from display lists of its own.
    scene.figure().draw();
    scene.overlay().draw();
}
