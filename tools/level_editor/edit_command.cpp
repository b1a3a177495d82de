#include "level_editor/edit_command.h"

#include <allegro.h>
#include <alleggl.h>
#include <GL/gl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/tick_counters.h"
#include "level_editor/editor_window.h"
#include "level_format/game_data.h"
#include "level_format/level_comments.h"
#include "level_format/level_file.h"
#include "level_tool/memory_option.h"
#include "search/solver.h"
#include "level_format/text_picture.h"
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

// The arguments: a file, a size for a new level, and the verdict's memory limit, in any order;
// false, with the reason on `err`, when they do not make sense.
struct arguments {
    std::string file;
    int width = 0;
    int height = 0;
    std::size_t memory = solver::default_memory_limit;
};

bool read_arguments(int argc, char** argv, arguments& args, std::ostream& err) {
    const auto refuse = [&err](const std::string& why) {
        err << "heftman-level edit: " << why << "\nusage: heftman-level edit "
            << edit_options.synopsis() << '\n';
        return false;
    };
    std::vector<std::string> files;
    std::map<std::string, std::string> options;
    std::string why;
    if (!edit_options.parse(argc, argv, files, options, why)) {
        return refuse(why);
    }
    if (files.empty()) {
        return refuse("which level file? Name one to edit, or a new one with its size");
    }
    if (files.size() > 1) {
        return refuse("one level at a time, not both " + files[0] + " and " + files[1]);
    }
    args.file = files[0];
    for (const auto& [name, value] : options) {
        if (name == "--memory") {
            args.memory = memory_option::bytes(value);
            if (args.memory == 0) {
                err << "heftman-level edit: " << memory_option::fault(value) << '\n';
                return false;
            }
        } else {
            int& size = name == "--width" ? args.width : args.height;
            size = size_of(value);
            if (size == 0) {
                err << "heftman-level: " << name << " must be a whole number from 3 to " << largest
                    << '\n';
                return false;
            }
        }
    }
    if ((args.width == 0) != (args.height == 0)) {
        return refuse(std::string("a new level wants both sizes: ") +
                      (args.width == 0 ? "--width W is missing" : "--height H is missing"));
    }
    return true;
}

// The plan that `args` asks for and its comments, the pictures taken from `data`; the exit
// status when there is none to edit.
int plan_to_edit(const arguments& args, const std::string& data, std::optional<level_plan>& plan,
                 level_comments& comments, std::ostream& err) {
    if (args.width != 0) {
        if (fs::exists(args.file)) {
            err << "heftman-level: " << args.file
                << " exists; edit it without --width and --height, or name a new file\n";
            return 2;
        }
        plan.emplace(args.width, args.height);
        // Start at the bottom left as the player sees it, the door at the bottom right: a
        // level that is won at once, for the designer to make harder.
        plan->start = {args.width - 2, args.height - 2};
        plan->door = {1, args.height - 2};
        return 0;
    }
    level_file loaded(args.file, data);
    if (!loaded.loaded_or_reported(err)) {
        return 1;
    }
    plan = level_plan::of(loaded.level());
    comments = level_comments::of_file(args.file);
    return 0;
}

// Whether the file to edit can be read as a level file: status 2, with the reason, when not.
int readable_level(const std::string& file, std::ostream& err) {
    if (!level_file::readable(file, err)) {
        if (!fs::exists(file)) {
            err << "heftman-level: a new level wants --width W --height H\n";
        }
        return 2;
    }
    if (text_picture::is_picture(file)) {
        err << "heftman-level edit: " << file
            << " is a text picture, not a level file; make a level file of it with\n"
            << "  heftman-level import " << file << " -o "
            << fs::path(file).replace_extension(".map").string() << "\nand edit that\n";
        return 2;
    }
    return 0;
}

// The player's own settings from the current folder or from the level's, else a file made for
// the window, which `made` says is to be removed.
std::string settings_for(const fs::path& level_folder, bool& made) {
    std::error_code error;
    for (const fs::path& folder : {fs::current_path(error), level_folder}) {
        if (fs::is_regular_file(folder / "config.cfg", error)) {
            made = false;
            return (folder / "config.cfg").string();
        }
    }
    made = true;
    return default_settings();
}

}  // namespace

const command_options edit_options(
    "FILE",
    {{"--width", "W", false, "a new level's width in cells, with --height"},
     {"--height", "H", false, "a new level's height in cells, with --width"},
     {"--memory", "MB", false, "the memory limit of the search for its verdict, in megabytes"}});

int edit_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    arguments args;
    if (!read_arguments(argc, argv, args, err)) {
        return 2;
    }
    if (args.width == 0) {
        if (const int status = readable_level(args.file, err)) {
            return status;
        }
    }
    // Without the game's files the window would have no words and no pictures.
    std::string data;
    if (!game_data::find(args.file, game_data::need::window, data, err, "heftman-level edit: ")) {
        return 2;
    }
    std::error_code error;
    const fs::path target = fs::absolute(args.file, error);
    const fs::path level_folder = target.parent_path();
    std::optional<level_plan> plan;
    level_comments comments;
    if (const int status = plan_to_edit(args, data, plan, comments, err)) {
        return status;
    }
    // Names typed to save as are taken from the folder the editor was started in.
    const fs::path home = fs::current_path(error);
    bool made_settings = false;
    const std::string settings_file = settings_for(level_folder, made_settings);
    fs::current_path(data, error);

    // The tool runs Allegro without a display; the editor needs the whole of it.
    allegro_exit();
    platform::set_headless(false);
    game_state settings(settings_file.c_str(), "heftman-level edit");
    if (made_settings) {
        std::remove(settings_file.c_str());
    }
    if (something_is_really_wrong) {
        return 1;
    }
    glAlphaFunc(GL_GREATER, 0.5f);
    install_tick_timers();
    {
        editor_window editor(
            *plan, edited_file(args.file, target.string(), home.string(), comments, *plan), out,
            settings.get_frame_limit(), args.memory);
        editor.run();
    }
    return 0;
}
