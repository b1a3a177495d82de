// level2's loading from a level file: Allegro's configuration reader and bitmaps.

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "level/level2.h"
#include "level/level_load_code.h"
#include "platform/config_text.h"
#include "platform/platform.h"

// Builds a level from a configuration file: load makes the file Allegro's current configuration,
// makes textures from the two pictures it names, reads positions and size, and hands the cell data
// to fill_grid. The first problem there ends load with a code, which the constructor shows in a
// message rather than throwing, so the object exists after a failed load too. A door or added
// picture that fails only shows a message, and loading goes on.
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
    // Set first so that each early return below leaves the level marked as failed; only
    // level_loaded from fill_grid clears it.
    failed = true;
    data_stop = 0;
    config_text::make_current(file);
    // Allegro hands back the default itself both for an absent key and for an empty value.
    const char* absent = "";
    const char* value = get_config_string(nullptr, "texture", absent);
    if (value == absent) {
        return texture_key_absent;
    }
    if (load_texture(std::string(value).c_str()) != 0) {
        return texture_not_made;
    }
    value = get_config_string(nullptr, "texture2", absent);
    if (value == absent) {
        return texture_key_absent;
    }
    if (load_texture2(std::string(value).c_str()) != 0) {
        return texture_not_made;
    }
    load_door_tex();
    load_added_textures();
    wall_cube.set_texture(static_cast<int>(texture));
    block_cube.set_texture(static_cast<int>(texture2));

    start_x = get_config_int(nullptr, "start_x", 0);
    start_y = get_config_int(nullptr, "start_y", 0);
    win_x = get_config_int(nullptr, "win_x", 0);
    win_y = get_config_int(nullptr, "win_y", 0);
    width = get_config_int(nullptr, "width", 0);
    // An absent key reads as 0, so it stops here with the same code as a negative width, before
    // fill_grid runs.
    if (width <= 0) {
        return width_not_positive;
    }
    height = get_config_int(nullptr, "height", 0);
    if (height <= 0) {
        return height_not_positive;
    }
    const char* data = get_config_string(nullptr, "data", absent);
    if (data == absent) {
        return data_absent;
    }
    const int code = fill_grid(data, static_cast<std::int64_t>(std::strlen(data)));
    failed = code != level_loaded;
    return code;
}

int level2::load_texture(const char* path) {
    return platform::texture_from_file(path, false, &texture);
}

int level2::load_texture2(const char* path) {
    return platform::texture_from_file(path, false, &texture2);
}

void level2::load_door_tex() {
    if (platform::texture_from_file(door_picture, true, &door_texture) != 0) {
        platform::show_message("texture error");
    }
}

void level2::load_added_textures() {
    for (std::size_t i = 0; i < added_kinds; ++i) {
        // Slot i belongs to the kind at block_cell + 1 + i; a kind without a picture skips the
        // load, but its cube is still given the slot's texture.
        const cell_kind& kind = cell_kinds[block_cell + 1 + i];
        if (kind.picture &&
            platform::texture_from_file(kind.picture, false, &added_textures[i]) != 0) {
            platform::show_message("texture error");
        }
        added_cubes[i].set_texture(static_cast<int>(added_textures[i]));
    }
}

std::vector<std::string> level2::fixed_pictures() {
    std::vector<std::string> pictures = {door_picture};
    // The wall and block cubes take their pictures from the level file's own keys, so the list
    // starts after block_cell.
    for (std::size_t i = block_cell + 1; i < cell_kind_count; ++i) {
        if (cell_kinds[i].picture) {
            pictures.push_back(cell_kinds[i].picture);
        }
    }
    return pictures;
}
