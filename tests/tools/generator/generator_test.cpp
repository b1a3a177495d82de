// The level checks on small levels made in memory, and the generator over a table of seeds:
// every level it makes passes the checks that the shipped levels pass, also once written to a
// file and loaded again.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level/level2.h"
#include "generator/design_range.h"
#include "generator/generator.h"
#include "search/level_audit.h"
#include "level_format/level_file.h"
#include "generator/level_traits.h"
#include "support/drawn_plan.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// Drawn plans go through level_audit and level_plan, and the results are compared with exact
// faults, counts, plans and file text. The generator is then run over a table of seeds and move
// counts. Each level it makes is written to a file, loaded back and audited again, so a difference
// between the plan in memory and the plan on disk fails the test. The drawings serve both as input
// and as the expected plans.
struct audit_case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::string> faults;
};

void PrintTo(const audit_case& c, std::ostream* out) {
    *out << c.name;
}

// Faults give a cell as column,row of the drawing, counted from 0 at the top left: the idle crate
// in "##.B.@B#", the fourth row, is 6,3. The level won by walking has two faults, since its crate
// is also never lifted; the literals with no comma between them are one string.
const audit_case audit_cases[] = {
    {"good: the block is a step to the door",
     {"#######", "#D....#", "##....#", "##.B.@#", "#######"},
     {}},
    {"a wall is missing from the frame",
     {"###.###", "#D....#", "##....#", "##.B.@#", "#######"},
     {"the frame is open at 3,0"}},
    {"start in the air",
     {"#######", "#D.@..#", "##....#", "##.B..#", "#######"},
     {"the start 3,1 is not on solid ground"}},
    {"won by walking",
     {"#######", "#.....#", "#D.B.@#", "#######"},
     {"won with every crate turned into a wall",
      "1 of 1 crates never lifted by the shortest "
      "solution, the first at 3,2"}},
    {"a block that is never used",
     {"########", "#D.....#", "##.....#", "##.B.@B#", "########"},
     {"1 of 2 crates never lifted by the shortest solution, the first at 6,3"}},
    {"a sealed room",
     {"########", "#D...#.#", "##...###", "##.B.@.#", "########"},
     {"1 open cells cut off from the start, the first at 6,1"}},
    {"a crate in mid-air",
     {"#######", "#D....#", "##..B.#", "##...@#", "#######"},
     {"the crate 4,2 rests on nothing"}},
    {"no way up",
     {"#######", "#D....#", "##....#", "##...@#", "##B####", "#######"},
     {"unsolvable"}},
};

class level_audit_faults : public testing::TestWithParam<audit_case> {};

TEST_P(level_audit_faults, name_what_is_wrong) {
    // The whole list is compared, so an extra fault or another order fails too.
    EXPECT_EQ(level_audit::faults(drawn_plan(GetParam().rows), level_audit::demands{}),
              GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(levels, level_audit_faults, testing::ValuesIn(audit_cases),
                         [](const auto& param_info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and they must differ. The spaces, commas and colons of the
                             // table's names each become '_', so "good: the" turns into
                             // "good__the".
                             std::string name = param_info.param.name;
                             for (char& c : name) {
                                 // isalnum is undefined for a negative char, hence the cast.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// A crate rests on a wall or on another crate; one over an open cell is loose, and one on a
// loose crate is not named apart: it falls with it.
TEST(level_audit_loose_crates, are_those_over_an_open_cell) {
    // In the third case the lower crate hangs over an open cell and the upper one rests on it, so
    // the count is 1, not 2. In the fourth, the right-hand crate has a wall under it and only the
    // left one counts.
    const struct {
        std::vector<std::string> rows;
        std::size_t loose;
    } cases[] = {
        {{"######", "#DB..#", "#.B.@#", "######"}, 0},
        {{"######", "#DB..#", "#....#", "#.#.@#", "######"}, 1},
        {{"######", "#DB..#", "#.B..#", "#...@#", "######"}, 1},
        {{"######", "#DB.B#", "#...##", "#..@##", "######"}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(level_audit::loose_crates(drawn_plan(c.rows)).size(), c.loose) << c.rows[1];
    }
}

TEST(level_audit_rating, counts_lifts_and_carried_steps) {
    level_audit::rating r = level_audit::rate(
        drawn_plan({"#######", "#D....#", "##....#", "##.B.@#", "#######"}), 1000);
    ASSERT_TRUE(r.solved);
    EXPECT_TRUE(r.won_in_play);
    EXPECT_EQ(r.lifts, 1);
    EXPECT_GE(r.carried_steps, 1);
    EXPECT_EQ(r.blocks, 1);
    EXPECT_TRUE(r.idle_blocks.empty());
}

TEST(level_plan_trimmed, drops_the_walls_against_the_frame) {
    // The open cells span columns 2 to 5 and rows 2 to 3. With one wall kept on each side, that 4
    // x 2 area becomes 6 x 4, and the door moves from column 5, row 2 to column 4, row 1.
    const level_plan plan = drawn_plan({"#########", "#########", "##...D###", "##.@..###",
                                        "#########", "#########", "#########"});
    const level_plan cut = plan.trimmed();
    EXPECT_TRUE(cut == drawn_plan({"######", "#...D#", "#.@..#", "######"}));
    EXPECT_EQ(level_audit::rate(cut, 100).solution, level_audit::rate(plan, 100).solution);
}

// The sky cut off a level: the rows kept get a frame of their own, start, door and bitmaps go
// with them.
TEST(level_plan_trimmed, cropped_keeps_start_door_and_bitmaps) {
    level_plan plan =
        drawn_plan({"#######", "#.....#", "#.....#", "#...D.#", "#.@.###", "#######"});
    plan.texture = "wall.png";
    plan.texture2 = "crate.png";
    // Both corners are included: columns 1 to 5 and rows 2 to 4 make 5 x 3 cells, 7 x 5 with the
    // new frame. The start moves from row 4 to row 3.
    const level_plan cut = plan.cropped(1, 2, 5, 4);
    EXPECT_TRUE(cut == drawn_plan({"#######", "#.....#", "#...D.#", "#.@.###", "#######"}));
    EXPECT_EQ(cut.texture, "wall.png");
    EXPECT_EQ(cut.texture2, "crate.png");
    EXPECT_EQ(level_audit::rate(cut, 100).moves(), level_audit::rate(plan, 100).moves());
}

// The one writer of level files: the keys the game reads, in its order, from rows of digits and
// with the bitmaps named by the caller.
TEST(level_plan_file_text, writes_the_rows_start_door_and_bitmaps) {
    level_plan plan = level_plan::of_digit_rows({"1111", "1002", "1111"});
    EXPECT_EQ(plan.digit_rows(), (std::vector<std::string>{"1111", "1002", "1111"}));
    plan.start = {1, 1};
    plan.door = {2, 1};
    EXPECT_EQ(plan.file_text({"one"}),
              "# one\ntexture=textures/wall.bmp\ntexture2=textures/block.bmp\nstart_x=1\n"
              "start_y=1\nwin_x=2\nwin_y=1\nwidth=4\nheight=3\ndata=111110021111\n");
    plan.texture = "wall.png";
    plan.texture2 = "crate.png";
    // Searching backwards from position 0 can match only at the very start, so this also shows
    // that no comment line is written when none is given.
    EXPECT_EQ(plan.file_text({}).rfind("texture=wall.png\ntexture2=crate.png\nstart_x=1\n", 0), 0u);
}

TEST(generator_bound, small_sizes_cannot_need_many_moves) {
    EXPECT_EQ(generator::move_bound(3, 3, 1), 0.0);
    EXPECT_LT(generator::move_bound(5, 4, 1), 200.0);
    EXPECT_GT(generator::move_bound(40, 20, 6), 1e6);
}

struct seed_case {
    std::uint64_t seed;
    int moves;
};

void PrintTo(const seed_case& c, std::ostream* out) {
    *out << "seed " << c.seed << ", " << c.moves << " moves";
}

class generated_level : public testing::TestWithParam<seed_case> {};

TEST_P(generated_level, passes_the_level_checks_as_a_file) {
    const generator::request wanted = generator::sized_for(GetParam().moves, GetParam().seed);
    generator::limits until;
    until.deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    until.threads = 2;
    const auto found = generator::make(wanted, until);
    ASSERT_TRUE(found);
    // The request sets a minimum: a level that needs more moves than asked for passes.
    EXPECT_GE(found->rating.moves(), static_cast<std::size_t>(GetParam().moves));

    // Written out and loaded by the game's own loader, beside the game's bitmaps.
    const test_folder folder;
    const fs::path& dir = folder.path();
    // A plan with no bitmaps set names them as textures/wall.bmp and textures/block.bmp, so a
    // folder of that name has to stand beside level.map.
    fs::create_directory_symlink(fs::path(HEFTMAN_SOURCE_DIR) / "data/textures", dir / "textures");
    // The unnamed stream is closed at the end of this statement, so the whole text is in the file
    // before level_file opens it.
    std::ofstream(dir / "level.map") << found->plan.file_text({"a generated level"});
    level_file file((dir / "level.map").string());
    ASSERT_EQ(file.code(), 0);
    EXPECT_EQ(file.warnings(), std::vector<std::string>{});
    const level_plan loaded = level_plan::of(file.level());
    EXPECT_TRUE(loaded == found->plan);
    level_audit::rating rating;
    // The audit also fills `rating`, whose solution must match the generator's move for move, not
    // just in length.
    EXPECT_EQ(level_audit::faults(loaded, level_audit::demands{}, &rating),
              std::vector<std::string>{});
    EXPECT_EQ(rating.solution, found->rating.solution);
    EXPECT_EQ(design_range::outside(level_traits::of(loaded, generator::state_limit(wanted))),
              std::vector<std::string>{});
}

// Four seeds by three move counts give twelve levels.
std::vector<seed_case> seed_table() {
    std::vector<seed_case> cases;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        for (int moves : {12, 30, 60}) {
            cases.push_back({seed, moves});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(seeds, generated_level, testing::ValuesIn(seed_table()),
                         [](const auto& param_info) {
                             // Seed 1 at 12 moves is named "seed1_moves12"; no two cases share
                             // both numbers, so the names are unique.
                             return "seed" + std::to_string(param_info.param.seed) + "_moves" +
                                    std::to_string(param_info.param.moves);
                         });

}  // namespace
