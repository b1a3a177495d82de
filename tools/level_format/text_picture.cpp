/*
 * Turns a drawing, an idea line with rows of marks below it, into a level_plan, and a level into
 * such a drawing. read works in stages, first the idea line, then where the rows begin and end,
 * their widths and at last the marks, and gives up at the first fault with a message that names
 * the place. The rows show the level as the player sees it, so columns are mirrored against the
 * grid both ways. not_drawable names what would keep a level's drawing from being read back: a
 * start or door that is not on an empty cell of its own.
 */
#include "level_format/text_picture.h"

#include <cstdio>
#include <vector>

#include "level/cell_kinds.h"
#include "level/level2.h"
#include "level_format/level_picture.h"
#include "level_format/seen_cell.h"
#include "level_format/text_lines.h"
#include "platform/config_text.h"
#include "platform/plain_file.h"

namespace {

const std::string idea_key = "idea:";

bool blank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

// Where a cell is, as the designer counts it and in the text: row 0 is the line below the idea
// and column 0 the first character of a row.
std::string place(int y, int x, int width, int first_line) {
    const seen_cell seen(width, x, y);
    return "row " + std::to_string(seen.row) + ", column " + std::to_string(seen.column) +
           " (line " + std::to_string(first_line + y + 1) + ", character " +
           std::to_string(seen.column + 1) + ")";
}

// Empty when the cell is inside the grid and empty. The bounds are tested first, so check_cord is
// asked only about cells of the grid.
std::string cell_fault(const char* what, level_plan::cell at, const level2& level) {
    const std::string head =
        std::string("the ") + what + " " + seen_cell(level.get_width(), at.x, at.y).text();
    if (at.x < 0 || at.y < 0 || at.x >= level.get_width() || at.y >= level.get_height()) {
        return head + " is outside the grid";
    }
    const int code = level.check_cord(at.x, at.y);
    if (code != empty_cell) {
        return head + " is on a " + kind_of_code(code)->name;
    }
    return "";
}

// The marks a row may hold, as a fault lists them: "# B . @ D".
const std::string& marks_listed() {
    // Put together on the first call and kept. The marks of start and door come from
    // level_picture, so they are added after the listed kinds.
    static const std::string marks = [] {
        std::string list;
        for (const cell_code code : listed_kinds()) {
            list = list + kind_of_code(code)->mark + " ";
        }
        return list + level_picture::start_mark + " " + level_picture::door_mark;
    }();
    return marks;
}

}  // namespace

std::string text_picture::shown(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // A space shows as ' ' and a tab as "byte 0x09". A letter of several bytes in UTF-8 is
    // reported by its first byte, where read stops.
    if (byte >= 0x20 && byte < 0x7f) {
        return std::string("'") + c + "'";
    }
    char number[16];
    std::snprintf(number, sizeof number, "byte 0x%02x", byte);
    return number;
}

std::optional<text_picture> text_picture::read(const std::string& name, std::string text,
                                               std::string& fault) {
    config_text::skip_byte_order_mark(text);
    const std::vector<std::string> lines = text_lines::of(text);
    // lines[0] exists even for an empty text, since text_lines::of returns at least one line.
    if (lines[0].compare(0, idea_key.size(), idea_key) != 0) {
        fault = name + ": line 1: the first line must be \"idea: ...\"";
        return std::nullopt;
    }
    // Blank lines around the rows are left out; inside they would join two pictures silently.
    std::size_t first = 1;
    while (first < lines.size() && blank(lines[first])) {
        ++first;
    }
    // One past the last row; it meets `first` when nothing but blank lines follow the idea.
    std::size_t last = lines.size();
    while (last > first && blank(lines[last - 1])) {
        --last;
    }
    if (first == last) {
        fault = name + ": no rows below the idea line";
        return std::nullopt;
    }

    // The shape first, so that the grid is never larger than the text.
    const int width = static_cast<int>(lines[first].size());
    const int height = static_cast<int>(last - first);
    for (int y = 0; y < height; ++y) {
        const std::string& row = lines[first + y];
        const std::string line = "line " + std::to_string(first + y + 1);
        if (blank(row)) {
            fault = name + ": " + line + ": a blank line inside the picture";
            return std::nullopt;
        }
        // Spaces at the end of a row count towards its width, and a tab counts as one character.
        if (static_cast<int>(row.size()) != width) {
            fault = name + ": row " + std::to_string(y) + " (" + line +
                    "): " + std::to_string(row.size()) + " wide, not " + std::to_string(width) +
                    " as the rows above";
            return std::nullopt;
        }
    }

    text_picture picture{lines[0].substr(idea_key.size()), level_plan(width, height)};
    if (!picture.idea.empty() && picture.idea[0] == ' ') {
        picture.idea.erase(0, 1);
    }
    // The idea becomes a comment line of the level file.
    picture.idea = level_plan::one_line(picture.idea);
    std::optional<level_plan::cell> start;
    std::optional<level_plan::cell> door;
    for (int y = 0; y < height; ++y) {
        const std::string& row = lines[first + y];
        // Left to right, as the faults are read.
        for (int x = width - 1; x >= 0; --x) {
            // Character 0 of a row is the highest column: with width 5 it is x = 4, and character
            // 4 is x = 0.
            const char c = row[width - 1 - x];
            std::optional<level_plan::cell>* mark = c == level_picture::start_mark  ? &start
                                                    : c == level_picture::door_mark ? &door
                                                                                    : nullptr;
            // `mark` tells whether the character is a start or door mark, `*mark` whether that one
            // has been met before.
            if (mark && *mark) {
                const seen_cell earlier(width, (*mark)->x, (*mark)->y);
                fault = name + ": " + place(y, x, width, static_cast<int>(first)) + ": a second " +
                        c + "; the first is at row " + std::to_string(earlier.row) + ", column " +
                        std::to_string(earlier.column);
                return std::nullopt;
            }
            if (mark) {
                *mark = level_plan::cell{x, y};
            }
            // The figure and the door stand on empty cells, so their marks set the cell to empty.
            const cell_kind* kind = mark ? kind_of_code(empty_cell) : kind_of_mark(c);
            if (!kind) {
                fault = name + ": " + place(y, x, width, static_cast<int>(first)) + ": " +
                        shown(c) + " is not one of " + marks_listed();
                return std::nullopt;
            }
            // The loops set each cell, the edge included, so what is drawn there replaces the
            // frame of walls from the constructor.
            picture.plan.set(x, y, kind->code);
        }
    }
    // When both are missing, the start is the one reported.
    if (!start || !door) {
        fault = name + (start ? ": no D (the door)" : ": no @ (the figure's start)");
        return std::nullopt;
    }
    picture.plan.start = *start;
    picture.plan.door = *door;
    return picture;
}

// Measures the rows in one pass without copying a line or checking a mark. The idea line is
// skipped, whatever it holds. For "idea: x", a blank line, "###", an empty line and "###" it finds
// 3 rows and 6 cells.
text_picture::extent text_picture::extent_of(const std::string& text) {
    extent found;
    long long line = 0;
    long long first = -1;
    long long cells_to_last = 0;
    for (std::size_t from = 0; from <= text.size(); ++line) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::size_t width = end - from;
        while (width > 0 && text[from + width - 1] == '\r') {
            --width;
        }
        // The search may run past the line's end, but a line break is neither space nor tab, so on
        // a blank line it stops at from + width or later, or finds nothing (npos, the largest
        // value).
        if (line > 0 && (first >= 0 || text.find_first_not_of(" \t", from) < from + width)) {
            first = first < 0 ? line : first;
            cells_to_last += static_cast<long long>(width);
            // Blank lines after the last row are no rows.
            if (text.find_first_not_of(" \t", from) < from + width) {
                // Taken over only at a row with something on it, so blank lines between rows count
                // and those after the last do not.
                found.rows = line - first + 1;
                found.cells = cells_to_last;
            }
        }
        from = end + 1;
    }
    return found;
}

// Looks only at how the text begins, so a drawing with faults further down is still a picture, and
// read can say what is wrong. A file that cannot be read gives false.
bool text_picture::is_picture(const std::string& path) {
    std::string text;
    std::string why;
    if (!plain_file::read(path, text, why)) {
        return false;
    }
    const std::size_t from = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    return text.compare(from, idea_key.size(), idea_key) == 0;
}

std::string text_picture::not_drawable(const level2& level) {
    const level_plan::cell start{level.getstart_x(), level.getstart_y()};
    const level_plan::cell door{level.get_win_x(), level.get_win_y()};
    for (const std::string& fault :
         {cell_fault("start", start, level), cell_fault("door", door, level)}) {
        if (!fault.empty()) {
            return fault;
        }
    }
    // One cell can show one mark: as_seen would draw the start over the door, and read would then
    // find no D.
    if (start == door) {
        return "the start and the door are both " +
               seen_cell(level.get_width(), start.x, start.y).text();
    }
    return "";
}

std::string text_picture::text(const std::string& idea, const level2& level) {
    // one_line keeps the idea on the first line; a line break in it would put the rest among the
    // rows.
    std::string text = idea_key + " " + level_plan::one_line(idea) + "\n";
    for (const std::string& row : level_picture::as_seen(level)) {
        text += row + "\n";
    }
    return text;
}
