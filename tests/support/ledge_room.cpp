/*
 * Draws a walled room in a fixed order: frame, ledge, perhaps a ceiling cell, crates, then start
 * and door, each step relying on the cells set before it.
 */
#include "support/ledge_room.h"

void ledge_room::draw(std::mt19937& random) {
    const int width = 10 + static_cast<int>(random() % 6);
    const int height = 6 + static_cast<int>(random() % 3);
    const int floor = height - 2;
    const int ledge = 1 + static_cast<int>(random() % 3);
    const int ledge_width = 1 + static_cast<int>(random() % 3);
    rows.assign(height, std::string(width, '0'));
    for (int x = 0; x < width; ++x) {
        rows[0][x] = rows[height - 1][x] = '1';
    }
    for (int y = 0; y < height; ++y) {
        rows[y][0] = rows[y][width - 1] = '1';
    }
    // With height 6 and ledge 2 the floor row is 4, so rows 4 and 3 are filled and the door stands
    // on row 2.
    for (int k = 0; k < ledge; ++k) {
        for (int x = width - 1 - ledge_width; x < width - 1; ++x) {
            rows[floor - k][x] = '1';
        }
    }
    if (random() % 4 == 0) {
        // A low ceiling somewhere over the floor.
        const int x = 2 + static_cast<int>(random() % (width - 3 - ledge_width));
        rows[1 + random() % 2][x] = '1';
    }
    // Crates anywhere, or all in the half away from the ledge.
    const bool far_behind = random() % 2 == 0;
    // Never below 3, so the modulo is safe: width 10 gives columns 2 to 4, or 2 to 5 beside a
    // ledge three wide.
    const int crate_columns = far_behind ? width / 2 - 2 : width - 3 - ledge_width;
    const int crates = 2 + static_cast<int>(random() % 5);
    for (int c = 0; c < crates; ++c) {
        const int x = 2 + static_cast<int>(random() % crate_columns);
        int y = floor;
        while (y > 1 && rows[y][x] != '0') {
            --y;
        }
        // A third crate in one column is dropped, so a room may hold fewer than `crates`.
        if (rows[y][x] == '0' && y >= floor - 1) {
            rows[y][x] = '2';
        }
    }
    // Anywhere on the floor (column 1 holds no crate).
    int start_x = 1 + static_cast<int>(random() % (width - 2 - ledge_width));
    while (rows[floor][start_x] != '0') {
        --start_x;
    }
    start = {start_x, floor};
    door = {width - 2 - static_cast<int>(random() % ledge_width), floor - ledge};
}
