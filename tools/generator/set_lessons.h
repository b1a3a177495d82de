#pragma once
// What a generated set has taught so far, and whether a level fits as its next: each level brings
// in at most one concept that no level before it needed (a stair of any height is one concept: a
// taller one is the same idea grown), the set needs four concepts in all and its last level three
// together. And each level's idea line, said from what it needs, how its terrain was built and
// what its shortest solution does, never the same line twice in a set.

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "generator/level_idea.h"
#include "level_format/level_plan.h"

class set_lessons {
  public:
    // What every solution of a level needs, by the concepts' names ("carry", "stair", "drop",
    // ...), in the order the proof names them; `stair` the tallest stair needed, 0 for none.
    struct needs {
        std::vector<std::string> concepts;
        int stair = 0;
        // Every concept was proved needed or not; a level left open fits no set.
        bool decided = true;
    };
    // What a level's shortest solution does with its crates, that its idea line may tell it by.
    struct particulars {
        int crates = 0;
        int lifts = 0;
        int carried = 0;  // steps with a crate carried
        int moves = 0;
        bool stacked = false;  // a crate stands on another as the level starts
        // Every crate starts further from the door than the figure: fetched from behind.
        bool behind = false;
    };

    // What every solution of `plan` needs, `win` a shortest solution of it, each concept proved
    // by a search of at most `state_limit` states; `stop` ends the proofs early, and what they
    // left is undecided. The one place a set asks what its levels need.
    static needs of(const level_plan& plan, const std::string& win, std::size_t state_limit,
                    const std::atomic<bool>* stop = nullptr);

    // The concepts of `level` that no level added so far needed.
    std::vector<std::string> fresh(const needs& level) const;
    // Whether `level` may come next; `last` for the set's last level.
    bool fits(const needs& level, bool last) const;
    // `level` taken as the set's next, said with the idea line `line`.
    void add(const needs& level, const std::string& line = "");
    // Every concept the set has needed so far, each once.
    const std::vector<std::string>& taught() const { return seen; }

    // The idea of `level` as a designer writes it, from what it needs and the terrain `built`
    // round it, what it brings in beside the levels added so far first: "A pit to fill on the
    // way, and a stair of three up to a ledge four rows high"; a line said before in the set is
    // told apart by what is particular to the level ("..., four crates lifted nine times").
    std::string idea_line(const needs& level, const level_idea& built,
                          const particulars& facts) const;

  private:
    std::vector<std::string> seen;
    std::vector<std::string> lines;
};
