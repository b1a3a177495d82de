// An attempt stopped part way: the level it makes, if any, is the one it makes unstopped, so
// that the same request always gives the same level however near its deadline it comes.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "generator/generator.h"
#include "generator/generator_attempt.h"

namespace {

TEST(generator_attempt, a_stop_changes_only_whether_a_level_is_made) {
    const generator::request wanted = generator::sized_for(30, 2);
    std::atomic<int> asked{0};
    const std::function<bool()> never = [&] {
        ++asked;
        return false;
    };
    // Seed 2's first attempt at 30 moves makes a level, with a row of sky put over it last.
    const std::optional<generator::found> made = generator_attempt(wanted, 0, 1, never).run();
    ASSERT_TRUE(made);
    const int questions = asked;
    // Stops at the last questions above all: they come while the level is being finished, its
    // spare crates, its unused terrain and its sky.
    std::vector<int> stops;
    for (int back = 1; back <= 40 && back < questions; ++back) {
        stops.push_back(questions - back);
    }
    stops.push_back(questions / 2);
    for (const int from : stops) {
        std::atomic<int> heard{0};
        const std::function<bool()> stop_from = [&] { return ++heard >= from; };
        const std::optional<generator::found> cut =
            generator_attempt(wanted, 0, 1, stop_from).run();
        if (cut) {
            EXPECT_TRUE(cut->plan == made->plan)
                << "stopped from question " << from << " of " << questions;
        }
    }
}

}  // namespace
