// heftman-level: checks, shows and plays level files with the game's own rules, no window.

#include <allegro.h>

#include <iostream>

#include "level/level_tool.h"
#include "shell/platform.h"

int main(int argc, char** argv) {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::cerr << "heftman-level: Allegro could not start\n";
        return 2;
    }
    platform::set_headless(true);
    return level_tool_main(argc, argv, std::cout, std::cerr);
}
