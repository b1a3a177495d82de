// The eleven shipped levels: each loads cleanly and passes the level checks that generated
// levels pass (from level 3 on it needs its blocks), is won by its solver solution through play,
// and is described truly by docs/levels.md; the table itself shows the difficulty curve.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generator/design_range.h"
#include "search/level_audit.h"
#include "level_format/level_file.h"
#include "generator/level_traits.h"
#include "search/solver.h"
#include "support/tool_run.h"

namespace {

const std::string data_dir = std::string(HEFTMAN_SOURCE_DIR) + "/data/";

// The value after `key` on its own line of `text` ("moves 12" gives "12").
std::string field(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(key + " ", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return "";
}

// The rows of docs/levels.md's tables of `columns` cells that begin with a level number, by
// that number: the cells after it, trimmed.
std::map<int, std::vector<std::string>> documented_rows(std::size_t columns) {
    std::map<int, std::vector<std::string>> rows;
    std::ifstream docs(std::string(HEFTMAN_SOURCE_DIR) + "/docs/levels.md");
    for (std::string line; std::getline(docs, line);) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '|');) {
            const auto first = cell.find_first_not_of(' ');
            cells.push_back(first == std::string::npos
                                ? ""
                                : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
        }
        if (cells.size() == columns && !cells[1].empty() &&
            cells[1].find_first_not_of("0123456789") == std::string::npos) {
            rows[std::stoi(cells[1])] = std::vector<std::string>(cells.begin() + 2, cells.end());
        }
    }
    return rows;
}

// The rows of the table in docs/levels.md, by level number: idea, size, moves, states.
std::map<int, std::vector<std::string>> documented_levels() {
    return documented_rows(6);
}

// The shipped column of the needs table in docs/levels.md, by level number.
std::map<int, std::string> documented_needs() {
    std::map<int, std::string> needs;
    for (const auto& [level, cells] : documented_rows(4)) {
        needs[level] = cells[0];
    }
    return needs;
}

class shipped_level : public testing::TestWithParam<int> {
  protected:
    std::string name() const { return "level" + std::to_string(GetParam()) + ".map"; }
    std::string path() const { return data_dir + name(); }
};

// The checks that generated levels pass too. Levels 1 and 2 teach walking and lifting: they
// can be won without a block.
TEST_P(shipped_level, passes_the_level_checks) {
    const tool_result check = run_tool({"check", path()});
    EXPECT_EQ(check.status, 0);
    // One line, no warnings: start and door lie inside the grid on empty cells.
    EXPECT_EQ(check.out.find('\n'), check.out.size() - 1) << check.out;
    EXPECT_EQ(check.err, "");

    level_file file(path());
    ASSERT_EQ(file.code(), 0);
    level_audit::demands wanted;
    wanted.blocks_needed = GetParam() >= 3;
    EXPECT_EQ(level_audit::faults(level_plan::of(file.level()), wanted),
              std::vector<std::string>{});
}

TEST_P(shipped_level, solution_wins_through_play_and_matches_the_docs) {
    const tool_result solved = run_tool({"solve", path()});
    ASSERT_EQ(solved.status, 0) << solved.out;
    const std::string moves = field(solved.out, "solution");
    EXPECT_EQ(std::to_string(moves.size()), field(solved.out, "moves"));

    const tool_result played = run_tool({"play", path(), moves});
    EXPECT_EQ(played.out.substr(0, played.out.find('\n')),
              "won yes after " + std::to_string(moves.size()) + " moves");

    level_file file(path());
    std::ifstream map_file(path());
    std::string first_line;
    std::getline(map_file, first_line);
    const std::string idea = first_line.substr(first_line.find(": ") + 2);
    const auto docs = documented_levels();
    ASSERT_EQ(docs.count(GetParam()), 1u) << "no row in docs/levels.md";
    EXPECT_EQ(docs.at(GetParam()),
              (std::vector<std::string>{idea,
                                        std::to_string(file.level().get_width()) + " x " +
                                            std::to_string(file.level().get_height()),
                                        field(solved.out, "moves"), field(solved.out, "states")}))
        << "docs/levels.md is out of date: run scripts/make-level-docs";
}

// What every solution needs, as rate names it, is what docs/levels.md says.
TEST_P(shipped_level, needs_what_the_docs_say) {
    const tool_result rated = run_tool({"rate", path()});
    ASSERT_EQ(rated.status, 0) << rated.out;
    const std::string key = path() + ": needs ";
    const auto at = rated.out.find(key);
    ASSERT_NE(at, std::string::npos) << rated.out;
    const std::string needs =
        rated.out.substr(at + key.size(), rated.out.find('\n', at) - at - key.size());
    const auto docs = documented_needs();
    ASSERT_EQ(docs.count(GetParam()), 1u) << "no row in docs/levels.md";
    EXPECT_EQ(needs, docs.at(GetParam()))
        << "docs/levels.md is out of date: run scripts/make-level-docs";
}

INSTANTIATE_TEST_SUITE_P(data, shipped_level, testing::Range(1, 12), [](const auto& param_info) {
    return "level" + std::to_string(param_info.param);
});

// The fewest moves grow from level to level, within the bounds that keep the set a curve. The
// table is checked against the solver level by level above.
TEST(shipped_levels, difficulty_grows_along_the_set) {
    const auto docs = documented_levels();
    ASSERT_EQ(docs.size(), 11u);
    std::vector<int> moves;
    for (const auto& [number, row] : docs) {
        moves.push_back(std::stoi(row[2]));
    }
    EXPECT_LE(moves[0], 25);
    EXPECT_GE(moves[8], 60);
    EXPECT_GE(moves[9], 80);
    EXPECT_GE(moves[10], 100);
    for (std::size_t i = 1; i < moves.size(); ++i) {
        EXPECT_GE(moves[i], moves[i - 1]) << "level " << i + 1 << " is shorter than level " << i;
    }
}

// The yardstick that generated levels are held to is the shipped levels' range, trait by trait:
// each bound is met by one of them and passed by none.
TEST(shipped_levels, span_the_design_range) {
    std::vector<level_traits> measured;
    for (int n = 1; n <= 11; ++n) {
        level_file file(data_dir + "level" + std::to_string(n) + ".map");
        ASSERT_EQ(file.code(), 0);
        measured.push_back(level_traits::of(level_plan::of(file.level()), solver::no_state_limit));
        ASSERT_TRUE(measured.back().rating.solved);
    }
    for (const design_range::bound& b : design_range::bounds()) {
        double low = b.of(measured.front());
        double high = low;
        for (const level_traits& t : measured) {
            low = std::min(low, b.of(t));
            high = std::max(high, b.of(t));
        }
        EXPECT_EQ(low, b.low) << b.name;
        EXPECT_EQ(high, b.high) << b.name;
    }
}

}  // namespace
