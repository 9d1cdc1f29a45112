// The battle statistics (summary and detailed records), the records made from them, and the
// actors' events that cannot be booked.
#include "FlowFixture.h"
#include "platform/engine/Time.h"

namespace Orvex::Data::Test {
namespace {

using DetailRecord = DataStructs::DetailPlayerBattleInfo;

// Follows battle events into two stores of the manager: totals per player id in AllBattleInfos,
// and detailed protobuf records, one for the controlled hero's side and one for the opponent.
// SetUp builds hero 42 with supporters 1001 and 1002 and makes it the controlled player, whose
// events go to the own record. The tests book events through the manager's Add methods and compare
// both stores, then check what resetting, clearing and finishing the records changes. Records are
// shared objects: a holder sees later events until ClearBattleInfo gives the manager a new one.
class BattleStatisticsTest : public FlowFixture {
protected:
    Player* hero = nullptr;
    PlayerSupport* first = nullptr;   // supporter 1001
    PlayerSupport* second = nullptr;  // supporter 1002

    void SetUp() override {
        FlowFixture::SetUp();
        hero = TeamHero(TeamModel({1001, 1002}), false);
        first = Slot(*hero, 0);
        second = Slot(*hero, 1);
        // Set directly, without starting a battle, so the statistics hold only what a test books
        // itself.
        manager->ControllPlayer_ = hero;
    }
    // Fetched anew on each call because ClearBattleInfo replaces the record; a reference kept
    // across a clear would not show the new one.
    const DetailRecord& Own() const { return *manager->_detailPlayerInfo; }
    const DetailRecord& Vs() const { return *manager->DetailVsPlayerInfo(); }
    // at() throws for a player without an entry, so a missing booking fails the test instead of
    // reading as zeros.
    const BattleInfo& Totals(std::uint32_t player = 42) const {
        return manager->AllBattleInfos().at(player).PlayerInfo;
    }
    // Checks the number of events and their sum separately: hits of 9 and 1 are count 2, total 10.
    static void ExpectCounter(const DataStructs::BaseBattleInfo& c, std::uint32_t count,
                              float total) {
        EXPECT_EQ(c.count(), count);
        EXPECT_FLOAT_EQ(c.totalvalue(), total);
    }
};

TEST_F(BattleStatisticsTest, TheFirstHurtMakesTheHerosEntryAndOneCounter) {
    manager->AddPlayerBattleInfoHurt(*hero, 5, true);
    const auto& entry = manager->AllBattleInfos().at(42);
    EXPECT_EQ(entry.PlayerInfo.Hurted, 5);
    EXPECT_EQ(entry.PlayerInfo.TakedHurt() + entry.PlayerInfo.TakedRestoreHp, 0);
    EXPECT_FALSE(entry.SupportInfo.has_value());
    ASSERT_TRUE(Own().has_playerinfo());
    EXPECT_EQ(Own().playerinfo().id(), 42u);
    // The flag true marks a skill, so the 5 goes to takenskill.
    ExpectCounter(Own().playerinfo().takenskill(), 1, 5);
    const auto& p = Own().playerinfo();
    // A hero's counters come into being with the first event of their kind, so the other four are
    // still absent here, not just zero.
    EXPECT_FALSE(p.has_takennormal() || p.has_dealtnormal() || p.has_dealtskill() ||
                 p.has_healed());
}

TEST_F(BattleStatisticsTest, ASupporterBeforeItsHeroMakesAZeroHeroAndOneSupporter) {
    manager->AddSupportBattleInfoTakeHurt(*first, 7, false);
    const auto& entry = manager->AllBattleInfos().at(42);
    // The totals keep supporters inside their hero's entry, so the hero gets one with zeros. The
    // detailed record lists supporters on their own and needs no hero for them.
    EXPECT_EQ(entry.PlayerInfo.TakedHurt() + entry.PlayerInfo.Hurted, 0);
    ASSERT_TRUE(entry.SupportInfo.has_value());
    ASSERT_EQ(entry.SupportInfo->size(), 1u);
    EXPECT_EQ(entry.SupportInfo->at(1001).TakeHurtNormal, 7);
    EXPECT_FALSE(Own().has_playerinfo());
    const auto* detail = SupportEntry(Own(), 1001);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->id(), 1001u);
    ExpectCounter(detail->dealtnormal(), 1, 7);
    // A supporter's entry has all five counters from its first event on.
    for (const auto* c :
         {&detail->takennormal(), &detail->dealtskill(), &detail->takenskill(), &detail->healed()})
        ExpectCounter(*c, 0, 0);
    // A protobuf getter returns a default object for an absent message, so the zeros above do not
    // prove that the counters exist; the has_ calls do.
    EXPECT_TRUE(detail->has_healed() && detail->has_takenskill());
}

TEST_F(BattleStatisticsTest, EachEventGoesToItsFieldAndCounter) {
    using Base = DataStructs::BaseBattleInfo;
    using Detail = DataStructs::DetailBattleInfo;
    // A case names the call that books, the member of the totals it must reach, the getter of the
    // matching detailed counter, and whether to look at supporter 1002 or at the hero.
    struct Case {
        const char* name;
        std::function<void()> book;
        float BattleInfo::*field;
        const Base& (Detail::*counter)() const;
        bool support;
    } cases[] = {
        {"hero dealt skill", [&] { manager->AddPlayerBattleInfoTakeHurt(*hero, 3, true); },
         &BattleInfo::TakedHurtSkill, &Detail::dealtskill, false},
        {"hero dealt normal", [&] { manager->AddPlayerBattleInfoTakeHurt(*hero, 3, false); },
         &BattleInfo::TakeHurtNormal, &Detail::dealtnormal, false},
        {"hero healed", [&] { manager->AddPlayerTakedRestoreHp(*hero, 3); },
         &BattleInfo::TakedRestoreHp, &Detail::healed, false},
        {"hero hurt normal", [&] { manager->AddPlayerBattleInfoHurt(*hero, 3, false); },
         &BattleInfo::Hurted, &Detail::takennormal, false},
        {"support dealt skill", [&] { manager->AddSupportBattleInfoTakeHurt(*second, 3, true); },
         &BattleInfo::TakedHurtSkill, &Detail::dealtskill, true},
        {"support hurt skill", [&] { manager->AddSupportBattleInfoHurt(*second, 3, true); },
         &BattleInfo::Hurted, &Detail::takenskill, true},
        {"support hurt normal", [&] { manager->AddSupportBattleInfoHurt(*second, 3, false); },
         &BattleInfo::Hurted, &Detail::takennormal, true},
        {"support healed", [&] { manager->AddSupportTakedRestoreHp(*second, 3); },
         &BattleInfo::TakedRestoreHp, &Detail::healed, true},
    };
    for (const auto& c : cases) {
        manager->ClearBattleInfo();
        c.book();
        // Booked twice to tell adding from overwriting: 3 and 3 must give total 6 and count 2.
        c.book();
        const auto& entry = manager->AllBattleInfos().at(42);
        const BattleInfo& totals = c.support ? entry.SupportInfo->at(1002) : entry.PlayerInfo;
        EXPECT_EQ(totals.*(c.field), 6) << c.name;
        // The sum over all kinds is still 6, so nothing was booked to a second field as well.
        EXPECT_EQ(totals.Hurted + totals.TakedRestoreHp + totals.TakedHurt(), 6) << c.name;
        const Detail& detail = c.support ? *SupportEntry(Own(), 1002) : Own().playerinfo();
        ExpectCounter((detail.*(c.counter))(), 2, 6);
    }
}

TEST_F(BattleStatisticsTest, OtherHeroesReachTheDetailOnlyAsTheDuelsOpponent) {
    auto* other = TeamHero(OtherModel({1001}), false);
    // The same two events are booked in both modes. Hero 43 gets its totals each time, its
    // detailed entry only in the duel, and the controlled hero's record stays empty.
    for (GameMode mode : {GameMode::Ulmarch, GameMode::FightWithPlayer}) {
        manager->ClearBattleInfo();
        manager->_currentMode(mode);
        manager->AddPlayerBattleInfoTakeHurt(*other, 4, false);
        manager->AddSupportBattleInfoHurt(*Slot(*other, 0), 2, true);
        EXPECT_EQ(Totals(43).TakeHurtNormal, 4);
        EXPECT_EQ(manager->AllBattleInfos().at(43).SupportInfo->at(1001).Hurted, 2);
        EXPECT_FALSE(Own().has_playerinfo());
        const bool duel = mode == GameMode::FightWithPlayer;
        EXPECT_EQ(Vs().has_playerinfo(), duel);
        EXPECT_EQ(Vs().supportinfo_size(), duel ? 1 : 0);
        if (duel) {
            EXPECT_EQ(Vs().playerinfo().id(), 43u);
            ExpectCounter(Vs().playerinfo().dealtnormal(), 1, 4);
        }
    }
}

TEST_F(BattleStatisticsTest, ABossBooksItsHitsAsNormalUnderIdZero) {
    // This call names no actor and no kind of hit, which is why the entry has id 0 and the hits
    // count as normal.
    manager->AddVsTakeHurt(9);
    manager->AddVsTakeHurt(1);
    ASSERT_TRUE(Vs().has_playerinfo());
    EXPECT_EQ(Vs().playerinfo().id(), 0u);
    ExpectCounter(Vs().playerinfo().dealtnormal(), 2, 10);
    EXPECT_FALSE(Vs().playerinfo().has_dealtskill());
    manager->EnsureVsPlayerInfo(500);
    // The first maximum HP stays: 500 is filled into the entry the hits made, and 700 does not
    // replace it.
    manager->EnsureVsPlayerInfo(700);
    EXPECT_EQ(Vs().playerinfo().maxhp(), 500);
}

TEST_F(BattleStatisticsTest, ResetZeroesInPlaceAndClearDropsEverything) {
    manager->AddPlayerBattleInfoHurt(*hero, 5, false);
    manager->AddSupportTakedRestoreHp(*first, 2);
    // The shared pointer is kept to tell the two operations apart: after the reset it is still the
    // manager's record, after the clear it is not.
    auto own = manager->MakeBattleRecord();
    const float hp = own->playerinfo().hp();
    // Set by hand as a value that the reset has to leave alone, like the HP.
    own->mutable_playerinfo()->set_deathreason(4);

    manager->ResetBattleInfo();
    const auto& entry = manager->AllBattleInfos().at(42);
    EXPECT_EQ(entry.PlayerInfo.Hurted, 0);
    ASSERT_TRUE(entry.SupportInfo.has_value());
    // The optional map stays present but loses its entries, and the detailed record drops its
    // supporters as well.
    EXPECT_TRUE(entry.SupportInfo->empty());
    // The same record, its counters zeroed, the absent ones still absent, the rest kept.
    EXPECT_EQ(manager->_detailPlayerInfo, own);
    ExpectCounter(own->playerinfo().takennormal(), 0, 0);
    EXPECT_FALSE(own->playerinfo().has_takenskill() || own->playerinfo().has_healed());
    EXPECT_EQ(own->playerinfo().hp(), hp);
    EXPECT_EQ(own->playerinfo().deathreason(), 4u);
    EXPECT_GT(own->playerinfo().maxhp(), 0);
    EXPECT_EQ(own->supportinfo_size(), 0);

    // Booked after the reset, so the old record has a count of 1 that the clear must not touch.
    manager->AddPlayerBattleInfoHurt(*hero, 5, false);
    manager->ClearBattleInfo();
    EXPECT_TRUE(manager->AllBattleInfos().empty());
    EXPECT_NE(manager->_detailPlayerInfo, own);
    EXPECT_FALSE(manager->_detailPlayerInfo->has_playerinfo());
    ExpectCounter(own->playerinfo().takennormal(), 1, 5);  // the holder keeps the old record
}

TEST_F(BattleStatisticsTest, ARecordWithoutEventsHasTimeAndCombatPointOnly) {
    UserData::Instance().CombatPoint()->SetValue(1234);
    manager->ClearBattleInfo();
    // Thirty steps after the clear are read back as about 1 s, so a step is about 1/30 s.
    Steps(30);
    manager->OnBattleEnd();
    const auto record = manager->MakeBattleRecord();
    EXPECT_FALSE(record->has_playerinfo());
    EXPECT_NEAR(record->time(), 1.0f, 0.05f);
    EXPECT_EQ(record->combatpoint(), 1234u);
    EXPECT_EQ(record->supportinfo_size(), 0);
}

TEST_F(BattleStatisticsTest, TheRecordTakesTheHerosAndBookedSupportersHp) {
    manager->AddPlayerBattleInfoTakeHurt(*hero, 5, false);
    manager->AddSupportBattleInfoHurt(*first, 30, false);
    // The HP is lowered by hand by the same 30, so that hp and maxhp differ in the record and a
    // mix-up of the two would show.
    first->person()->SetHP(first->person()->HP() - 30);
    const auto record = manager->MakeBattleRecord();
    EXPECT_EQ(record->playerinfo().hp(), hero->person()->HP());
    EXPECT_EQ(record->playerinfo().maxhp(), hero->person()->PersonAttr()->MaxHp);
    EXPECT_EQ(record->playerinfo().deathreason(), 0u);
    const auto* booked = SupportEntry(*record, 1001);
    ASSERT_NE(booked, nullptr);
    EXPECT_EQ(booked->hp(), first->person()->HP());
    EXPECT_EQ(booked->maxhp(), first->person()->PersonAttr()->MaxHp);
    EXPECT_LT(booked->hp(), booked->maxhp());
    EXPECT_EQ(SupportEntry(*record, 1002), nullptr);  // silent: no entry, no HP
    // The manager's own record: a later event shows in it.
    manager->AddPlayerBattleInfoTakeHurt(*hero, 5, false);
    ExpectCounter(record->playerinfo().dealtnormal(), 2, 10);

    // Without a controlled player the hero's HP and maximum become 0 and the death reason 999,
    // while a living hero has 0 there. The return value can be dropped because the call refreshes
    // the record already held.
    manager->ControllPlayer_ = nullptr;
    manager->MakeBattleRecord();
    EXPECT_EQ(record->playerinfo().hp(), 0);
    EXPECT_EQ(record->playerinfo().maxhp(), 0);
    EXPECT_EQ(record->playerinfo().deathreason(), 999u);
    EXPECT_EQ(SupportEntry(*record, 1001)->hp(), booked->hp());
}

TEST_F(BattleStatisticsTest, TheVersusRecordTakesTheOpponentsTotalsButNoCombatPoint) {
    UserData::Instance().CombatPoint()->SetValue(1234);
    // A null opponent must not create an entry.
    manager->RecordVsTotalHurt(nullptr);
    EXPECT_FALSE(Vs().has_playerinfo());

    auto* opponent = TeamHero(OtherModel({1001}), false);
    manager->VSPlayer = opponent;
    manager->_currentMode(GameMode::FightWithPlayer);
    manager->AddPlayerBattleInfoHurt(*opponent, 3, false);
    manager->AddPlayerBattleInfoHurt(*opponent, 4, true);
    // The two hits of 3 and 4 add up to this total.
    opponent->person()->TotalHurt = 7;
    opponent->person()->deathReason = Person::DeathReason::Skill;
    manager->RecordVsTotalHurt(opponent->person());
    // The opponent's total is written over the normal counter's sum, 3 becoming 7, while its count
    // stays 1 and the skill counter keeps its 4.
    ExpectCounter(Vs().playerinfo().takennormal(), 1, 7);
    ExpectCounter(Vs().playerinfo().takenskill(), 1, 4);
    // The death reason Skill is stored as 6, and making the versus record afterwards keeps it.
    EXPECT_EQ(Vs().playerinfo().deathreason(), 6u);

    const auto record = manager->MakeBattleRecordVs();
    EXPECT_EQ(record, manager->DetailVsPlayerInfo());
    EXPECT_EQ(record->playerinfo().hp(), opponent->person()->HP());
    EXPECT_EQ(record->playerinfo().deathreason(), 6u);
    EXPECT_EQ(record->combatpoint(), 0u);

    auto* boss = Monster({});
    boss->TotalHurt = 50;
    manager->ClearBattleInfo();
    manager->RecordVsTotalHurt(boss);
    EXPECT_EQ(Vs().playerinfo().id(), 0u);
    // No event was booked after the clear, so the count is 0 although the total is 50.
    ExpectCounter(Vs().playerinfo().takennormal(), 0, 50);
}

TEST_F(BattleStatisticsTest, BattleEndMeasuresFromTheLastClear) {
    manager->ClearBattleInfo();
    Steps(15);
    manager->OnBattleEnd();
    const float firstTime = manager->BattleInfoRecordTime;
    Steps(15);
    manager->OnBattleEnd();
    // The second end comes to 1.0 and not 0.5: an end does not restart the clock, only the clear
    // does.
    EXPECT_NEAR(firstTime, 0.5f, 0.05f);
    EXPECT_NEAR(manager->BattleInfoRecordTime, 1.0f, 0.05f);
}

TEST_F(BattleStatisticsTest, EventsOfActorsWithoutTheirDataAreDroppedWithOneError) {
    auto* bare = Hero(Model(), {}, false);
    // The hero loses its data after it was built, and the supporter below is a bare component that
    // was never put into a team.
    bare->InitData = nullptr;
    auto* stray = platform::GameObject::Create("StraySupport")->AddComponent<PlayerSupport>();
    const std::string heroName = bare->GetGameObject()->Name();
    // Emptied here so that messages from building the two actors are not counted.
    errors.clear();
    manager->AddPlayerBattleInfoHurt(*bare, 5, false);
    manager->AddSupportBattleInfoTakeHurt(*stray, 5, false);
    EXPECT_TRUE(manager->AllBattleInfos().empty());
    EXPECT_FALSE(Own().has_playerinfo());
    // One error for each dropped event, naming the object it came from, so that the actor can be
    // found.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(ErrorsNaming(heroName), 1);
    EXPECT_EQ(ErrorsNaming("StraySupport"), 1);
}

}  // namespace
}  // namespace Orvex::Data::Test
