#pragma once
// What a generated set has taught so far, and whether a level fits as its next: each level brings
// in at most one concept that no level before it needed (a stair of any height is one concept: a
// taller one is the same idea grown), the set needs four concepts in all and its last level three
// together. And each level's idea line, said from what it needs and how its terrain was built.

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

    // What every solution of `plan` needs, `win` a shortest solution of it, each concept proved
    // by a search of at most `state_limit` states; `stop` ends the proofs early, and what they
    // left is undecided. The one place a set asks what its levels need.
    static needs of(const level_plan& plan, const std::string& win, std::size_t state_limit,
                    const std::atomic<bool>* stop = nullptr);

    // The concepts of `level` that no level added so far needed.
    std::vector<std::string> fresh(const needs& level) const;
    // Whether `level` may come next; `last` for the set's last level.
    bool fits(const needs& level, bool last) const;
    // `level` taken as the set's next.
    void add(const needs& level);
    // Every concept the set has needed so far, each once.
    const std::vector<std::string>& taught() const { return seen; }

    // The idea of `level`, with `crates` crates, as a designer writes it, from what it needs and
    // the terrain `built` round it, what it brings in beside the levels added so far first: "A
    // pit to fill on the way, and a stair of three up to a ledge four rows high".
    std::string idea_line(const needs& level, const level_idea& built, int crates) const;

  private:
    std::vector<std::string> seen;
};
