// The least a program of this kind does before its first picture: start Allegro and AllegroGL,
// open the window mode the game opens with the same AllegroGL options, clear and flip once.
// Its start-up time is the yardstick for the game's. With "first-work" it also does what the
// renderer needs for any first textured picture, so that the yardstick leaves only the game's
// own extra: one texture upload in the pixel format of the game's font (the renderer builds its
// conversion code for each new format) and one blended, textured quad in the state of the
// game's printing (it builds its drawing code for each new state).
// Usage: heftman_bare_start WIDTH HEIGHT [first-work].

#include <allegro.h>
#include <alleggl.h>

#include <cstdlib>
#include <cstring>

namespace {

void first_textured_picture() {
    static unsigned char texels[16 * 16 * 3];
    std::memset(texels, 255, sizeof texels);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 16, 16, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-0.1f, -0.1f);
    glTexCoord2f(1, 0);
    glVertex2f(0.1f, -0.1f);
    glTexCoord2f(1, 1);
    glVertex2f(0.1f, 0.1f);
    glTexCoord2f(0, 1);
    glVertex2f(-0.1f, 0.1f);
    glEnd();
}

}  // namespace

int main(int argc, char** argv) {
    const bool first_work = argc == 4 && std::strcmp(argv[3], "first-work") == 0;
    if ((argc != 3 && !first_work) || install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
        return 1;
    }
    install_allegro_gl();
    const int depth = desktop_color_depth();
    allegro_gl_set(AGL_Z_DEPTH, 32);
    allegro_gl_set(AGL_COLOR_DEPTH, depth);
    allegro_gl_set(AGL_DOUBLEBUFFER, 1);
    allegro_gl_set(AGL_SUGGEST, AGL_COLOR_DEPTH | AGL_DOUBLEBUFFER | AGL_Z_DEPTH);
    set_color_depth(depth);
    if (set_gfx_mode(GFX_OPENGL_WINDOWED, std::atoi(argv[1]), std::atoi(argv[2]), 0, 0) != 0) {
        return 1;
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (first_work) {
        first_textured_picture();
    }
    allegro_gl_flip();
    return 0;
}
END_OF_MAIN()
