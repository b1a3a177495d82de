#include "stress_level.h"

#include <fstream>

void write_stress_level(const std::string& path) {
    constexpr int width = 64;
    constexpr int height = 32;
    constexpr int start_x = 32, start_y = 16, win_x = 30, win_y = 16;
    std::string data;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool open = (x == start_x || x == win_x) && y == start_y;
            // Blocks scattered among the walls, so the two textures alternate along each row.
            data += open ? '0' : (x * 7 + y * 3) % 5 < 2 ? '2' : '1';
        }
    }
    std::ofstream(path) << "texture=textures/wall.bmp\ntexture2=textures/block.bmp\n"
                        << "start_x=" << start_x << "\nstart_y=" << start_y << "\nwin_x=" << win_x
                        << "\nwin_y=" << win_y << "\nwidth=" << width << "\nheight=" << height
                        << "\ndata=" << data << "\n";
}
