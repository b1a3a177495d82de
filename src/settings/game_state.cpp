#include "settings/game_state.h"

#include <allegro.h>
#include <alleggl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/config_text.h"
#include "platform/platform.h"
#include "platform/quit_request.h"
#include "platform/swap_interval.h"
#include "settings/display_limits.h"
#include "base/frame_pacer.h"
#include "base/globals.h"

namespace {

// Tell the user on stderr, and the log, why Allegro could not start.
void report_no_system(const char* program) {
    const char* display = std::getenv("DISPLAY");
    std::string reason =
        display && *display
            ? std::string("cannot start on display ") + display + ", is its X server running?"
            : "no display (DISPLAY is not set): start it from a desktop session, "
              "or under Xvfb with xvfb-run -a";
    if (*allegro_error) {
        reason += std::string(" (") + allegro_error + ")";
    }
    std::cerr << program << ": " << reason << std::endl;
    log_file << "Allegro could not start: " << reason << std::endl;
}

// Whether `key` is written in the configuration's [screen] section, with a value or without.
bool in_screen_section(const char* key) {
    const char** names = nullptr;
    const int count = list_config_entries("screen", &names);
    bool found = false;
    for (int i = 0; i < count && !found; ++i) {
        found = std::strcmp(names[i], key) == 0;
    }
    free_config_entries(&names);
    return found;
}

// Whether a conversion of `start` that stopped at `end` read a number and nothing after it but
// blanks (a line of the file may end in a carriage return).
bool read_all(const char* start, const char* end) {
    if (end == start) {
        return false;
    }
    while (*end == ' ' || *end == '\t' || *end == '\r') {
        ++end;
    }
    return *end == '\0';
}

// A whole number from [screen] for the keys the game reads beyond the original ones: `fallback`
// when it is absent; a value that is no whole number, or is below `least`, is ignored and one
// past `most` cut down to it, each with one line in the log, so that a typing slip never turns a
// setting off unseen.
int screen_number(const char* key, int fallback, int least, int most) {
    if (!in_screen_section(key)) {
        return fallback;
    }
    const std::string text = get_config_string("screen", key, "");
    const char* start = text.c_str();
    char* end = nullptr;
    const long long value = std::strtoll(start, &end, 10);
    const bool whole = read_all(start, end);
    if (whole && value > most) {
        log_file << "Setting cut: " << key << " = " << text << " is more than " << most << ", "
                 << most << " taken" << std::endl;
        return most;
    }
    if (!whole || value < least) {
        log_file << "Setting ignored: " << key << " = \"" << text
                 << "\" is not a whole number from " << least << " to " << most << std::endl;
        return fallback;
    }
    return static_cast<int>(value);
}

// A number from [screen], as screen_number reads a whole one: `fallback` when absent, and with
// one line in the log when it is no number or lies outside `least` to `most`.
float screen_real(const char* key, float fallback, float least, float most) {
    if (!in_screen_section(key)) {
        return fallback;
    }
    const std::string text = get_config_string("screen", key, "");
    const char* start = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    if (!read_all(start, end) || !(value >= least && value <= most)) {
        log_file << "Setting ignored: " << key << " = \"" << text << "\" is not a number from "
                 << least << " to " << most << ", " << fallback << " taken" << std::endl;
        return fallback;
    }
    return static_cast<float>(value);
}

// The length of the set from the text of "levels" in [game]: the shipped length without one; a
// value that is no whole number from 1 to max_level_count is logged and the shipped length used.
int level_count_from(const char* text) {
    if (!text) {
        return game_state::shipped_level_count;
    }
    const std::string value(text);
    const std::size_t first = value.find_first_not_of(" \t");
    const std::size_t last = value.find_last_not_of(" \t");
    std::string digits =
        first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos) {
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
        // No more than three digits reach stoi, so no value can overflow it.
        if (!digits.empty() && digits.size() <= 3 &&
            std::stoi(digits) <= game_state::max_level_count) {
            return std::stoi(digits);
        }
    }
    // Only as much of the value as a reader needs to recognise it.
    log_file << "Ignored levels = " << value.substr(0, 40) << " in [game]: not a number from 1 to "
             << game_state::max_level_count << ", playing " << game_state::shipped_level_count
             << " levels" << std::endl;
    return game_state::shipped_level_count;
}

}  // namespace

game_state::game_state() : game_state("config.ini") {}

game_state::game_state(const char* file, const char* program) {
    if (install_keeping_quit_request(
            [] { return install_allegro(SYSTEM_AUTODETECT, &errno, atexit); }) != 0) {
        // Without a system driver the keyboard would crash; stop here and say why.
        report_no_system(program);
        something_is_really_wrong = true;
        return;
    }
    install_allegro_gl();
    log_file << "Allegro and AllegroGL installed!" << std::endl;

    install_keyboard();
    install_mouse();
    install_timer();
    log_file << "Keyboard mouse and timers installed!" << std::endl;

    load_from_file(file);
    log_file << "Read values from config!" << std::endl;

    allegro_gl_set(AGL_Z_DEPTH, get_depth_buffer_depth());
    allegro_gl_set(AGL_COLOR_DEPTH, get_screen_bpp());
    allegro_gl_set(AGL_DOUBLEBUFFER, 1);
    allegro_gl_set(AGL_SUGGEST, AGL_COLOR_DEPTH | AGL_DOUBLEBUFFER | AGL_Z_DEPTH);
    allegro_gl_flip_texture(FALSE);
    allegro_gl_use_mipmapping(get_mipmapping());
    set_color_depth(get_screen_bpp());
    log_file << "AllegGL settings set" << std::endl;

    // A window of no size never appears and set_gfx_mode would wait for it for ever; one larger
    // than the system can hold crashes or hangs inside it.
    int desktop_width = 0;
    int desktop_height = 0;
    get_desktop_resolution(&desktop_width, &desktop_height);
    const std::string refusal = get_screen_width() < 1 || get_screen_height() < 1
                                    ? "width and height must be at least 1"
                                    : display_limits(desktop_width, desktop_height)
                                          .refusal(get_screen_width(), get_screen_height());
    const int driver = get_screen_fullscreen() ? GFX_OPENGL_FULLSCREEN : GFX_OPENGL_WINDOWED;
    if (!refusal.empty() ||
        set_gfx_mode(driver, get_screen_width(), get_screen_height(), 0, 0) != 0) {
        const char* reason = refusal.empty() ? allegro_error : refusal.c_str();
        char message[512];
        std::snprintf(message, sizeof message,
                      "GFX problem \nERROR:%s\nWidth:%i\nHeight:%i\nBPP:%i\nFULLSCREEN:%i", reason,
                      get_screen_width(), get_screen_height(), get_screen_bpp(),
                      get_screen_fullscreen());
        platform::show_message(message);
        something_is_really_wrong = true;
    }
    log_file << "Window made, is something wrong?" << (something_is_really_wrong ? 1 : 0)
             << std::endl;

    if (!something_is_really_wrong) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, static_cast<float>(get_screen_width()) / get_screen_height(),
                       get_near_clip(), get_far_clip());
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glShadeModel(GL_SMOOTH);
        glEnable(GL_TEXTURE_2D);
        glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
        glClearDepth(1.0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
    }
    log_file << "Open GL settings set!" << std::endl;

    if (get_vsync() && !something_is_really_wrong) {
        const char* extension = swap_interval::request(1);
        log_file << "Swap interval: " << (extension ? extension : "none offered") << std::endl;
    }

    if (get_debug_mode() == 1) {
        char message[256];
        std::snprintf(message, sizeof message, "Width:%i\nHeight:%i\nBPP:%i\nFULLSCREEN:%i",
                      get_screen_width(), get_screen_height(), get_screen_bpp(),
                      get_screen_fullscreen());
        platform::show_message(message);
    }
}

int game_state::load_from_file(const char* file) {
    push_config_state();
    config_text::make_current(file);
    set_screen_width(get_config_int("screen", "width", 640));
    set_screen_height(get_config_int("screen", "height", 480));
    set_screen_bpp(get_config_int("screen", "bpp", 16));
    set_screen_fullscreen(get_config_int("screen", "fullscreen", 1));
    set_frame_limit(screen_number("frame_limit", 0, 0, frame_pacer::most));
    set_vsync(screen_number("vsync", 0, 0, 1));
    set_camera_distance(screen_real("camera_distance", default_camera_distance, 5.0f, 200.0f));
    if (get_screen_bpp() == -1) {
        set_screen_bpp(desktop_color_depth());
    }
    set_debug_mode(get_config_int("debug", "debuglevel", 0));
    set_depth_buffer_depth(get_config_int("opengl", "depth_buffer_depth", 32));
    set_far_clip(get_config_float("opengl", "far_clip", 500.0f));
    set_near_clip(get_config_float("opengl", "near_clip", 0.1f));
    set_mipmapping(get_config_int("opengl", "use_mipmapping", 1));
    set_level_count(level_count_from(get_config_string("game", "levels", nullptr)));
    set_keep_progress(get_config_int("game", "keep_progress", 0));
    pop_config_state();
    return 0;
}
