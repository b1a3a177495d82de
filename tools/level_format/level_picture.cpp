/*
 * Draws a level's grid as text, one string a row from the top down. as_seen mirrors the columns,
 * and as_digits keeps the grid's own order.
 */
#include "level_format/level_picture.h"

#include "level/cell_kinds.h"
#include "level/level2.h"

std::vector<std::string> level_picture::as_seen(const level2& level) {
    std::vector<std::string> rows;
    const int width = level.get_width();
    for (int y = 0; y < level.get_height(); ++y) {
        std::string row;
        for (int x = width - 1; x >= 0; --x) {
            char mark = kind_of_code(level.check_cord(x, y))->mark;
            if (level.check_win(x, y)) {
                mark = door_mark;
            }
            // Tested after the door, so a start on the door's cell shows as the start. Both marks
            // hide the kind of the cell below.
            if (x == level.getstart_x() && y == level.getstart_y()) {
                mark = start_mark;
            }
            row += mark;
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> level_picture::as_digits(const level2& level) {
    std::vector<std::string> rows;
    for (int y = 0; y < level.get_height(); ++y) {
        std::string row;
        for (int x = 0; x < level.get_width(); ++x) {
            row += kind_of_code(level.check_cord(x, y))->digit;
        }
        rows.push_back(row);
    }
    return rows;
}
