#pragma once
// A call that might block for ever (a read of a FIFO, of a device), waited for a bounded time,
// so that a fault fails its test instead of hanging the suite.

#include <chrono>
#include <functional>

// Run `work` on a thread of its own and wait for it at most `limit`; whether it ended. A call
// that never ends is left running for the rest of the process: give it only what it owns
// (shared pointers, copies).
bool ends_within(std::chrono::milliseconds limit, std::function<void()> work);
