#include "level_editor/live_verdict.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <exception>

#include "search/level_audit.h"
#include "search/level_concepts.h"
#include "generator/level_traits.h"

namespace {

std::string states_of(std::size_t count) {
    return std::to_string(count) + " states";
}

}  // namespace

live_verdict::live_verdict(std::ostream& stream, std::size_t state_limit, std::size_t memory_limit)
    : out(stream), limit(state_limit), memory(memory_limit), worker([this] { work(); }) {}

live_verdict::~live_verdict() {
    {
        // Stop ends a search under way and quitting ends the loop; without both, join could wait
        // for a whole search.
        const std::lock_guard<std::mutex> hold(lock);
        quitting = true;
        stop = true;
    }
    wake.notify_all();
    worker.join();
}

void live_verdict::judge(const level_plan& plan) {
    {
        const std::lock_guard<std::mutex> hold(lock);
        // Replaces a plan not yet taken, so of several quick edits only the last is searched.
        // Clearing the reading in the same locked step keeps an old verdict from showing for the
        // new plan.
        pending = plan;
        stop = true;
        current = reading{};
        reached = 0;
    }
    wake.notify_all();
}

live_verdict::reading live_verdict::read() const {
    const std::lock_guard<std::mutex> hold(lock);
    reading now = current;
    if (!now.settled) {
        // The count comes from the running search through an atomic, as the search does not hold
        // the lock.
        now.text = "searching... (" + states_of(reached.load(std::memory_order_relaxed)) + ")";
    }
    return now;
}

void live_verdict::write_line(const std::string& line) {
    const std::lock_guard<std::mutex> hold(lock);
    out << line << std::endl;
}

bool live_verdict::wait_settled(std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> hold(lock);
    return settled_change.wait_for(hold, timeout, [this] { return current.settled && !pending; });
}

void live_verdict::work() {
    // The search gives way to the editor's frames, which must go on at their pace; on a
    // machine with a core to spare this changes nothing.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        wake.wait(hold, [this] { return quitting || pending; });
        if (quitting) {
            return;
        }
        const level_plan plan = *pending;
        pending.reset();
        stop = false;
        hold.unlock();

        level_audit::rating rated;
        try {
            rated = level_audit::rate(plan, limit, &stop, &reached, memory, last_states);
        } catch (const std::exception&) {
            // A search that fails (out of memory, most likely) is no reason to end the editor
            // and lose the designer's edits: the level is too large for it, as when it gives up.
            rated = level_audit::rating{};
            rated.gave_up = true;
        }
        reading found;
        found.faults = level_audit::shape_faults(plan);
        found.notes = level_audit::size_notes(plan);
        if (rated.solved) {
            found.text = "won in " + std::to_string(rated.moves()) + " moves (" +
                         states_of(rated.states) + ")";
            found.solution = rated.solution;
            found.idle_crates = rated.idle_blocks;
            if (found.faults.empty()) {
                found.faults = level_audit::solution_faults(plan, level_audit::demands{}, rated);
            }
        } else if (rated.gave_up) {
            found.text =
                "too large to search (limit " +
                (limit != solver::no_state_limit ? states_of(limit) : solver::megabytes(memory)) +
                ")";
        } else {
            found.text = "cannot be won";
        }
        found.settled = true;
        if (!rated.gave_up) {
            // The next plan is most often this one edited: its search stores about as many.
            last_states = rated.states;
        }

        hold.lock();
        // A newer plan has come while this one was searched: its verdict is the one wanted.
        if (pending || quitting || stop) {
            continue;
        }
        current = found;
        out << "verdict: " << current.text << std::endl;
        settled_change.notify_all();
        if (!rated.solved) {
            continue;
        }
        hold.unlock();
        const concept_needs needs =
            level_concepts::prove(plan, rated.solution, limit, memory, &stop);
        hold.lock();
        if (pending || quitting || stop) {
            continue;
        }
        current.needs = needs.words();
        out << "needs: " << current.needs << std::endl;
        settled_change.notify_all();
        if (rated.blocks == 0) {
            continue;
        }
        // The verdict stands; which crates the level can spare takes a search without each.
        hold.unlock();
        level_traits traits;
        bool known = true;
        try {
            traits = level_traits::of_rated(plan, rated, limit, &stop);
        } catch (const std::exception&) {
            known = false;
        }
        hold.lock();
        if (!known || pending || quitting || stop || traits.rating.gave_up) {
            continue;
        }
        current.spare_crates = traits.spare_crates;
        current.spares_known = true;
        settled_change.notify_all();
    }
}
