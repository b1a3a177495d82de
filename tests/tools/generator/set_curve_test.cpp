// The course of a generated set: every seed's order of ideas keeps the bands, brings in a pit
// only once the taller stair (and with it the crate dropped down a step) has come, and seeds
// differ in it; the band a number of moves falls in, at the first and last moves of a band and
// in the gap before the last; and the most moves a level may ask after the one before it, where
// the climb or the band holds it.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "generator/set_curve.h"

namespace {

TEST(set_curve_orders, keep_the_bands_and_bring_the_drop_before_a_pit) {
    std::set<std::vector<int>> first_ledges;
    for (std::uint64_t seed = 0; seed < 6; ++seed) {
        const std::vector<set_curve::level>& course = set_curve::levels(seed);
        ASSERT_EQ(course.size(), set_curve::levels().size()) << "seed " << seed;
        bool taller_stair = false;
        std::vector<int> ledges;
        for (std::size_t k = 0; k < course.size(); ++k) {
            const set_curve::level& level = course[k];
            EXPECT_EQ(level.min_moves, set_curve::levels()[k].min_moves);
            EXPECT_EQ(level.max_moves, set_curve::levels()[k].max_moves);
            ASSERT_FALSE(level.ideas.empty());
            for (const level_idea& idea : level.ideas) {
                // Filling a pit drops a crate lower than the figure stands: two new at once
                // before the drop is known, and such a level never teaches.
                EXPECT_TRUE(idea.pit == 0 || taller_stair)
                    << "seed " << seed << ", level " << k + 1 << ": a pit before the drop";
            }
            taller_stair = taller_stair || level.ideas.front().ledge >= 4;
            ledges.push_back(level.ideas.front().ledge * 10 + level.ideas.front().pit);
        }
        // The last level puts the pieces together, none held back.
        EXPECT_GT(course.back().ideas.front().pit, 0) << "seed " << seed;
        EXPECT_TRUE(course.back().held_back.empty()) << "seed " << seed;
        first_ledges.insert(ledges);
    }
    EXPECT_EQ(first_ledges.size(), 3u) << "seeds should differ in the order they teach in";
}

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
