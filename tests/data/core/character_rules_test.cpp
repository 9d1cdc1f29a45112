// The character record's operations, its answers as a character view and the snapshots it builds,
// against small stand-in tables for the config rules of other data areas.
#include <map>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/CharacterDataTables.h"
#include "data/core/DateHelper.h"
#include "data/core/IArtifactData.h"
#include "data/core/IGodWordData.h"
#include "data/core/ISkillData.h"
#include "data/core/ISupporterArtifactData.h"
#include "data/core/ISupporterData.h"
#include "framework/ClientTime.h"
#include "platform/base/DeviceClock.h"
#include "platform/base/DeviceTimeZone.h"
#include "platform/engine/Engine.h"

namespace Orvex::Data {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

// Exercises CharacterData in memory, with expected numbers that can be worked out by hand from
// TestTables. The fixture installs those tables before building the caches. Tests then either call
// operations on data, which keep record and caches in step, or write fields through R(). After a
// direct change to a list, InitCache has to run again before lookups by id see it. The installed
// tables, device clock, time zone and test-time offsets are shared by the whole process, so
// TearDown resets them.
constexpr std::uint32_t kGemA = 901;  // gem level 3
constexpr std::uint32_t kGemB = 902;  // gem level 5
constexpr std::uint32_t kGem9 = 9;    // gem level 1
// Listed under item type 20 in the tables below, which is how HaveBlessSuit finds it.
constexpr std::uint32_t kSuit = 500;  // a bless suit item

// Stand-in rules: supporter experience is 100 per rank, hero rank 1 per 10 experience, and so on.
class TestTables final : public CharacterDataTables {
public:
    // Supporter id to quality. An id that is absent here counts as unknown and makes the lookups
    // throw.
    std::map<std::uint32_t, std::uint32_t> Quality{{1, 4}, {2, 4}, {3, 4}, {4, 5}, {5, 3}};
    // Artifact id to the level from which it gives its extra attribute. Id 0 is left out on
    // purpose of the check in SkillsRunesAndArtifacts: looking it up would throw.
    std::map<std::uint32_t, std::uint32_t> AddBuffLevel{{1, 5}, {2, 3}};
    // Shop type 7 opens at turn 3 with goods 11 and 12; other types have no row.
    std::map<std::uint32_t, ShopTurn> Shops{{7, ShopTurn{3, {11, 12}}}};
    // The experience ceiling returned for every supporter, whatever its quality or level.
    std::uint32_t Cap = 500;

    // Throws for an unknown id, so a caller that creates a supporter fails before it has a quality
    // to work with.
    std::uint32_t SupporterQuality(std::uint32_t id) const override {
        auto it = Quality.find(id);
        if (it == Quality.end())
            throw std::runtime_error("为找到Id为" + std::to_string(id) + "的支援者信息。");
        return it->second;
    }
    // The start rank equals the quality, so supporter 4 starts at rank 5. Unknown ids throw here
    // too, through SupporterQuality.
    std::uint32_t SupporterStartRank(std::uint32_t id) const override {
        return SupporterQuality(id);
    }
    std::uint32_t SupporterStartLv(std::uint32_t) const override { return 2; }
    // Only supporter 1 has a talent skill; 0 stands for none.
    std::uint32_t SupporterTalentSkill(std::uint32_t id) const override {
        return id == 1 ? 7001 : 0;
    }
    // Quality is ignored: rank 4 needs 400 experience.
    std::uint32_t GetNeededExpByRank(std::uint32_t, std::uint32_t rank) const override {
        return rank * 100;
    }
    // Integer division drops a part rank, and the quality is added on top: 250 experience at
    // quality 4 gives 2 + 4 = 6.
    std::uint32_t GetRankByTotalExp(std::uint32_t quality, std::uint32_t exp) const override {
        return exp / 100 + quality;
    }
    std::uint32_t GetMaxExp(std::uint32_t, std::uint32_t, std::uint32_t,
                            const ICharacterData&) const override {
        return Cap;
    }
    // Uses at(), so an id without an entry throws std::out_of_range and cannot pass unnoticed.
    std::uint32_t ArtifactAddBuffLevel(std::uint32_t id) const override {
        return AddBuffLevel.at(id);
    }
    // The given level itself is included, so level 3 gives 901 and 902. Level 0 gives no gems at
    // all. Ids come out in ascending order because the map is sorted.
    std::vector<std::uint32_t> GetGemsIdBeyondLevel(std::uint32_t level) const override {
        std::vector<std::uint32_t> ids;
        for (auto [id, gemLevel] :
             std::map<std::uint32_t, std::uint32_t>{{kGem9, 1}, {kGemA, 3}, {kGemB, 5}}) {
            if (level != 0 && gemLevel >= level)
                ids.push_back(id);
        }
        return ids;
    }
    std::vector<std::uint32_t> GetItemIdsOfType(std::uint32_t type) const override {
        if (type == 12)
            return {kGem9, kGemA, kGemB};
        if (type == 20)
            return {kSuit};
        return {};
    }
    // The fraction is cut off and the level is ignored: 80 experience is rank 8.
    std::uint32_t GetHeroRankByTotalExp(std::uint32_t, double exp) const override {
        return static_cast<std::uint32_t>(exp / 10);
    }
    // Level 2 tops out at rank 20 and level 3 at 30, the numbers used in the unique level check.
    std::uint32_t GetHeroMaxRank(std::uint32_t level) const override { return level * 10; }
    std::optional<ShopTurn> GetActivityShopFirstTurn(std::uint32_t type) const override {
        auto it = Shops.find(type);
        // The second branch is wrapped in an optional so that both sides of the conditional have a
        // common type.
        return it == Shops.end() ? std::nullopt : std::optional<ShopTurn>(it->second);
    }
};

// Holds the tables and one character for a test. GoogleTest builds a new fixture object per test,
// so record changes do not carry over, unlike the static state that TearDown resets.
class CharacterRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        tables = std::make_shared<TestTables>();
        CharacterDataTables::Install(tables);
        data.InitCache();
    }
    // Passing null takes the tables out again, and the other calls undo clock, zone and offset
    // changes made by individual tests.
    void TearDown() override {
        CharacterDataTables::Install(nullptr);
        platform::DeviceClock::Reset();
        platform::DeviceTimeZone::Reset();
        DateHelper::TestTime().clear();
    }

    // Direct access to the record. Writes to plain fields show at once, but list changes bypass
    // the id caches until InitCache runs.
    CharacterDataProto& R() { return data.Record(); }
    // Writes the supporter straight into the record, so no table rule touches its level or
    // experience and it works with no tables installed. The returned pointer stays good when more
    // supporters are added, because protobuf keeps repeated messages at fixed addresses.
    SupporterProto* AddSupporter(std::uint32_t id, std::uint32_t level, std::uint32_t exp = 0) {
        auto* s = R().add_supporters();
        s->set_id(id);
        s->set_level(level);
        s->set_exp(exp);
        data.InitCache();
        return s;
    }
    // Fills the record's list first and rebuilds the caches once at the end.
    void AddItems(std::initializer_list<std::pair<std::uint32_t, std::int64_t>> items) {
        for (auto [id, count] : items) {
            auto* item = R().add_items();
            item->set_id(id);
            item->set_count(count);
        }
        data.InitCache();
    }

    // Shared with the installed tables, so a test that changes a public map or Cap here changes
    // what the character reads.
    std::shared_ptr<TestTables> tables;
    CharacterData data;
};

// ---- Operations ----

TEST_F(CharacterRulesTest, ItemCounts) {
    enum Op { Add, Use, Set };
    struct Case {
        const char* name;
        // No value means the item is not in the record before the operation.
        std::optional<std::int64_t> held;
        Op op;
        std::int64_t count;
        std::optional<std::int64_t> after;  // no value: no entry
    } cases[] = {
        {"add to held", 3, Add, 5, 8},
        {"add below zero goes below and keeps the entry", 3, Add, -10, -7},
        {"add new", std::nullopt, Add, 2, 2},
        {"add new below zero", std::nullopt, Add, -4, -4},
        {"use part", 3, Use, 1, 2},
        {"use all removes", 3, Use, 3, std::nullopt},
        {"use more removes", 3, Use, 5, std::nullopt},
        {"use not held", std::nullopt, Use, 1, std::nullopt},
        {"set held", 3, Set, 7, 7},
        {"set negative ignored", 3, Set, -1, 3},
        {"set zero adds an entry", std::nullopt, Set, 0, 0},
    };
    // A new character per row keeps one row's result from becoming the next row's start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterData d;
        if (c.held) {
            auto* item = d.Record().add_items();
            item->set_id(5);
            item->set_count(*c.held);
        }
        d.InitCache();
        if (c.op == Add)
            d.AddItem(5, c.count);
        if (c.op == Use)
            d.UseItem(5, c.count);
        if (c.op == Set)
            d.SetItem(5, c.count);
        // The lookup and the record's own list are both checked, because an operation that updated
        // only one of them would leave the cache and the record disagreeing.
        ASSERT_EQ(d.GetItemById(5) != nullptr, c.after.has_value());
        EXPECT_EQ(d.Record().items_size(), c.after ? 1 : 0);
        if (c.after) {
            EXPECT_EQ(d.GetItemCount(5), *c.after);
        }
    }
    // Item 3 is stored before item 1, so the given order is kept and not sorted by id.
    data.AddItems({{3, 1}, {1, 2}});  // walked in the map's order
    ASSERT_EQ(R().items_size(), 2);
    EXPECT_EQ(R().items(0).id(), 3u);
    // Using the only 3 removes its entry, while 1 goes from 2 to 1 and stays.
    data.UseItems({{3, 1}, {1, 1}});
    EXPECT_EQ(data.GetItems({1, 3, 1}).size(), 2u);  // 3 is gone; 1 asked twice
}

TEST_F(CharacterRulesTest, EquipsAddOnceAndWornOnesStay) {
    EquipProto equip;
    equip.set_id(1);
    equip.set_level(4);
    // The bag keeps its own copy, so the same local message can be changed and passed in again
    // below.
    data.AddEquip(equip);
    equip.set_level(9);
    data.AddEquip(equip);  // the id is held: nothing changes
    EXPECT_EQ(data.GetEquipById(1)->level(), 4u);
    equip.set_id(2);
    data.AddEquip(equip);
    // Putting id 1 in a worn slot is what makes RemoveEquip refuse it. Id 9 is refused because it
    // is not held.
    R().set_equip3(1);
    EXPECT_FALSE(data.RemoveEquip(1));
    EXPECT_FALSE(data.RemoveEquip(9));
    EXPECT_TRUE(data.RemoveEquip(2));
    EXPECT_EQ(data.GetEquipById(2), nullptr);
    EXPECT_EQ(R().equips_size(), 1);
    // Clearing empties the bag even of worn pieces and leaves the slot fields alone, so Equip3
    // still names id 1.
    data.ClearEquips();
    EXPECT_EQ(R().equips_size(), 0);
    EXPECT_EQ(R().equip3(), 1u);
}

TEST_F(CharacterRulesTest, AGodWordHeldTakesOnlyTheNewEntryAndInserts) {
    GodWordProto first;
    // The message's own id differs from the key used in the call, which shows that the lookup goes
    // by the key.
    first.set_id(3);
    first.set_level(2);
    data.AddGodWord(9, first);  // cached under the id asked for
    EXPECT_EQ(data.GetGodWord(9)->id(), 3u);
    GodWordProto second;
    second.set_id(4);
    second.set_eid(77);
    second.set_level(8);
    second.set_inserted6(true);
    // The key 9 is already taken, so the held word is updated in place: its entry id and inserted
    // flags come from the new one, while its id 3 and level 2 stay.
    GodWordProto* held = data.AddGodWord(9, second);
    EXPECT_EQ(held, data.GetGodWord(9));
    EXPECT_EQ(held->id(), 3u);
    EXPECT_EQ(held->level(), 2u);
    EXPECT_EQ(held->eid(), 77u);
    EXPECT_TRUE(held->inserted6());
}

TEST_F(CharacterRulesTest, SupportersComeFromTheirRowsAndStayUnderTheirCap) {
    data.AddSupporter(1);
    const SupporterProto* s = data.GetSupporterById(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->exp(), 400u);  // start rank 4 of quality 4
    EXPECT_EQ(s->level(), 2u);
    EXPECT_EQ(s->skilllevel(), 1u);
    ASSERT_EQ(s->passiveskills_size(), 1);
    EXPECT_EQ(s->passiveskills(0), 7001u);
    // The failure comes before anything is stored, so the list still has one supporter.
    EXPECT_THROW(data.AddSupporter(99), std::runtime_error);
    EXPECT_EQ(R().supporters_size(), 1);

    // 400 + 50 = 450, which is below the cap of 500.
    data.AddExpToSupporter(1, 50);
    EXPECT_EQ(s->exp(), 450u);
    // 450 + 1000 is cut to 500. Supporter 8 is not held and is passed over without an error.
    data.AddExpToSupporters({{1, 1000}, {8, 5}});
    EXPECT_EQ(s->exp(), 500u);  // the cap

    data.AddSupporter(2);
    // A try block is used so that the message can be compared; FAIL is reached only when nothing
    // was thrown.
    try {
        // Ids are handled in order with no rollback: 2 is set, 6 throws, and 1 is never reached.
        data.SetSupportersState({2, 6, 1}, true);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "未找到ID为6的支援者");
    }
    EXPECT_TRUE(data.GetSupporterById(2)->inmission());
    EXPECT_FALSE(s->inmission());
}

TEST_F(CharacterRulesTest, SuperfluousSupporters) {
    // For an id that is not held this returns an object with count 0 and does not add it to the
    // record.
    const auto spare = data.GetSuperfluousSupporterSafely(4);
    EXPECT_EQ(spare->count(), 0);
    EXPECT_EQ(R().superfluoussupporters_size(), 0);
    data.AddSuperfluousSupporter(4);
    data.AddSuperfluousSupporter(4);
    EXPECT_EQ(data.GetSuperfluousSupporterCount(4), 2);
    data.UseSuperfluousSupporter(4, 1);
    EXPECT_EQ(data.GetSuperfluousSupporterSafely(4)->count(), 1);
    // Using the last spare removes the entry, so the plain getter then gives null instead of a
    // count of 0.
    data.UseSuperfluousSupporter(4, 1);
    EXPECT_EQ(data.GetSuperfluousSupporter(4), nullptr);
    EXPECT_EQ(R().superfluoussupporters_size(), 0);
}

TEST_F(CharacterRulesTest, ChargeFlagsOfTheSevenPackages) {
    // The flag is read before and after being set, so two ids sharing one flag would show up as
    // true too early.
    for (std::uint32_t id = 1; id <= 7; ++id) {
        EXPECT_FALSE(data.GetChargeInfo(id));
        data.SetChargeInfo(id, true);
        EXPECT_TRUE(data.GetChargeInfo(id));
    }
    EXPECT_TRUE(R().isdiamond7charged());
    // Comparing the serialized record shows that an unknown id changes no field anywhere.
    const std::string before = R().SerializeAsString();
    data.SetChargeInfo(8, true);
    EXPECT_EQ(R().SerializeAsString(), before);
    EXPECT_TRUE(data.GetChargeInfo(0));  // no such package: counts as bought
    EXPECT_TRUE(data.GetChargeInfo(8));
}

TEST_F(CharacterRulesTest, GuildMissionSlots) {
    // Supporter 5 is put in slots 0 and 2, and the later slot is the one reported. That leaves
    // slot 1 as the only empty one, and -1 means in no slot.
    data.SetGuildMissionSupporter(5, 0);
    data.SetGuildMissionSupporter(5, 2);
    data.SetGuildMissionSupporter(6, 3);  // no such slot
    EXPECT_EQ(data.FindGuildMissionSupporterIndex(5), 2);
    EXPECT_EQ(data.FindGuildMissionSupporterIndex(6), -1);
    EXPECT_EQ(data.FindEmpty(), (std::vector<std::int32_t>{1}));
}

TEST_F(CharacterRulesTest, GetOrCreateKeepsWhatIsHeld) {
    // A boss seen for the first time starts with 100 health; asking again returns the same entry
    // instead of adding a second.
    SingleBossFightProto* boss = data.GetOrAddSingleBoss(7);
    EXPECT_FLOAT_EQ(boss->bosshp(), 100.0f);
    EXPECT_EQ(data.GetOrAddSingleBoss(7), boss);
    EXPECT_EQ(R().singlebosses_size(), 1);

    // New gifts start at turn 1 but new tower shop items at turn 0.
    EXPECT_EQ(data.AddGift(3)->turn(), 1);
    EXPECT_EQ(data.AddTowerShopItem(3)->turn(), 0);
    // Two purchases count to 2 for the tower item. The guild counter for the same id stays 0,
    // since the two are kept apart.
    data.AddTowerItemBuyTimes(3);
    data.AddTowerItemBuyTimes(3);
    EXPECT_EQ(data.GetTowerItemBuyTimes(3), 2);
    EXPECT_EQ(data.GetGuildItemBuyTimes(3), 0);
    EXPECT_EQ(data.AddBuilding(2)->level(), 1u);
    EXPECT_EQ(data.AddLevelToBuilding(2)->level(), 2u);
    try {
        // Raising a level does not create the building, so an id that was not added throws.
        data.AddLevelToBuilding(9);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "没有ID为9的建筑");
    }
    data.AddUnfinishedGuide(4);
    EXPECT_FALSE(data.IsGuideFinished(4));
    data.FinishGuide(4);
    // Guide 5 was never added as unfinished; finishing it records it as finished all the same.
    data.FinishGuide(5);
    EXPECT_TRUE(data.IsGuideFinished(4));
    EXPECT_TRUE(data.IsGuideFinished(5));
    // The first argument is the key: a second call with key 1 overwrites the task in the same
    // entry.
    HeroTaskProto* task = data.SetHeroTask(1, 10, 3);
    EXPECT_EQ(data.SetHeroTask(1, 11, 4), task);
    EXPECT_EQ(data.GetHeroTaskData(1)->taskid(), 11u);
    // The entry is created with value 0 on the first request and returned again on the next.
    EXPECT_EQ(data.GetExtraParamProto(6)->value(), 0);
    EXPECT_EQ(data.GetExtraParamProto(6), data.GetExtraParamProto(6));
}

TEST_F(CharacterRulesTest, ActivityShopsStartAtTheirFirstTurn) {
    const ActivityShopProto* plain = data.GetActivityShopSafely(2);  // no config row
    EXPECT_EQ(plain->currentturn(), 1);
    EXPECT_EQ(plain->goods_size(), 0);
    // The shop takes turn 3 and its goods from the table. Its goods carry that same turn, and
    // their key is the shop type 7.
    ActivityShopProto* shop = data.GetActivityShopSafely(7);
    EXPECT_EQ(shop->currentturn(), 3);
    ASSERT_EQ(shop->goods_size(), 2);
    EXPECT_EQ(shop->goods(1).id(), 12u);
    EXPECT_EQ(shop->goods(1).turn(), 3);
    EXPECT_EQ(shop->goods(1).key(), 7u);
    // Item 12 is already among the goods, so the existing entry comes back and none is added.
    EXPECT_EQ(data.GetOrAddActivityShopEntry(*shop, 12), &shop->goods(1));
    EXPECT_EQ(data.GetActivityShopSafely(7), shop);
}

TEST_F(CharacterRulesTest, HeroExperienceAndUniqueLevel) {
    // At promotion level 2 the unique level is the current level alone, so 7 stays 7.
    R().set_level(2);
    R().set_currentlevel(7);
    EXPECT_EQ(data.GetUniqueLevel(), 7);
    R().set_level(4);
    R().set_currentlevel(2);
    EXPECT_EQ(data.GetUniqueLevel(), 2 + 20 + 30);  // ranks of promotion levels 2 and 3
    R().set_exp(50);
    // 50 + 30 = 80 experience, which the tables turn into rank 8. Only the current level follows;
    // the promotion level stays 4.
    data.AddExp(30);
    EXPECT_EQ(R().exp(), 80);
    EXPECT_EQ(R().currentlevel(), 8u);
    EXPECT_EQ(R().level(), 4u);
}

TEST_F(CharacterRulesTest, NewRunesAndLimitGiftsAreStampedOnTheServerClock) {
    platform::Engine::Instance().Reset();
    // The device clock is set to 2001 and the server clock to 2030, so a stamp taken from the
    // wrong one would be decades off.
    platform::DeviceClock::SetFixedUtcTicks(DateTime(2001, 1, 1, DateTimeKind::Utc).Ticks());
    const DateTime server(2030, 5, 6, 7, 8, 9, DateTimeKind::Utc);
    Flint::ClientTime::setTime(server);
    R().set_id(42);
    // The offset is stored by character id, so it applies only because the record's id was set to
    // 42.
    DateHelper::TestTime()[42] = TimeSpan::FromHours(1);
    data.AddRune(3);
    data.AddLimitGiftData(4);
    // Server time plus the one-hour offset, in Unix seconds.
    const std::int64_t expected = server.AddHours(1).ToUnixTimeSeconds();
    EXPECT_EQ(data.GetRuneById(3)->starttime().seconds(), expected);
    EXPECT_FALSE(data.GetRuneById(3)->isdone());
    EXPECT_EQ(data.GetLimitGiftData(4)->unlocktime().seconds(), expected);
    EXPECT_FALSE(data.GetLimitGiftData(4)->isbought());
}

// ---- Character view ----

TEST_F(CharacterRulesTest, ViewAnswersFromTheFields) {
    R().set_level(4);
    R().set_internallevel(2);
    R().set_floor(12);
    R().set_blesslevel(3);
    R().set_upgrade8(6);
    R().set_gem24(kGemB);
    R().set_supporter3(5);
    R().set_assistsupporter0(6);
    R().set_fashion4(8);
    R().set_fashion5(9);
    R().set_combatpoint(1234);
    R().set_totalduelwincount(3);
    // The bless id depends on the hero's level as well as the bless level: it is 8 here and drops
    // to 0 below, when only the level changes to 1.
    EXPECT_EQ(data.GetCurrentBlessID(), 8u);
    EXPECT_EQ(data.GetLevel(), (std::array<std::uint32_t, 2>{4, 2}));
    EXPECT_EQ(data.GetDungeonProgress(), 12);
    EXPECT_EQ(data.GetFloor(), 12u);
    EXPECT_EQ(data.GetRank(), 1u);
    EXPECT_EQ(data.GetTrialProgress(), 65792);
    // Slot fields are numbered from 1 and the arrays from 0, so Upgrade8 lands at index 7 and
    // Gem24 at index 23. The assist supporters are numbered from 0 in both.
    EXPECT_EQ(data.GetAllEquipUpgradeLevels()[7], 6u);
    EXPECT_EQ(data.GetEquipedGems()[23], kGemB);
    EXPECT_EQ(data.GetSupportersInTeam(), (std::array<std::uint32_t, 3>{0, 0, 5}));
    EXPECT_EQ(data.GetAssistSupporters()[0], 6u);
    // The answer covers the first four fashion fields; the 9 in Fashion5 does not appear.
    EXPECT_EQ(data.GetFashions(), (std::array<std::uint32_t, 4>{0, 0, 0, 8}));
    EXPECT_EQ(data.GetCombatPoint(), 1234);
    EXPECT_EQ(data.GetTotalDuelWinCount(), 3);
    EXPECT_EQ(data.GetPVPWin(), 0);
    EXPECT_EQ(data.GetVipLevel(), 0u);
    // The sub-record that holds the best rank is not set yet, and the answer is then 0.
    EXPECT_EQ(data.GetBestPvpRank(), 0);
    R().mutable_pvpinfo()->set_bestrank(17);
    EXPECT_EQ(data.GetBestPvpRank(), 17);
    R().set_level(1);
    EXPECT_EQ(data.GetCurrentBlessID(), 0u);

    EXPECT_FALSE(data.IsBranchFinished(3005));
    // A branch id is matched by its thousands: 3005 and 3999 both give 3, while 4000 gives 4,
    // which is not finished.
    R().mutable_plotdata()->add_branchfinished(3);
    EXPECT_TRUE(data.IsBranchFinished(3005));
    EXPECT_TRUE(data.IsBranchFinished(3999));
    EXPECT_FALSE(data.IsBranchFinished(4000));

    auto* task = R().add_growthtasks();
    task->set_id(2);
    task->set_reward(5);
    // A second entry with the same id and no reward. The first match wins, so the answer stays 5.
    R().add_growthtasks()->set_id(2);
    EXPECT_EQ(data.GetGrowthTaskReward(2), 5);
    EXPECT_EQ(data.GetGrowthTaskReward(3), 0);

    auto* content = R().mutable_bossfightdata()->add_contents();
    content->set_key(4);
    content->set_value(2);
    EXPECT_EQ(data.GetBossFightProgress(4), 2);
    EXPECT_EQ(data.GetCurrentMonsterFestivalDifficulty(5), 0);
}

TEST_F(CharacterRulesTest, EquipmentAnswers) {
    // The level equals the id and the entry id is 100 times it, so a mix-up between pieces or
    // fields shows in the number. Only piece 11 has no drop level.
    for (std::uint32_t id : {11u, 12u, 13u}) {
        auto* e = R().add_equips();
        e->set_id(id);
        e->set_level(id);
        e->set_eid(id * 100);
        e->set_droplevel(id == 11 ? 0 : 20);
    }
    R().add_equips()->set_id(12);  // a copy of an id in the bag counts once
    R().set_equip1(12);
    R().set_level(5);
    // Building the cache rejects a repeated id, so the copy has to be removed before the lookups
    // below can be tested.
    EXPECT_THROW(data.InitCache(), std::invalid_argument);  // Equips is a strict cache
    R().mutable_equips()->RemoveLast();
    data.InitCache();
    EXPECT_EQ(data.GetEquipCountInBag(), 2);  // 11 and 13; the worn 12 and the empty slots take 0
    EXPECT_EQ(data.GetEquipLevelById(13), 13u);
    EXPECT_EQ(data.GetEquipLevelById(14), std::nullopt);
    EXPECT_EQ(data.GetEquipEID(11), 1100u);
    EXPECT_EQ(data.GetEquipEID(14), std::nullopt);
    EXPECT_EQ(data.GetEquipDropLevel(12), 20u);
    EXPECT_EQ(data.GetEquipDropLevel(11), 5u);  // no drop level: the hero's level
    EXPECT_EQ(data.GetEquipDropLevel(14), 5u);
    // Id 13 is asked for twice and returned twice, and 14 is skipped. Naming the vector type picks
    // the overload that takes ids over the one for worn slots.
    EXPECT_EQ(data.GetEquips(std::vector<std::uint32_t>{13, 14, 13}).size(), 2u);
}

TEST_F(CharacterRulesTest, SupporterAnswers) {
    EXPECT_EQ(data.GetSupporterCount(), 0);
    EXPECT_TRUE(data.GetSupportersLevel().empty());
    // Supporter 1 has quality 4, so its 250 experience make rank 2 + 4 = 6.
    SupporterProto* s = AddSupporter(1, 3, 250);
    AddSupporter(2, 4);
    AddSupporter(3, 10);
    AddSupporter(4, 10);  // quality 5
    s->set_intimacy(9);
    s->set_skilllevel(2);
    s->add_passiveskills(61);
    EXPECT_EQ(data.GetSupporterCount(), 4);
    // Supporters 2 and 3 count. Supporter 1 has quality 4 but only level 3, and supporter 4 has
    // quality 5, so neither is included.
    EXPECT_EQ(data.GetSeniorSupporterCount(), 2);  // quality 4 above level 3
    EXPECT_EQ(data.GetSupportersLevel(), (ICharacterData::Ids{3, 4, 10, 10}));
    EXPECT_EQ(data.GetSupportersRank()[0], 2u + 4u);
    EXPECT_EQ(data.GetSupporterRankById(1), 6);
    EXPECT_EQ(data.GetSupporterLevelById(1), 3);
    EXPECT_EQ(data.GetSupporterIntimacyById(1), 9);
    EXPECT_EQ(data.GetSupporterSkillLevel(1), 2u);
    EXPECT_EQ(data.GetSupporterPassive(1), (ICharacterData::Ids{61}));
    EXPECT_EQ(data.GetSupporterLevelById(9), -1);
    EXPECT_EQ(data.GetSupporterRankById(9), -1);
    EXPECT_EQ(data.GetSupporterIntimacyById(9), -1);
    // The skill level of a supporter that is not held is 0, unlike the -1 of the three answers
    // above.
    EXPECT_EQ(data.GetSupporterSkillLevel(9), 0u);
    EXPECT_EQ(data.GetSupporterPassive(9), std::nullopt);
    EXPECT_EQ(data.GetSuperfluousSupporterCount(9), 0);

    const auto views = data.GetSupporters();
    ASSERT_EQ(views.size(), 4u);
    ISupporterData& view = *views[0];
    EXPECT_TRUE(view.IsMainSupporter());
    EXPECT_EQ(view.GetRank(), 6u);
    // The artifact id comes first and the slot second, with slots counted from 1. The view writes
    // through to the record, so s shows the change.
    view.SetArtifactBySlot(7, 3);
    // Slot 0 does not exist, and the write is dropped. The sum below confirms that neither the
    // slots outside the range nor the first slot hold anything.
    view.SetArtifactBySlot(9, 0);
    EXPECT_EQ(s->supporterartifact3(), 7u);
    EXPECT_EQ(view.GetArtifactBySlot(3), 7u);
    EXPECT_EQ(view.GetArtifactBySlot(0) + view.GetArtifactBySlot(5) + s->supporterartifact(), 0u);
}

TEST_F(CharacterRulesTest, WornPiecesAreLookedUpThroughTheSupporter) {
    SupporterProto* s = AddSupporter(1, 3);
    // Only the second slot is filled, so the getter for the first gives null and the one for the
    // second finds piece 21.
    s->set_supporterartifact2(21);
    s->set_godwordid(31);
    auto* piece = R().add_supporterartifacts();
    piece->set_id(21);
    piece->set_eid(210);
    piece->set_level(4);
    auto* godWord = R().add_godwords();
    godWord->set_id(31);
    godWord->set_inserted2(true);
    auto* unworn = R().add_godwords();  // id 0: what a supporter that is not held wears
    unworn->set_level(6);
    data.InitCache();
    EXPECT_EQ(data.GetEquipedSupporterArtifact(1), nullptr);
    const auto worn = data.GetEquipedSupporterArtifact2(1);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->EID(), 210u);
    EXPECT_EQ(worn->GetLevel(), 4u);
    // A supporter that is not held is looked up as wearing id 0, and no piece with id 0 exists
    // here.
    EXPECT_EQ(data.GetEquipedSupporterArtifact2(9), nullptr);
    const auto word = data.GetEquipedGodWord(1);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->GetInsertState(),
              (std::array<bool, 6>{false, true, false, false, false, false}));
    // The same lookup of id 0 does find something among the god words: the unworn one with level
    // 6.
    EXPECT_EQ(data.GetEquipedGodWord(9)->GetLevel(), 6u);
}

TEST_F(CharacterRulesTest, SkillsRunesAndArtifacts) {
    // The ids are out of order, with level id + 1 and rune id * 10, so the lists below show both
    // the order and the field used. Skill 0 is there to tempt the empty slot.
    for (std::uint32_t id : {4u, 0u, 15u, 2u}) {
        auto* skill = R().add_skills();
        skill->set_id(id);
        skill->set_level(id + 1);
        skill->set_rune(id * 10);
    }
    R().set_skill1(15);
    R().set_skill2(0);  // an empty slot matches the skill with id 0 nothing
    R().set_skill3(4);
    auto* done = R().add_runes();
    done->set_id(8);
    done->set_isdone(true);
    // A rune that is not done, and so missing from GetRunes.
    R().add_runes()->set_id(9);
    // Artifact 1 is at level 5 and needs 5, so it qualifies. Artifact 2 is at level 2 and needs 3,
    // so it does not. Artifact 0 would throw if the tables were asked about it.
    const std::pair<std::uint32_t, std::uint32_t> artifacts[] = {{1, 5}, {2, 2}, {0, 99}};
    for (auto [id, level] : artifacts) {
        auto* a = R().add_artifacts();
        a->set_id(id);
        a->set_level(level);
    }
    R().set_artifact(2);
    data.InitCache();
    std::vector<std::uint32_t> equipped;
    for (const auto& skill : data.GetEquipSkills())
        equipped.push_back(skill->GetId());
    EXPECT_EQ(equipped, (std::vector<std::uint32_t>{4, 15}));  // list order
    EXPECT_EQ(data.GetSkills(), (ICharacterData::Ids{4, 0, 15, 2}));
    EXPECT_EQ(data.GetAllSkillsLevel(), (ICharacterData::Ids{5, 1, 16, 3}));
    EXPECT_EQ(data.GetRunes(), (ICharacterData::Ids{8}));
    EXPECT_EQ(data.GetArtifactLevels(), (ICharacterData::Ids{5, 2, 99}));
    EXPECT_EQ(data.GetArtifactsWithExtraAttribute(),
              (ICharacterData::Ids{1}));  // id 0 is never looked up
    EXPECT_EQ(data.GetCurrentArtifact()->GetLevel(), 2u);
    EXPECT_EQ(data.GetArtifact(3), nullptr);
    EXPECT_EQ(data.GetArtifacts().size(), 3u);
}

TEST_F(CharacterRulesTest, GemsAndBlessSuits) {
    // Two A gems in the bag, two worn and one B gem worn. Item 100001 is not a gem and must not be
    // counted.
    AddItems({{kGemA, 2}, {100001, 7}});
    R().set_gem1(kGemA);
    R().set_gem5(kGemA);
    R().set_gem9(kGemB);
    EXPECT_EQ(data.GetGemCountByLevel(0), 0);
    // Only the B gem reaches level 4, and one is worn.
    EXPECT_EQ(data.GetGemCountByLevel(4), 1);
    // Level 3 takes in both kinds: four A gems from bag and slots plus one B gem make 5.
    EXPECT_EQ(data.GetGemCountByLevel(3), 5);
    EXPECT_FALSE(data.HaveBlessSuit());
    // An entry with count 0 is in the bag but does not count as having the suit.
    data.SetItem(kSuit, 0);
    EXPECT_FALSE(data.HaveBlessSuit());
    data.SetItem(kSuit, 1);
    EXPECT_TRUE(data.HaveBlessSuit());

    const CharacterData::ItemCounts gems = data.GetAllGems();
    std::vector<std::pair<std::uint32_t, std::int64_t>> listed(gems.begin(), gems.end());
    // Bag and worn gems are added together per id, and the gem with neither is left out.
    EXPECT_EQ(listed,
              (std::vector<std::pair<std::uint32_t, std::int64_t>>{{kGemA, 4}, {kGemB, 1}}));
}

TEST_F(CharacterRulesTest, CardsRunUntilLocalMidnightOfTheirLastDay) {
    using platform::DeviceTimeZone;
    // The zone is eight hours ahead of UTC, which puts the local midnight at 16:00 UTC.
    DeviceTimeZone::SetFixedOffset(8 * TimeSpan::TicksPerHour);
    // Device now: 2030-05-06 10:00 local (02:00 UTC).
    platform::DeviceClock::SetFixedUtcTicks(
        DateTime(2030, 5, 6, 2, 0, 0, DateTimeKind::Utc).Ticks());
    auto stamp = [](google::protobuf::Timestamp* t, DateTime utc) {
        t->set_seconds(utc.ToUnixTimeSeconds());
    };
    // With no cut-off time set there is no card.
    EXPECT_FALSE(data.HaveMonthCard());
    // The cut-off passed over nine hours ago, but it falls on the local day that is still running,
    // so the card is valid.
    stamp(R().mutable_monthcardcutoff(),
          DateTime(2030, 5, 5, 16, 30, 0, DateTimeKind::Utc));  // 00:30 local today
    EXPECT_TRUE(data.HaveMonthCard());
    // One minute before local midnight is already the previous day, so this card has ended.
    stamp(R().mutable_seasoncardcutoff(),
          DateTime(2030, 5, 5, 15, 59, 0, DateTimeKind::Utc));  // 23:59 local yesterday
    EXPECT_FALSE(data.HaveSeasonCard());
}

TEST_F(CharacterRulesTest, MissingTablesAreNamedInTheError) {
    // Undoes the install from SetUp. The fixture's AddSupporter still works because it writes the
    // record directly.
    CharacterDataTables::Install(nullptr);
    AddSupporter(1, 3);
    try {
        data.GetSupportersRank();
        FAIL();
    } catch (const std::logic_error& e) {
        // Only a part of the text is checked: the message has to name the table group that is
        // missing.
        EXPECT_NE(std::string(e.what()).find("Support"), std::string::npos) << e.what();
    }
    EXPECT_THROW(data.GetAllGems(), std::logic_error);
    EXPECT_EQ(data.GetSupporterLevelById(1), 3);  // answers without tables still work
}

// ---- Snapshots ----

TEST_F(CharacterRulesTest, LoadoutsByIdAndTheDefaultOne) {
    SupporterProto* s = AddSupporter(1, 3);
    s->set_godwordid(31);
    s->set_supporterartifact(21);
    // Piece 22 is worn in the fourth slot but not held, unlike 21, which has an entry id and a
    // level to copy.
    s->set_supporterartifact4(22);
    auto* piece = R().add_supporterartifacts();
    piece->set_id(21);
    piece->set_eid(210);
    piece->set_level(4);
    auto* skill = R().add_skills();
    skill->set_id(4);
    skill->set_rune(41);
    R().set_skill1(4);
    R().set_skill2(5);  // not held
    R().set_supporter1(1);
    R().set_supporter2(8);  // not held
    R().set_artifact(3);
    R().set_gem2(kGem9);
    // Two stored loadouts, one of them under id 0, which the lookup by id has to pass over.
    R().add_battleconfig()->set_id(0);
    R().add_battleconfig()->set_id(5);
    data.InitCache();

    const DbSimpleUserData d = data.GetDefaultDbSimpleUserData();
    EXPECT_EQ(d.id(), 0u);
    EXPECT_EQ(d.supporter1(), 1u);
    EXPECT_EQ(d.godwordid1(), 31u);
    EXPECT_EQ(d.skill1(), 4u);
    EXPECT_EQ(d.rune1(), 41u);
    // A skill that is not held is cleared along with its rune, whereas the supporter that is not
    // held keeps its id below.
    EXPECT_EQ(d.skill2() + d.rune2(), 0u);
    EXPECT_EQ(d.artifact(), 3u);
    EXPECT_EQ(
        std::vector<std::uint32_t>(d.supporter1artifact().begin(), d.supporter1artifact().end()),
        (std::vector<std::uint32_t>{21, 0, 0, 22}));
    // The worn id 22 is copied as it is, but with no held piece behind it the entry id and level
    // are 0.
    EXPECT_EQ(std::vector<std::uint32_t>(d.supporter1artifacteid().begin(),
                                         d.supporter1artifacteid().end()),
              (std::vector<std::uint32_t>{210, 0, 0, 0}));
    EXPECT_EQ(d.supporter1artifactlevel(0), 4u);
    EXPECT_EQ(d.supporter2(), 8u);  // a supporter not held: god word 0 and four 0s in each list
    EXPECT_EQ(d.godwordid2(), 0u);
    EXPECT_EQ(d.assist3artifactlevel_size(), 4);
    EXPECT_EQ(d.supporter2artifact(3) + d.supporter2artifacteid(3) + d.supporter2artifactlevel(3),
              0u);
    // The gem list has a place for each of the 24 slots, empty ones included, so Gem2 sits at
    // index 1.
    ASSERT_EQ(d.gems_size(), 24);
    EXPECT_EQ(d.gems(1), kGem9);

    const auto zero = data.GetDbSimpleUserDataByCfgId(0);  // never the stored one with Id 0
    EXPECT_NE(zero.get(), &R().battleconfig(0));
    EXPECT_EQ(zero->supporter1(), 1u);
    // For a stored id the pointer leads to the record's own entry and not a copy, so changes
    // through it reach the record.
    EXPECT_EQ(data.GetDbSimpleUserDataByCfgId(5).get(), &R().battleconfig(1));
    EXPECT_EQ(data.GetDbSimpleUserDataByCfgId(6)->gems_size(), 24);  // not stored: the default
    // Two loadouts with the same id are treated as an error; neither is picked.
    R().add_battleconfig()->set_id(5);
    EXPECT_THROW(data.GetDbSimpleUserDataByCfgId(5), std::runtime_error);
}

TEST_F(CharacterRulesTest, ASummaryLoadoutUsesOnlyTheGemsOwned) {
    AddItems({{kGem9, 1}});
    R().set_gem7(kGem9);  // owned: one in the bag, one worn
    auto* stored = R().add_battleconfig();
    stored->set_id(5);
    // The loadout wants three of gem 9 and one A gem, more than the two and none that are owned.
    for (int i = 0; i < 24; ++i)
        stored->add_gems(i < 3 ? kGem9 : (i == 3 ? kGemA : 0));
    const DbSimpleUserData loadout = data.GetSimpleUserDataLoadout(5);
    ASSERT_EQ(loadout.gems_size(), 24);
    // Gems are granted in slot order: the two owned fill the first two places, and the third
    // becomes 0.
    EXPECT_EQ(loadout.gems(0), kGem9);
    EXPECT_EQ(loadout.gems(1), kGem9);
    EXPECT_EQ(loadout.gems(2), 0u);
    EXPECT_EQ(loadout.gems(3), 0u);  // not owned at all
    EXPECT_EQ(stored->SerializeAsString(),
              loadout.SerializeAsString());  // changed in the record itself

    R().set_gem8(kGemA);  // the default loadout is what is worn, taken as it is
    EXPECT_EQ(data.GetSimpleUserDataLoadout(0).gems(7), kGemA);
}

TEST_F(CharacterRulesTest, SupportCopiesTakeTheLoadoutsHeldPieces) {
    SupporterProto* s = AddSupporter(1, 3);
    s->set_supporterartifact(21);
    s->set_godwordid(31);
    // The character holds piece 22 and god word 32 but not the 21 and 31 that the supporter wears.
    R().add_supporterartifacts()->set_id(22);
    R().add_godwords()->set_id(32);
    data.InitCache();
    CharacterData::UintList ids;
    for (std::uint32_t id : {22u, 23u, 0u, 22u})
        ids.Add(id);
    const auto copy = data.MakeSupportProto(s, ids, 32);
    EXPECT_EQ(copy->supporterartifact(), 22u);
    EXPECT_EQ(copy->supporterartifact2(), 0u);  // 23 is not held
    // Id 22 appears twice in the list and is accepted in both slots.
    EXPECT_EQ(copy->supporterartifact4(), 22u);
    EXPECT_EQ(copy->godwordid(), 32u);
    // The changes go into the copy; the supporter in the record keeps its own piece.
    EXPECT_EQ(s->supporterartifact(), 21u);
    CharacterData::UintList short3;
    short3.Add(22);
    // A list with fewer than four ids is ignored, so the worn 21 stays. The god word is still
    // replaced, and 33 is not held, so it becomes 0.
    EXPECT_EQ(data.MakeSupportProto(s, short3, 33)->supporterartifact(), 21u);
    EXPECT_EQ(data.MakeSupportProto(s, short3, 33)->godwordid(), 0u);
    EXPECT_EQ(data.MakeSupportProto(nullptr, ids, 32), nullptr);
}

// Runs without the fixture, which shows that creating the character needs neither installed tables
// nor built caches. The returned id is 0.
TEST(CharacterSnapshots, CreateSimpleGivesAMinimalCharacter) {
    CharacterData data;
    EXPECT_EQ(data.CreateSimple(), 0u);
    const CharacterDataProto& r = data.Record();
    EXPECT_EQ(r.page(), 200);
    EXPECT_EQ(r.level(), 1u);
    EXPECT_EQ(r.internallevel(), 1);
    EXPECT_EQ((std::array<std::uint32_t, 3>{r.skill1(), r.skill2(), r.skill3()}),
              (std::array<std::uint32_t, 3>{4, 1, 15}));
    // Only presence is checked, because the time depends on when the test runs.
    EXPECT_TRUE(r.has_registertime());
    EXPECT_EQ(r.avatar(), "main_role");
}

}  // namespace
}  // namespace Orvex::Data
