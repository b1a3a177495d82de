/*
 * Judges a level's measured traits against one table of bounds and reports each miss as a line of
 * text. The table pairs a trait's name with a function that reads it from level_traits. The public
 * checks differ only in the bounds they pass on: the whole table, a copy stretched to an asked
 * size, or the placing traits alone. One shared loop then compares and words the result, so an
 * empty list means the level passes.
 */
#include "generator/design_range.h"

#include <algorithm>
#include <cmath>

namespace {

// As rate prints it: a whole number.
double whole(double value) {
    // Rounded before the comparison, so the verdict agrees with the printed figure: 29.4 counts as
    // 29 and passes a high of 29, 29.5 counts as 30 and fails.
    return std::round(value);
}

std::string number(double value) {
    return std::to_string(static_cast<long>(value));
}

}  // namespace

// Width and height must stay the first two entries: outside and generator_attempt pick them by
// index.
const std::vector<design_range::bound>& design_range::bounds() {
    // Measured on data/level1.map to data/level11.map with rate; a test holds them to it.
    static const std::vector<bound> all = {
        {"width", [](const level_traits& t) { return double(t.width); }, 16, 39},
        {"height", [](const level_traits& t) { return double(t.height); }, 7, 17},
        {"crates", [](const level_traits& t) { return double(t.crates); }, 0, 4},
        {"hanging wall pieces", [](const level_traits& t) { return double(t.hanging_pieces); }, 0,
         4},
        {"wall/open changes per 100 cells",
         [](const level_traits& t) { return whole(t.wall_changes); }, 5, 29},
        {"door on ground", [](const level_traits& t) { return t.door_on_ground ? 1.0 : 0.0; }, 1, 1,
         true},
        {"door ledge", [](const level_traits& t) { return double(t.door_ledge); }, 2, 6, false,
         true},
        {"door from the wall", [](const level_traits& t) { return double(t.door_from_wall); }, 1, 4,
         false, true},
        {"crates never lifted", [](const level_traits& t) { return double(t.never_lifted.size()); },
         0, 0},
        {"crates whose removal keeps it as short",
         [](const level_traits& t) { return double(t.spare_crates.size()); }, 0, 0},
        {"open cells passed (%)", [](const level_traits& t) { return whole(100 * t.path_share); },
         14, 33},
        {"unused terrain cells",
         [](const level_traits& t) { return double(t.unused_terrain.size()); }, 0, 25},
    };
    return all;
}

std::vector<std::string> design_range::outside(const level_traits& t) {
    return lines_outside(bounds(), t);
}

std::vector<std::string> design_range::outside(const level_traits& t, int width, int height) {
    std::vector<bound> held = bounds();
    for (bound& b : held) {
        // Traits are told apart by their reading function. Those without an asked size get their
        // own low, which leaves both bounds as they were.
        const double asked = b.of == bounds()[0].of   ? width
                             : b.of == bounds()[1].of ? height
                                                      : b.low;
        // Bounds only ever widen: with 16 to 39, an asked width of 45 gives 16 to 45, and 20
        // changes nothing.
        b.low = std::min(b.low, asked);
        b.high = std::max(b.high, asked);
    }
    return lines_outside(held, t);
}

std::vector<std::string> design_range::misplaced(const level_traits& t) {
    std::vector<bound> held;
    for (const bound& b : bounds()) {
        // generator_attempt calls this with only the door stance filled in, so a placing trait
        // must not read fields that are unset there.
        if (b.placing) {
            held.push_back(b);
        }
    }
    return lines_outside(held, t);
}

std::vector<std::string> design_range::lines_outside(const std::vector<bound>& held,
                                                     const level_traits& t) {
    std::vector<std::string> lines;
    for (const bound& b : held) {
        const double value = b.of(t);
        // For a yes/no trait, low holds the wanted answer.
        if (b.yes_no && value != b.low) {
            lines.push_back(std::string(b.name) + (value != 0 ? " yes, not no" : " no, not yes"));
        } else if (value < b.low || value > b.high) {
            lines.push_back(std::string(b.name) + " " + number(value) + ", outside " +
                            number(b.low) + " to " + number(b.high));
        }
    }
    return lines;
}
