#include "data/config_pipeline/OrderedContents.h"

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Configs/ServerList.pb.h"
#include "Messages/ConfigFilesMsg.pb.h"

namespace Orvex::Config {
namespace {

using Rows = OrderedContents<ServerList::ContentsEntry>;

ServerList ListOf(const std::vector<std::uint32_t>& keys) {
    ServerList list;
    for (std::uint32_t key : keys) {
        auto* e = list.add_contents();
        e->set_key(key);
        e->mutable_value()->set_id(static_cast<std::int32_t>(list.contents_size()));
    }
    return list;
}

std::vector<std::uint32_t> Stepped(std::uint32_t first, std::uint32_t step, int count) {
    std::vector<std::uint32_t> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(first + step * static_cast<std::uint32_t>(i));
    return keys;
}

// Key sets that crowd a small open-addressed index: strides of a power of two, runs, zero and the
// top of the range, sizes on either side of a capacity step.
TEST(OrderedContentsTest, EveryKeyFindsItsPositionAndNoOtherKeyIsFound) {
    const std::vector<std::vector<std::uint32_t>> cases = {
        {5},
        {0, 1, 2},
        Stepped(1, 1, 200),
        Stepped(0, 1024, 300),
        Stepped(1u << 20, 1u << 16, 64),
        Stepped(4096, 4096, 129),
        {4294967295u, 0, 4294967294u, 7},
        Stepped(7, 7, 1000),
    };
    for (const auto& keys : cases) {
        SCOPED_TRACE(::testing::Message() << keys.size() << " keys from " << keys.front());
        const ServerList list = ListOf(keys);
        const Rows rows(list.contents());
        EXPECT_EQ(rows.size(), keys.size());
        EXPECT_FALSE(rows.empty());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ASSERT_EQ(rows.IndexOf(keys[i]), static_cast<int>(i));
            ASSERT_EQ(rows.Find(keys[i]), &list.contents(static_cast<int>(i)));
            ASSERT_EQ(rows.At(keys[i]).id(), static_cast<std::int32_t>(i + 1));
        }
        std::set<std::uint32_t> present(keys.begin(), keys.end());
        for (std::uint32_t probe : {0u, 3u, 6u, 1023u, 1025u, 4095u, 8191u, 65537u, 4294967293u}) {
            if (present.count(probe) != 0)
                continue;
            EXPECT_FALSE(rows.Contains(probe)) << probe;
            EXPECT_EQ(rows.Find(probe), nullptr) << probe;
            EXPECT_EQ(rows.IndexOf(probe), -1) << probe;
        }
    }
}

TEST(OrderedContentsTest, EmptyViewsAndARepeatedKeyKeepTheFirstPosition) {
    const Rows none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.Find(0), nullptr);
    EXPECT_THROW(none.At(1), std::out_of_range);

    const ServerList empty;
    const Rows emptyRows(empty.contents());
    EXPECT_TRUE(emptyRows.empty());
    EXPECT_EQ(emptyRows.IndexOf(0), -1);

    // Entries as a merge without the map rule leaves them: the view counts each key once.
    const ServerList twice = ListOf({9, 4, 9, 0, 4});
    const Rows rows(twice.contents());
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.IndexOf(9), 0);
    EXPECT_EQ(rows.IndexOf(4), 1);
    EXPECT_EQ(rows.IndexOf(0), 3);
}

// Text keys index views of the entries' own keys: a lookup by another string with the same text
// finds the entry, also through a copy of the view.
TEST(OrderedContentsTest, TextKeysFindByContentAlsoThroughACopy) {
    Orvex::Message::ConfigFileMsg bundle;
    for (const char* name : {"Items", "", "Heroes", "Items2", "items"}) {
        auto* e = bundle.add_configs();
        e->set_key(name);
        e->set_value(std::string("bytes of ") + name);
    }
    const OrderedContents<Orvex::Message::ConfigFileMsg::ConfigsEntry> byName(bundle.configs());
    const auto copy = byName;
    for (const auto* view : {&byName, &copy}) {
        EXPECT_EQ(view->size(), 5u);
        EXPECT_EQ(view->IndexOf(std::string("Heroes")), 2);
        EXPECT_EQ(view->IndexOf(std::string()), 1);
        EXPECT_EQ(view->At(std::string("items")), "bytes of items");
        EXPECT_FALSE(view->Contains(std::string("Item")));
        EXPECT_THROW(view->At(std::string("Heroes ")), std::out_of_range);
    }
}

}  // namespace
}  // namespace Orvex::Config
