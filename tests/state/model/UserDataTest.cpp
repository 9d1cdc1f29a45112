// The player model: construction and clearing, look-ups, the character view, summaries both ways,
// saved loadouts and the change subscriptions.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/core/ItemTable.h"
#include "data/gear/ArtifactTable.h"
#include "data/idle/ResEarly30Table.h"
#include "data/idle/ResPerFloorConfigTable.h"
#include "framework/FlintLog.h"
#include "state/model/ModelFixture.h"
#include "support/TableRows.h"

namespace Orvex::Data::ModelTest {
namespace {

using platform::DateTime;

class UserDataTest : public ModelFixture {};

// Uses its own UserData instead of the shared Instance(), so nothing written elsewhere can show up
// in these values.
TEST_F(UserDataTest, FreshModelHoldsItsInitialValues) {
    UserData user;
    EXPECT_EQ(user.Level()->Value(), 1u);
    EXPECT_EQ(user.InternalLevel()->Value(), 1);
    EXPECT_EQ(user.Floor()->Value(), 1u);
    EXPECT_EQ(user.Gold()->Value(), 0);
    EXPECT_FALSE(user.Name()->Value());
    EXPECT_FALSE(user.Artifact()->Value());
    EXPECT_EQ(user.Items()->Count(), 0);
    EXPECT_EQ(user.SevenDaysCarnivalRewardGet(), std::vector<std::int32_t>(7, 0));
    EXPECT_TRUE(user.PlotData() && user.BossFightData() && user.SummerBoxChance() &&
                user.DailyGiftData());
    EXPECT_NE(user.SummerBoxChance(), user.ActivityDrawData());
    EXPECT_FALSE(user.PVPInfo() || user.GroupRoom() || user.EncounterOpponent() ||
                 user.GuildMission());
    EXPECT_EQ(user.MonthCardCutOff(), DateTime::MinValue());

    // The charge map holds the flag objects themselves.
    ASSERT_EQ(user.ChargeInfo().size(), 7u);
    bool heard = false;
    // Skip(1) drops the value replayed at subscription, so `heard` turns true only through the
    // write made via the map on the next line. That needs entry 3 to be the very object
    // IsDiamondCharged(3) returns.
    user.IsDiamondCharged(3)->Skip(1).Subscribe([&](bool v) { heard = v; });
    user.ChargeInfo().at(3)->SetValue(true);
    EXPECT_TRUE(heard);

    // Numbered members by family: Gem10 is socket 2 of slot 2, the bit 9 of the socket mask.
    EXPECT_EQ(user.FamilyMember<std::uint32_t>("Gem", 10), &user.Gem(10));
    // Gem numbers run from 1, so 25 and 0 both lie outside the family and give a null pointer, not
    // an exception.
    EXPECT_EQ(user.FamilyMember<std::uint32_t>("Gem", 25), nullptr);
    EXPECT_EQ(user.FamilyMember<std::uint32_t>("Gem", 0), nullptr);
    // This family counts from 0, unlike Gem.
    EXPECT_EQ(user.FamilyMember<UserData::SupporterRef>("AssistSupporter", 0),
              &user.AssistSupporter(0));
    EXPECT_EQ(user.FamilyMember<std::uint32_t>("Supporter", 1), nullptr);  // another type
    user.Gem(10)->SetValue(102001);
    // GetEquipedGems is indexed from 0, so gem 10 sits at index 9.
    EXPECT_EQ(user.GetEquipedGems()[9], 102001u);

    const auto* first = &user.EquipEvolves();
    EXPECT_EQ(first, &user.EquipEvolves());
    // The array index is one below the slot number: entry 7 is slot 8.
    EXPECT_EQ(user.EquipEvolves()[7], user.EquipEvolveLevel(8));
}

TEST_F(UserDataTest, SmartIdleNeedsItsBitOrAMonthCardValidToday) {
    UserData user;
    EXPECT_FALSE(user.CanSmartOnHook());  // never bought
    // The cut-off is compared by day, not by time: 00:30 on the 10th still counts on the 10th,
    // while 23:59 on the 9th, 31 minutes earlier, does not.
    user.SetMonthCardCutOff(DateTime(2026, 3, 10, 0, 30, 0));
    EXPECT_TRUE(user.CanSmartOnHook());  // the cut-off day itself
    user.SetMonthCardCutOff(DateTime(2026, 3, 9, 23, 59, 0));
    EXPECT_FALSE(user.CanSmartOnHook());  // the day after the cut-off
    // 0x40000 is bit 18. The card is still the expired one from the step above, so the unlock bit
    // alone is enough.
    user.SystemUnlock()->SetValue(0x40000);
    EXPECT_TRUE(user.CanSmartOnHook());
}

// Subscribes before Clear and writes after it, because that order tells a reactive that was
// replaced from one that was reset in place.
TEST_F(UserDataTest, ClearRecreatesReactivesAndKeepsWhatOutlivesALogout) {
    UserData& user = UserData::Instance();
    UserData::SetServerId(12);
    user.SetPVPRanking(4);
    user.SetLastLogin(DateTime(2026, 1, 1));
    user.Level()->SetValue(5);
    std::vector<std::int64_t> gold;
    std::vector<std::int32_t> chests;
    std::vector<bool> encounter;
    user.Gold()->Subscribe([&](std::int64_t v) { gold.push_back(v); });
    // Set before the subscription, so the replayed 3 comes first in `chests`; InEncounter's true
    // is prepared the same way.
    user.BlessChestCount()->SetValue(3);
    user.BlessChestCount()->Subscribe([&](std::int32_t v) { chests.push_back(v); });
    user.InEncounter()->SetValue(true);
    user.InEncounter()->Subscribe([&](bool v) { encounter.push_back(v); });
    const auto* evolves = &user.EquipEvolves();
    (void)evolves;

    user.Clear();
    user.Gold()->SetValue(500);
    user.BlessChestCount()->SetValue(2);
    user.InEncounter()->SetValue(true);

    // Gold was replaced by a new object: its old watcher heard the replayed 0 and not the 500.
    EXPECT_EQ(gold, std::vector<std::int64_t>{0});
    // BlessChestCount is the same object after Clear: 3 on replay, 0 from the reset, 2 from the
    // later write. Its watchers go on across a logout.
    EXPECT_EQ(chests, (std::vector<std::int32_t>{3, 0, 2}));
    // InEncounter goes to false on the old object and is then replaced, so the old watcher hears
    // the encounter end but not the new true.
    EXPECT_EQ(encounter, (std::vector<bool>{true, false}));
    EXPECT_EQ(user.Level()->Value(), 1u);
    // The array must follow the recreated slot objects; entries left from before Clear would
    // differ from what EquipEvolveLevel returns.
    EXPECT_EQ(user.EquipEvolves()[0], user.EquipEvolveLevel(1));
    EXPECT_EQ(user.ChargeInfo().size(), 7u);
    EXPECT_EQ(UserData::ServerId(), 12);
    EXPECT_EQ(user.PVPRanking(), 4);
    EXPECT_EQ(user.LastLogin(), DateTime(2026, 1, 1));
    EXPECT_EQ(&UserData::Instance(), &user);
}

TEST_F(UserDataTest, ItemCountsAndResources) {
    TestSupport::TableRows rows;
    rows.Load<Config::ResEarly30Table>(R"({"Contents":{"1":{"Exp":6,"Gold":300}}})");
    rows.Load<Config::ResPerFloorConfigTable>(
        R"({"Contents":{"2":{"ResPerFloor":[{"Floor":0,"Exp":50,"Gold":1000}]}}})");
    UserData& user = UserData::Instance();
    user.Gold()->SetValue(1'000'000);
    user.Page()->SetValue(9);
    // The count is worked out from Gold and the early table's 300 per unit: 1,000,000 / 300 gives
    // 3333 whole units, and the remaining 100 gold is dropped.
    EXPECT_EQ(user.GetItemCount(100010), 3333);
    EXPECT_FALSE(user.HaveEnoughResource(100010, 3334));
    EXPECT_TRUE(user.HaveEnoughResource(100010, 3333));
    EXPECT_EQ(user.GetItemCount(100005), 9);
    EXPECT_EQ(user.GetItemCount(100004), 0);
    // The count of 300003 comes from this ticket counter, not from a stack in Items, and holding
    // exactly the number asked for is enough.
    user.ActivityDatas2()->TicketCount()->SetValue(4);
    EXPECT_TRUE(user.HaveEnoughResource(300003, 4));
    EXPECT_FALSE(user.HaveEnoughResource(300003, 5));

    // The stream of a never-held item adds one empty stack.
    std::vector<std::int64_t> seen;
    user.GetItemCountObservable(555).Subscribe([&](std::int64_t v) { seen.push_back(v); });
    // A second stream for 555 must find the stack the first one added; a duplicate would make the
    // count below 2.
    user.GetItemCountObservable(555).Subscribe([](std::int64_t) {});
    ASSERT_EQ(user.Items()->Count(), 1);
    user.GetItem(555)->Count()->SetValue(2);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 2}));
    // The first call adds the entry for pool 7 and the second finds it, so one entry is held
    // afterwards.
    EXPECT_EQ(user.GetDrawCountSafely(7), user.GetDrawCountSafely(7));
    EXPECT_EQ(user.DrawPoolData()->Count(), 1);
}

TEST_F(UserDataTest, GemHoldingCountsBagAndSockets) {
    UserData user;
    AddItem(user, 102001, 5);
    AddItem(user, 100001, 3);  // not a gem
    // Each filled socket adds one to the bag's stack: 5 in the bag plus sockets 3 and 9 make 7 of
    // 102001, while 102003 counts 1 without being in the bag at all.
    user.Gem(3)->SetValue(102001);
    user.Gem(9)->SetValue(102001);
    user.Gem(4)->SetValue(102003);
    EXPECT_EQ(user.GetAllGems(), (std::map<std::uint32_t, std::int64_t>{{102001, 7}, {102003, 1}}));
    EXPECT_EQ(user.GetGemCountByLevel(2), 1);
    // A gem id listed twice in the table raises logic_error rather than having its holding counted
    // twice.
    tables->gems = {102001, 102001};
    EXPECT_THROW(user.GetAllGems(), std::logic_error);
}

// The Book config answers chapter by chapter; an id in `missing` has no row.
class BookServices final : public UserDataServices {
public:
    ChapterReward BookChapterFirstReward(std::uint32_t chapter) override {
        // Recorded before the throw, so a chapter without a row shows up in `asked` too.
        asked.push_back(chapter);
        if (chapter == missing)
            throw std::out_of_range("no chapter " + std::to_string(chapter));
        if (chapter == artifactChapter)
            return {2, 7};
        return {1, 100001};
    }
    std::vector<std::uint32_t> asked;
    // With 0, neither special case applies, since the chapters asked for here lie at 3000 and
    // above.
    std::uint32_t missing = 0;
    std::uint32_t artifactChapter = 0;
};

TEST_F(UserDataTest, LentArtifactWalksTheBranchChaptersDownToItsThousand) {
    auto book = std::make_shared<BookServices>();
    UserDataServices::Install(book);
    UserData& user = UserData::Instance();
    std::vector<std::uint32_t> ids;
    user.TempArtifact()->Subscribe(
        [&](const UserData::ArtifactRef& a) { ids.push_back(a ? a->ID() : 0); });
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1000}));  // no branch: the default weapon
    // Each call works out the artifact again and publishes it on the same reactive, so a call
    // alone can notify the subscriber; an unchanged id stays silent.
    user.TempArtifact();
    EXPECT_EQ(ids.size(), 1u);  // same id: nothing new

    user.PlotData()->BranchActive()->SetValue(3105);
    // No chapter from 3104 down to 3000 rewards an artifact, so the walk ends at the default
    // weapon 1000.
    EXPECT_EQ(user.TempArtifact()->Value()->ID(), 1000u);
    EXPECT_EQ(book->asked.front(), 3104u);
    EXPECT_EQ(book->asked.back(), 3000u);  // stops before 2999

    book->asked.clear();
    book->artifactChapter = 3102;
    // 3104 and 3103 reward plain items, then 3102 answers {2, 7}: artifact 7, lent at level 1.
    EXPECT_EQ(user.TempArtifact()->Value()->ID(), 7u);
    EXPECT_EQ(user.TempArtifact()->Value()->Level()->Value(), 1u);

    LogCapture log;
    book->artifactChapter = 0;
    book->missing = 3103;
    // The walk passes 3104 and fails at 3103. The exception does not reach the caller: it is
    // logged once and the default weapon is lent.
    EXPECT_EQ(user.TempArtifact()->Value()->ID(), 1000u);
    const auto errors = log.Of(platform::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TempArtifact:no chapter 3103"), std::string::npos);
}

TEST_F(UserDataTest, ViewEdgesForWhatTheCharacterDoesNotHold) {
    UserData user;
    user.Level()->SetValue(3);
    user.CurrentLevel()->SetValue(45);
    // Rank order is Level * 1000 + CurrentLevel: 3 * 1000 + 45.
    EXPECT_EQ(user.GetSortOrder(SortType::Rank), 3045);
    // What is not held answers in different ways: -1 for level, rank and intimacy, 0 for skill
    // level and surplus count, an empty optional or null for the rest. Callers rely on -1 to tell
    // "not held" from a real 0.
    EXPECT_EQ(user.GetSupporterLevelById(9), -1);
    EXPECT_EQ(user.GetSupporterRankById(9), -1);
    EXPECT_EQ(user.GetSupporterIntimacyById(9), -1);
    EXPECT_EQ(user.GetSupporterSkillLevel(9), 0u);
    EXPECT_EQ(user.GetSuperfluousSupporterCount(9), 0);
    EXPECT_EQ(user.GetSupportersInTeam(), (std::array<std::uint32_t, 3>{0, 0, 0}));
    EXPECT_FALSE(user.GetEquipLevelById(5).has_value());
    EXPECT_FALSE(user.GetEquipEID(5).has_value());
    EXPECT_EQ(user.GetEquipDropLevel(5), 3u);
    EXPECT_EQ(user.GetEquipedGodWord(9), nullptr);
    EXPECT_FALSE(user.GetSupporterPassive(9).has_value());
    EXPECT_EQ(user.GetBestPvpRank(), 0);
    EXPECT_EQ(user.GetCurrentBlessID(), 3u * 3 + 1 - 6);

    auto worn = std::make_shared<EquipData>();
    worn->SetID(5);
    worn->SetLevel(8);
    auto bagged = std::make_shared<EquipData>();
    bagged->SetID(6);
    user.Equips()->Add(worn);
    user.Equips()->Add(bagged);
    // The same record is added twice on purpose: with piece 5 worn and 6 listed twice, the bag
    // count is still 1.
    user.Equips()->Add(bagged);
    user.Equip(1)->SetValue(worn);
    EXPECT_EQ(user.GetEquipDropLevel(5), 3u);  // drop level 0: the hero rank
    EXPECT_EQ(user.GetEquipLevelById(5), 8u);
    EXPECT_EQ(user.GetEquipCountInBag(), 1);

    user.PlotData()->BranchFinished()->Add(12);
    // The branch is the id divided by 1000: 12005 belongs to branch 12, 13005 to 13.
    EXPECT_TRUE(user.IsBranchFinished(12005));
    EXPECT_FALSE(user.IsBranchFinished(13005));
    user.BossFightData()->Contents()->Add(4, MakeReactive<std::int32_t>(6));
    EXPECT_EQ(user.GetBossFightProgress(4), 6);
    EXPECT_EQ(user.GetBossFightProgress(5), 0);
    // Missing boss data reads as no progress, the same answer as for a boss without an entry.
    user.SetBossFightData(nullptr);
    EXPECT_EQ(user.GetBossFightProgress(4), 0);
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
