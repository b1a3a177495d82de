// Linked into the game of a sanitizer build only. Mesa unloads its OpenGL driver when Allegro
// closes the display at exit, before the leak check runs: what the driver still held through its
// own globals would then be reported as leaked, from a library that can no longer be named.
// Keeping every library loaded makes the leak report name the library that allocated.

extern "C" int dlclose(void*) {
    return 0;
}
