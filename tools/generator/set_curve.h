#pragma once
// The course of a generated set, level by level: the fewest moves each level asks, on a curve
// like the shipped one, and the idea its terrain is built round, so that the set brings in its
// pieces one at a time and its last levels put them together. Seeds take the pieces in
// different orders, so that sets differ in what they teach when.

#include <cstdint>
#include <string>
#include <vector>

#include "generator/level_idea.h"

class set_curve {
  public:
    struct level {
        int min_moves;
        int max_moves;
        // The ideas its attempts take in turn, the first the one it is meant to be built round.
        std::vector<level_idea> ideas;
        // Concepts (as level_concepts names them) that the level is not to bring in, kept for a
        // later level so that the set teaches them in its own order.
        std::vector<std::string> held_back;
    };

    // No level more than this many times as long as the one before, so that the set climbs as
    // the shipped set climbs: a later level is harder for what it asks, not for a longer walk.
    static constexpr double steepest = 1.6;

    // The eleven levels in order, in the first of the orders.
    static const std::vector<level>& levels();
    // The eleven levels of the set made from `seed`: the same bands, the pieces in the order
    // the seed's remainder by the number of orders picks.
    static const std::vector<level>& levels(std::uint64_t seed);
    // The level of a set that asks about `moves`: the last whose band starts at or below them.
    static const level& nearest(int moves);
    // The most fewest moves level `index` (from 0) may ask once the level before it came out at
    // `before` moves; `before` is not looked at for the first.
    static int longest(std::size_t index, long before);
};
