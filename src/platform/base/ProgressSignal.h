// A process-wide wake-up for a thread waiting on work that other threads do (a reply posted, a
// frame read or answered): they notify after each step, so the waiter sleeps until something moved
// instead of polling. Thread-safe; notifying with no one waiting costs two atomic operations.
#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

class ProgressSignal {
public:
    // Read before checking the condition waited for; a notify after it ends the next wait.
    static std::uint64_t Generation();
    static void Notify();
    // Returns once a notify came after `seen` was read, or after `timeout`.
    static void WaitPast(std::uint64_t seen, std::chrono::microseconds timeout);
};

}  // namespace platform
