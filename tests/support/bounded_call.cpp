/*
 * Runs the work on a detached thread that shares ownership of the promise, so work ending after
 * the limit still has one to set.
 */
#include "support/bounded_call.h"

#include <future>
#include <memory>
#include <thread>

bool ends_within(std::chrono::milliseconds limit, std::function<void()> work) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ended = done->get_future();
    std::thread([work = std::move(work), done] {
        work();
        done->set_value();
    }).detach();
    return ended.wait_for(limit) == std::future_status::ready;
}
