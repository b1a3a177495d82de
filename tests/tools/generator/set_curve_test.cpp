// The course of a set: every seed's order of ideas keeps the bands, brings in a pit only once the
// taller stair (and with it the crate dropped down a step) has come, and seeds differ in it.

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

}  // namespace
