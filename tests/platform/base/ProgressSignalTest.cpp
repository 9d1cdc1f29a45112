#include "platform/base/ProgressSignal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using platform::ProgressSignal;

namespace {

// Waits that would run for a minute if a notify were lost; each must end long before.
constexpr auto Never = std::chrono::seconds(60);

bool EndsSoon(const std::chrono::steady_clock::time_point& since) {
    return std::chrono::steady_clock::now() - since < std::chrono::seconds(30);
}

// A notify between reading the generation and waiting (the waited-for count moved just after it
// was checked) must end the wait at once, and a thread's notify must wake a waiter already asleep.
TEST(ProgressSignal, WaitsEndOnTheNextNotifyOrTheTimeout) {
    std::uint64_t seen = ProgressSignal::Generation();
    ProgressSignal::Notify();
    auto start = std::chrono::steady_clock::now();
    ProgressSignal::WaitPast(seen, Never);
    EXPECT_TRUE(EndsSoon(start));

    // Many rounds of a count moved on another thread while the waiter checks and sleeps.
    std::atomic<int> count{0};
    constexpr int Rounds = 2000;
    std::thread producer([&] {
        for (int i = 0; i < Rounds; ++i) {
            count.fetch_add(1);
            ProgressSignal::Notify();
        }
    });
    start = std::chrono::steady_clock::now();
    for (;;) {
        seen = ProgressSignal::Generation();
        if (count.load() == Rounds)
            break;
        ProgressSignal::WaitPast(seen, Never);
    }
    producer.join();
    EXPECT_TRUE(EndsSoon(start));

    // With nothing moving, the timeout ends the wait.
    seen = ProgressSignal::Generation();
    ProgressSignal::WaitPast(seen, std::chrono::microseconds(100));
    EXPECT_EQ(ProgressSignal::Generation(), seen);
}

}  // namespace
