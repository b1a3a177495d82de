#include "level_editor/edit_command.h"

#include <allegro.h>
#include <alleggl.h>
#include <GL/gl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/tick_counters.h"
#include "level_editor/editor_window.h"
#include "level_tool/level_file.h"
#include "level_tool/solver.h"
#include "level_tool/working_dir.h"
#include "platform/platform.h"
#include "settings/game_state.h"

namespace fs = std::filesystem;

namespace {

// The largest new level: far more than a screen, still searched in moments when mostly walls.
constexpr int largest = 1000;

// A size option's value, or 0 when it is not a whole number from 3 to `largest`.
int size_of(const std::string& text) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        return 0;
    }
    return used == text.size() && value >= 3 && value <= largest ? value : 0;
}

// The settings the window opens with when the player has no config.cfg at hand: a window the
// size of the game's own, in the desktop's colour depth.
std::string default_settings() {
    char name[] = "/tmp/heftman-edit-config-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        return "config.cfg";
    }
    close(fd);
    std::ofstream(name) << "[screen]\nwidth = 800\nheight = 600\nbpp = -1\nfullscreen = 0\n";
    return name;
}

// The comment lines at the head of a level file up to the one before its picture: its title and
// the like, which a save keeps.
std::vector<std::string> own_comments(const std::string& path) {
    std::vector<std::string> comments = level_file::head_comments(path);
    for (std::size_t i = 0; i < comments.size(); ++i) {
        if (comments[i].find(editor_window::picture_heading) != std::string::npos) {
            comments.resize(i);
        }
    }
    return comments;
}

// Whether the current folder has what the editor draws with: the textures and the font.
bool has_game_data(const fs::path& folder) {
    return fs::is_regular_file(folder / "courier.dat") &&
           fs::is_regular_file(folder / "textures/wall.bmp");
}

// The game's data folder of the source tree or of an install beside this program; empty when
// there is none.
fs::path installed_data() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error).parent_path();
    for (const fs::path& folder : {program / "../data", program / "../share/heftman"}) {
        if (!error && has_game_data(folder)) {
            return fs::weakly_canonical(folder, error);
        }
    }
    return {};
}

}  // namespace

int edit_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    // --memory MB, last, sets the verdict's memory limit.
    std::size_t memory = solver::default_memory_limit;
    if (argc >= 3 && std::string(argv[argc - 2]) == "--memory") {
        memory = solver::memory_option(argv[argc - 1]);
        if (memory == 0) {
            err << "heftman-level edit: " << solver::memory_option_fault(argv[argc - 1]) << '\n';
            return 2;
        }
        argc -= 2;
    }
    if (argc != 1 && argc != 5) {
        return -1;
    }
    const std::string file = argv[0];
    int width = 0;
    int height = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        int& size = option == "--width" ? width : height;
        if ((option != "--width" && option != "--height") || size != 0) {
            return -1;
        }
        size = size_of(argv[i + 1]);
        if (size == 0) {
            err << "heftman-level: " << option << " must be a whole number from 3 to " << largest
                << '\n';
            return 2;
        }
    }

    std::optional<level_plan> plan;
    std::vector<std::string> comments;
    const bool fresh = width != 0;
    if (fresh) {
        if (fs::exists(file)) {
            err << "heftman-level: " << file
                << " exists; edit it without --width and --height, or name a new file\n";
            return 2;
        }
        plan.emplace(width, height);
        // Start at the bottom left as the player sees it, the door at the bottom right: a
        // level that is won at once, for the designer to make harder.
        plan->start = {width - 2, height - 2};
        plan->door = {1, height - 2};
    } else {
        if (!level_file::readable(file, err)) {
            if (!fs::exists(file)) {
                err << "heftman-level: a new level wants --width W --height H\n";
            }
            return 2;
        }
        level_file loaded(file);
        if (!loaded.loaded_or_reported(err)) {
            return 1;
        }
        plan = level_plan::of(loaded.level());
        comments = own_comments(file);
    }

    // The player's own settings from here or from the level's folder, else a window.
    std::error_code error;
    const fs::path here_settings = fs::absolute("config.cfg", error);
    const working_dir level_folder(file);
    std::string settings_file;
    bool made_settings = false;
    if (!error && fs::is_regular_file(here_settings)) {
        settings_file = here_settings.string();
    } else if (fs::is_regular_file("config.cfg")) {
        settings_file = fs::absolute("config.cfg", error).string();
    } else {
        settings_file = default_settings();
        made_settings = true;
    }
    // A level in a folder of its own is drawn with the game's installed data, and saved where
    // it is.
    std::string save_as = level_folder.file_name();
    const fs::path data = has_game_data(".") ? fs::path() : installed_data();
    if (!data.empty()) {
        save_as = fs::absolute(save_as, error).string();
        fs::current_path(data, error);
    }

    // The tool runs Allegro without a display; the editor needs the whole of it.
    allegro_exit();
    platform::set_headless(false);
    game_state settings(settings_file.c_str());
    if (made_settings) {
        std::remove(settings_file.c_str());
    }
    if (something_is_really_wrong) {
        return 1;
    }
    set_window_title(("heftman-level edit " + level_folder.file_name()).c_str());
    glAlphaFunc(GL_GREATER, 0.5f);
    install_tick_timers();
    {
        editor_window editor(*plan, save_as, comments, out, settings.get_frame_limit(), memory);
        editor.run();
    }
    return 0;
}
