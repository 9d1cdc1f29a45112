#include "platform/base/ProgressSignal.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace platform {

namespace {

std::atomic<std::uint64_t> generation{0};
std::atomic<int> waiters{0};

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::condition_variable& Woken() {
    static std::condition_variable woken;
    return woken;
}

}  // namespace

std::uint64_t ProgressSignal::Generation() {
    return generation.load();
}

void ProgressSignal::Notify() {
    // Both sequentially consistent: a waiter that registered after this load reads the new
    // generation under the lock, one registered before it is woken.
    generation.fetch_add(1);
    if (waiters.load() == 0)
        return;
    { std::lock_guard guard(Lock()); }
    Woken().notify_all();
}

void ProgressSignal::WaitPast(std::uint64_t seen, std::chrono::microseconds timeout) {
    waiters.fetch_add(1);
    {
        std::unique_lock guard(Lock());
        Woken().wait_for(guard, timeout, [seen] { return generation.load() != seen; });
    }
    waiters.fetch_sub(1);
}

}  // namespace platform
