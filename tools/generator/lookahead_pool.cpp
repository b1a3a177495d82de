/*
 * Runs tasks on helper threads while the thread that wants a result may run a task itself. One
 * lock guards the list and its stages and is let go while a task works. An entry goes from queued
 * through running to done, and leaves when waited for or dropped.
 */
#include "generator/lookahead_pool.h"

#include <algorithm>

lookahead_pool::lookahead_pool(unsigned threads) {
    // For 0 or 1 threads no helper starts, and each task runs inside wait.
    for (unsigned t = 0; threads > 1 && t < threads; ++t) {
        helpers.emplace_back([this] { help(); });
    }
}

lookahead_pool::~lookahead_pool() {
    // Emptying the queue first keeps the joins from waiting on work nobody wants.
    drop_all();
    {
        const std::lock_guard<std::mutex> hold(lock);
        ending = true;
    }
    changed.notify_all();
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

std::size_t lookahead_pool::add(task work) {
    std::size_t number;
    {
        const std::lock_guard<std::mutex> hold(lock);
        number = next_number++;
        entries.push_back({number,
                           std::move(work),
                           std::make_unique<std::atomic<bool>>(false),
                           entry::queued,
                           {}});
    }
    changed.notify_one();
    return number;
}

void lookahead_pool::run(entry& e, std::unique_lock<std::mutex>& hold) {
    e.stage = entry::running;
    // The entry stays put meanwhile: list nodes do not move, and a running one is never erased.
    hold.unlock();
    try {
        e.work(*e.dropped);
    } catch (...) {
        // Kept for wait to rethrow; leaving a helper thread, it would end the program.
        e.failure = std::current_exception();
    }
    hold.lock();
    e.stage = entry::done;
    changed.notify_all();
}

void lookahead_pool::help() {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        const auto next = std::find_if(entries.begin(), entries.end(),
                                       [](const entry& e) { return e.stage == entry::queued; });
        if (next != entries.end()) {
            run(*next, hold);
        } else if (ending) {
            return;
        } else {
            changed.wait(hold);
        }
    }
}

void lookahead_pool::wait(std::size_t number) {
    std::unique_lock<std::mutex> hold(lock);
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [number](const entry& e) { return e.number == number; });
    // A number already waited for or dropped returns at once.
    if (at == entries.end()) {
        return;
    }
    while (at->stage != entry::done) {
        if (at->stage == entry::queued) {
            run(*at, hold);
        } else {
            changed.wait(hold);
        }
    }
    const std::exception_ptr failure = at->failure;
    entries.erase(at);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void lookahead_pool::drop_all() {
    std::unique_lock<std::mutex> hold(lock);
    for (entry& e : entries) {
        // Only a request: a running task ends early if it looks at its flag, and is waited for
        // either way.
        e.dropped->store(true, std::memory_order_relaxed);
    }
    entries.remove_if([](const entry& e) { return e.stage == entry::queued; });
    changed.wait(hold, [&] {
        return std::all_of(entries.begin(), entries.end(),
                           [](const entry& e) { return e.stage == entry::done; });
    });
    entries.clear();
}
