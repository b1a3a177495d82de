// heftman-level: checks, shows, plays, solves and generates level files with the game's own
// rules, without a window, and edits them in one.

#include <allegro.h>

#include <iostream>

#include "base/globals.h"
#include "level_editor/edit_command.h"
#include "level_tool/level_tool.h"
#include "platform/picture_formats.h"
#include "platform/platform.h"
#include "platform/temporary_paths.h"

// The tool keeps no log: a stream that is never opened ignores what the game's classes write, and
// defining it here keeps the game's log file, which would empty a log.txt wherever the tool runs,
// out of the link.
std::ofstream log_file;

int main(int argc, char** argv) {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::cerr << "heftman-level: Allegro could not start\n";
        return 2;
    }
    // Ctrl+C in the middle of a write or a set leaves no temporary behind; the editor's window
    // asks to leave instead.
    temporary_paths::remove_on_stop_signals();
    platform::set_headless(true);
    picture_formats::register_all();
    return level_tool_main(argc, argv, std::cout, std::cerr,
                           {{"edit", &edit_options, edit_command}});
}
