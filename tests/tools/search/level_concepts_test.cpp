// What every solution needs: small levels that need each concept or do not, the searches under
// each rule held to the breadth-first reference under the same rule, and the limits, which
// leave a concept open and never claim one.

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "level/level2.h"
#include "search/level_concepts.h"
#include "player/player.h"
#include "search/move_runner.h"
#include "search/solver.h"
#include "support/drawn_plan.h"
#include "support/move_letters.h"
#include "support/random_room.h"
#include "support/reference_solver.h"

namespace {

constexpr std::size_t plenty = 2'000'000;

struct needs_case {
    const char* name;
    std::vector<std::string> picture;
    const char* needs;
};

std::ostream& operator<<(std::ostream& out, const needs_case& c) {
    return out << c.name;
}

const needs_case needs_cases[] = {
    {"walk_and_climb", {"######", "#....#", "#@..D#", "######"}, "none"},
    // Three crates in a row are three steps up as they stand.
    {"crates_as_they_stand",
     {"#######", "#.....#", "#....D#", "#....##", "#@BBB##", "#######"},
     "none"},
    // The door on a step two high: climbing onto the crate where it stands leads nowhere; set
    // down in front of the step, it is the way up.
    {"carry_to_the_step", {"######", "#...D#", "#...##", "#@B.##", "######"}, "carry"},
    // A step three high: three crates, the middle column two high.
    {"stair_of_two",
     {"#########", "#.......#", "#......D#", "#......##", "#......##", "#@.BBB.##", "#########"},
     "carry, stair 2"},
    // A step four high: six crates, the column against it three high.
    {"stair_of_three",
     {"##########", "#........#", "#.......D#", "#.......##", "#.......##", "#.......##",
      "#@BBBBBB##", "##########"},
     "carry, stair 3"},
    // A shaft two deep, too deep to climb out of: the crate, set down into it, comes to rest
    // two rows below the figure, and the figure crosses on it; carried in, it would leave the
    // figure at the bottom.
    {"drop_into_a_shaft",
     {"##########", "#........#", "#@B..D...#", "####.#####", "####.#####", "##########"},
     "carry, drop, pit, fetch"},
    // The crate on a ledge is wanted on the floor in front of the door's step: carried down
    // or set down to fall, it comes below the ledge either way, and only that is needed.
    {"fetched_from_a_ledge",
     {"###########", "#.........#", "#........D#", "#..B.....##", "#@###....##", "###########"},
     "carry, fetch"},
    // The crate must come to rest at the foot of the shaft up to the door, and the figure under
    // the low ceiling beside it: only a crate knocked off there gets it there.
    {"knocked_off_under_a_low_ceiling",
     {"########", "###..#.#", "#....#B#", "#....#.#", "#D##.#.#", "###B.@.#", "########"},
     "carry, knock-off"},
    {"cannot_be_won", {"######", "#...D#", "#...##", "#@..##", "######"}, "none: cannot be won"},
    // Crates side by side on the floor are no pit: the figure walks across them, with no room
    // to lift one out of the way.
    {"across_crates_side_by_side", {"#########", "#.......#", "#@BBB..D#", "#########"}, "none"},
};

class needs_table : public testing::TestWithParam<needs_case> {};

TEST_P(needs_table, names_what_every_solution_needs) {
    const needs_case& c = GetParam();
    const concept_needs needs =
        level_concepts::prove(drawn_plan(c.picture), plenty, solver::default_memory_limit);
    EXPECT_EQ(needs.words(), c.needs);
    EXPECT_EQ(needs.verdicts.size(), level_concepts::all().size());
    for (const concept_needs::verdict v : needs.verdicts) {
        // A level that cannot be won has nothing proved of it.
        EXPECT_EQ(v == concept_needs::verdict::open, !needs.solvable);
    }
}

INSTANTIATE_TEST_SUITE_P(level_concepts, needs_table, testing::ValuesIn(needs_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A win already known gives the same needs as the search that finds it.
TEST(level_concepts, a_known_win_gives_the_same_needs) {
    for (const needs_case& c : needs_cases) {
        SCOPED_TRACE(c.name);
        const level_plan plan = drawn_plan(c.picture);
        made_level level = plan.make();
        solver search(*level);
        if (search.run(plenty) != solver::outcome::solved) {
            continue;
        }
        EXPECT_EQ(level_concepts::prove(plan, search.moves(), plenty, solver::default_memory_limit)
                      .words(),
                  c.needs);
    }
}

// One solver, run under a rule and then without: what it remembers of the moves under the rule
// must not outlast the run.
TEST(level_concepts, a_rule_ends_with_its_run) {
    const level_plan plan = drawn_plan(needs_cases[2].picture);
    made_level level = plan.make();
    solver search(*level);
    ASSERT_EQ(search.run(plenty), solver::outcome::solved);
    const std::size_t fewest = search.moves().size();
    const auto no_lift = level_concepts::rule(concept_kind::carry, plan);
    search.follow(no_lift.get());
    EXPECT_EQ(search.run(plenty), solver::outcome::unsolvable);
    search.follow(nullptr);
    ASSERT_EQ(search.run(plenty), solver::outcome::solved);
    EXPECT_EQ(search.moves().size(), fewest);
}

// Whether `moves`, played on a level made from `plan`, win with every move one that `rule`
// allows.
bool wins_under(const level_plan& plan, const std::string& moves, const move_rule& rule) {
    made_level level = plan.make();
    player figure;
    move_runner runner(*level, figure);
    runner.start();
    std::vector<level2::write> writes;
    std::vector<move_rule::cell_change> changes;
    bool won = runner.on_door();
    for (const move next : moves_of(moves)) {
        const int x = static_cast<int>(figure.get_x());
        const int y = static_cast<int>(figure.get_y());
        const bool carried = figure.is_carrying();
        writes.clear();
        level->keep_journal(&writes);
        won = runner.step(next);
        level->keep_journal(nullptr);
        move_rule::changes_of(writes, *level, changes);
        if (!rule.allows({next, x, y, carried, static_cast<int>(figure.get_x()),
                          static_cast<int>(figure.get_y()), figure.is_carrying(), *level,
                          changes})) {
            return false;
        }
    }
    return won;
}

// Each rule under the exact search and under the reference: the same fewest moves, or the same
// "unsolvable", in random small rooms, and a win that keeps the rule. A rule the search remembered
// wrongly (by more than the cells its memo looks at) or applied to the wrong move would part them.
TEST(level_concepts, each_rule_agrees_with_the_reference) {
    std::mt19937 random(20270104);
    int compared = 0;
    int parted = 0;  // rooms that a rule makes longer or unwinnable
    for (int drawing = 0; drawing < 1500; ++drawing) {
        const int width = 5 + static_cast<int>(random() % 5);
        const int rows = 4 + static_cast<int>(random() % 4);
        int blocks = 0;
        random_room room;
        const bool drawn = room.draw(random, width, rows, [&](int roll) {
            const bool block = roll < 3 && blocks < 5;
            blocks += block ? 1 : 0;
            return roll >= 8 ? '1' : block ? '2' : '0';
        });
        if (!drawn) {
            continue;
        }
        level2 level(room.rows, room.start.first, room.start.second, room.door.first,
                     room.door.second);
        const level_plan plan = level_plan::of(level);
        reference_solver plain(level);
        const reference_solver::outcome plain_outcome = plain.run(plenty);
        for (const concept_kind kind : level_concepts::all()) {
            for (int height = 2; height <= (kind == concept_kind::stair ? 3 : 2); ++height) {
                SCOPED_TRACE(std::string(level_concepts::name(kind)) + " " +
                             std::to_string(height) + " in room " + std::to_string(drawing));
                const auto rule = level_concepts::rule(kind, plan, height);
                reference_solver reference(level);
                reference.follow(rule.get());
                const reference_solver::outcome expected = reference.run(plenty);
                if (expected == reference_solver::outcome::gave_up) {
                    continue;
                }
                solver search(level);
                search.follow(rule.get());
                const solver::outcome found = search.run();
                ++compared;
                if (expected == reference_solver::outcome::unsolvable) {
                    EXPECT_EQ(found, solver::outcome::unsolvable) << search.moves();
                    parted += plain_outcome == reference_solver::outcome::solved ? 1 : 0;
                    continue;
                }
                ASSERT_EQ(found, solver::outcome::solved);
                EXPECT_EQ(search.moves().size(), reference.moves().size())
                    << "search " << search.moves() << ", reference " << reference.moves();
                EXPECT_TRUE(wins_under(plan, search.moves(), *rule)) << search.moves();
                parted += reference.moves().size() > plain.moves().size() ? 1 : 0;
            }
        }
    }
    EXPECT_GT(compared, 5000);
    EXPECT_GT(parted, 100) << "too few rooms where a rule matters to say much";
}

// An open room whose door stands on a pillar three high: won at once on a stair of two, but
// that nothing lower will do takes a search of every way to move nine crates without a stack.
level_plan room_with_a_pillar() {
    level_plan plan(40, 20);
    for (int x = 2; x < 38; x += 4) {
        plan.set(x, 18, block_cell);
    }
    plan.start = {1, 18};
    plan.door = {20, 15};
    for (int y = 16; y < 19; ++y) {
        plan.set(20, y, wall_cell);
    }
    return plan;
}

// With room for the search of the level as it is and little more, what needs few states is
// proved and the rest left open, with a "?" each; no concept is claimed that the searches in
// full do not find.
TEST(level_concepts, a_limit_leaves_concepts_open_and_claims_none) {
    const level_plan plan = room_with_a_pillar();
    made_level level = plan.make();
    solver search(*level);
    ASSERT_EQ(search.run(plenty), solver::outcome::solved);
    const std::size_t limit = search.states() + 1;

    const concept_needs full = level_concepts::prove(plan, plenty, solver::default_memory_limit);
    const concept_needs limited = level_concepts::prove(plan, limit, solver::default_memory_limit);
    EXPECT_EQ(full.words(), "carry, stair 2");
    EXPECT_TRUE(limited.solvable);
    // Without a lift the figure walks the floor alone: a proof of a state or two.
    EXPECT_EQ(limited.of(concept_kind::carry), concept_needs::verdict::needed);
    int open = 0;
    for (const concept_kind kind : level_concepts::all()) {
        const concept_needs::verdict v = limited.of(kind);
        open += v == concept_needs::verdict::open ? 1 : 0;
        if (v != concept_needs::verdict::open) {
            EXPECT_EQ(v, full.of(kind)) << level_concepts::name(kind);
        }
    }
    EXPECT_GT(open, 0);
    EXPECT_NE(limited.words().find('?'), std::string::npos) << limited.words();
    EXPECT_EQ(limited.words().rfind("carry, ", 0), 0u) << limited.words();

    // Too little for the level as it is: nothing proved, nothing claimed.
    const concept_needs none = level_concepts::prove(plan, 10, solver::default_memory_limit);
    EXPECT_EQ(none.words(), "carry?, stair?, knock-off?, drop?, pit?, fetch?");
    EXPECT_TRUE(none.solvable);
}

TEST(level_concepts, a_stop_asked_first_leaves_everything_open) {
    const std::atomic<bool> stop{true};
    const concept_needs needs = level_concepts::prove(drawn_plan(needs_cases[3].picture), plenty,
                                                      solver::default_memory_limit, &stop);
    for (const concept_needs::verdict v : needs.verdicts) {
        EXPECT_EQ(v, concept_needs::verdict::open);
    }
}

struct words_case {
    std::vector<concept_needs::verdict> verdicts;
    int stair_height;
    int stair_open;
    bool solvable;
    const char* words;
};

TEST(concept_needs, words_in_the_fixed_order_with_a_question_mark_for_each_open_one) {
    using v = concept_needs::verdict;
    const v n = v::needed;
    const v o = v::open;
    const v x = v::not_needed;
    const words_case cases[] = {
        {{x, x, x, x, x, x}, 0, 0, true, "none"},
        {{n, x, x, n, x, n}, 0, 0, true, "carry, drop, fetch"},
        {{n, n, n, n, n, n}, 4, 0, true, "carry, stair 4, knock-off, drop, pit, fetch"},
        {{n, n, x, o, x, x}, 2, 3, true, "carry, stair 2, stair 3?, drop?"},
        {{o, o, x, x, x, x}, 0, 0, true, "carry?, stair?"},
        {{o, o, o, o, o, o}, 0, 0, false, "none: cannot be won"},
    };
    for (const words_case& c : cases) {
        concept_needs needs;
        needs.verdicts = c.verdicts;
        needs.stair_height = c.stair_height;
        needs.stair_open = c.stair_open;
        needs.solvable = c.solvable;
        EXPECT_EQ(needs.words(), c.words);
    }
}

}  // namespace
