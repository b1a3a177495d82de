#include "tiled_level.h"

#include <allegro.h>

#include <fstream>

bool write_tiled_level(const std::string& path, const std::string& source, int width, int height) {
    push_config_state();
    set_config_file(source.c_str());
    const std::string texture = get_config_string(nullptr, "texture", "");
    const std::string texture2 = get_config_string(nullptr, "texture2", "");
    const int tile_width = get_config_int(nullptr, "width", 0);
    const int tile_height = get_config_int(nullptr, "height", 0);
    const int tile_start_x = get_config_int(nullptr, "start_x", 0);
    const int tile_start_y = get_config_int(nullptr, "start_y", 0);
    const int tile_win_x = get_config_int(nullptr, "win_x", 0);
    const int tile_win_y = get_config_int(nullptr, "win_y", 0);
    const std::string tile = get_config_string(nullptr, "data", "");
    pop_config_state();
    if (tile_width <= 0 || tile_height <= 0 ||
        tile.size() < static_cast<std::size_t>(tile_width) * tile_height) {
        return false;
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            data += tile[static_cast<std::size_t>(y % tile_height) * tile_width + x % tile_width];
        }
    }
    const int corner_x = width / 2 / tile_width * tile_width;
    const int corner_y = height / 2 / tile_height * tile_height;
    std::ofstream(path) << "texture=" << texture << "\ntexture2=" << texture2
                        << "\nstart_x=" << corner_x + tile_start_x
                        << "\nstart_y=" << corner_y + tile_start_y
                        << "\nwin_x=" << corner_x + tile_win_x
                        << "\nwin_y=" << corner_y + tile_win_y << "\nwidth=" << width
                        << "\nheight=" << height << "\ndata=" << data << "\n";
    return true;
}
