/*
 * Keeps a level as one flat array of cell codes, row after row, and converts it from and to the
 * other forms: a loaded level, rows of digits, a level2 in memory and the text of a level file.
 * Changes of shape, as in walled and trimmed, give a new plan and leave the old one as it is. Both
 * make and keys take the cells through digit_rows.
 */
#include "level_format/level_plan.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <string_view>

#include "level/level2.h"

namespace {

// A level's destructor writes to the log stream, which every thread shares.
std::mutex& release_lock() {
    // A local static is built once, on the first call, even when several threads come at the same
    // time.
    static std::mutex lock;
    return lock;
}

// The rows are joined in data without a break, so width and height are needed to cut them apart
// again: a 4 x 3 plan gives 12 digits.
std::string keys(const level_plan& plan) {
    std::string data;
    for (const std::string& row : plan.digit_rows()) {
        data += row;
    }
    return "texture=" + plan.texture + "\ntexture2=" + plan.texture2 +
           "\nstart_x=" + std::to_string(plan.start.x) +
           "\nstart_y=" + std::to_string(plan.start.y) + "\nwin_x=" + std::to_string(plan.door.x) +
           "\nwin_y=" + std::to_string(plan.door.y) + "\nwidth=" + std::to_string(plan.width()) +
           "\nheight=" + std::to_string(plan.height()) + "\ndata=" + data + "\n";
}

}  // namespace

void made_level_release::operator()(level2* level) const {
    const std::lock_guard<std::mutex> hold(release_lock());
    delete level;
}

level_plan::level_plan(int width, int height)
    : columns(width), rows(height), cells(static_cast<std::size_t>(width) * height, 0) {
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (x == 0 || y == 0 || x == columns - 1 || y == rows - 1) {
                set(x, y, wall_cell);
            }
        }
    }
}

// The pictures' names are not taken from the level: the plan keeps the default texture and
// texture2, and a file written from it names those unless the caller sets them.
level_plan level_plan::of(const level2& level) {
    level_plan plan(level.get_width(), level.get_height());
    for (int y = 0; y < plan.rows; ++y) {
        for (int x = 0; x < plan.columns; ++x) {
            plan.set(x, y, level.check_cord(x, y));
        }
    }
    plan.start = {level.getstart_x(), level.getstart_y()};
    plan.door = {level.get_win_x(), level.get_win_y()};
    return plan;
}

// Each row must be at least as long as the first, because rows[y][x] is read without a check. The
// digits do not tell start and door, so both stay at (0, 0) for the caller to set.
level_plan level_plan::of_digit_rows(const std::vector<std::string>& rows) {
    level_plan plan(rows.empty() ? 0 : static_cast<int>(rows[0].size()),
                    static_cast<int>(rows.size()));
    for (int y = 0; y < plan.rows; ++y) {
        for (int x = 0; x < plan.columns; ++x) {
            const cell_kind* kind = kind_of_digit(rows[y][x]);
            plan.set(x, y, kind ? kind->code : wall_cell);
        }
    }
    return plan;
}

// The pictures' names do not count: two plans that differ only in them are equal.
bool level_plan::operator==(const level_plan& other) const {
    return columns == other.columns && rows == other.rows && cells == other.cells &&
           start == other.start && door == other.door;
}

// Built only from fields that operator== compares, so equal plans get equal hashes; a field added
// here must be compared there too. The height is left out because it follows from the number of
// cells and the width.
std::size_t level_plan::hash() const {
    std::size_t h = std::hash<std::string_view>{}(std::string_view(cells.data(), cells.size()));
    for (const int part : {columns, start.x, start.y, door.x, door.y}) {
        h = (h ^ static_cast<std::size_t>(part)) * 0x100000001b3ULL;
    }
    return h;
}

// A flood fill with its own stack, so a large region does not deepen the call stack. Without
// `walls` a block counts as open, as the test is only for wall or not. Passing the same `marked`
// to further calls finds one region after another.
bool level_plan::mark_joined(int x, int y, bool walls, std::vector<char>& marked) const {
    std::vector<cell> todo;
    const auto visit = [&](int vx, int vy) {
        if (inside(vx, vy) && (at(vx, vy) == wall_cell) == walls && !marked[vy * columns + vx]) {
            // Marked when pushed, not when popped, so a cell enters the stack once at most.
            marked[vy * columns + vx] = 1;
            todo.push_back({vx, vy});
        }
    };
    visit(x, y);
    // Read before the loop, which empties the stack.
    const bool fresh = !todo.empty();
    while (!todo.empty()) {
        const cell c = todo.back();
        todo.pop_back();
        visit(c.x - 1, c.y);
        visit(c.x + 1, c.y);
        visit(c.x, c.y - 1);
        visit(c.x, c.y + 1);
    }
    return fresh;
}

level_plan level_plan::walled() const {
    level_plan copy = *this;
    std::replace(copy.cells.begin(), copy.cells.end(), static_cast<char>(block_cell),
                 static_cast<char>(wall_cell));
    return copy;
}

level_plan level_plan::trimmed() const {
    const auto solid_row = [this](int y) {
        for (int x = 0; x < columns; ++x) {
            if (at(x, y) != wall_cell) {
                return false;
            }
        }
        return true;
    };
    const auto solid_column = [this](int x) {
        for (int y = 0; y < rows; ++y) {
            if (at(x, y) != wall_cell) {
                return false;
            }
        }
        return true;
    };
    // The frame is left out of the search, and the comparisons of top with bottom and left with
    // right keep at least one row and one column. With 7 rows, of which 1, 2 and 5 are solid, top
    // stops at 3 and bottom at 4, and the cut is 4 rows high with its new frame.
    int top = 1;
    int bottom = rows - 2;
    int left = 1;
    int right = columns - 2;
    while (top < bottom && solid_row(top)) {
        ++top;
    }
    while (bottom > top && solid_row(bottom)) {
        --bottom;
    }
    while (left < right && solid_column(left)) {
        ++left;
    }
    while (right > left && solid_column(right)) {
        --right;
    }
    return cropped(left, top, right, bottom);
}

level_plan level_plan::cropped(int left, int top, int right, int bottom) const {
    // Both ends are included and the frame adds two: columns 3 to 6 are 4 cells and make a plan 6
    // wide, in which column 3 becomes column 1.
    level_plan cut(right - left + 3, bottom - top + 3);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            cut.set(x - left + 1, y - top + 1, at(x, y));
        }
    }
    cut.start = {start.x - left + 1, start.y - top + 1};
    cut.door = {door.x - left + 1, door.y - top + 1};
    cut.texture = texture;
    cut.texture2 = texture2;
    return cut;
}

std::vector<std::string> level_plan::digit_rows() const {
    std::vector<std::string> lines;
    for (int y = 0; y < rows; ++y) {
        std::string line;
        for (int x = 0; x < columns; ++x) {
            line += kind_of_code(at(x, y))->digit;
        }
        lines.push_back(line);
    }
    return lines;
}

made_level level_plan::make() const {
    return made_level(new level2(digit_rows(), start.x, start.y, door.x, door.y));
}

// The comments go before the keys because level_comments::of_text stops at the first line that is
// no comment.
std::string level_plan::file_text(const std::vector<std::string>& comments) const {
    std::string text;
    for (const std::string& line : comments) {
        text += "# " + one_line(line) + "\n";
    }
    return text + keys(*this);
}

std::string level_plan::one_line(std::string text) {
    for (char& c : text) {
        // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 letters, would be
        // negative and turn into '?'. A tab is kept, since it does not end the line.
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) {
            c = '?';
        }
    }
    return text;
}
