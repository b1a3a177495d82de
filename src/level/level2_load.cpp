// level2's loading from a level file: Allegro's configuration reader and bitmaps.

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "level/level2.h"
#include "level/level_load_code.h"
#include "platform/config_text.h"
#include "platform/platform.h"

namespace {

// Allegro answers the default both for an absent key and for an empty value; only an absent
// key is missing from the file. An empty bitmap name is a bitmap that does not load, and empty
// data is data that is too short.
bool has_key(const char* name) {
    const char** names = nullptr;
    const int count = list_config_entries(nullptr, &names);
    bool found = false;
    for (int i = 0; i < count && !found; ++i) {
        found = ustricmp(names[i], name) == 0;
    }
    free_config_entries(&names);
    return found;
}

}  // namespace

level2::level2(const char* file) {
    const int code = load(file);
    if (code != level_loaded) {
        char text[64];
        std::snprintf(text, sizeof text, "Uh Oh! the map file was no good, Error:%i", code);
        platform::show_message(text);
    }
    wall_cube.set_texture(static_cast<int>(texture));
}

int level2::load(const char* file) {
    data_stop = 0;
    config_text::make_current(file);
    const char* absent = "";
    const char* value = get_config_string(nullptr, "texture", absent);
    if (value == absent && !has_key("texture")) {
        return texture_key_absent;
    }
    if (load_texture(std::string(value).c_str()) != 0) {
        return texture_not_made;
    }
    value = get_config_string(nullptr, "texture2", absent);
    if (value == absent && !has_key("texture2")) {
        return texture_key_absent;
    }
    if (load_texture2(std::string(value).c_str()) != 0) {
        return texture_not_made;
    }
    load_door_tex();
    wall_cube.set_texture(static_cast<int>(texture));
    block_cube.set_texture(static_cast<int>(texture2));

    start_x = get_config_int(nullptr, "start_x", 0);
    start_y = get_config_int(nullptr, "start_y", 0);
    win_x = get_config_int(nullptr, "win_x", 0);
    win_y = get_config_int(nullptr, "win_y", 0);
    width = get_config_int(nullptr, "width", 0);
    if (width <= 0) {
        return width_not_positive;
    }
    height = get_config_int(nullptr, "height", 0);
    if (height <= 0) {
        return height_not_positive;
    }
    const char* data = get_config_string(nullptr, "data", absent);
    if (data == absent && !has_key("data")) {
        return data_absent;
    }
    // Refused before anything is allocated, so a grid is never larger than its data; the
    // product is taken in 64 bits so that an overflowing size counts as too short.
    const std::int64_t length = static_cast<std::int64_t>(std::strlen(data));
    if (length < std::int64_t{width} * height) {
        data_stop = length;
        return data_too_short;
    }
    return fill_grid(data);
}

int level2::load_texture(const char* path) {
    return platform::texture_from_file(path, false, &texture);
}

int level2::load_texture2(const char* path) {
    return platform::texture_from_file(path, false, &texture2);
}

void level2::load_door_tex() {
    if (platform::texture_from_file("textures/door.bmp", true, &door_texture) != 0) {
        platform::show_message("texture error");
    }
}
