// The state's lock taken by spinning first: still one holder at a time, whether a waiter got it
// while spinning or after falling asleep, and a holder's own re-entry is never kept waiting.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "devserver/LockSoon.h"

namespace devserver {
namespace {

TEST(LockSoonTest, OneHolderAtATimeUnderContention) {
    // More threads than the one that may spin: the rest take the sleeping path.
    std::recursive_mutex mutex;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    long count = 0;  // not atomic: a second holder would lose increments
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                auto guard = LockSoon(mutex);
                if (inside.fetch_add(1) != 0)
                    overlapped = true;
                auto again = LockSoon(mutex);  // re-entry by the holder
                ++count;
                inside.fetch_sub(1);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_FALSE(overlapped.load());
    EXPECT_EQ(count, long{kThreads} * kRounds);
    // Nothing is left holding the mutex or its spin slot.
    EXPECT_TRUE(mutex.try_lock());
    mutex.unlock();
    EXPECT_FALSE(lock_soon::SpinningOn(&mutex).load());
}

}  // namespace
}  // namespace devserver
