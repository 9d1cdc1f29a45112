#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/engine/ComponentList.h"

namespace platform::test {
namespace {

struct Item {
    int id = 0;
};

// Joins and leaves in a random order (a pooled effect's components, a room's monsters), the walk
// checked against a plain list: the order kept, each left item gone, each rejoin at the end. The
// addresses lie close together, so probes run into each other and leaves shift them back.
TEST(ComponentListTest, KeepsJoinOrderThroughRandomJoinsAndLeaves) {
    std::vector<Item> items(300);
    for (int i = 0; i < 300; ++i)
        items[static_cast<std::size_t>(i)].id = i;
    ComponentList<Item> list;
    std::vector<Item*> model;
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        Item* item = &items[random() % items.size()];
        const auto at = std::find(model.begin(), model.end(), item);
        if (random() % 2 == 0) {
            list.Add(item);  // twice is once
            if (at == model.end())
                model.push_back(item);
        } else {
            list.Remove(item);
            if (at != model.end())
                model.erase(at);
        }
        ASSERT_EQ(list.Count(), model.size());
        ASSERT_EQ(list.Contains(item), std::find(model.begin(), model.end(), item) != model.end());
        if (step % 97 == 0) {
            std::vector<Item*> walked;
            list.ForEach([&walked](Item& i) { walked.push_back(&i); });
            ASSERT_EQ(walked, model) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace platform::test
