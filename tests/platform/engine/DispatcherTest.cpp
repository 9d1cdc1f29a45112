/*
 * Checks when and where actions given to MainThreadDispatcher run: posts are held until the engine
 * steps, then run on the main thread in order. One test posts from four threads at once, the other
 * posts from inside a running action and lets one throw.
 */
#include <atomic>
#include <stdexcept>
#include <thread>

#include "EngineFixture.h"

namespace platform::test {
namespace {

class DispatcherTest : public EngineFixture {};

TEST_F(DispatcherTest, PostsFromManyThreadsRunOnTheMainThreadAtTheNextFrame) {
    std::atomic<int> ran{0};
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            EXPECT_FALSE(MainThreadDispatcher::IsMainThread());
            for (int i = 0; i < 100; ++i) {
                MainThreadDispatcher::Post([&] {
                    allOnMain = allOnMain && MainThreadDispatcher::IsMainThread();
                    ++ran;
                });
            }
        });
    }
    for (auto& w : workers) {
        w.join();
    }
    // All workers are joined, so all 4 * 100 posts are queued, yet none has run before the step.
    EXPECT_EQ(ran.load(), 0);
    Step();
    EXPECT_EQ(ran.load(), 400);
    EXPECT_TRUE(allOnMain);
}

TEST_F(DispatcherTest, PostDuringDrainWaitsForNextFramePostAfterCurrentRunsRightAfter) {
    std::vector<std::string> log;
    MainThreadDispatcher::Post([&] {
        log.push_back("push handler");
        MainThreadDispatcher::PostAfterCurrent([&] { log.push_back("after handler"); });
        MainThreadDispatcher::Post([&] { log.push_back("next frame"); });
    });
    MainThreadDispatcher::Post([&] { log.push_back("second push"); });
    MainThreadDispatcher::Post([] { throw std::runtime_error("bad action"); });
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"push handler", "after handler", "second push"}));
    // The throw is caught by the drain and reaches the fixture through the engine log, so Step
    // itself returns normally.
    EXPECT_EQ(Exceptions.size(), 1u);
    Step();
    EXPECT_EQ(log.back(), "next frame");
}

}  // namespace
}  // namespace platform::test
