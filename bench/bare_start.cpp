// The least a program of this kind does before its first picture: start Allegro and AllegroGL,
// open the window mode the game opens with the same AllegroGL options, clear and flip once.
// Its start-up time is the yardstick for the game's. Usage: heftman_bare_start WIDTH HEIGHT.

#include <allegro.h>
#include <alleggl.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3 || install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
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
    allegro_gl_flip();
    return 0;
}
END_OF_MAIN()
