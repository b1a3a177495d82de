#include "stress_level.h"

#include <fstream>

void write_stress_level(const std::string& path, int width, int height) {
    const int start_x = width / 2;
    const int start_y = height / 2;
    const int win_x = start_x - 2;
    const int win_y = start_y;
    std::string data;
    data.reserve(static_cast<std::size_t>(width) * height);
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
