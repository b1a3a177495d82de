#pragma once
// Whether the level on the editor's board can be won, worked out by the solver on a thread of
// its own while the designer goes on editing: each new plan stops the search of the one before,
// and each settled verdict is also written as one line "verdict: TEXT" for a terminal or a
// script. After a win it goes on to find what every solution needs ("needs: WORDS" on the same
// stream), then the crates that the level can spare, unless a new plan comes first.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "level_format/level_plan.h"
#include "search/solver.h"

class live_verdict {
  public:
    // What the editor shows of the last plan.
    struct reading {
        // "won in N moves (S states)", "cannot be won", "searching... (S states)" or "too large
        // to search (limit L)", L the memory limit in MB or the state limit.
        std::string text;
        // level_audit's lines for the plan, once the verdict is settled: its faults, and its
        // notes (a size outside the shipped levels'), which are no faults.
        std::vector<std::string> faults;
        std::vector<std::string> notes;
        // A shortest winning move string (L R U D .), after "won in".
        std::string solution;
        // The crates that the solution never lifts.
        std::vector<level_plan::cell> idle_crates;
        // The crates without which the level is won in as few moves, found by rate's further
        // searches after the verdict has settled; spares_known once they are.
        std::vector<level_plan::cell> spare_crates;
        bool spares_known = false;
        // What every solution needs, as level_concepts words it ("carry, stair 2"), found after
        // the verdict of a level that can be won; empty until then.
        std::string needs;
        bool settled = false;
    };

    // Writes settled verdicts to `out`, which is to be written only through write_line from now
    // on. Searches stop at `state_limit` states or `memory_limit` bytes.
    explicit live_verdict(std::ostream& out, std::size_t state_limit = solver::no_state_limit,
                          std::size_t memory_limit = solver::default_memory_limit);
    // Stops the search and waits for its thread.
    ~live_verdict();
    live_verdict(const live_verdict&) = delete;
    live_verdict& operator=(const live_verdict&) = delete;

    // Judge `plan` from now on; never waits for the search before it, which is stopped.
    void judge(const level_plan& plan);
    // The verdict as it stands.
    reading read() const;
    // Write `line` and an end of line on the verdicts' stream, never inside a verdict's line.
    void write_line(const std::string& line);
    // Wait until the last plan's verdict is settled or `timeout` passes; whether it settled.
    bool wait_settled(std::chrono::milliseconds timeout) const;

  private:
    void work();

    std::ostream& out;
    const std::size_t limit;
    const std::size_t memory;
    mutable std::mutex lock;
    std::condition_variable wake;
    mutable std::condition_variable settled_change;
    std::optional<level_plan> pending;  // asked for and not yet taken by the search
    bool quitting = false;
    reading current;
    std::atomic<bool> stop{false};
    std::atomic<std::size_t> reached{0};
    // The states the last search that ended stored, for the next one's tables (the search's
    // thread alone reads and writes it).
    std::size_t last_states = 0;
    std::thread worker;  // last: starts once everything above is ready
};
