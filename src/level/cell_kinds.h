#pragma once
// Every kind of cell a level can hold, in the one table that the loader, the figure's rules, the
// level formats, the search, the editor and the benches read. A new kind is a new row here (and
// its rules, its picture and its words); nothing else keeps its own list of kinds.

#include <array>
#include <cstddef>

// Cell codes in the grid, as level2::check_cord and set_cord speak them.
enum cell_code : int { empty_cell = 0, wall_cell = 1, block_cell = 2 };

struct cell_kind {
    cell_code code;
    char digit;        // in a level file's "data"
    char mark;         // in a text picture
    const char* name;  // in messages, and the editor's palette and help
    const char* keys;  // the editor's letters that pick it, the first the one its label shows
    // Its picture in the game's data, null for a kind drawn as nothing. A level file names the
    // wall's and the crate's ("texture", "texture2"), and the tools write these there; every
    // other kind is drawn with its own always.
    const char* picture;
    // The figure can neither step into it nor fall through it: it stands on it.
    bool solid;
    // A crate set down or falling onto it comes to rest on it.
    bool holds_crate;
    // The figure can lift it from in front and carry it over its head.
    bool liftable;
    // A crate may come to be in it: set down, carried through or fallen into.
    bool open;
};

inline constexpr cell_kind cell_kinds[] = {
    {empty_cell, '0', '.', "empty", "E", nullptr, false, false, false, true},
    {wall_cell, '1', '#', "wall", "W", "textures/wall.bmp", true, true, false, false},
    {block_cell, '2', 'B', "crate", "BC", "textures/block.bmp", true, true, true, false},
};
inline constexpr std::size_t cell_kind_count = sizeof cell_kinds / sizeof cell_kinds[0];

// The codes number the rows, so that a code picks its row, and a list by kind is indexed by code.
constexpr bool codes_number_rows() {
    for (std::size_t i = 0; i < cell_kind_count; ++i) {
        if (cell_kinds[i].code != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(codes_number_rows(), "cell_kinds must list the codes 0, 1, 2, ... in order");

// The kind of a cell code, a level file's digit or a text picture's mark; null when no kind
// has it.
constexpr const cell_kind* kind_of_code(int code) {
    return code >= 0 && code < static_cast<int>(cell_kind_count) ? &cell_kinds[code] : nullptr;
}
constexpr const cell_kind* kind_of_digit(char digit) {
    for (const cell_kind& k : cell_kinds) {
        if (k.digit == digit) {
            return &k;
        }
    }
    return nullptr;
}
constexpr const cell_kind* kind_of_mark(char mark) {
    for (const cell_kind& k : cell_kinds) {
        if (k.mark == mark) {
            return &k;
        }
    }
    return nullptr;
}

// The kinds in the order a designer meets them in a list (the editor's palette, the marks a text
// picture may hold): those that fill a cell, in the table's order, then the empty cell.
constexpr std::array<cell_code, cell_kind_count> listed_kinds() {
    std::array<cell_code, cell_kind_count> codes{};
    std::size_t n = 0;
    for (const cell_kind& k : cell_kinds) {
        if (k.code != empty_cell) {
            codes[n++] = k.code;
        }
    }
    codes[n] = empty_cell;
    return codes;
}
