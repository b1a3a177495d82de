/*
 * Fills a walled grid cell by cell from random rolls, then picks the start and the door among its
 * open cells.
 */
#include "support/random_room.h"

bool random_room::draw(std::mt19937& random, int width, int height,
                       const std::function<char(int)>& cell) {
    rows.assign(height, std::string(width, '1'));
    std::vector<std::pair<int, int>> open;
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            rows[y][x] = cell(static_cast<int>(random() % 10));
            if (rows[y][x] == '0') {
                open.emplace_back(x, y);
            }
        }
    }
    if (open.size() < 2) {
        return false;
    }
    // The two draws are independent, so start and door may be the same cell.
    start = open[random() % open.size()];
    door = open[random() % open.size()];
    return true;
}
