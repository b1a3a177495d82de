/*
 * Repeats a source level's grid across a plan of the asked size and writes the result as a level
 * file, reading the source through Allegro's configuration state, which is pushed first and popped
 * afterwards so that the caller's own becomes current again.
 */
#include "tiled_level.h"

#include <allegro.h>

#include "level/cell_kinds.h"
#include "level_format/level_plan.h"
#include "platform/config_text.h"
#include "platform/whole_file.h"

bool write_tiled_level(const std::string& path, const std::string& source, int width, int height,
                       std::string& why) {
    push_config_state();
    config_text::make_current(source.c_str());
    level_plan plan(width, height);
    plan.texture = get_config_string(nullptr, "texture", "");
    plan.texture2 = get_config_string(nullptr, "texture2", "");
    const int tile_width = get_config_int(nullptr, "width", 0);
    const int tile_height = get_config_int(nullptr, "height", 0);
    const int tile_start_x = get_config_int(nullptr, "start_x", 0);
    const int tile_start_y = get_config_int(nullptr, "start_y", 0);
    const int tile_win_x = get_config_int(nullptr, "win_x", 0);
    const int tile_win_y = get_config_int(nullptr, "win_y", 0);
    const std::string tile = get_config_string(nullptr, "data", "");
    pop_config_state();
    // A missing number reads as 0 and missing data as empty text, so both end here, which also
    // keeps zero out of the remainders and divisions below.
    if (tile_width <= 0 || tile_height <= 0 ||
        tile.size() < static_cast<std::size_t>(tile_width) * tile_height) {
        why = source + ": no level to repeat";
        return false;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const cell_kind* kind = kind_of_digit(
                tile[static_cast<std::size_t>(y % tile_height) * tile_width + x % tile_width]);
            plan.set(x, y, kind ? kind->code : wall_cell);
        }
    }
    // Integer division rounds down to the first cell of a copy: width 1000 with tile_width 30
    // gives 500 / 30 = 16, so corner_x is 480.
    const int corner_x = width / 2 / tile_width * tile_width;
    const int corner_y = height / 2 / tile_height * tile_height;
    plan.start = {corner_x + tile_start_x, corner_y + tile_start_y};
    plan.door = {corner_x + tile_win_x, corner_y + tile_win_y};
    return whole_file::write(path, plan.file_text({}), why);
}
