#pragma once
// What the figure's rules make of a cell, read from the table of cell kinds: the rules
// themselves (player.cpp) and the search that foresees them ask here, so that a new kind of cell
// changes both at once. A code that no kind has is taken as a wall, as a cell off the grid is.

#include "level/cell_kinds.h"

class cell_rules {
  public:
    // The figure can neither step into nor fall through a cell of `code`: it stands on it.
    static constexpr bool solid(int code) { return kind(code).solid; }
    // A crate set down or falling onto a cell of `code` comes to rest on it.
    static constexpr bool holds_crate(int code) { return kind(code).holds_crate; }
    // A cell of `code` is a crate: the figure can lift it and carry it away.
    static constexpr bool liftable(int code) { return kind(code).liftable; }
    // A crate may come to be in a cell of `code`: set down, carried through or fallen into.
    static constexpr bool open(int code) { return kind(code).open; }
    // No move ever changes a cell of `code`: nothing lifts it and no crate comes into it.
    static constexpr bool unchanging(int code) { return !liftable(code) && !open(code); }
    // No move ever changes a cell of `code` or lets the figure into it: a wall.
    static constexpr bool fixed(int code) { return solid(code) && unchanging(code); }

  private:
    static constexpr const cell_kind& kind(int code) {
        const cell_kind* known = kind_of_code(code);
        return known ? *known : cell_kinds[wall_cell];
    }
};
