// Preloaded (LD_PRELOAD) into the game or the bare program to time start-up from outside
// without changing either: at the program's first buffer swap, once the X server has the
// picture, it writes CLOCK_MONOTONIC in nanoseconds to the file named by
// HEFTMAN_FIRST_FRAME_FILE and ends the process. Neither program swaps before its first frame.

#include <GL/glx.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using swap_fn = void (*)(Display*, GLXDrawable);
    static const auto real = reinterpret_cast<swap_fn>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    real(display, drawable);
    glFinish();
    // The round trip returns only after the server has handled the picture sent before it.
    XSync(display, False);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* path = std::getenv("HEFTMAN_FIRST_FRAME_FILE")) {
        if (FILE* out = std::fopen(path, "w")) {
            std::fprintf(out, "%lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
            std::fclose(out);
        }
    }
    _exit(0);
}
