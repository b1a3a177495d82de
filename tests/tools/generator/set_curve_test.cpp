// The course of a generated set at its edges: the band a number of moves falls in, at the first
// and last moves of a band and in the gap before the last, and the most moves a level may ask
// after the one before it, where the climb or the band holds it.

#include <gtest/gtest.h>

#include "generator/set_curve.h"

namespace {

TEST(set_curve, takes_the_last_band_that_starts_at_or_below_the_moves) {
    const struct {
        int moves;
        int band_starts_at;
    } cases[] = {
        {0, 12},  {11, 12}, {12, 12}, {16, 12},   {17, 17},   {21, 17},
        {22, 22}, {88, 76}, {99, 76}, {100, 100}, {140, 100}, {1000, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(set_curve::nearest(c.moves).min_moves, c.band_starts_at) << c.moves << " moves";
    }
}

TEST(set_curve, climbs_by_the_steepest_step_at_most_and_stays_in_the_band) {
    const struct {
        std::size_t index;
        long before;
        int longest;
    } cases[] = {
        // The first level has no level before it.
        {0, 0, 16},
        {0, 1000, 16},
        // 1.6 times the level before, cut to a whole number of moves.
        {1, 10, 16},
        {1, 13, 20},
        {2, 15, 24},
        // The band's own end holds once the climb allows more.
        {1, 14, 21},
        {1, 100, 21},
        {10, 100, 140},
        {10, 80, 128},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(set_curve::longest(c.index, c.before), c.longest)
            << "level " << c.index << " after " << c.before << " moves";
    }
}

}  // namespace
