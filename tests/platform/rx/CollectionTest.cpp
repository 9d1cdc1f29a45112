/*
 * Checks the events a reactive list and a reactive dictionary publish when they change. Handlers
 * write the separate streams into one shared log, so the order across streams is tested as well as
 * the contents. A change publishes its own event first and then the new count, but the count is
 * left out when the size stays the same. Refused changes leave the log untouched.
 */
#include "RxTest.h"

#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/ReactiveDictionary.h"

namespace {

using Log = std::vector<std::string>;
class CollectionTest : public RxTest {};

// Writes every stream of a collection into one log, in publish order.
struct CollectionLog {
    Log lines;
    // Subscribes to all six streams. The handlers keep this, so the log must stay at the same
    // address while the collection can still publish.
    explicit CollectionLog(const rx::ReactiveCollection<std::string>& c) {
        c.ObserveAdd().Subscribe([this](const auto& e) { Write("add", e.Index, e.Value); });
        c.ObserveRemove().Subscribe([this](const auto& e) { Write("remove", e.Index, e.Value); });
        c.ObserveReplace().Subscribe(
            [this](const auto& e) { Write("replace", e.Index, e.OldValue + ">" + e.NewValue); });
        c.ObserveMove().Subscribe([this](const auto& e) {
            // The line holds the old index, the new index and the value, so moving c from 0 to 2
            // reads "move 0 2 c".
            Write("move", e.OldIndex, std::to_string(e.NewIndex) + " " + e.Value);
        });
        c.ObserveReset().Subscribe([this](rx::Unit) { lines.push_back("reset"); });
        // Without an argument the present count is not sent on subscribing, so the log starts
        // empty even for a collection that has items.
        c.ObserveCountChanged().Subscribe(
            [this](int n) { lines.push_back("count " + std::to_string(n)); });
    }
    void Write(const std::string& what, int index, const std::string& value) {
        lines.push_back(what + " " + std::to_string(index) + " " + value);
    }
};

TEST_F(CollectionTest, EveryChangePublishesItsEventThenTheCount) {
    rx::ReactiveCollection<std::string> c;
    CollectionLog log(c);
    c.Add("a");
    c.Add("b");
    // Inserting at 0 shifts a and b up by one, which is why the replace below finds a at index 1.
    c.Insert(0, "c");  // c a b
    c.Set(1, "x");     // c x b
    c.Move(0, 2);      // x b c
    EXPECT_TRUE(c.Remove("b"));
    // A value that is not there returns false and leaves no line in the log.
    EXPECT_FALSE(c.Remove("zz"));
    c.RemoveAt(0);  // c
    c.Clear();
    c.Clear();  // empty already: reset, no count
    EXPECT_EQ(log.lines, (Log{"add 0 a", "count 1", "add 1 b", "count 2", "add 0 c", "count 3",
                              "replace 1 a>x", "move 0 2 c", "remove 1 b", "count 2", "remove 0 x",
                              "count 1", "reset", "count 0", "reset"}));
}

TEST_F(CollectionTest, BadIndexThrowsAndPublishesNothing) {
    rx::ReactiveCollection<std::string> c{"a"};
    CollectionLog log(c);
    EXPECT_THROW(c.Insert(2, "z"), std::out_of_range);
    EXPECT_THROW(c.RemoveAt(1), std::out_of_range);
    EXPECT_THROW(c.Set(-1, "z"), std::out_of_range);
    // The target must be an existing index too: with one item, 0 is valid and 1 is not.
    EXPECT_THROW(c.Move(0, 1), std::out_of_range);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(c.Count(), 1);
}

TEST_F(CollectionTest, CountChangedWithOrWithoutTheCurrentCount) {
    rx::ReactiveCollection<int> c{1, 2};
    Recorder<int> atOnce, later;
    // With true the current count 2 arrives during subscription, before the Add. The other stream
    // starts with the change to 3.
    atOnce.Attach(c.ObserveCountChanged(true));
    later.Attach(c.ObserveCountChanged(false));
    c.Add(3);
    EXPECT_EQ(atOnce.values, (std::vector<int>{2, 3}));
    EXPECT_EQ(later.values, (std::vector<int>{3}));
}

TEST_F(CollectionTest, DisposeCompletesTheStreams) {
    rx::ReactiveCollection<int> c;
    Recorder<rx::CollectionAddEvent<int>> adds;
    adds.Attach(c.ObserveAdd());
    c.Dispose();
    Recorder<int> afterwards;
    // Subscribing after Dispose does not fail. The stream completes at once, so a late observer is
    // not left waiting.
    afterwards.Attach(c.ObserveCountChanged());
    EXPECT_EQ(adds.completed, 1);
    EXPECT_EQ(afterwards.completed, 1);
}

// Add insists on a new key, whereas Set adds a missing key and replaces a present one. The
// handlers take log by reference, and one log again keeps the order across the streams.
TEST_F(CollectionTest, DictionaryPublishesAddReplaceRemoveResetAndCount) {
    rx::ReactiveDictionary<int, std::string> d;
    Log log;
    d.ObserveAdd().Subscribe(
        [&](const auto& e) { log.push_back("add " + std::to_string(e.Key) + " " + e.Value); });
    d.ObserveReplace().Subscribe([&](const auto& e) {
        log.push_back("replace " + std::to_string(e.Key) + " " + e.OldValue + ">" + e.NewValue);
    });
    d.ObserveRemove().Subscribe(
        [&](const auto& e) { log.push_back("remove " + std::to_string(e.Key) + " " + e.Value); });
    d.ObserveReset().Subscribe([&](rx::Unit) { log.push_back("reset"); });
    d.ObserveCountChanged().Subscribe([&](int n) { log.push_back("count " + std::to_string(n)); });

    d.Add(1, "a");
    // Key 2 is new, so this shows up as an add followed by a count.
    d.Set(2, "b");
    d.Set(1, "a");  // present: a replace, even with an equal value
    // The refused Add leaves the old value and publishes nothing, so the log has no entry between
    // the replace and the remove.
    EXPECT_THROW(d.Add(2, "again"), std::invalid_argument);
    EXPECT_TRUE(d.Remove(1));
    EXPECT_FALSE(d.Remove(9));
    d.Clear();
    EXPECT_EQ(log, (Log{"add 1 a", "count 1", "add 2 b", "count 2", "replace 1 a>a", "remove 1 a",
                        "count 1", "reset", "count 0"}));
}

TEST_F(CollectionTest, DictionaryIteratesInInsertionOrder) {
    rx::ReactiveDictionary<std::string, int> d{{"c", 1}, {"a", 2}, {"b", 3}};
    // The order goes from c, a, b to a, b and then a, b, c: a key that was removed and added again
    // moves to the end. Set changes a in place and keeps its position.
    d.Remove("c");
    d.Add("c", 4);
    d.Set("a", 5);
    std::vector<std::string> keys;
    for (const auto& [k, v] : d)
        keys.push_back(k + "=" + std::to_string(v));
    EXPECT_EQ(keys, (std::vector<std::string>{"a=5", "b=3", "c=4"}));
    EXPECT_EQ(d.At("b"), 3);
    // A missing key throws from At, while TryGetValue just returns false.
    EXPECT_THROW(d.At("zz"), std::out_of_range);
    int value = 0;
    EXPECT_FALSE(d.TryGetValue("zz", value));
    EXPECT_TRUE(d.TryGetValue("c", value));
    EXPECT_EQ(value, 4);
}

}  // namespace
