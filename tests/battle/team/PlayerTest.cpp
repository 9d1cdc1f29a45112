// The hero in battle: its skill slots, the wave's end (heal, speed-up, silence), the stuck report,
// the HP fraction across a global ratio, buff messages, the run gate of skills, the respawn and the
// light of the signed-in player's hero.
#include "HeroFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillFixture.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/MakePlayer.h"
#include "data/hero/MessageParamBuffChange.h"
#include "framework/AudioManager.h"
#include "platform/engine/AudioClipCatalog.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/AudioPlayLog.h"
#include "platform/engine/Light.h"

namespace Orvex::Data::Test {
namespace {

using State = Person::PersonState;

class PlayerTest : public HeroFixture {
protected:
    // An empty slot becomes 0, so the position in the result is the slot number and a whole
    // line-up, gaps included, compares against one vector. The promotion skill then sits at index
    // 4.
    static std::vector<std::uint32_t> SlotIds(const Player& hero) {
        std::vector<std::uint32_t> ids;
        for (const auto& entry : *hero.person()->personSkill()->AllSkills())
            ids.push_back(entry ? entry->ID : 0);
        return ids;
    }
    // The errors the hero logged, without the skill set's word on sample rows whose skill
    // classes are not registered.
    std::vector<std::string> HeroErrors() const {
        std::vector<std::string> faults;
        for (const auto& line : errors) {
            if (line.find("Skill key Id Error:") == std::string::npos)
                faults.push_back(line);
        }
        return faults;
    }
};

TEST_F(PlayerTest, SkillSlotsFollowSkillsRunesArtifactAndPromotion) {
    // Nothing equipped: four empty slots, then the promotion skill of rank 1 (601).
    auto* bare = Hero(Model());
    EXPECT_EQ(SlotIds(*bare), (std::vector<std::uint32_t>{0, 0, 0, 0, 601}));

    // Skill 501 with rune 1201 becomes the rune's skill 1201 with its container's children at
    // the skill's level; 502 stays itself; an unknown id leaves its slot empty and is logged.
    auto model = Model();
    // The arguments are skill id, level and rune id. The rune replaces the id but not the level,
    // so slot 0 is expected to hold 1201 at level 4, with its children 1211 and 1212 at level 4
    // too.
    model->Skill(1)->SetValue(Skill(501, 4, 1201));
    model->Skill(2)->SetValue(Skill(502, 2));
    model->Skill(3)->SetValue(Skill(777, 1));
    // The artifact's skill takes slot 3 as the container skill 144000, and the children inside it
    // carry the artifact's level 3 rather than a level of their own.
    model->Artifact()->SetValue(Artifact(7, 3));
    auto* hero = Hero(model);
    ASSERT_EQ(SlotIds(*hero), (std::vector<std::uint32_t>{1201, 502, 0, 144000, 601}));
    const auto& rune = hero->person()->personSkill()->AllSkills()->At(0);
    EXPECT_EQ(rune->level, 4);
    EXPECT_EQ(rune->childSkills, (PersonSkillData::ChildSkills{{1211, 4}, {1212, 4}}));
    const auto& container = hero->person()->personSkill()->AllSkills()->At(3);
    EXPECT_EQ(container->childSkills,
              (PersonSkillData::ChildSkills{{4000, 3}, {4001, 3}, {4002, 3}}));
    const auto faults = HeroErrors();
    // The fatal assertion guards the index below: with no logged fault, faults[0] would read past
    // the end of an empty vector.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("777"), std::string::npos) << faults[0];
}

TEST_F(PlayerTest, ASkillWhoseRuneHasNoRowLeavesItsSlotEmptyAndTheRestIsBuilt) {
    auto model = Model();
    // Rune 3 has no row. The slot must then stay empty instead of falling back to the plain skill
    // 501, while 502 in the next slot shows that building goes on after the fault.
    model->Skill(1)->SetValue(Skill(501, 4, 3));
    model->Skill(2)->SetValue(Skill(502, 2));
    auto* hero = Hero(model);
    EXPECT_EQ(SlotIds(*hero), (std::vector<std::uint32_t>{0, 502, 0, 0, 601}));
    const auto faults = HeroErrors();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_TRUE(EndsWith(faults[0], "未找到符文ID为3的配置信息")) << faults[0];
}

TEST_F(PlayerTest, AnArtifactWithoutSkillsAtItsLevelFillsSlot3WhenALevelBringsThem) {
    // Container rows exist for levels 1 to 3, so an empty slot at level 1 comes from the first
    // entry's Skill of 0 and not from a missing container. That is why no error is expected in
    // this test.
    LoadHeroTables(R"({"9": {"ID": 9, "Mod": "artifact_mod_7",
        "Attributes": [{"Number": 1, "Skill": [0], "Buff": [2003], "Level": 2},
                       {"Number": 2, "Skill": [2001], "Buff": [2004], "Level": 2}],
        "Container": [{"ArtifactLevel": 1, "ContainerSkillId": 2002},
                      {"ArtifactLevel": 2, "ContainerSkillId": 2002},
                      {"ArtifactLevel": 3, "ContainerSkillId": 2002}]}})");
    auto model = Model();
    auto artifact = Artifact(9, 1);
    model->Artifact()->SetValue(artifact);
    auto* hero = Hero(model);
    EXPECT_EQ(SlotIds(*hero)[3], 0u);
    EXPECT_EQ(hero->Maker()->UseWeapon(), "Client/Weapon/artifact_mod_7");
    // The level changes on the very artifact object the model holds, after the hero is built. Slot
    // 3 has to follow that change by itself, without a new hero or a new artifact value.
    artifact->Level()->SetValue(3);
    EXPECT_EQ(SlotIds(*hero)[3], 2002u);
    // The message after << is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(HeroErrors().empty()) << HeroErrors().front();
}

TEST_F(PlayerTest, AnArtifactWithoutARowIsOneErrorAndTheHeroIsBuilt) {
    auto model = Model();
    model->Artifact()->SetValue(Artifact(555, 1));
    auto* hero = Hero(model);
    const auto faults = HeroErrors();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("555"), std::string::npos) << faults[0];
    EXPECT_EQ(SlotIds(*hero)[3], 0u);
    // An artifact with a row gives the weapon named by its Mod; without a row the hero carries
    // Weapon1 and still gets a view, so a bad artifact id costs the slot and the weapon but not
    // the hero.
    EXPECT_EQ(hero->Maker()->UseWeapon(), "Client/Weapon/Weapon1");
    EXPECT_NE(hero->Maker()->CurrentView(), nullptr);
    EXPECT_FALSE(hero->person()->isDie());
}

TEST_F(PlayerTest, AnArtifactLevelWithoutItsFeatureOrContainerLeavesSlot3EmptyOnly) {
    // Level 3 has its features but no container; level 5 has neither.
    LoadHeroTables(R"({"9": {"ID": 9, "Mod": "artifact_mod_7",
        "Attributes": [{"Number": 1, "Skill": [2001], "Buff": [2003], "Level": 4}],
        "Container": [{"ArtifactLevel": 1, "ContainerSkillId": 2002}]}})");
    struct Case {
        std::uint32_t level;
        const char* fault;
    };
    for (const Case c :
         {Case{3, "没有等级为3时的skill container"}, Case{5, "神器为5级获得的特性无法找到"}}) {
        // The fixture collects errors over the whole test, so they are emptied for each case;
        // otherwise the second pass would count the fault of the first one as well.
        errors.clear();
        auto model = Model();
        // A valid skill beside the faulty artifact shows that only slot 3 suffers.
        model->Skill(2)->SetValue(Skill(502, 2));
        model->Artifact()->SetValue(Artifact(9, c.level));
        auto* hero = Hero(model);
        EXPECT_EQ(SlotIds(*hero), (std::vector<std::uint32_t>{0, 502, 0, 0, 601})) << c.level;
        const auto faults = HeroErrors();
        ASSERT_EQ(faults.size(), 1u) << c.level;
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

TEST_F(PlayerTest, TwoWaveClearsWithinSixSecondsSpeedUpUntilSixSecondsAfterTheLast) {
    auto* hero = Hero(Model());
    std::vector<float> speeds;
    // Subscribing delivers the current speed at once, which is the leading 12 in the list checked
    // at the end.
    hero->AutoMove()
        ->MoveSpeed.Subscribe([&](float s) { speeds.push_back(s); })
        .AddTo(subscriptions);
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Publish(MessageParamKillAllMonster{});
    Steps(90);  // 3 s
    broker.Publish(MessageParamKillAllMonster{});
    // This is 5.9 s after the second clear but 8.9 s after the first. A speed-up still timed from
    // the first clear would have ended at 6 s, so being fast here proves that the second clear
    // counts.
    Steps(177);  // 5.9 s
    EXPECT_TRUE(hero->IsSpeedUp());
    EXPECT_FLOAT_EQ(hero->AutoMove()->MoveSpeed.Value(), AutoMoveHero::PLAYER_SPEEDUP_SPEED);
    // Six more frames make 183 since the second clear, 6.1 s, just past the limit.
    Steps(6);
    EXPECT_FALSE(hero->IsSpeedUp());
    // The 12 and 15 in the middle show that the second clear restarts the speed-up instead of
    // silently prolonging it. The recovery effect likewise plays once for each clear.
    EXPECT_EQ(speeds, (std::vector<float>{12, 15, 12, 15, 12}));
    EXPECT_EQ(effects, (std::vector<std::string>(2, "Client/Characters/recoverEffect")));
}

TEST_F(PlayerTest, AWaveClearHealsTheHeroOverASecondAndAHalf) {
    auto* hero = Hero(Model());
    hero->person()->SetHP(40);
    platform::rx::MessageBroker::Default().Publish(MessageParamKillAllMonster{});
    // After 15 frames, 0.5 s, the HP must lie strictly between 40 and 100, which rules out a heal
    // given in one piece. The 35 frames that follow bring the total to 50, about 1.67 s, past the
    // end of the heal.
    Steps(15);
    EXPECT_GT(hero->person()->HP(), 40);
    EXPECT_LT(hero->person()->HP(), 100);
    Steps(35);
    EXPECT_FLOAT_EQ(hero->person()->HP(), 100);
}

TEST_F(PlayerTest, NoAttackSoundWithinASecondOfAWaveClear) {
    platform::AudioClipCatalog::Reload();
    platform::GameObject::Create("Audio")->AddComponent<Flint::AudioManager>();
    Step();  // the manager makes its sources
    auto model = Model();
    auto* hero = Hero(model);
    hero->PlaySoundEnable = true;
    hero->StartRun();
    // The count covers the whole play log and never goes back, so a muted attack shows as an
    // unchanged number and an audible one as a step of one.
    auto attackSounds = [] {
        const auto clips = platform::AudioPlayLog::Clips();
        return std::count(clips.begin(), clips.end(), "atk1");
    };
    // An attack clip begins while attacking (the driver frees its target each frame meanwhile).
    auto attackBegins = [hero] {
        hero->person()->SetState(State::Attacking);
        hero->person()->personAtk()->OnAttackAnimBegine.Invoke(1);
    };
    attackBegins();
    EXPECT_EQ(attackSounds(), 1);
    Steps(60);  // that sound is over, even at its lowest pitch
    platform::rx::MessageBroker::Default().Publish(MessageParamKillAllMonster{});
    Steps(27);  // 0.9 s
    attackBegins();
    EXPECT_EQ(attackSounds(), 1);
    // Together with the 27 frames before, this makes 31 frames, about 1.03 s after the clear, so
    // the silence has just run out.
    Steps(4);
    attackBegins();
    EXPECT_EQ(attackSounds(), 2);
}

TEST_F(PlayerTest, AStuckReportStartsARecoveryOnlyWhileMovingOrIdle) {
    struct Case {
        State state;
        bool recovers;
    };
    for (const Case c : {Case{State::Moveing, true}, Case{State::Idle, true},
                         Case{State::Attacking, false}, Case{State::Lock, false}}) {
        auto* hero = Hero(Model());
        hero->person()->UnlockState(c.state);
        auto* mover = hero->AutoMove();
        // The report is raised by hand instead of waiting for the mover to find itself stuck. The
        // flag is read before any step, so the recovery has to begin within this call.
        mover->OnErrCheckProc.Invoke(nullptr);
        EXPECT_EQ(mover->isError, c.recovers) << int(c.state);
        Steps(46);  // past the 1.5 s wait
        // Here the flag is down in all four cases: the recoveries have ended by 46 frames, about
        // 1.53 s, and the refused reports never started one.
        EXPECT_FALSE(mover->isError) << int(c.state);
    }
}

TEST_F(PlayerTest, AGlobalHpRatioKeepsTheHpFractionCutToAWholeNumber) {
    struct Case {
        float hp, ratio, expected;
    };
    // A ratio of 0.5 lifts the maximum from 100 to 150. HP 50 becomes exactly 75, while 33 gives
    // 49.5 and must end as 49; this second case tells cutting from rounding up.
    for (const Case c : {Case{50, 0.5f, 75}, Case{33, 0.5f, 49}}) {
        auto* hero = Hero(Model());
        ASSERT_FLOAT_EQ(hero->person()->PersonAttr()->MaxHp, 100);
        hero->person()->SetHP(c.hp);
        hero->UpdateGlobalHpAddRation(c.ratio);
        EXPECT_FLOAT_EQ(hero->person()->PersonAttr()->MaxHp, 150);
        EXPECT_FLOAT_EQ(hero->person()->HP(), c.expected) << c.hp;
    }
}

TEST_F(PlayerTest, OnlyTheHerosOwnBuffsOfTheModesKindReachItsAttributes) {
    struct Case {
        std::uint32_t owner;
        bool tower;
        GameMode mode;
        bool applies;
    };
    // The entry 105 with 300 is the one observed: it moves the maximum HP from 100 to 300 when the
    // list is applied.
    const auto buffs = std::make_shared<std::vector<BuffData>>(
        std::vector<BuffData>{{105, 300}, {100, 10}, {102, 1}, {103, 1}});
    // The hero's id is 42. The first case fails on the owner alone, the next two on a tower flag
    // that disagrees with the mode, and the last two match in both.
    for (const Case c :
         {Case{7, false, GameMode::Ulmarch, false}, Case{42, true, GameMode::Ulmarch, false},
          Case{42, false, GameMode::TowerUlmarch, false}, Case{42, false, GameMode::Ulmarch, true},
          Case{42, true, GameMode::TowerUlmarch, true}}) {
        flow.mode = c.mode;
        auto* hero = Hero(Model());
        platform::rx::MessageBroker::Default().Publish(
            MessageParamBuffChange{c.owner, buffs, c.tower});
        EXPECT_FLOAT_EQ(hero->person()->PersonAttr()->MaxHp, c.applies ? 300 : 100)
            << c.owner << ' ' << c.tower << ' ' << int(c.mode);
        // The hero is removed before the next case, so heroes with the same id do not pile up as
        // listeners to the next message.
        hero->SafeDestroy();
        Step();
    }
}

TEST_F(PlayerTest, SkillsWaitForTheRunWhichStartsOnce) {
    const auto promotionSkill = TestSkillFor({601});  // slot 4
    auto* hero = Hero(Model());
    bool ended = false;
    // Before the run the use is refused, and the hero must not be left marked as in a skill, or
    // the accepted use further down could be blocked.
    EXPECT_FALSE(hero->TryUseSkill(4, [&] { ended = true; }));
    EXPECT_FALSE(hero->person()->isInSkill);
    hero->StartRun();
    hero->StartRun();
    EXPECT_TRUE(hero->IsStartRun());
    EXPECT_TRUE(hero->TryUseSkill(4, [&] { ended = true; }));
    hero->person()->OnSkilExit();
    EXPECT_TRUE(ended);
}

TEST_F(PlayerTest, AfterReSpawnTheHeroWaitsLockedWithFullHpUntilRestarted) {
    auto* hero = Hero(Model());
    flow.controlled = hero;
    hero->StartRun();
    hero->person()->SetHP(1);
    // With 1 HP left, a hurt of 5 kills. The death must reach the flow exactly once and switch the
    // character controller off, which the respawn has to undo.
    hero->person()->TakeRealHurt(5, hero->person());
    ASSERT_TRUE(hero->person()->isDie());
    EXPECT_EQ(flow.deaths, std::vector<Player*>{hero});
    EXPECT_FALSE(hero->person()->characterController()->enabled());

    hero->ReSpawn();
    EXPECT_FALSE(hero->person()->isDie());
    EXPECT_EQ(hero->person()->state(), State::Lock);
    EXPECT_FLOAT_EQ(hero->person()->HP(), 100);
    EXPECT_TRUE(hero->person()->characterController()->enabled());
    EXPECT_FALSE(hero->AutoMove()->MoveEnabled());
    // The lock does not wear off with time: the hero is still held after ten frames, and only
    // RestartWhenSpawned brings back the idle state and the movement.
    Steps(10);
    EXPECT_EQ(hero->person()->state(), State::Lock);

    hero->RestartWhenSpawned();
    EXPECT_EQ(hero->person()->state(), State::Idle);
    EXPECT_TRUE(hero->AutoMove()->MoveEnabled());
}

TEST_F(PlayerTest, TheLightShinesOnlyForTheSignedInPlayersHero) {
    // The signed-in id is set before either hero is built. It equals the id of the sample model,
    // so the second model needs its own id, 43, to count as foreign.
    UserData::Instance().ID()->SetValue(42);
    auto* own = Hero(Model());
    auto other = Model();
    other->ID()->SetValue(43);
    auto* foreign = Hero(other);
    EXPECT_TRUE(own->GetComponentInChildren<platform::Light>(true)->Enabled());
    EXPECT_FALSE(foreign->GetComponentInChildren<platform::Light>(true)->Enabled());
}

TEST_F(PlayerTest, TheStatisticsHearTheHerosHitsTakenAndDealt) {
    auto* hero = Hero(Model());
    auto* monster = Fighter("Goblin", {{105, 1000}, {100, 10}, {102, 1}, {103, 1}});
    bool dead = false;
    hero->person()->TakeSkillDamage(7, monster, dead, false, false, true);
    // Now the hero is passed as the one who strikes, so the same kind of call is recorded as
    // dealt. The entries keep the order of the two hits.
    monster->TakeSkillDamage(9, hero->person(), dead, false, false, true);
    ASSERT_EQ(stats.entries.size(), 2u);
    EXPECT_EQ(stats.entries[0].kind, "hurt");
    EXPECT_TRUE(stats.entries[0].isSkill);
    EXPECT_EQ(stats.entries[1].kind, "dealt");
    EXPECT_TRUE(stats.entries[1].isSkill);
}

}  // namespace
}  // namespace Orvex::Data::Test
