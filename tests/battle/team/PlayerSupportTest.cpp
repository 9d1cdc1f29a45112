// The supporter actor: its set-up from the template (ring, attack timing, effects), the skill
// animation, its statistics, and its skills and buffs following the record.
#include <algorithm>
#include <iterator>

#include "TeamFixture.h"
#include "battle/actors/PersonAttribute.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

using platform::GameObject;

// Puts supporters on the field and watches how they answer to their record, their hero and the
// events of their actor. Spawned() takes the full path, from a record in the model to a hero that
// spawns the supporter, while Bare() calls Init on a hand-made object to control its animation
// clips. Tests then change the record, or invoke events directly, and read the skill slots, buff
// values, effects or statistics. A hero is ended with SafeDestroy() followed by a Step(), and its
// supporters end with it.
class PlayerSupportTest : public TeamFixture {
protected:
    // A supporter of `id` in slot 1 of a fresh hero.
    PlayerSupport* Spawned(std::uint32_t id, const std::function<void(SupporterData&)>& edit = {}) {
        auto model = Model();
        auto record = Owned(*model, id);
        // The edit comes before the record enters the model, so the supporter is set up from the
        // edited values and does not see them as later changes.
        if (edit)
            edit(*record);
        // The model counts its supporter slots from 1, the hero's Slot() from 0: slot 1 here is
        // Slot(*hero, 0) below.
        model->Supporter(1)->SetValue(record);
        hero = TeamHero(model);
        return Slot(*hero, 0);
    }

    // A supporter object made here (no template) whose model plays a controller with `clips`.
    PlayerSupport* Bare(const std::string& clips) {
        auto* root = GameObject::Create("bare");
        auto* view = GameObject::Create("view", GameObject::Create("viewHolder", root));
        // The given clips go only into the controller's clip list. Its single state is Idle, so an
        // attack clip has to be found in the list and not through a state.
        const std::string controller = R"({"clips": [)" + clips +
                                       R"(], "parameters": [], "layers": [{"name": "Base",
            "states": [{"name": "Idle", "clip": "Idle"}], "transitions": []}]})";
        // The animator has to be in place before Init, which reads the attack time from its clips.
        view->AddComponent<platform::Animator>(
            platform::AnimatorController::FromJson("bare", controller));
        auto* support = root->AddComponent<PlayerSupport>();
        auto model = Model();
        auto* owner = TeamHero(model);
        support->Init(owner, Owned(*model, 1002), 1, false, nullptr);
        return support;
    }

    // The hero of the latest Spawned() call, or one that a test sets itself. After SafeDestroy()
    // and a Step() it must not be used until it is set again. Bare() leaves it alone.
    Player* hero = nullptr;
};

TEST_F(PlayerSupportTest, TheQualityPicksTheGroundRing) {
    struct Case {
        std::uint32_t id;
        const char* ring;  // null: none
    };
    for (const Case& c : {Case{3002, nullptr}, Case{3003, "GroundEffectBlue"},
                          Case{3004, "GroundEffectPurple"}, Case{3005, "GroundEffectOrange"}}) {
        auto* support = Spawned(c.id);
        auto* ring = support->GroundEffect();
        if (c.ring == nullptr) {
            EXPECT_EQ(ring, nullptr) << c.id;
        } else {
            ASSERT_NE(ring, nullptr) << c.id;
            EXPECT_NE(ring->Name().find(c.ring), std::string::npos) << ring->Name();
            EXPECT_EQ(ring->GetTransform()->Parent(), support->GetTransform());
        }
        // For 3002 this is empty from the start. For the others it has to become empty when the
        // hero's end takes the supporter and its ring along.
        const platform::WeakRef<GameObject> kept = ring;
        hero->SafeDestroy();
        Step();
        EXPECT_FALSE(kept) << "a ring made without a pool ends with its supporter";
    }
}

TEST_F(PlayerSupportTest, ARingGoesBackOnlyToThePoolThatGaveIt) {
    // Made without a pool, it ends with its supporter even when a pool has come up meanwhile.
    auto* made = Spawned(3003)->GroundEffect();
    ASSERT_NE(made, nullptr);
    const platform::WeakRef<GameObject> madeRef = made;
    // The pool appears between the making and the end of the ring. What decides is where the ring
    // came from, not whether a pool exists when it is let go.
    auto* pool = GameObject::Create("Pools")->AddComponent<Flint::OXPoolManager>();
    hero->SafeDestroy();
    Step();
    EXPECT_FALSE(madeRef);

    auto* pooled = Spawned(3003)->GroundEffect();
    ASSERT_NE(pooled, nullptr);
    const platform::WeakRef<GameObject> pooledRef = pooled;
    hero->SafeDestroy();
    Step();
    // This ring was made with the pool up, so it outlives its supporter. Loading the same path
    // must then return this very object, which proves that it went back and was not just left
    // over.
    ASSERT_TRUE(pooledRef);
    EXPECT_EQ(pool->Load("Client/Characters/Support/GroundEffectBlue")->GetGameObject(), pooled);
}

TEST_F(PlayerSupportTest, TheFirstAttackClipTimesTheAttacks) {
    struct Case {
        const char* clips;
        float time;
    };
    // Without an attack clip the time is 0. In the second case "BigAttack" counts although the
    // word is only part of its name, and its 0.7 wins over the 0.4 of "attack" because it comes
    // first in the list.
    for (const Case& c :
         {Case{R"({"name": "Idle", "length": 1}, {"name": "Run", "length": 0.5})", 0},
          Case{R"({"name": "Idle", "length": 1}, {"name": "BigAttack", "length": 0.7},
                                  {"name": "attack", "length": 0.4})",
               0.7f}}) {
        EXPECT_FLOAT_EQ(Bare(c.clips)->person()->personAtk()->AttackAnimBaseTime, c.time)
            << c.clips;
    }
    EXPECT_FLOAT_EQ(Spawned(1001)->person()->personAtk()->AttackAnimBaseTime, 0.8f);
}

TEST_F(PlayerSupportTest, AttackEffectsPlayByIndexAndNotPastTheList) {
    auto* support = Spawned(1001);
    auto* attack = support->person()->personAtk();
    // Drops whatever was played while the supporter was set up, so that the list holds only what
    // the events below cause.
    effects.clear();
    attack->OnAttackAnimBegine.Invoke(1);  // the list holds one effect
    EXPECT_TRUE(effects.empty());
    attack->OnAttackAnimBegine.Invoke(0);
    attack->OnAttackEnable.Invoke(0);
    // The order follows the two calls: the beginning of the attack animation plays hit_1001 and
    // the enabling of the attack plays attack_1001.
    EXPECT_EQ(effects, (std::vector<std::string>{"Client/Characters/Support/Effect/hit_1001",
                                                 "Client/Characters/Support/Effect/attack_1001"}));
}

TEST_F(PlayerSupportTest, TheSkillAnimationEndsAtItsExitOrAfterThreeSeconds) {
    auto* support = Spawned(1002);
    Steps(30);  // past the appearance
    platform::RoutineRunner runner;
    auto played = runner.StartCoroutine(support->UseSkill());
    // StartCoroutine runs the routine up to its first wait, so the skill flag is set and the
    // walking is off before any step has passed.
    EXPECT_TRUE(support->IsInSkill());
    EXPECT_FALSE(support->AutoMove()->MoveEnabled());
    // At 30 steps a second this is 1.5 s: longer than the 1 s clip but well short of the 3 s
    // limit, so only the animation's exit can have ended the routine.
    Steps(45);  // the skill clip is 1 s: its exit ends the routine
    EXPECT_FALSE(support->IsInSkill());
    EXPECT_FALSE(played.IsRunning());

    support->person()->PlayerAnim->SetEnabled(false);  // no exit will come
    played = runner.StartCoroutine(support->UseSkill());
    Steps(87);  // 2.9 s
    EXPECT_TRUE(support->IsInSkill());
    // Six more steps make 93, or 3.1 s, just past the limit that ends the skill when no exit
    // comes.
    Steps(6);
    EXPECT_FALSE(support->IsInSkill());
    EXPECT_FALSE(played.IsRunning());

    // Spawned() fills only the first slot, and this index counts from 0, so it names the second.
    // The routine is over as soon as it is started, without a wait.
    played = runner.StartCoroutine(hero->UseSupportSkill(1));  // an empty slot
    EXPECT_FALSE(played.IsRunning());
}

TEST_F(PlayerSupportTest, StatisticsBookTheSupporterOrTheOneItStandsFor) {
    auto model = TeamModel({1001, 1002});
    hero = TeamHero(model);
    auto* first = Slot(*hero, 0);
    auto* second = Slot(*hero, 1);
    // The amounts 1 to 5 are sent in the order of `kinds`, so entry i must carry the amount i + 1.
    // A swapped or doubled booking shows at once.
    auto fire = [](PlayerSupport& support) {
        auto* actor = support.person();
        actor->OnNormalHurtResult.Invoke(false, 1, nullptr);
        actor->OnSkillHurtResult.Invoke(false, 2, nullptr);
        actor->personAtk()->OnHitEnemyNormal.Invoke(nullptr, 3);
        actor->OnHitEnemySkill.Invoke(nullptr, 4);
        actor->OnHpRestored.Invoke(nullptr, 5);
    };
    const std::vector<std::pair<std::string, bool>> kinds{
        {"hurt", false}, {"hurt", true}, {"dealt", false}, {"dealt", true}, {"restored", false}};
    // The first supporter fires in both rounds. With AttachSupport null it is booked itself. With
    // the second one set there, all five entries go to that one.
    for (PlayerSupport* credited : {first, second}) {
        stats.entries.clear();
        first->AttachSupport = credited == second ? second : nullptr;
        fire(*first);
        ASSERT_EQ(stats.entries.size(), kinds.size());
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            EXPECT_EQ(stats.entries[i].kind, kinds[i].first);
            EXPECT_EQ(stats.entries[i].isSkill, kinds[i].second);
            EXPECT_EQ(stats.entries[i].amount, static_cast<float>(i + 1));
            EXPECT_EQ(stats.entries[i].support, credited);
        }
    }
}

TEST_F(PlayerSupportTest, ThePassiveSkillWaitsForItsLevelAndRank) {
    std::shared_ptr<SupporterData> record;
    auto* support = Spawned(1001, [&](SupporterData& r) {
        r.Level()->SetValue(1);
        r.Rank()->SetValue(0);
    });
    record = support->CfgData();
    auto ids = SlotIds(*support->person());
    // A supporter has nine slots of its own, followed by the hero's leader skills: 0 is the active
    // skill, 1 the passive, 2 the artifact's, and 3 to 8 hold the talents.
    ASSERT_EQ(ids.size(), 9u + hero->LeaderSkills().size());
    EXPECT_EQ(ids[0], 5007u);  // the sample supporter's aura as its active
    EXPECT_EQ(ids[1], 0u);
    record->Level()->SetValue(3);  // level 3 needs rank 120
    EXPECT_EQ(SlotIds(*support->person())[1], 0u);
    // Level and rank must both be reached, and setting the rank is enough to fill the slot: no
    // call to the supporter is needed.
    record->Rank()->SetValue(120);
    EXPECT_EQ(SlotIds(*support->person())[1], 5002u);
}

TEST_F(PlayerSupportTest, TalentSlotsFollowThePassiveSkillList) {
    auto* support = Spawned(1001, [](SupporterData& r) {
        for (std::uint32_t id : {10570u, 10571u})
            r.PassiveSkills()->Add(id);
    });
    auto& talents = *support->CfgData()->PassiveSkills();
    // Reads slots 3 to 6, which stand for the first four places of the passive skill list.
    auto slots = [&] {
        const auto ids = SlotIds(*support->person());
        return std::vector<std::uint32_t>(ids.begin() + 3, ids.begin() + 7);
    };
    EXPECT_EQ(slots(), (std::vector<std::uint32_t>{10570, 10571, 0, 0}));
    // The list counts from 0, so place 1 is slot 4. It is emptied and the talents around it stay
    // where they are.
    talents.Set(1, 200);  // a talent replaced by a passive attribute skill
    EXPECT_EQ(slots(), (std::vector<std::uint32_t>{10570, 0, 0, 0}));
    talents.Set(1, 10572);
    EXPECT_EQ(slots(), (std::vector<std::uint32_t>{10570, 10572, 0, 0}));
    talents.Add(500);  // no talent
    talents.Add(10573);
    // The 500 holds place 2 of the list and leaves its slot at 0, so 10573 lands in the fourth
    // slot, not the third. Slots follow places and are not packed together.
    EXPECT_EQ(slots(), (std::vector<std::uint32_t>{10570, 10572, 0, 10573}));
    const auto* level = support->person()->personSkill()->AllSkills()->At(6).get();
    EXPECT_EQ(level->level, 1);
    EXPECT_FALSE(level->childSkills.has_value());
}

TEST_F(PlayerSupportTest, OnlySixTalentsAreTakenAndTheRestIsLogged) {
    auto* support = Spawned(1001, [](SupporterData& r) {
        for (std::uint32_t id : {500u, 10570u, 10571u, 10572u, 10580u, 10581u, 10582u})
            r.PassiveSkills()->Add(id);
    });
    const auto ids = SlotIds(*support->person());
    // The limit counts places, not talents: 500 uses up the first one with an empty slot, and
    // 10582 in seventh place is dropped although only five talents were taken.
    EXPECT_EQ(std::vector<std::uint32_t>(ids.begin() + 3, ids.begin() + 9),
              (std::vector<std::uint32_t>{0, 10570, 10571, 10572, 10580, 10581}));
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
        return e.find("the first six are used") != std::string::npos;
    }));
}

TEST_F(PlayerSupportTest, RepeatedAndUnknownTalentsAreSkippedWithOneErrorAndTheRestLearned) {
    // A supporter without talents gives the values to compare with, since the template brings
    // buffs of its own.
    auto* plain = Spawned(1001);
    const float speed = plain->person()->PersonAttr()->BuffValue(104);
    const float bonus = plain->person()->PersonAttr()->BuffValue(113);
    hero->SafeDestroy();
    Step();
    errors.clear();
    auto* support = Spawned(1001, [](SupporterData& r) {
        // Place by place: 10750 is learned, its repeat is skipped, 0 is passed over without a
        // word, 10573 is unknown, 10520 leaves an empty slot but is not reported, and 10580 is
        // learned in the sixth place.
        for (std::uint32_t id : {10750u, 10750u, 0u, 10573u, 10520u, 10580u})
            r.PassiveSkills()->Add(id);
    });
    const auto ids = SlotIds(*support->person());
    EXPECT_EQ(std::vector<std::uint32_t>(ids.begin() + 3, ids.begin() + 9),
              (std::vector<std::uint32_t>{10750, 0, 0, 0, 0, 10580}));
    std::vector<std::string> skipped;
    std::copy_if(
        errors.begin(), errors.end(), std::back_inserter(skipped),
        [](const std::string& e) { return e.find("talents skipped") != std::string::npos; });
    // Both skipped talents share one message, so a bad record adds one such line to the log and
    // not one per talent.
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_TRUE(
        EndsWith(skipped[0], "supporter 1001 talents skipped: 10750 (repeated), 10573 (unknown)"))
        << skipped[0];
    // The learned ones act, 10750 once; 10520 is below the talent range and changes nothing.
    EXPECT_NEAR(support->person()->PersonAttr()->BuffValue(104), speed + 0.05f, 1e-5f);
    EXPECT_FLOAT_EQ(support->person()->PersonAttr()->BuffValue(113), bonus);
}

TEST_F(PlayerSupportTest, TheArtifactSlotFollowsTheSupporterArtifact) {
    auto artifact = [](std::uint32_t eid) {
        auto a = std::make_shared<SupporterArtifactData>();
        a->SetID(31);
        a->SetEID(eid);
        a->Level()->SetValue(1);
        return a;
    };
    auto* support =
        Spawned(1001, [&](SupporterData& r) { r.SupporterArtifact()->SetValue(artifact(3099)); });
    auto& slot = *support->CfgData()->SupporterArtifact();
    EXPECT_EQ(SlotIds(*support->person())[2], 5004u);
    slot.SetValue(artifact(3001));  // without a skill: the slot keeps the old one
    EXPECT_EQ(SlotIds(*support->person())[2], 5004u);
    // Only taking the artifact away empties the slot. Changing to one without a skill, as above,
    // does not.
    slot.SetValue(nullptr);
    EXPECT_EQ(SlotIds(*support->person())[2], 0u);
}

TEST_F(PlayerSupportTest, TheTeamBuffsAreConvertedForDuelsAndAddedById) {
    std::vector<bool> pvp;
    BattleServices::InstallConvertToSupportBuff(
        [&](const std::vector<BuffData>& buffs, bool isPVP) {
            pvp.push_back(isPVP);
            EXPECT_EQ(buffs.size(), 4u);  // the owner's own list
            return std::vector<BuffData>{{100, 7}, {350, 1}};
        });
    auto* plain = Spawned(1001);
    const float withTeam = plain->person()->PersonAttr()->BuffValue(100);
    // The conversion is taken out before the second supporter is spawned. The two then differ only
    // in the converted buffs, and the difference is exactly the 7 given for buff 100.
    BattleServices::InstallConvertToSupportBuff({});
    hero->SafeDestroy();
    Step();
    const float alone = Spawned(1001)->person()->PersonAttr()->BuffValue(100);
    EXPECT_FLOAT_EQ(withTeam - alone, 7);  // the converted 100 and the supporter's own add up

    BattleServices::InstallConvertToSupportBuff([&](const std::vector<BuffData>&, bool isPVP) {
        pvp.push_back(isPVP);
        return std::vector<BuffData>{};
    });
    // The mode has to be set before the spawn, because the conversion is asked for while the
    // supporter is being set up.
    flow.mode = GameMode::FightWithPlayer;
    Spawned(1002);
    // The calls per spawn are not pinned down, so the first entry stands for the normal mode and
    // the last for the duel.
    ASSERT_GE(pvp.size(), 2u);
    EXPECT_FALSE(pvp.front());
    EXPECT_TRUE(pvp.back());
}

TEST_F(PlayerSupportTest, TheLevelSuppressionIsAppliedOnce) {
    auto* support = Spawned(1001);
    auto* attr = support->person()->PersonAttr();
    const float hurt = attr->BuffValue(120), attack = attr->BuffValue(101);
    support->SetLevelSuppressBuff(0.1f, 0.2f);
    // The same pair again must replace the first and not add to it: buff 120 rises by 0.1 and not
    // 0.2, buff 101 by 0.2 and not 0.4.
    support->SetLevelSuppressBuff(0.1f, 0.2f);
    EXPECT_FLOAT_EQ(attr->BuffValue(120), hurt + 0.1f);
    EXPECT_FLOAT_EQ(attr->BuffValue(101), attack + 0.2f);
    support->RemoveLevelSuppressBuff();
    // The second removal finds nothing to take back. If it subtracted again, the values would fall
    // below those at the start.
    support->RemoveLevelSuppressBuff();
    EXPECT_FLOAT_EQ(attr->BuffValue(120), hurt);
    EXPECT_FLOAT_EQ(attr->BuffValue(101), attack);

    // The hero hands its pair to a supporter that joins while it applies.
    hero->SetLevelSuppressBuff(0.3f, 0.4f);
    hero->InitData->Supporter(2)->SetValue(Owned(*hero->InitData, 1002));
    // The new supporter is 1002 but `hurt` was read from 1001, so this relies on both having the
    // same value of buff 120 before the suppression.
    EXPECT_FLOAT_EQ(Slot(*hero, 1)->person()->PersonAttr()->BuffValue(120), hurt + 0.3f);
}

TEST_F(PlayerSupportTest, BadRecordsAreLoggedAndTheSupporterStillFights) {
    auto word = std::make_shared<GodWordData>();
    word->SetId(5);
    word->SetEid(999);  // no god word row
    word->Level()->SetValue(1);
    // The pairs are a level and rank of 0, a rank far too high, and a level far too high. The god
    // word is bad in each, so an error is due whatever the numbers cause.
    for (auto [level, rank] : {std::pair{0u, 0u}, std::pair{3u, 999u}, std::pair{999u, 1u}}) {
        errors.clear();
        PlayerSupport* support = nullptr;
        EXPECT_NO_THROW(support = Spawned(1001, [&](SupporterData& r) {
                            r.Level()->SetValue(level);
                            r.Rank()->SetValue(rank);
                            r.GodWordId()->SetValue(word);
                        }));
        ASSERT_NE(support, nullptr) << level << " " << rank;
        EXPECT_FALSE(support->person()->isDie());
        EXPECT_FALSE(errors.empty());  // the god word
        // A few steps make the supporter's updates run on the bad record too, not only its set-up.
        EXPECT_NO_THROW(Steps(3));
        hero->SafeDestroy();
        Step();
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
