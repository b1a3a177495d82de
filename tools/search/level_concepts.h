#pragma once
// What every solution of a level needs: a concept is needed when the level can be won, but not
// with the concept's moves forbidden. Each proof is one exact search under one move_rule; the
// words and the rules are in docs/levels.md.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "level_format/level_plan.h"
#include "search/move_rule.h"

// In the order they are named; the table in level_concepts.cpp holds one row for each.
enum class concept_kind { carry, stair, knock_off, drop, pit, fetch };

struct concept_needs {
    // One entry per concept_kind, in that order: needed, not needed, or not proved (a limit was
    // reached, or the search was stopped).
    enum class verdict { needed, not_needed, open };
    std::vector<verdict> verdicts;
    int stair_height = 0;  // the largest N with `stair N` needed (0 when none)
    // The least N above stair_height whose `stair N` was left open (0 when none): stair_height
    // is then only as far as the proofs went.
    int stair_open = 0;
    bool solvable = true;  // the level can be won at all (false: no concept is claimed)

    // The verdict on `kind`; open where none is given.
    verdict of(concept_kind kind) const {
        const auto at = static_cast<std::size_t>(kind);
        return at < verdicts.size() ? verdicts[at] : verdict::open;
    }
    // "carry, stair 3, drop" in the fixed order, "none" when nothing is needed, each concept
    // left open with a "?" ("carry, drop?", "stair 2, stair 3?"); "none: cannot be won" when the
    // level cannot.
    std::string words() const;
};

class level_concepts {
  public:
    // The name of a concept as words() gives it ("knock-off"; "stair" without its height).
    static const char* name(concept_kind kind);
    // The concepts in their order.
    static std::vector<concept_kind> all();
    // The rule that forbids `kind` on `plan`; for a stair, the one that forbids stacks of
    // `stair_height` crates and more.
    static std::unique_ptr<move_rule> rule(concept_kind kind, const level_plan& plan,
                                           int stair_height = 2);

    // What every solution of `plan` needs; each proof one exact search with one rule added,
    // given up at `state_limit` states or `memory_limit` bytes; `stop` (when given) ends it
    // early, as the editor's verdict does, and what was not proved by then is left open.
    static concept_needs prove(const level_plan& plan, std::size_t state_limit,
                               std::size_t memory_limit, const std::atomic<bool>* stop = nullptr);
    // The same for a level that `win`, a shortest winning move string, is known to win: the
    // search of the level as it is is not made again.
    static concept_needs prove(const level_plan& plan, const std::string& win,
                               std::size_t state_limit, std::size_t memory_limit,
                               const std::atomic<bool>* stop = nullptr);

  private:
    static concept_needs prove_from(const level_plan& plan, const std::string* win,
                                    std::size_t state_limit, std::size_t memory_limit,
                                    const std::atomic<bool>* stop);
};
