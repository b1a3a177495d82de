// A set that teaches: the levels it takes and refuses as its next, over a table of sets, and the
// idea lines said from what a level needs and how it was built.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/set_lessons.h"
#include "search/level_concepts.h"
#include "search/solver.h"
#include "support/drawn_plan.h"

namespace {

using needs = set_lessons::needs;

struct lesson_case {
    const char* name;
    std::vector<needs> before;  // the levels taken so far
    needs next;
    bool last;
    bool fits;
};

void PrintTo(const lesson_case& c, std::ostream* out) {
    *out << c.name;
}

const lesson_case lesson_cases[] = {
    {"first_level_one_concept", {}, {{"carry"}, 0}, false, true},
    {"first_level_two_concepts", {}, {{"carry", "stair"}, 2}, false, false},
    {"one_new_beside_the_known", {{{"carry"}, 0}}, {{"carry", "stair"}, 2}, false, true},
    {"nothing_new", {{{"carry"}, 0}}, {{"carry"}, 0}, false, true},
    {"two_new_at_once", {{{"carry"}, 0}}, {{"carry", "stair", "drop"}, 2}, false, false},
    // A taller stair is the stair grown, nothing new beside the pit.
    {"a_taller_stair_and_a_pit",
     {{{"carry"}, 0}, {{"carry", "stair"}, 2}},
     {{"carry", "stair", "pit"}, 3},
     false,
     true},
    {"a_taller_stair_a_pit_and_a_drop",
     {{{"carry"}, 0}, {{"carry", "stair"}, 2}},
     {{"carry", "stair", "pit", "drop"}, 3},
     false,
     false},
    {"left_open", {}, {{"carry"}, 0, false}, false, false},
    {"last_with_three_of_four",
     {{{"carry"}, 0}, {{"carry", "stair"}, 2}, {{"carry", "drop"}, 0}},
     {{"carry", "stair", "drop", "pit"}, 2},
     true,
     true},
    {"last_with_three_that_bring_the_fourth",
     {{{"carry"}, 0}, {{"carry", "stair"}, 2}, {{"carry", "drop"}, 0}},
     {{"carry", "stair", "pit"}, 2},
     true,
     true},
    {"last_with_two",
     {{{"carry"}, 0}, {{"carry", "stair"}, 2}, {{"carry", "drop"}, 0}},
     {{"carry", "stair"}, 2},
     true,
     false},
    // Three together, but the set has needed three concepts in all.
    {"last_in_a_set_of_three",
     {{{"carry"}, 0}, {{"carry", "stair"}, 2}},
     {{"carry", "stair", "drop"}, 2},
     true,
     false},
};

class set_lessons_next : public testing::TestWithParam<lesson_case> {};

TEST_P(set_lessons_next, takes_one_new_concept_at_a_time) {
    set_lessons set;
    for (const needs& level : GetParam().before) {
        set.add(level);
    }
    EXPECT_EQ(set.fits(GetParam().next, GetParam().last), GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(sets, set_lessons_next, testing::ValuesIn(lesson_cases),
                         [](const auto& param_info) { return param_info.param.name; });

TEST(set_lessons_taught, each_concept_once_in_the_order_met) {
    set_lessons set;
    set.add({{"carry"}, 0});
    set.add({{"carry", "stair"}, 2});
    set.add({{"carry", "stair", "drop"}, 3});
    EXPECT_EQ(set.taught(), (std::vector<std::string>{"carry", "stair", "drop"}));
    EXPECT_EQ(set.fresh({{"carry", "stair", "pit"}, 3}), std::vector<std::string>{"pit"});
}

// What the level brings in first; a level that brings in nothing puts together what came
// before, or does it again with what it has.
TEST(set_lessons_idea_line, says_what_the_level_needs_and_how_it_is_built) {
    const struct {
        std::vector<needs> before;
        needs level;
        level_idea built;
        int crates;
        std::string line;
    } cases[] = {
        {{}, {{"carry"}, 0}, {2, 0}, 1, "A crate carried to step on up to a ledge two rows high"},
        {{{{"carry"}, 0}},
         {{"carry"}, 0},
         {2, 0},
         1,
         "One crate to carry and step on up to a ledge two rows high"},
        {{{{"carry"}, 0}},
         {{"carry", "stair"}, 3},
         {4, 0},
         4,
         "A stair of three up to a ledge four rows high"},
        {{{{"carry"}, 0}, {{"carry", "stair", "drop"}, 2}},
         {{"carry", "stair", "drop", "pit"}, 2},
         {3, 2},
         4,
         "A pit two deep to fill on the way, and a stair of two up to a ledge three rows high"},
        {{{{"carry"}, 0}, {{"carry", "stair"}, 2}},
         {{"carry", "stair", "fetch"}, 2},
         {3, 0},
         3,
         "A crate fetched down from a height, and a stair of two up to a ledge three rows high"},
        {{{{"carry", "stair", "drop"}, 2}},
         {{"carry", "stair", "drop"}, 3},
         {4, 0},
         3,
         "With three crates: a stair of three up to a ledge four rows high, and a crate dropped "
         "down a step"},
        {{{{"carry", "stair", "drop", "pit", "fetch"}, 2}},
         {{"carry", "stair", "drop", "pit", "fetch"}, 2},
         {3, 2},
         4,
         "All together: a stair of two up to a ledge three rows high, a pit two deep to fill on "
         "the way, and a crate fetched down from a height"},
        // Nothing proved needed: the terrain says the idea.
        {{}, {{}, 0}, {3, 0}, 2, "A ledge three rows high"},
    };
    for (const auto& c : cases) {
        set_lessons set;
        for (const needs& level : c.before) {
            set.add(level);
        }
        set_lessons::particulars facts;
        facts.crates = c.crates;
        EXPECT_EQ(set.idea_line(c.level, c.built, facts), c.line);
    }
}

// A set never says the same idea line twice: a level that needs what one before it needed is
// told by what its own solution does, and a set puts its ideas "all together" once.
TEST(set_lessons_idea_line, never_the_same_line_twice_in_a_set) {
    const needs one_crate = {{"carry"}, 0};
    const needs all = {{"carry", "stair", "drop", "pit", "fetch"}, 2};
    const struct {
        needs level;
        level_idea built;
        set_lessons::particulars facts;  // crates, lifts, carried, moves, stacked
        std::string line;
    } levels[] = {
        {one_crate,
         {2, 0},
         {1, 1, 5, 13, false},
         "A crate carried to step on up to a ledge two rows high"},
        {one_crate,
         {2, 0},
         {1, 1, 7, 18, false},
         "One crate to carry and step on up to a ledge two rows high"},
        {one_crate,
         {2, 0},
         {1, 1, 12, 22, false},
         "One crate to carry and step on up to a ledge two rows high, and a long carry"},
        {one_crate,
         {2, 0},
         {1, 1, 8, 25, false},
         "One crate to carry and step on up to a ledge two rows high, in 25 moves"},
        // Brings in all but the carry: not yet together.
        {all,
         {3, 2},
         {4, 5, 20, 51, false},
         "A stair of two up to a ledge three rows high, a pit two deep to fill on the way, and a "
         "crate fetched down from a height"},
        {all,
         {3, 2},
         {4, 6, 20, 57, false},
         "All together: a stair of two up to a ledge three rows high, a pit two deep to fill on "
         "the way, and a crate fetched down from a height"},
        {all,
         {3, 2},
         {4, 7, 30, 79, false},
         "Once more with four crates: a stair of two up to a ledge three rows high, a pit two "
         "deep to fill on the way, and a crate fetched down from a height"},
        {all,
         {3, 2},
         {4, 11, 51, 114, true},
         "Once more with four crates: a stair of two up to a ledge three rows high, a pit two "
         "deep to fill on the way, and a crate fetched down from a height, from a stack taken "
         "apart first"},
        {all,
         {3, 2},
         {4, 11, 40, 120, true},
         "Once more with four crates: a stair of two up to a ledge three rows high, a pit two "
         "deep to fill on the way, and a crate fetched down from a height, four crates lifted "
         "eleven times"},
    };
    set_lessons set;
    for (const auto& l : levels) {
        const std::string line = set.idea_line(l.level, l.built, l.facts);
        EXPECT_EQ(line, l.line);
        set.add(l.level, line);
    }
}

// A search cut short between what the two stairs' proofs take proves a stair of two needed and
// leaves a stair of three open: the level is not decided, since its stair is not known.
TEST(set_lessons_of, a_taller_stair_left_open_leaves_the_level_undecided) {
    const level_plan plan = drawn_plan({"##########", "#........#", "#.......D#", "#.......##",
                                        "#.......##", "#.......##", "#@BBBBBB##", "##########"});
    made_level level = plan.make();
    solver search(*level);
    ASSERT_EQ(search.run(2'000'000), solver::outcome::solved);
    constexpr std::size_t cut_short = 500;
    ASSERT_EQ(level_concepts::prove(plan, search.moves(), cut_short, solver::default_memory_limit)
                  .stair_open,
              3)
        << "the search no longer stops between the two proofs at " << cut_short << " states";
    EXPECT_FALSE(set_lessons::of(plan, search.moves(), cut_short).decided);
    const needs whole = set_lessons::of(plan, search.moves(), 2'000'000);
    EXPECT_TRUE(whole.decided);
    EXPECT_EQ(whole.stair, 3);
}

}  // namespace
