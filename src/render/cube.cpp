/*
 * Draws a textured cube in immediate mode from one constant table of corners; an object holds just
 * its location and a texture name. The name set last is the one draw binds and the destructor
 * releases.
 */
#include "render/cube.h"

#include <GL/gl.h>

#include "platform/platform.h"
#include "base/globals.h"

namespace {

struct corner {
    float x, y, z, s, t;
};

// Six faces, each wound counter-clockwise as seen from outside, each carrying the whole texture.
constexpr corner faces[24] = {
    {-1, -1, 1, 0, 0},  {1, -1, 1, 1, 0},  {1, 1, 1, 1, 1},  {-1, 1, 1, 0, 1},
    {-1, -1, -1, 1, 0}, {-1, 1, -1, 1, 1}, {1, 1, -1, 0, 1}, {1, -1, -1, 0, 0},
    {-1, 1, -1, 0, 1},  {-1, 1, 1, 0, 0},  {1, 1, 1, 1, 0},  {1, 1, -1, 1, 1},
    {-1, -1, -1, 1, 1}, {1, -1, -1, 0, 1}, {1, -1, 1, 0, 0}, {-1, -1, 1, 1, 0},
    {1, -1, -1, 1, 0},  {1, 1, -1, 1, 1},  {1, 1, 1, 0, 1},  {1, -1, 1, 0, 0},
    {-1, -1, -1, 0, 0}, {-1, -1, 1, 1, 0}, {-1, 1, 1, 1, 1}, {-1, 1, -1, 0, 1},
};

}  // namespace

cube::cube() {
    // Makes texture_id 0 before anything can call delete_texture, which would otherwise release an
    // indeterminate name.
    zero();
}

cube::~cube() {
    log_file << "Cube deconstuctor" << std::endl;
    delete_texture();
}

void cube::zero() {
    location[0] = location[1] = location[2] = 0.0f;
    texture_id = 0;
}

void cube::set_location(float x, float y, float z) {
    location[0] = x;
    location[1] = y;
    location[2] = z;
}

void cube::set_texture(BITMAP* bitmap) {
    texture_id = platform::make_texture(bitmap);
    if (texture_id == 0) {
        platform::show_message("OpenGL texture not uploaded, thats not good!");
    }
}

void cube::set_texture(int name) {
    texture_id = static_cast<unsigned>(name);
}

void cube::delete_texture() {
    if (texture_id != 0) {
        platform::delete_texture(texture_id);
    }
    // With the name cleared, a second call, or the destructor after an explicit call, releases
    // nothing.
    texture_id = 0;
}

void cube::draw() {
    glPushMatrix();
    // The location is negated: at (2, 0, 0) the cube spans x from -3 to -1.
    glTranslatef(-location[0], -location[1], -location[2]);
    glBindTexture(GL_TEXTURE_2D, texture_id);
    glBegin(GL_QUADS);
    for (const corner& c : faces) {
        // The texture coordinate goes first because glVertex3f takes the one current at that
        // moment.
        glTexCoord2f(c.s, c.t);
        glVertex3f(c.x, c.y, c.z);
    }
    glEnd();
    glPopMatrix();
}
