// The lack purchases of the local server: priced from the price table (gold in minutes of idle gold),
// diamonds taken and items added in the stored record, the new totals in the reply, refusals that
// store nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "DataStructs/BlackMarketData.pb.h"
#include "Messages/BlackMarketMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "devserver/DevServerOptions.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Message::BlackMarketMsg;
using Orvex::Message::BuyItemMsg;

class BlackMarketTest : public Orvex::TestSupport::LocalServerTest {
protected:
    explicit BlackMarketTest(DevServerOptions options = {}) : LocalServerTest(std::move(options)) {}

    void SetUp() override {
        LocalServerTest::SetUp();
        Orvex::TestSupport::LocalServerSession session(server);
        ASSERT_TRUE(session.SignInAndCreate("38", R"({"Name":"Bo","Gender":true})").success());
        token = session.token;
        CharacterDataProto record = Record();
        record.set_level(1);
        record.set_floor(1);  // 15 gold an idle minute
        record.set_gold(2000);
        record.set_coin(0);
        record.set_diamond(150);
        server.State().SetCharacterData(record.id(), record.SerializeAsString());
    }
    CharacterDataProto Record() {
        CharacterDataProto record;
        record.ParseFromString(
            server.State().Characters(server.State().LookupToken(token)->AccountId).at(0).Data);
        return record;
    }
    static std::int64_t Listed(const BuyItemMsg& reply, std::uint32_t id) {
        for (const auto& item : reply.items())
            if (item.id() == id)
                return item.count();
        return -1;
    }
};

TEST_F(BlackMarketTest, SeveralLacksAreBoughtTogetherAndStored) {
    // 3,000 gold: 200 minutes at 0.5; 10 coins at 0.5.
    const auto reply = Post<BuyItemMsg>(
        "/UlmarchGame/BlackMarket/BuySeveralLackResource",
        {{"itemid", "100001"}, {"itemid", "100002"}, {"count", "3000"}, {"count", "10"}});
    ASSERT_TRUE(reply.success()) << reply.message();
    EXPECT_EQ(reply.diamond(), 45);
    EXPECT_EQ(reply.diamondconsume(), 105);
    EXPECT_EQ(Listed(reply, 100001), 5000);
    EXPECT_EQ(Listed(reply, 100002), 10);
    const CharacterDataProto stored = Record();
    EXPECT_EQ(stored.gold(), 5000);
    EXPECT_EQ(stored.coin(), 10);
    EXPECT_EQ(stored.diamond(), 45);
}

TEST_F(BlackMarketTest, RefusalsStoreNothing) {
    struct Case {
        httplib::Params fields;
        const char* operation;
        const char* message;
        std::int64_t diamonds = 150;
    } cases[] = {
        {{{"itemid", "100001"}, {"count", "30000"}}, "BuyLackResource", "钻石不足"},
        {{{"itemid", "100003"}, {"count", "5"}}, "BuyLackResource", "物品100003无法购买"},
        {{{"itemid", "100002"}, {"count", "0"}}, "BuyLackResource", "数量错误"},
        // 60 diamonds pay the coins but not the gold after them: neither is bought.
        {{{"itemid", "100002"}, {"itemid", "100001"}, {"count", "10"}, {"count", "3000"}},
         "BuySeveralLackResource",
         "钻石不足",
         60},
        {{{"itemid", "100002"}, {"count", "10"}, {"count", "3"}},
         "BuySeveralLackResource",
         "参数错误"},
    };
    for (const Case& c : cases) {
        CharacterDataProto before = Record();
        before.set_diamond(c.diamonds);
        server.State().SetCharacterData(before.id(), before.SerializeAsString());
        const auto reply =
            Post<BuyItemMsg>(std::string("/UlmarchGame/BlackMarket/") + c.operation, c.fields);
        EXPECT_FALSE(reply.success()) << c.message;
        EXPECT_EQ(reply.message(), c.message);
        EXPECT_EQ(Record().SerializeAsString(), before.SerializeAsString()) << c.message;
    }
}

// With a draw seed the offers repeat: the same character on the same day and refresh count gets
// the same goods, each good at most once in a list.
class SeededBlackMarketTest : public BlackMarketTest {
protected:
    SeededBlackMarketTest() : BlackMarketTest(Seeded()) {}
    static DevServerOptions Seeded() {
        DevServerOptions options;
        options.DrawSeed = 7;
        return options;
    }
    std::vector<std::uint32_t> Goods(const char* operation) {
        const auto reply =
            Post<BlackMarketMsg>(std::string("/UlmarchGame/BlackMarket/") + operation, {});
        EXPECT_TRUE(reply.success()) << operation << ": " << reply.message();
        std::vector<std::uint32_t> goods;
        for (const auto& good : reply.blackmarketinfo().goods())
            goods.push_back(good.good());
        return goods;
    }
};

TEST_F(SeededBlackMarketTest, TheSameSeedDrawsTheSameDistinctGoods) {
    CharacterDataProto record = Record();
    record.set_diamond(100000);
    server.State().SetCharacterData(record.id(), record.SerializeAsString());
    const std::vector<std::uint32_t> first = Goods("Get");
    ASSERT_EQ(first.size(), 3u);
    // The stored offer gone, the next one is drawn again from the same stream.
    server.State().Execute("DELETE FROM black_market_offers");
    EXPECT_EQ(Goods("Get"), first);
    std::vector<std::vector<std::uint32_t>> lists{first};
    for (int i = 0; i < 2; ++i)  // the day's two refreshes
        lists.push_back(Goods("Refresh"));
    for (const auto& goods : lists) {
        std::set<std::uint32_t> distinct(goods.begin(), goods.end());
        EXPECT_EQ(distinct.size(), goods.size()) << testing::PrintToString(goods);
    }
}

}  // namespace
}  // namespace devserver
