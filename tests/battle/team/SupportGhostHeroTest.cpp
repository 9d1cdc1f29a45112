// The ghost hero on a real team: each use of 6140 calls up a ghost copy of the supporter's hero
// from the pool that follows the hero, its hits booked for the supporter, gone its time after its
// use or at once at a reset, the count told to the passive 6310, which spares the hero while ghosts
// live. The assist twin 6141 makes one ghost of an assisted hero only, credited to that hero, and
// a new use ends the ghost still living.
#include <any>
#include <vector>

#include "TeamFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillFixture.h"
#include "battle/skills/SupportStandIns.h"
#include "battle/skills/support/Skill6140.h"
#include "battle/skills/support/Skill6310.h"
#include "data/hero/SkillTable.h"
#include "data/idle/TowerLoadedTable.h"
#include "framework/OXPoolManager.h"

namespace Orvex::Data::Test {
namespace {

// Fields a hero with one supporter and lets the tests call up ghosts through the skill in slot 0,
// with the passive in slot 1. The pool manager is made in SetUp because the ghosts are drawn from
// it. Ghost counts reach a test through the message link that Counts puts in, and ghost lifetimes
// are checked by stepping 30 frames a second.
class SupportGhostHero : public TeamFixture {
protected:
    void SetUp() override {
        TeamFixture::SetUp();
        // Both supporters have the passive 6310, but only 4140 has the ghost skill. For 4310 the
        // cast in Make therefore gives a null ghosts member.
        LoadSkillSupporters({{4140, 6140, 6310, 0}, {4310, 6010, 6310, 0}});
        platform::GameObject::Create("Pools")->AddComponent<Flint::OXPoolManager>();
    }

    struct Team {
        Player* hero;
        PlayerSupport* support;
        Skill6140* ghosts;
    };
    Team Make(std::uint32_t supporter) {
        auto model = Model();
        model->Supporter(1)->SetValue(Owned(*model, supporter, 4));  // its passive unlocked
        auto* hero = TeamHero(model);
        auto* support = Slot(*hero, 0);
        EXPECT_NE(support, nullptr);
        auto* skill = dynamic_cast<Skill6140*>(support->person()->personSkill()->SkillAt(0));
        return {hero, support, skill};
    }
    // Every count the ghost skill tells, through a link of the owner's in place of the passive's.
    std::vector<int>& Counts(Person* owner) {
        // The list is shared between the fixture and the callback, so the returned reference stays
        // good after this method ends and a late count still has somewhere to go.
        auto counts = std::make_shared<std::vector<int>>();
        keep.push_back(counts);
        // Link before the first use, since counts told earlier are not recorded.
        platform::rx::MessageBroker::Default().Publish(
            MessageParamSkillInterface{owner, 6310, {}, [counts](const std::any& n) {
                                           // any_cast needs the exact type: a count sent as
                                           // anything but a 32-bit int would throw.
                                           counts->push_back(std::any_cast<std::int32_t>(n));
                                       }});
        return *counts;
    }
};

// A ghost lives 6 s, or 180 steps, from its own use. The uses are 60 steps apart, so the first
// ghost ends at step 180 and the second at 240.
TEST_F(SupportGhostHero, EachUseMakesAGhostGoneItsTimeAfterItAndBookedForTheSupporter) {
    auto team = Make(4140);
    ASSERT_NE(team.ghosts, nullptr);
    auto& counts = Counts(team.support->person());
    auto* monster = Monster({0, 0, 6});
    team.ghosts->UseSupportSkill(monster);
    Steps(60);
    team.ghosts->UseSupportSkill(monster);
    const auto ghosts = team.ghosts->Ghosts();
    ASSERT_EQ(ghosts.size(), 2u);
    EXPECT_NE(ghosts[0], ghosts[1]);
    EXPECT_FLOAT_EQ(team.ghosts->SR, 0.6f);
    for (auto* ghost : ghosts) {
        // The ratio is an offset from 1, so a share of 0.6 is stored as 0.6 - 1 = -0.4.
        EXPECT_FLOAT_EQ(ghost->GlobalAttackRation, -0.4f);
        EXPECT_TRUE(ghost->IsTeamMember);
        EXPECT_FALSE(ghost->IsUseSupport);
        EXPECT_EQ(ghost->GetGameObject()->Name(), "GhostPlayer");
    }
    // A ghost's hits count for the supporter, not the hero.
    stats.entries.clear();
    // The normal hit and the skill hit go through separate events, and the order of these two
    // lines fixes which entry is which below.
    ghosts[0]->person()->personAtk()->OnHitEnemyNormal.Invoke(monster, 50);
    ghosts[0]->person()->OnHitEnemySkill.Invoke(monster, 70);
    ASSERT_EQ(stats.entries.size(), 2u);
    for (const auto& [entry, skill] :
         {std::pair{stats.entries[0], false}, {stats.entries[1], true}}) {
        EXPECT_EQ(entry.kind, "dealt");
        EXPECT_EQ(entry.support, team.support);
        EXPECT_EQ(entry.isSkill, skill);
    }

    // The ghost may be gone by the later checks, when a plain pointer could no longer be read.
    const platform::WeakRef<Player> first = ghosts[0];
    // 60 + 118 = 178 steps since the first use, two short of its end; the 4 steps that follow
    // carry it to 182.
    Steps(4 * 30 - 2);
    EXPECT_TRUE(first);
    Steps(4);
    // Ended means either that the object is gone or that it is left without its person.
    EXPECT_FALSE(first.Get() != nullptr && first->person() != nullptr);
    EXPECT_EQ(team.ghosts->GhostCount(), 1u);
    Steps(2 * 30);
    EXPECT_EQ(team.ghosts->GhostCount(), 0u);
    // One count is told for each change, both when a ghost comes and when one goes.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 0}));
}

TEST_F(SupportGhostHero, WithoutThePoolNoGhostComesAndTheUseSaysWhy) {
    auto team = Make(4140);
    ASSERT_NE(team.ghosts, nullptr);
    // The pool goes only after the team is built, so the use itself has to meet the lack of it.
    platform::GameObject::DestroyImmediate(Flint::OXPoolManager::Instance()->GetGameObject());
    auto& counts = Counts(team.support->person());
    errors.clear();
    team.ghosts->UseSupportSkill(Monster({0, 0, 6}));
    EXPECT_EQ(team.ghosts->GhostCount(), 0u);
    // A failed use tells no count at all, not even a zero.
    EXPECT_TRUE(counts.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ghost hero"), std::string::npos) << errors[0];
}

TEST_F(SupportGhostHero, AResetEndsEveryGhostAtOnceAndItsTimerFindsNothing) {
    auto team = Make(4140);
    ASSERT_NE(team.ghosts, nullptr);
    auto& counts = Counts(team.support->person());
    auto* monster = Monster({0, 0, 6});
    team.ghosts->UseSupportSkill(monster);
    team.ghosts->UseSupportSkill(monster);
    team.ghosts->Reset();
    EXPECT_EQ(team.ghosts->GhostCount(), 0u);
    // 8 s outlast the 6 s of both ghosts, so a timer that still acted would add a count to the
    // list.
    Steps(8 * 30);
    // The reset takes the ghosts off one by one, which gives the 1 and the 0 after the 2.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 0}));
}

// Supporter 4310 is the counter-case: it has the passive but no ghosts, so the damage stays at 100
// throughout.
TEST_F(SupportGhostHero, ThePassiveSparesTheHeroOnlyWhileGhostsLive) {
    for (const std::uint32_t supporter : {4140u, 4310u}) {
        SCOPED_TRACE(supporter);
        auto team = Make(supporter);
        auto* passive = dynamic_cast<Skill6310*>(team.support->person()->personSkill()->SkillAt(1));
        ASSERT_NE(passive, nullptr);
        auto* monster = Monster({0, 0, 6});
        auto& hurt = team.hero->person()->OnHurt;
        // An empty answer from the event means unchanged damage, hence the fallback to 100.
        EXPECT_FLOAT_EQ(hurt.Invoke(100.0f, monster).value_or(100), 100);
        if (team.ghosts != nullptr)
            team.ghosts->UseSupportSkill(monster);
        // With a percent of 0.3, for example, 100 damage would become 70.
        const float spared = supporter == 4140u ? 100 * (1 - passive->_percent) : 100;
        EXPECT_FLOAT_EQ(hurt.Invoke(100.0f, monster).value_or(100), spared);
        Steps(7 * 30);
        EXPECT_FLOAT_EQ(hurt.Invoke(100.0f, monster).value_or(100), 100);
        team.hero->SafeDestroy();
        // Clears the first team out of the roster before the next pass builds another. The fresh
        // roster has lost its game manager, so that is set again.
        roster = BattleRoster{};
        roster.GameManager = &gameManager;
    }
}

TEST_F(SupportGhostHero, TheAssistTwinGhostsOnlyAHeroAndANewUseEndsTheLivingGhost) {
    auto team = Make(4310);
    auto* object = platform::GameObject::Create("Assist");
    auto* assister = object->AddComponent<AssisterStandIn>();
    // The hero is set as assisted while the skill is being initialised, and taken away again right
    // after.
    assister->assisted = team.hero->person();
    const std::vector<BuffData> buffs{{105, 1000}, {100, 10}, {102, 1}, {103, 1}};
    auto* person = object->AddComponent<Person>();
    person->Init(&buffs, std::make_shared<SkillList>(), Level(1), 1, 0, 0, 0, 0,
                 Config::ElementType::None, MonsterRacial::None);
    auto* skill = object->AddComponent<Skill6141>();
    auto row = std::make_shared<Config::OneSkill>(
        Config::TowerLoadedTable::Of<Config::SkillTable>()->GetSkillInfoById(6141));
    skill->Init(person, row, SkillEntry(6141));
    assister->assisted = nullptr;  // no poll of its own: the test uses it

    // The target here is a supporter's person, which must give no ghost.
    skill->UseSupportSkill(team.support->person());
    EXPECT_EQ(skill->GhostPlayer(), nullptr);
    skill->UseSupportSkill(team.hero->person());
    const platform::WeakRef<Player> first = skill->GhostPlayer();
    ASSERT_TRUE(first);
    stats.entries.clear();
    first->person()->OnHitEnemySkill.Invoke(team.hero->person(), 40);
    ASSERT_EQ(stats.entries.size(), 1u);
    EXPECT_EQ(stats.entries[0].kind, "dealt");
    // No supporter is named in the entry, unlike the hits of the 6140 ghosts.
    EXPECT_EQ(stats.entries[0].support, nullptr);
    EXPECT_TRUE(stats.entries[0].isSkill);

    Steps(60);
    skill->UseSupportSkill(team.hero->person());
    // This ghost starts 60 steps after the first, so its 180 steps end at step 240.
    const platform::WeakRef<Player> second = skill->GhostPlayer();
    ASSERT_TRUE(second);
    EXPECT_FALSE(first.Get() != nullptr && first->person() != nullptr);
    // The first ghost's time passes: the second lives on to its own.
    Steps(4 * 30 + 5);
    // 185 steps have passed since the first use and 125 since the second: the first ghost's timer
    // has run out and must not take the newer ghost with it.
    EXPECT_EQ(skill->GhostPlayer(), second.Get());
    Steps(2 * 30);
    // Now 185 steps have passed since the second use, so its own time is over too.
    EXPECT_EQ(skill->GhostPlayer(), nullptr);
    skill->SkillDestroy();
}

}  // namespace
}  // namespace Orvex::Data::Test
