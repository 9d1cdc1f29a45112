/*
 * Checks that LoadingConfigTable joins the tips and drawings of all groups into flat pools and
 * picks from them by a drawn index. A scripted source makes the picks exact and records the bounds
 * asked for, while the seeded shared generator shows the weights. The remaining tests cover empty
 * pools and entries held across a second load.
 */
#include "data/core/LoadingConfigTable.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ConfigsExtensionsTestSupport.h"
#include "data/core/FlintRandom.h"

namespace Orvex::Config {
namespace {

// Plays the given draws and keeps the bounds it was asked for.
struct ScriptedStream final : Data::RandomSource {
    explicit ScriptedStream(std::vector<int> d) : draws(std::move(d)) {}
    using Data::RandomSource::Next;
    // Needs one scripted draw per call, since front() on an empty vector is undefined. The draw is
    // returned as it stands, without fitting it to n. Overriding one Next hides the base's other
    // overloads, which the using declaration brings back.
    std::int32_t Next(std::int32_t n) override {
        bounds.push_back(n);
        const int r = draws.front();
        draws.erase(draws.begin());
        return r;
    }
    std::vector<int> draws;
    std::vector<int> bounds;
};

TEST(LoadingConfigTableTest, PoolsFollowTheFileOrderOfAllGroups) {
    CoreTest::TableRows tables;
    // Group 2 stands before group 1 in the file, so the pool reads A, B, C; ordering by id would
    // give C, A, B.
    auto loading = tables.Load<LoadingConfigTable>(R"({"Contents":{
      "2":{"Tips":["A","B"],"Supporter":[{"Name":"Draw1","Size":1.5,"XPosition":-10,"YPosition":20,
                                          "SupporterName":"  ","CV":"CV1"}]},
      "1":{"Tips":["C"],"Supporter":[{"Name":"Draw2"},{"Name":"Draw2"}]}}})");
    ASSERT_NE(loading, nullptr);

    std::vector<std::string> tips;
    for (const std::string* tip : loading->Tips())
        tips.push_back(*tip);
    EXPECT_EQ(tips, (std::vector<std::string>{"A", "B", "C"}));

    // Each pick uses up one draw: 2 selects the third tip, then 0 and 2 select the first and third
    // drawing.
    ScriptedStream stream({2, 0, 2});
    EXPECT_EQ(loading->RandomTips(stream), "C");
    // The bound is the size of the joined pool, 2 + 1 tips, not the number of groups.
    EXPECT_EQ(stream.bounds, std::vector<int>{3});

    // Three drawings: the blank name still counts, and the one standing twice has two places.
    const auto* first = loading->RandomSupporterDraw(stream);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Draw1");
    EXPECT_EQ(first->size(), 1.5f);
    // The blank name keeps its two spaces; it is neither trimmed nor emptied.
    EXPECT_EQ(first->supportername(), "  ");
    EXPECT_EQ(loading->RandomSupporterDraw(stream)->name(), "Draw2");
    EXPECT_EQ(stream.bounds, (std::vector<int>{3, 3, 3}));
}

TEST(LoadingConfigTableTest, SharedGeneratorDrawsEveryEntryWithItsWeight) {
    CoreTest::TableRows tables;
    auto loading = tables.Load<LoadingConfigTable>(
        R"({"Contents":{"1":{"Tips":["once","twice","twice"],"Supporter":[{"Name":"only"}]}}})");
    // A fixed seed gives the same 3000 draws on each run, so the count check below cannot fail now
    // and then.
    Data::FlintRandom::Seed(7);
    std::map<std::string, int> seen;
    for (int i = 0; i < 3000; ++i)
        ++seen[loading->RandomTips()];
    ASSERT_EQ(seen.size(), 2u);
    // "twice" fills two of three places, so about 2000 draws against 1000 are expected; asking for
    // 1.5 times as many leaves room for chance.
    EXPECT_GT(seen["twice"], seen["once"] * 3 / 2);
    EXPECT_EQ(loading->RandomSupporterDraw()->name(), "only");
}

TEST(LoadingConfigTableTest, EmptyPoolsFailWithIndexOutOfRange) {
    CoreTest::TableRows tables;
    auto loading = tables.Load<LoadingConfigTable>(R"({"Contents":{"1":{}}})");
    ScriptedStream stream({0, 0});
    EXPECT_THROW(loading->RandomTips(stream), std::out_of_range);
    EXPECT_THROW(loading->RandomSupporterDraw(stream), std::out_of_range);
    EXPECT_EQ(stream.bounds, (std::vector<int>{0, 0}));  // the stream still advances as before
    EXPECT_THROW(loading->RandomTips(), std::out_of_range);
}

TEST(LoadingConfigTableTest, ReloadReplacesPoolsAndHeldEntriesStayReadable) {
    CoreTest::TableRows tables;
    auto old = tables.Load<LoadingConfigTable>(R"({"Contents":{"1":{"Tips":["old"]}}})");
    // The text is bound by reference and old stays in scope, so the second load must neither free
    // nor overwrite it.
    const std::string& oldTip = old->RandomTips();
    auto fresh = tables.Load<LoadingConfigTable>(R"({"Contents":{"1":{"Tips":["new"]}}})");
    EXPECT_EQ(fresh->RandomTips(), "new");
    EXPECT_EQ(oldTip, "old");
}

}  // namespace
}  // namespace Orvex::Config
