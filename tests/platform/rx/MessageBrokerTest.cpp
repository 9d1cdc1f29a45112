/*
 * Checks a publish and subscribe hub that routes messages by their C++ type. Publish runs the
 * matching handlers before it returns, in the order they subscribed, and the tests read that order
 * from a shared log. Handlers may subscribe and dispose while a message is being delivered.
 */
#include "RxTest.h"

#include "platform/rx/MessageBroker.h"

namespace {

struct MessageParamDie {
    int owner;
};
struct MessageParamKillCount {
    int count;
};

class MessageBrokerTest : public RxTest {
protected:
    // A broker per test keeps subscriptions from leaking between tests, as they could through the
    // shared Default() instance.
    rx::MessageBroker broker;
};

TEST_F(MessageBrokerTest, DeliversSynchronouslyInSubscriptionOrderByType) {
    std::vector<std::string> log;
    broker.Receive<MessageParamDie>().Subscribe(
        [&](const MessageParamDie& m) { log.push_back("a" + std::to_string(m.owner)); });
    broker.Receive<MessageParamKillCount>().Subscribe(
        [&](const MessageParamKillCount& m) { log.push_back("k" + std::to_string(m.count)); });
    broker.Receive<MessageParamDie>().Subscribe(
        [&](const MessageParamDie& m) { log.push_back("b" + std::to_string(m.owner)); });

    broker.Publish(MessageParamDie{1});
    // Marks the moment Publish came back; "a1" and "b1" standing before it in the log prove
    // synchronous delivery.
    log.push_back("returned");
    broker.Publish(MessageParamKillCount{5});
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "returned", "k5"}));
}

TEST_F(MessageBrokerTest, SubscribersAddedOrRemovedWhileDeliveringTakeEffectAfterIt) {
    std::vector<std::string> log;
    rx::Disposable second;
    broker.Receive<int>().Subscribe([&](int m) {
        log.push_back("first " + std::to_string(m));
        // Guarded so that message 2 adds no further subscriber. The disposed one misses even
        // message 1, since its turn had not come, while the new one starts with message 2.
        if (m == 1) {
            second.Dispose();
            broker.Receive<int>().Subscribe(
                [&](int n) { log.push_back("late " + std::to_string(n)); });
        }
    });
    second = broker.Receive<int>().Subscribe(
        [&](int m) { log.push_back("second " + std::to_string(m)); });
    broker.Publish(1);
    broker.Publish(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
}

TEST_F(MessageBrokerTest, PublishingWithoutReceiversAndClearing) {
    broker.Publish(std::string("nobody listens"));
    Recorder<std::string> r;
    r.Attach(broker.Receive<std::string>());
    // Clear completes the current subscribers, so the recorder counts one completion and the later
    // message finds nobody.
    broker.Clear();
    broker.Publish(std::string("after clear"));
    EXPECT_TRUE(r.values.empty());
    EXPECT_EQ(r.completed, 1);
    EXPECT_EQ(&rx::MessageBroker::Default(), &rx::MessageBroker::Default());
}

}  // namespace
