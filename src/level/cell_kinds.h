#pragma once
// Every kind of cell a level can hold, in the one table that the loader, the figure's rules, the
// level formats, the search, the editor and the benches read. A new kind is a new row here (and
// its rules, its picture and its words); nothing else keeps its own list of kinds.

#include <cstddef>

// Cell codes in the grid, as level2::check_cord and set_cord speak them.
enum cell_code : int { empty_cell = 0, wall_cell = 1, block_cell = 2 };

struct cell_kind {
    cell_code code;
    char digit;        // in a level file's "data"
    char mark;         // in a text picture
    const char* name;  // in messages, and the editor's keys and help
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
    {empty_cell, '0', '.', "empty", false, false, false, true},
    {wall_cell, '1', '#', "wall", true, true, false, false},
    {block_cell, '2', 'B', "crate", true, true, true, false},
};
inline constexpr std::size_t cell_kind_count = sizeof cell_kinds / sizeof cell_kinds[0];

// The kind of a cell code, a level file's digit or a text picture's mark; null when no kind
// has it.
constexpr const cell_kind* kind_of_code(int code) {
    for (const cell_kind& k : cell_kinds) {
        if (k.code == code) {
            return &k;
        }
    }
    return nullptr;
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
