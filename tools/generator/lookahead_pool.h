#pragma once
// Tasks run on helper threads ahead of the one thread that waits for their results in order:
// the generator's attempt rates the next few changes while it weighs the first, and drops the
// rest when it keeps one. A task waited for that no helper has begun runs on the waiting
// thread, so with no helpers every task runs there, when its turn comes, and a task dropped
// before then never runs at all. The waiting thread runs no other task: one it took up while
// a helper ran the one it waits for would hold up the weighing, and with it the drawing of
// the next changes, until it ended.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class lookahead_pool {
  public:
    // A task gets a flag that is set when it is dropped; it should end soon after.
    using task = std::function<void(const std::atomic<bool>& dropped)>;

    // Tasks run on `threads` helpers, or on this thread alone when `threads` is 1 (or 0).
    explicit lookahead_pool(unsigned threads);
    // Drops every task and ends the helpers.
    ~lookahead_pool();
    lookahead_pool(const lookahead_pool&) = delete;
    lookahead_pool& operator=(const lookahead_pool&) = delete;

    // Queue `work`; the number to wait for it by.
    std::size_t add(task work);
    // Return once task `number`, queued and not dropped, has run, running it here if no
    // helper has begun it; what it threw is thrown here.
    void wait(std::size_t number);
    // Drop every task not waited for yet: the queued ones never run, and this returns once
    // those running have ended.
    void drop_all();

  private:
    struct entry {
        std::size_t number;
        task work;
        std::unique_ptr<std::atomic<bool>> dropped;
        enum { queued, running, done } stage = queued;
        std::exception_ptr failure;
    };
    void help();
    // Run `e`, taken from the queue by this thread, with the lock let go meanwhile.
    void run(entry& e, std::unique_lock<std::mutex>& hold);

    std::mutex lock;
    std::condition_variable changed;
    std::list<entry> entries;  // in the order added; a list, so that entries never move
    std::size_t next_number = 0;
    bool ending = false;
    std::vector<std::thread> helpers;
};
