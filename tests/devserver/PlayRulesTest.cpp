// The rules every play endpoint keeps, against signed-in players of an in-process server on its own
// tables: a refusal is the reply's own Success false with a Message (never a 500) and stores
// nothing, a price is paid when the player holds exactly that much, counts stop at their largest
// value, and gold and diamonds granted by mail land in the record's Gold and Diamond.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/FlintRandom.h"
#include "data/idle/TowerRewardTable.h"
#include "data/idle/TowerStageTable.h"
#include "Messages/CommonMsg.pb.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/Refusal.h"
#include "platform/base/DateTime.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"
#include "devserver/state/SeededRandom.h"
#include "support/LocalServerCalls.h"

namespace devserver {
namespace {

using Orvex::Config::ConfigsExtensions;
using Orvex::Data::CharacterDataProto;
using Orvex::TestSupport::LocalServerCalls;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

class PlayRulesTest : public ::testing::Test {
protected:
    static DevServerOptions Options() {
        DevServerOptions options;
        options.PublishTables = true;  // the rules' tables, as a server run alone has them
        return options;
    }
    void SetUp() override { server.Start(); }
    void TearDown() override {
        server.Stop();
        Orvex::Config::ConfigReader::ResetForTests();
        for (const auto& table : Orvex::Config::ConfigRegistry::All())
            table.Dispose();
    }

    // A new player with a new character; the calls carry its session.
    LocalServerCalls NewPlayer() {
        LocalServerCalls calls(server, 1000);
        const std::string uid = "rules-" + std::to_string(++players);
        character = calls.SignInWithNewCharacter(uid, "R" + std::to_string(players));
        EXPECT_NE(character, 0u);
        return calls;
    }
    CharacterDataProto Stored() {
        CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(character)->Data);
        return record;
    }
    void Edit(const std::function<void(CharacterDataProto&)>& change) {
        CharacterDataProto record = Stored();
        change(record);
        server.State().SetCharacterData(character, record.SerializeAsString());
    }
    // Sets one holding to `count` (a resource's field or the item's entry).
    void Hold(std::uint32_t item, std::int64_t count) {
        Edit(
            [&](CharacterDataProto& r) { AddHolding(r, item, count - Holding(r, item), nullptr); });
    }

    DevServer server{Options()};
    std::uint32_t character = 0;
    int players = 0;
};

nlohmann::json Reply(LocalServerCalls& calls, const std::string& path,
                     const httplib::Params& fields) {
    return nlohmann::json::parse(calls.PostText(path, fields));
}

TEST_F(PlayRulesTest, EveryPriceIsPaidWithExactlyThatMuchAndRefusedOneShort) {
    constexpr std::uint32_t kDiamond = ConfigsExtensions::DIAMOND_ID;
    struct Case {
        const char* name;
        const char* path;
        httplib::Params fields;
        std::uint32_t coin;
        std::int64_t price;
        std::function<void(CharacterDataProto&)> before;
    } cases[] = {
        {"a gold pack", "/UlmarchGame/SuperMarket/BuyGold", {{"type", "0"}}, kDiamond, 60, {}},
        {"a large gold pack",
         "/UlmarchGame/SuperMarket/BuyGold",
         {{"type", "1"}},
         kDiamond,
         540,
         {}},
        {"a fast battle after the free one",
         "/UlmarchGame/CharacterData/FastBattle",
         {{"smart", "false"}},
         kDiamond,
         50,
         [](CharacterDataProto& r) { r.set_totalfastbattlecount(1); }},
        {"a battle potion", "/UlmarchGame/CharacterData/TakeDrug", {}, 100019, 1, {}},
        {"a second rename",
         "/UlmarchGame/Friend/Get",
         {{"act", "7"}, {"param", "Renamed"}},
         kDiamond,
         500,
         [](CharacterDataProto& r) { r.set_namechangecount(1); }},
        {"a guild's founding",
         "/UlmarchGame/Guild/Create",
         {{"name", "Edge"}, {"avatar", "1"}},
         kDiamond,
         100,
         {}},
        {"a new-year draw", "/UlmarchGame/Activity/NewYearDraw", {}, kDiamond, 100, {}},
        {"a trial attempt", "/UlmarchGame/Trial/BuyTrialTimes", {}, kDiamond, 10, {}},
        {"a boss attempt", "/UlmarchGame/BossFight/BuyBossFightTimes", {}, kDiamond, 10, {}},
        {"a resource pack",
         "/UlmarchGame/SuperMarket/BuyResource",
         {{"itemId", "100007"}, {"count", "1"}},
         kDiamond,
         20,
         {}},
        {"resource packs paid in gold",
         "/UlmarchGame/SuperMarket/BuyResource",
         {{"itemId", "102001"}, {"count", "3"}},
         ConfigsExtensions::GOLD_ID,
         3000,
         {}},
        {"a main-pool draw after the first free one",
         "/UlmarchGame/Draw/Single",
         {{"poolId", "1"}},
         kDiamond,
         150,
         [](CharacterDataProto& r) { r.set_totaldrawcount(1); }},
        {"a duel attempt", "/UlmarchGame/PVP/BuyDuelChance", {}, kDiamond, 10, {}},
        {"new duel opponents", "/UlmarchGame/PVP/RematchOpponent", {}, kDiamond, 20, {}},
        {"a resource raid attempt",
         "/UlmarchGame/ActivityRaid/BuyResourceRaidChance",
         {},
         kDiamond,
         10,
         {}},
    };
    for (const Case& c : cases) {
        for (const std::int64_t held : {c.price, c.price - 1}) {
            SCOPED_TRACE(std::string(c.name) + ", holding " + std::to_string(held));
            LocalServerCalls player = NewPlayer();
            if (c.before)
                Edit(c.before);
            Hold(c.coin, held);
            const nlohmann::json reply = Reply(player, c.path, c.fields);
            const bool paid = reply.value("Success", false);
            EXPECT_EQ(paid, held == c.price) << reply.dump();
            EXPECT_EQ(Holding(Stored(), c.coin), paid ? 0 : held) << reply.dump();
            if (!paid) {
                EXPECT_FALSE(reply.value("Message", std::string()).empty()) << reply.dump();
            }
        }
    }
}

// A mode's bought attempts cost what its ticket dialog shows for the day's next purchase (10, then
// 20 diamonds), and a VIP-0 player's third of the day is refused with nothing taken.
TEST_F(PlayRulesTest, BoughtAttemptsFollowTheTicketTablesPricesForTheDay) {
    const char* paths[] = {
        "/UlmarchGame/Trial/BuyTrialTimes",
        "/UlmarchGame/BossFight/BuyBossFightTimes",
        "/UlmarchGame/Raid/BuyChance",
        "/UlmarchGame/PVP/BuyDuelChance",
        "/UlmarchGame/ActivityRaid/BuyResourceRaidChance",
    };
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        LocalServerCalls player = NewPlayer();
        Hold(ConfigsExtensions::DIAMOND_ID, 100);
        for (const std::int64_t left : {90, 70}) {
            const nlohmann::json reply = Reply(player, path, {});
            EXPECT_TRUE(reply.value("Success", false)) << reply.dump();
            EXPECT_EQ(Holding(Stored(), ConfigsExtensions::DIAMOND_ID), left);
        }
        const nlohmann::json third = Reply(player, path, {});
        EXPECT_FALSE(third.value("Success", false)) << third.dump();
        EXPECT_EQ(third.value("Message", std::string()), "今日购买次数已用完");
        EXPECT_EQ(Holding(Stored(), ConfigsExtensions::DIAMOND_ID), 70);
    }
}

TEST_F(PlayRulesTest, ARuleThatFailsRefusesInTheRepliesOwnFormAndStoresNothing) {
    struct Case {
        const char* path;
        httplib::Params fields;
        const char* message;
    } cases[] = {
        {"/UlmarchGame/SuperMarket/BuyResource",
         {{"itemId", "100019"}, {"count", "1"}},
         "物品100019无法购买"},
        {"/UlmarchGame/SuperMarket/BuyGift", {{"index", "999999"}}, "没有id为999999的礼包配置"},
        {"/UlmarchGame/BlackMarket/BuyDuelShopItem", {{"cfgid", "999999"}}, nullptr},
        // FinishUpgrade adds the building to the record before it refuses.
        {"/UlmarchGame/Building/FinishUpgrade", {{"buildingId", "3"}}, "建筑没有在升级"},
        {"/UlmarchGame/CharacterData/UnlockSystem", {{"ids", "999999"}}, "没有ID为999999的系统"},
        {"/UlmarchGame/Draw/TowerDraw", {}, "没有试炼塔角色"},
        {"/UlmarchGame/Plot/MarkFinished", {{"id", "61002"}, {"trunk", "False"}}, "支线任务未完成"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LocalServerCalls player = NewPlayer();
        Hold(ConfigsExtensions::DIAMOND_ID, 100000);
        const std::string before = Stored().SerializeAsString();
        const nlohmann::json reply = Reply(player, c.path, c.fields);
        EXPECT_FALSE(reply.value("Success", false)) << reply.dump();
        const std::string message = reply.value("Message", std::string());
        if (c.message != nullptr) {
            EXPECT_EQ(message, c.message);
        }
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(Stored().SerializeAsString(), before);
    }
}

// The draw's day starts when the draw system opens for the player, not when the character began;
// a second unlock request leaves it.
TEST_F(PlayRulesTest, TheDrawsUnlockStartsTheFirstSpecialPoolsDay) {
    LocalServerCalls player = NewPlayer();
    const auto opened = platform::DateTime::UtcNow() - platform::TimeSpan::FromDays(2);
    Edit([&](CharacterDataProto& r) {
        r.set_currentlevel(10);
        SetTimestamp(r.mutable_drawunlocktime(), opened);
    });
    const nlohmann::json reply =
        Reply(player, "/UlmarchGame/CharacterData/UnlockSystem", {{"ids", "19"}});
    ASSERT_TRUE(reply.value("Success", false)) << reply.dump();
    const std::int64_t unlocked = Stored().drawunlocktime().seconds();
    EXPECT_LT(std::abs(unlocked - platform::DateTime::UtcNow().ToUnixTimeSeconds()), 60);
    Edit([&](CharacterDataProto& r) { SetTimestamp(r.mutable_drawunlocktime(), opened); });
    EXPECT_TRUE(Reply(player, "/UlmarchGame/CharacterData/UnlockSystem", {{"ids", "19"}})
                    .value("Success", false));
    EXPECT_EQ(Stored().drawunlocktime().seconds(), opened.ToUnixTimeSeconds());
}

// The one way to change a record: a change refused or faulting halfway, after it wrote to the
// record and to a table of its own, leaves both as they were; only a finished one stores.
TEST_F(PlayRulesTest, AChangeRefusedOrFaultingHalfwayStoresNothing) {
    server.State().Execute("CREATE TABLE half_changes (v INTEGER)");
    server.Endpoints().Add<Orvex::Message::CommonMsg>(
        DevService::Game, "/Test/HalfChange", [](const DevRequest& request) {
            const std::string how = request.Text("how");
            return Transact<Orvex::Message::CommonMsg>(
                request, [&](CharacterDataProto& r, Orvex::Message::CommonMsg&) {
                    r.set_diamond(r.diamond() + 1000);
                    request.State().Execute("INSERT INTO half_changes VALUES (1)");
                    if (how == "refuse")
                        throw Refusal{"钻石不足"};
                    if (how == "fault")
                        throw DevHttpError(500, "halfway");
                });
        });
    const auto rows = [&] { return server.State().Select("SELECT v FROM half_changes").size(); };
    LocalServerCalls player = NewPlayer();
    const std::string before = Stored().SerializeAsString();

    const nlohmann::json refused =
        Reply(player, "/UlmarchGame/Test/HalfChange", {{"how", "refuse"}});
    EXPECT_FALSE(refused.value("Success", false)) << refused.dump();
    EXPECT_EQ(refused.value("Message", std::string()), "钻石不足");
    EXPECT_EQ(player.Status("/UlmarchGame/Test/HalfChange", {{"how", "fault"}}), 500);
    EXPECT_EQ(Stored().SerializeAsString(), before);
    EXPECT_EQ(rows(), 0u);

    const std::int64_t diamonds = Stored().diamond();
    EXPECT_TRUE(
        Reply(player, "/UlmarchGame/Test/HalfChange", {{"how", "finish"}}).value("Success", false));
    EXPECT_EQ(Stored().diamond(), diamonds + 1000);
    EXPECT_EQ(rows(), 1u);
}

// Every tower request but the login needs the tower character the login makes: without it the
// reply refuses in its own form, without a character on this server it is a 400 (as every change
// of a record), and neither stores anything. The box definition's reply is the bare box: a 400 both
// times.
TEST_F(PlayRulesTest, TowerRequestsRefuseAMissingCharacterOneWay) {
    struct Case {
        const char* path;
        httplib::Params fields;
        bool ownForm;  // the reply carries Success and Message
    } cases[] = {
        {"/UlmarchGame/Tower/Sync",
         {{"report", "{}"}, {"battleRecord", ""}, {"battleRecordVs", ""}},
         true},
        {"/UlmarchGame/Tower/Offline", {}, true},
        {"/UlmarchGame/Tower/BuyPassive", {{"passiveId", "1"}}, true},
        {"/UlmarchGame/Tower/Rebirth", {}, true},
        {"/UlmarchGame/Tower/OpenSkillBox",
         {{"boxId", "1"}, {"boxIndex", "0"}, {"skillIndex", "0"}},
         true},
        {"/UlmarchGame/Tower/OpenSupporterBox",
         {{"boxId", "1"}, {"boxIndex", "0"}, {"supporterIndex", "0"}},
         true},
        {"/UlmarchGame/Tower/OpenRuneBox", {{"boxId", "1"}, {"boxIndex", "-1"}}, true},
        {"/UlmarchGame/Tower/OpenArtifactBox", {{"boxId", "1"}, {"boxIndex", "0"}}, true},
        {"/UlmarchGame/Draw/TowerDraw", {}, true},
        {"/UlmarchGame/Tower/DefineTowerBox", {{"boxId", "1"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LocalServerCalls player = NewPlayer();
        Hold(ConfigsExtensions::DIAMOND_ID, 100000);
        Hold(ConfigsExtensions::Tower_Rebirth_Coin_ID, 5);
        const std::string before = Stored().SerializeAsString();
        if (c.ownForm) {
            const nlohmann::json reply = Reply(player, c.path, c.fields);
            EXPECT_FALSE(reply.value("Success", false)) << reply.dump();
            EXPECT_EQ(reply.value("Message", std::string()), "没有试炼塔角色");
        } else {
            EXPECT_EQ(player.Status(c.path, c.fields), 400);
        }
        EXPECT_EQ(Stored().SerializeAsString(), before);

        LocalServerCalls nobody(server, 2000);
        ASSERT_TRUE(nobody.SignIn("rules-nobody-" + std::to_string(players)));
        EXPECT_EQ(nobody.Status(c.path, c.fields), 400);
    }
}

// A tower report settles the span since the last one at the experience per minute of the floor it
// was played on (at most a day's), and the tower hero's rank follows the total on the hero table's
// curve; a rank held above it stays. Then the floor moves. The tower's ranks never rose before.
TEST_F(PlayRulesTest, ATowerReportSettlesItsSpanAndRanksTheHeroByTheTotal) {
    struct Case {
        const char* name;
        std::uint32_t floor, rank;
        double exp, minutes;
        bool win;
        std::uint32_t rankAfter, floorAfter;
    } cases[] = {
        {"ten minutes won on floor 9", 9, 1, 90, 10, true, 3, 10},
        {"two minutes lost on the top floor", 10, 1, 0, 2, false, 1, 9},
        {"a day and more counts a day", 1, 1, 0, 30 * 60, true, 8, 2},
        {"a rank above the total's stays", 1, 4, 0, 0, true, 4, 2},
    };
    const auto stages = ServerTable<Orvex::Config::TowerStageTable>(server);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalServerCalls player = NewPlayer();
        ASSERT_NE(player.PostText("/UlmarchGame/Tower/Login", {}).find("\"Success\":true"),
                  std::string::npos);
        const auto last = platform::DateTime::UtcNow().AddMinutes(-c.minutes);
        Edit([&](CharacterDataProto& r) {
            auto& tower = *r.mutable_towerdata();
            tower.set_floor(c.floor);
            tower.set_currentlevel(c.rank);
            tower.set_exp(c.exp);
            SetTimestamp(tower.mutable_lastreport(), last);
        });
        const std::string report = c.win ? R"({"Battles":[{"Win":true}]})" : R"({"Battles":[{}]})";
        const nlohmann::json reply =
            Reply(player, "/UlmarchGame/Tower/Sync",
                  {{"report", report}, {"battleRecord", ""}, {"battleRecordVs", ""}});
        ASSERT_TRUE(reply.value("Success", false)) << reply.dump();
        const double rate = stages->GetStageByFloor(c.floor)->expperfloor();
        const double gained = std::min(c.minutes, 24.0 * 60) * rate;
        EXPECT_NEAR(reply.value("RewardExp", 0.0), gained, rate * 0.1);
        EXPECT_NEAR(reply.value("Exp", 0.0), c.exp + gained, rate * 0.1);
        EXPECT_EQ(reply.value("CurrentLevel", 0u), c.rankAfter);
        EXPECT_EQ(reply.value("Floor", 0u), c.floorAfter);
        EXPECT_TRUE(reply.contains("PreviousReport")) << reply.dump();
        const auto record = Stored();
        const auto& stored = record.towerdata();
        EXPECT_EQ(stored.currentlevel(), c.rankAfter);
        EXPECT_NEAR(stored.exp(), c.exp + gained, rate * 0.1);
    }
}

// Records stored before boxes were typed hold boxes all of id 1 and of no kind: they still load,
// and the next tower request gives each a kind with its offers and an id of its own, as the boxes
// won after them have.
TEST_F(PlayRulesTest, BoxesStoredAllOfIdOneAndNoKindAreMendedByTheNextTowerRequest) {
    LocalServerCalls player = NewPlayer();
    ASSERT_NE(player.PostText("/UlmarchGame/Tower/Login", {}).find("\"Success\":true"),
              std::string::npos);
    Edit([&](CharacterDataProto& r) {
        auto& tower = *r.mutable_towerdata();
        tower.set_floor(2);
        for (int i = 0; i < 3; ++i)
            tower.add_towerboxes()->set_id(1);
    });
    const nlohmann::json reply = Reply(player, "/UlmarchGame/Tower/Sync",
                                       {{"report", R"({"Battles":[{"Win":true}]})"},
                                        {"battleRecord", ""},
                                        {"battleRecordVs", ""}});
    ASSERT_TRUE(reply.value("Success", false)) << reply.dump();
    const auto record = Stored();
    std::set<std::uint32_t> ids;
    for (const auto& box : record.towerdata().towerboxes()) {
        SCOPED_TRACE(box.ShortDebugString());
        ids.insert(box.id());
        EXPECT_GE(box.rewardtype(), 1);
        EXPECT_LE(box.rewardtype(), 4);
        EXPECT_TRUE(box.undefined() ||
                    box.artifacts_size() + box.skills_size() + box.supporters_size() > 0);
    }
    EXPECT_EQ(ids, (std::set<std::uint32_t>{1, 2, 3, 4}));
    ASSERT_EQ(reply["TowerBoxes"].size(), 1u);
    EXPECT_EQ(reply["TowerBoxes"][0].value("Id", 0u), 4u);
}

// The week's first-reach targets pay once each, when a report lifts the week's best floor past
// them: a floor lost and won again below the best pays nothing, a climb past two targets at once
// pays both.
TEST_F(PlayRulesTest, ATowerReportPaysEachFirstReachOfTheWeekOnce) {
    LocalServerCalls player = NewPlayer();
    ASSERT_NE(player.PostText("/UlmarchGame/Tower/Login", {}).find("\"Success\":true"),
              std::string::npos);
    const auto rewards = ServerTable<Orvex::Config::TowerRewardTable>(server);
    const auto& targets =
        rewards->GetRewardConfig(Stored().towerdata().weekreward().currentweek()).target();
    ASSERT_GE(targets.size(), 2);
    const auto& first = targets[0];
    const auto& second = targets[1];
    ASSERT_LT(first.floor() + 1, second.floor());
    const auto report = [&](std::uint32_t floor, std::uint32_t best, const char* battles) {
        Edit([&](CharacterDataProto& r) {
            r.mutable_towerdata()->set_floor(floor);
            r.mutable_towerdata()->set_bestfloor(best);
        });
        const nlohmann::json reply =
            Reply(player, "/UlmarchGame/Tower/Sync",
                  {{"report", battles}, {"battleRecord", ""}, {"battleRecordVs", ""}});
        EXPECT_TRUE(reply.value("Success", false)) << reply.dump();
        return reply;
    };
    const char* win = R"({"Battles":[{"Win":true}]})";
    Hold(first.rewarditem(), 0);
    Hold(second.rewarditem(), 0);

    nlohmann::json reply = report(first.floor() - 1, first.floor() - 1, win);
    EXPECT_EQ(Holding(Stored(), first.rewarditem()), first.rewardnum());
    ASSERT_TRUE(reply.contains("RewardItems")) << reply.dump();
    EXPECT_EQ(reply["RewardItems"][0].value("ID", 0u), first.rewarditem());

    // Down and up again to the floor already reached: no second payment.
    report(first.floor(), first.floor(), R"({"Battles":[{},{"Win":true}]})");
    EXPECT_EQ(Holding(Stored(), first.rewarditem()), first.rewardnum());

    // Below the best, a climb to a target floor pays nothing.
    reply = report(first.floor() - 1, second.floor(), win);
    EXPECT_FALSE(reply.contains("RewardItems")) << reply.dump();

    // Past both at once (the best fallen back, as at a new week's start): both pay.
    Hold(first.rewarditem(), 0);
    Hold(second.rewarditem(), 0);
    report(second.floor() - 1, first.floor() - 1, win);
    const auto record = Stored();
    if (first.rewarditem() == second.rewarditem()) {
        EXPECT_EQ(Holding(record, first.rewarditem()), first.rewardnum() + second.rewardnum());
    } else {
        EXPECT_EQ(Holding(record, first.rewarditem()), first.rewardnum());
        EXPECT_EQ(Holding(record, second.rewarditem()), second.rewardnum());
    }
}

TEST_F(PlayRulesTest, MailedGoldAndDiamondsReachTheirFieldsAndCountsStopAtTheLargest) {
    struct Case {
        const char* name;
        std::uint32_t item;
        std::int64_t held;
        std::int64_t mailed;
        std::int64_t total;
    } cases[] = {
        {"gold", ConfigsExtensions::GOLD_ID, 5, 100, 105},
        {"diamonds", ConfigsExtensions::DIAMOND_ID, 7, 30, 37},
        {"gold near the largest count", ConfigsExtensions::GOLD_ID, kMax - 10, 100, kMax},
        {"an item near the largest count", 100019, kMax - 1, 5, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalServerCalls player = NewPlayer();
        Hold(c.item, c.held);
        const nlohmann::json sent =
            Reply(player, "/UlmarchGame/Dev/SendMail",
                  {{"player", std::to_string(character)},
                   {"title", "t"},
                   {"item", std::to_string(c.item) + ":" + std::to_string(c.mailed) + ":1"}});
        ASSERT_TRUE(sent.value("Success", false)) << sent.dump();
        const nlohmann::json opened =
            Reply(player, "/UlmarchGame/Mail/Open",
                  {{"type", "1"}, {"mailId", sent.value("Message", std::string())}});
        EXPECT_TRUE(opened.value("Success", false)) << opened.dump();
        const CharacterDataProto record = Stored();
        EXPECT_EQ(Holding(record, c.item), c.total);
        for (const auto& item : record.items()) {
            EXPECT_NE(item.id(), ConfigsExtensions::GOLD_ID);
            EXPECT_NE(item.id(), ConfigsExtensions::DIAMOND_ID);
        }
    }
}

TEST_F(PlayRulesTest, ACodesDiamondsArriveByMailInTheDiamondField) {
    LocalServerCalls player = NewPlayer();
    Hold(ConfigsExtensions::DIAMOND_ID, 0);
    const nlohmann::json applied =
        Reply(player, "/UlmarchCenter/CDKey/Apply", {{"cdkey", "ABC234"}});
    ASSERT_TRUE(applied.value("Success", false)) << applied.dump();
    const nlohmann::json opened =
        Reply(player, "/UlmarchGame/Mail/Open", {{"type", "0"}, {"mailId", "0"}});
    EXPECT_TRUE(opened.value("Success", false)) << opened.dump();
    EXPECT_EQ(Stored().diamond(), 100);
    // Once per character; a code the table lacks, however long, is refused and mails nothing.
    for (const auto& [code, refusal] : {std::pair{std::string("ABC234"), "兑换码已使用"},
                                        std::pair{std::string("ABC2345"), "兑换码不存在"},
                                        std::pair{std::string(100000, 'A'), "兑换码不存在"}}) {
        const nlohmann::json again = Reply(player, "/UlmarchCenter/CDKey/Apply", {{"cdkey", code}});
        EXPECT_FALSE(again.value("Success", false));
        EXPECT_EQ(again.value("Message", std::string()), refusal) << code.size();
    }
    const nlohmann::json mails = Reply(player, "/UlmarchGame/Mail/GetAll", {});
    EXPECT_EQ(mails.value("Mails", nlohmann::json::array()).size(), 1u) << mails.dump();
}

// A reward drawn for a character and a moment is the same on every run: each kind of draw comes
// from the seeded stream, whatever else drew from the shared source in between.
TEST(SeededRandomTest, EveryDrawComesFromTheSeed) {
    const auto draws = [](bool sharedDrawsBetween) {
        SeededRandom random(7, 3);
        std::vector<std::int64_t> out;
        for (int i = 0; i < 20; ++i) {
            if (sharedDrawsBetween)
                Orvex::Data::FlintRandom::Next(1000);
            out.push_back(random.Next(100));
            out.push_back(random.Next(5, 50));
            out.push_back(random.NextLong(100, 500));
            out.push_back(static_cast<std::int64_t>(random.NextDouble() * 1e9));
        }
        return out;
    };
    const auto first = draws(false);
    EXPECT_EQ(draws(true), first);
    for (std::size_t i = 2; i < first.size(); i += 4) {
        EXPECT_GE(first[i], 100);
        EXPECT_LT(first[i], 500);
    }
    EXPECT_EQ(SeededRandom(1, 1).NextLong(9, 9), 9);
}

// The streams are the ones std::seed_seq seeds, so stored states keep drawing what they drew.
TEST(SeededRandomTest, SeedsAsTheStandardSeedSequence) {
    const std::uint32_t seeds[][3] = {
        {0, 0, 0}, {7, 3, 0}, {0xffffffffu, 0x80000000u, 1}, {123456, 1767225600, 0}};
    for (const auto& words : seeds) {
        for (const std::size_t n : {1u, 2u, 6u, 7u, 39u, 68u, 623u, 624u, 700u}) {
            std::vector<std::uint32_t> expected(n), got(n);
            std::seed_seq standard{words[0], words[1], words[2]};
            standard.generate(expected.begin(), expected.end());
            SeededRandom::SeedWords{{words[0], words[1], words[2]}}.generate(got.begin(),
                                                                             got.end());
            EXPECT_EQ(got, expected) << words[0] << " " << words[1] << " n=" << n;
        }
    }
}

}  // namespace
}  // namespace devserver
