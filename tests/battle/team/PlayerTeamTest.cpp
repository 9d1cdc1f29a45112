// The hero's team: spawning from the line-up, the recomputations after a change (shared element,
// member points, shared maximum HP, leader skills), member points for team members, and the data
// faults of a line-up.
#include <algorithm>

#include "TeamFixture.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/BattleEventLog.h"

namespace Orvex::Data::Test {
namespace {

using Config::ElementType;

// Writes line-ups into a hero's model and checks what the team makes of them: who stands in which
// slot, and which values the hero recomputes from them. TeamHero() spawns the team at once; later
// changes go through the model's slots, counted from 1, and are read back through Slot(), counted
// from 0. Tests that build several heroes end each with SafeDestroy() and a Step() before the
// next.
class PlayerTeamTest : public TeamFixture {
protected:
    // Errors about `what`; the skill set logs its own about the sample tables' skills.
    int ErrorsNaming(const std::string& what) const {
        // Counts messages, not mentions: one that names `what` twice still counts once.
        return static_cast<int>(std::count_if(errors.begin(), errors.end(), [&](const auto& e) {
            return e.find(what) != std::string::npos;
        }));
    }
};

// Tells a skill that is absent (0) from one learned once (1) or wrongly twice (2), which a plain
// search would not.
int Count(const std::vector<std::uint32_t>& ids, std::uint32_t id) {
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
}

// 2002 and 2004 share a look: the battle log tells them apart.
TEST_F(PlayerTeamTest, SupportersSharingALookGetNamesOfTheirOwn) {
    auto* hero = TeamHero(TeamModel({2002, 2004}));
    ASSERT_NE(Slot(*hero, 0), nullptr);
    ASSERT_NE(Slot(*hero, 1), nullptr);
    // The name holds the look first and then the supporter's own id. Where the two are the same,
    // as for 1001 below, the id is not repeated.
    EXPECT_EQ(Slot(*hero, 0)->GetGameObject()->Name(), "support_1002-2002");
    EXPECT_EQ(Slot(*hero, 1)->GetGameObject()->Name(), "support_1002-2004");
}

TEST_F(PlayerTeamTest, TheLineUpSpawnsItsSupportersAndKeepsTheRosterEntry) {
    // The 0 is a gap: the third supporter stays in slot 2 and does not move up.
    auto* hero = TeamHero(TeamModel({1001, 0, 1002}));
    auto* first = Slot(*hero, 0);
    auto* third = Slot(*hero, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Slot(*hero, 1), nullptr);
    EXPECT_EQ(first->GetGameObject()->Name(), "support_1001");
    EXPECT_EQ(first->CfgData()->ID(), 1001u);
    EXPECT_EQ(hero->person()->Element(), ElementType::Water);  // the first supporter's
    const auto& supports = roster.AllPlayers[0]->Supports;
    // The roster entry keeps a place for each slot, with null for an empty one, so its indices
    // match the hero's slots.
    ASSERT_EQ(supports.size(), 4u);
    EXPECT_EQ(supports[0], first->person());
    EXPECT_EQ(supports[1], nullptr);
    EXPECT_EQ(supports[2], third->person());
}

TEST_F(PlayerTeamTest, TheSameModelAgainChangesNothingNotEvenTheRecomputations) {
    auto model = TeamModel({1001});
    auto* hero = TeamHero(model);
    auto* shown = Slot(*hero, 0);
    const auto leaders = hero->LeaderSkills();
    ASSERT_EQ(leaders.size(), 1u);  // 5101 at level 3
    // This is a new record with a higher level and rank but the same model. The slot goes by the
    // model, so the supporter that stands there stays.
    model->Supporter(1)->SetValue(Owned(*model, 1001, 5, 200));
    EXPECT_EQ(Slot(*hero, 0), shown);
    EXPECT_EQ(hero->LeaderSkills(), leaders);  // the very same records: nothing ran again
}

TEST_F(PlayerTeamTest, OnlyThreeSupportersOfOneElementGiveTheElementBonus) {
    struct Case {
        std::initializer_list<std::uint32_t> lineUp;
        bool max;
    };
    // A gap rules the bonus out wherever it is, and so does a third supporter of another element:
    // 2001 to 2003 are Fire, 1001 is Water.
    for (const Case& c : {Case{{2001, 2002, 2003}, true}, Case{{2001, 2002, 0}, false},
                          Case{{2001, 0, 2003}, false}, Case{{2001, 2002, 1001}, false}}) {
        auto* hero = TeamHero(TeamModel(c.lineUp));
        EXPECT_EQ(hero->person()->IsElementMax, c.max);
        for (const auto& slot : hero->Supports()) {
            if (auto* support = slot.Get()) {
                EXPECT_EQ(support->person()->IsElementMax, c.max);
            }
        }
        hero->SafeDestroy();
        Step();
    }
}

TEST_F(PlayerTeamTest, MeleeCareersTakeTheFirstMemberPointsAndAGeneralNone) {
    // slot 0 a Mage, slot 1 a Warrior, slot 2 a General
    auto* hero = TeamHero(TeamModel({2002, 2001, 2004}));
    // The points are given by career and not by slot: the Warrior in slot 1 is served before the
    // Mage in slot 0.
    EXPECT_EQ(Slot(*hero, 1)->AttachIndex(), 1);
    EXPECT_EQ(Slot(*hero, 0)->AttachIndex(), 2);
    // Bit n - 1 stands for point n, so 0b011 means that points 1 and 2 are taken.
    EXPECT_EQ(hero->AttachPointIndexUsed(), 0b011);  // the General's point is not taken
    EXPECT_EQ(Slot(*hero, 1)->GetTransform()->Position(),
              hero->GetTransform()->Find("MemberPoint1")->Position());
}

TEST_F(PlayerTeamTest, TheSupportersMaximumHpIsSharedUnlessTheyStandAlone) {
    for (bool standAlone : {false, true}) {
        // The hero is made without being initialised, because the stand-alone flag must be set
        // before Init() spawns and adds up the team.
        auto* hero = Hero(TeamModel({1001, 1002}), {}, false);
        hero->IsSupportStandAlone = standAlone;
        hero->Init();
        const float own = hero->person()->PersonAttr()->MaxHp;
        float supporters = 0;
        for (const auto& slot : hero->Supports()) {
            if (auto* support = slot.Get())
                supporters += support->person()->PersonAttr()->MaxHp;
        }
        ASSERT_GT(supporters, 0);
        const auto* attr = hero->person()->PersonAttr();
        EXPECT_EQ(attr->GlobalHpAddAbs(), standAlone ? 0 : supporters) << standAlone;
        // MaxHp already contains the shared part, which is taken off again here. With 1000 in all
        // and 300 from the supporters, the value before the adjustment is 700.
        EXPECT_EQ(hero->GetMaxHpBeforeAdjust(), standAlone ? own : own - supporters);
        // Companions that share the hero's HP take no hits of their own.
        EXPECT_EQ(Slot(*hero, 0)->person()->HitLessMask & 8, standAlone ? 0 : 8);
        hero->SafeDestroy();
        Step();
    }
}

TEST_F(PlayerTeamTest, ALockedLeaderSkillJoinsAtTheNextLineUpChangeAndNeverTwice) {
    auto model = Model();
    auto leader = Owned(*model, 1001, 1);  // leader skill 5101 needs level 2 and rank 60
    model->Supporter(1)->SetValue(leader);
    auto* hero = TeamHero(model);
    EXPECT_TRUE(hero->LeaderSkills().empty());
    EXPECT_EQ(Count(SlotIds(*hero->person()), 5101), 0);

    leader->Level()->SetValue(3);
    EXPECT_TRUE(hero->LeaderSkills().empty());  // a level alone changes no line-up
    // Two changes follow each other on purpose: the first lets the unlocked skill in, and the
    // second would add it again if the old entries were not replaced.
    model->Supporter(2)->SetValue(Owned(*model, 1002));
    model->Supporter(3)->SetValue(Owned(*model, 1003));
    ASSERT_EQ(hero->LeaderSkills().size(), 1u);
    EXPECT_EQ(Count(SlotIds(*hero->person()), 5101), 1);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(Count(SlotIds(*Slot(*hero, slot)->person()), 5101), 1) << slot;
    EXPECT_EQ(Count(SlotIds(*hero->person()), 5102), 0);  // index 1 needs level 4
}

TEST_F(PlayerTeamTest, MemberPointsForTeamMembers) {
    auto* hero = TeamHero(Model());
    // With no supporters all four points are free and are given in rising order. The 0 after them
    // means that none is left.
    for (int expected : {1, 2, 3, 4})
        EXPECT_EQ(hero->AllocTeamMemberAttachPoint(), expected);
    EXPECT_EQ(hero->AllocTeamMemberAttachPoint(), 0);
    // The 0 of a full team still leads to a place: it gives the fourth point.
    EXPECT_EQ(hero->GetTeamMemberAttachPoint(0), hero->GetTransform()->Find("MemberPoint4"));
    hero->ReleaseATeamMemberPoint(2);
    // Giving back point 2 clears bit 1, so 0b1111 becomes 0b1101. The next request takes the
    // lowest free point, which is 2 again.
    EXPECT_EQ(hero->AttachPointIndexUsed(), 0b1101);
    EXPECT_EQ(hero->AllocTeamMemberAttachPoint(), 2);
}

TEST_F(PlayerTeamTest, RespawnRestoresWhatDestroyTookAndNothingWhileSlotZeroIsHeld) {
    auto* hero = TeamHero(TeamModel({2001, 2002, 2003}));
    auto* first = Slot(*hero, 0);
    // Slot 0 is still held, so this does nothing. A second spawn would put another supporter in
    // place of `first`.
    hero->RespawnSupport();
    EXPECT_EQ(Slot(*hero, 0), first);

    hero->DestroySupport();
    Step();
    EXPECT_EQ(Slot(*hero, 0), nullptr);
    EXPECT_EQ(hero->person()->Element(), ElementType::None);
    EXPECT_FALSE(hero->person()->IsElementMax);
    EXPECT_EQ(roster.AllPlayers[0]->Supports[0], nullptr);
    // The model still holds the line-up, since only the spawned supporters were removed. The
    // element, the bonus and the roster entry are rebuilt from it.
    hero->RespawnSupport();
    ASSERT_NE(Slot(*hero, 2), nullptr);
    EXPECT_EQ(hero->person()->Element(), ElementType::Fire);
    EXPECT_TRUE(hero->person()->IsElementMax);
    EXPECT_EQ(roster.AllPlayers[0]->Supports[2], Slot(*hero, 2)->person());
}

TEST_F(PlayerTeamTest, ASupporterWithoutARowLeavesItsSlotEmptyWithOneError) {
    auto model = TeamModel({0, 1002});
    auto ghost = std::make_shared<SupporterData>();
    ghost->SetID(9999);
    model->Supporter(1)->SetValue(ghost);
    auto* hero = TeamHero(model);
    EXPECT_EQ(Slot(*hero, 0), nullptr);
    ASSERT_NE(Slot(*hero, 1), nullptr);
    // The element comes from the first slot alone. With that one empty it stays None, although a
    // supporter stands in the second.
    EXPECT_EQ(hero->person()->Element(), ElementType::None);
    EXPECT_TRUE(hero->LeaderSkills().empty());
    // Only supporters that really stand there count for the shared HP, so the sum is that of 1002
    // alone.
    EXPECT_EQ(hero->person()->PersonAttr()->GlobalHpAddAbs(),
              Slot(*hero, 1)->person()->PersonAttr()->MaxHp);
    EXPECT_EQ(ErrorsNaming("9999"), 1);

    model->Supporter(1)->SetValue(Owned(*model, 1001));  // mended: the slot fills
    EXPECT_NE(Slot(*hero, 0), nullptr);
    EXPECT_EQ(hero->person()->Element(), ElementType::Water);
}

TEST_F(PlayerTeamTest, ASupporterInTwoSlotsIsShownOnceUntilTheFirstSlotLetsItGo) {
    auto model = TeamModel({1001, 1002});
    // The same record is put in slots 1 and 3, and the lower slot has the first claim on it.
    model->Supporter(3)->SetValue(model->Supporter(1)->Value());
    auto* hero = TeamHero(model);
    EXPECT_EQ(Slot(*hero, 2), nullptr);
    EXPECT_EQ(ErrorsNaming("1001"), 0);  // the middle of a move, no fault

    // The menus move 1001 to slot 3 by writing slot 3 first, then slot 1.
    model->Supporter(1)->SetValue(Owned(*model, 1003));
    // Writing slot 1 also fills slot 3, whose own value did not change: each change has to look at
    // the whole line-up again.
    ASSERT_NE(Slot(*hero, 2), nullptr);
    EXPECT_EQ(Slot(*hero, 2)->CfgData()->ID(), 1001u);
    EXPECT_EQ(Slot(*hero, 0)->CfgData()->ID(), 1003u);
}

TEST_F(PlayerTeamTest, TheHerosEndEndsItsTeam) {
    BattleEventLog::Begin();
    auto* hero = TeamHero(TeamModel({1001, 1002}));
    // Weak references become empty when the supporters are destroyed, so they can be tested after
    // the step.
    platform::WeakRef<PlayerSupport> first = Slot(*hero, 0);
    platform::WeakRef<PlayerSupport> second = Slot(*hero, 1);
    hero->SafeDestroy();
    Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    // The text is read before the log is ended, and the log was begun before the hero was made so
    // that it covers the team's whole life.
    EXPECT_NE(BattleEventLog::Text().find("destroy support_1001"), std::string::npos);
    BattleEventLog::End();
}

}  // namespace
}  // namespace Orvex::Data::Test
