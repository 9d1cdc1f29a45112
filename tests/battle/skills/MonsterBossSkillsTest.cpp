// The boss actives on a timer (party strikes, the delayed strike, the self buff), the shot volley
// and the boss mechanics with a life of their own: the enrage once per life with the wings, the
// shield that absorbs, breaks and fades or explodes, and the channel that pulses until its exit or
// a break.
#include <any>

#include "MonsterSkillFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/monsters/Monster24Wing.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/monster/Skill3220.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Shared ground for the boss tests, which the shot volley, shield and channel fixtures build on.
// Hits and finish messages are recorded from SetUp on and reached through two pointers, so tests
// that loop over several skills clear the lists between rounds. Damage is kept per person in the
// order it arrived, which lets a test compare single blows as well as count them.
class MonsterBossSkills : public MonsterSkillFixture {
protected:
    void SetUp() override {
        MonsterSkillFixture::SetUp();
        hurts = &Record<PersonAttackArgs>();
        finished = &Record<MessageParamSkillEffectFinish>();
    }
    static void Seconds(float s) { Steps(static_cast<int>(s * 30 + 0.5f)); }
    // The order of arrival is kept, and the volley test relies on it to match each hit to its
    // shot.
    std::vector<float> DamagesOn(const Person* p) const {
        std::vector<float> d;
        for (const auto& h : *hurts)
            if (h.target() == p)
                d.push_back(h.Damage());
        return d;
    }
    // Counts hit messages whatever their damage, so a hit for 0 would count too.
    int HitsOn(const Person* p) const { return static_cast<int>(DamagesOn(p).size()); }
    // A supporter of the controlled hero at `at`, not an enemy the monster knows of.
    Person* Supporter(const Vector3& at) {
        // The name takes the current number of slots, so that it differs for each supporter; an
        // empty slot counts as well. The controlled player must already exist when this is called.
        auto* person = Fighter("S" + std::to_string(roster.ControllPlayer->Supports.size()),
                               {{105, 5000}, {101, 2}});
        person->GetTransform()->SetPosition(at);
        roster.ControllPlayer->Supports.push_back(person);
        return person;
    }

    // Both are borrowed from the recorder and null until SetUp has run.
    std::vector<PersonAttackArgs>* hurts = nullptr;
    std::vector<MessageParamSkillEffectFinish>* finished = nullptr;
};

TEST_F(MonsterBossSkills, EveryTimedSkillExitsAtTwoSeconds) {
    for (std::uint32_t id : {3240u, 3250u, 3260u, 3270u}) {
        SCOPED_TRACE(id);
        // The same list serves all four rounds, so an exit left from the previous id would spoil
        // the count.
        finished->clear();
        auto* owner = Single(
            id,
            WithStatus(HeroRow(id, 8, {1, 1, 1, 1, 1}, 0, id == 3240 ? 1 : 2, {3, 90}), 180, 181));
        ASSERT_TRUE(owner->TryUseSkill(0));
        // The exit is due at 2 s, and the checks at 1.95 and 2.05 s enclose it.
        Seconds(1.95f);
        EXPECT_TRUE(finished->empty());
        Seconds(0.1f);
        EXPECT_EQ(finished->size(), 1u);
    }
}

// The first cast finds only friendInside in reach, an enemy outside the controlled player's party,
// and must do nothing. The second finds the controlled hero and a supporter as well, and must
// strike just those two.
TEST_F(MonsterBossSkills, ThePartyStrikesHitOnlyTheControlledPlayersParty) {
    for (std::uint32_t id : {3240u, 3260u}) {
        SCOPED_TRACE(id);
        statusRequests.clear();
        hurts->clear();
        // Every round starts with an empty roster. The new roster does not know the game manager,
        // so it is linked again.
        roster = BattleRoster{};
        roster.GameManager = &gameManager;
        _players.clear();
        auto* owner = Single(
            id, WithStatus(HeroRow(id, 8, {1, 0.1f, 0.2f, 0.3f, 4}, 0, id == 3240 ? 1 : 2, {3, 90}),
                           190));
        auto* hero = Enemy({0, 0, -8});
        auto* friendInside = Enemy({0, 0, 2});
        ASSERT_TRUE(owner->TryUseSkill(0));
        Seconds(0.3f);
        EXPECT_TRUE(hurts->empty());
        EXPECT_TRUE(statusRequests.empty());

        // Supporter slots may be null, and the strike has to pass over them without stopping: the
        // real supporter comes after this one.
        roster.ControllPlayer->Supports.push_back(nullptr);  // an empty slot
        auto* supporter = Supporter({0.5f, 0, 2});
        hero->GetTransform()->SetPosition({-0.5f, 0, 2});
        owner->personSkill()->CurrentCd(0)->Reset();
        // Lets the first use reach its exit at 2 s before the skill is used again.
        Seconds(2);
        ASSERT_TRUE(owner->TryUseSkill(0));
        Seconds(0.3f);
        EXPECT_EQ(HitsOn(supporter), 1);
        EXPECT_EQ(HitsOn(hero), 1);
        EXPECT_EQ(HitsOn(friendInside), 0);
        ASSERT_EQ(statusRequests.size(), 2u);
        EXPECT_EQ(statusRequests[0].person, supporter);  // supporters first
        // Index 1 is the hero's request, as the supporter's comes first.
        const auto& p = statusRequests[1].param;
        // The two strikes hand on different parts of the same row: 3240 gives four parameters, the
        // last being the row's fifth value 4, while 3260 gives just the second and third values,
        // 0.1 and 0.2.
        if (id == 3240) {
            ASSERT_EQ(p.size(), 4u);
            EXPECT_FLOAT_EQ(std::any_cast<float>(p[3]), 4);
        } else {
            ASSERT_EQ(p.size(), 2u);
            EXPECT_FLOAT_EQ(std::any_cast<float>(p[0]), 0.1f);
            EXPECT_FLOAT_EQ(std::any_cast<float>(p[1]), 0.2f);
        }
    }
}

TEST_F(MonsterBossSkills, TheDelayedStrikeFollowsItsTargetButSparesOneThatIsGone) {
    auto* owner = Single(3250, WithStatus(HeroRow(3250, 8, {1, 3}), 200));
    auto* runner = Fighter("Runner", {{105, 5000}, {101, 2}});
    owner->personAtk()->SetTargetPerson(runner);
    ASSERT_TRUE(owner->TryUseSkill(0));
    Seconds(0.15f);
    EXPECT_NE(Last("Client/Characters/skilleffect_3250"), nullptr);
    // The target leaves after the effect has appeared. It is still hit at this distance, so the
    // strike holds on to the person and checks no range at the damage moment.
    runner->GetTransform()->SetPosition({0, 0, 100});
    Seconds(1.5f);
    EXPECT_EQ(HitsOn(runner), 1);
    ASSERT_EQ(statusRequests.size(), 1u);
    ASSERT_EQ(statusRequests[0].param.size(), 2u);
    EXPECT_FLOAT_EQ(At<float>(statusRequests[0], 0), 3);
    // The second parameter is present but holds no value, so reading it with any_cast would throw.
    EXPECT_FALSE(statusRequests[0].param[1].has_value());
    // Brings the first use past its exit at 2 s.
    Seconds(0.5f);

    auto* doomed = Fighter("Doomed", {{105, 5000}, {101, 2}});
    owner->personAtk()->SetTargetPerson(doomed);
    owner->personSkill()->CurrentCd(0)->Reset();
    ASSERT_TRUE(owner->TryUseSkill(0));
    Seconds(0.15f);
    owner->personAtk()->SetTargetPerson(nullptr);
    // Clearing the attack's target is not enough for this case, since the skill may remember the
    // person itself. The object is destroyed as well, before the damage moment, and the counts
    // must stay at those of the first strike.
    platform::GameObject::Destroy(doomed->GetGameObject());
    Seconds(1.5f);
    EXPECT_EQ(hurts->size(), 1u);
    EXPECT_EQ(statusRequests.size(), 1u);
}

// The buff is given once, between 0.15 and 0.25 s after the use. Its stack count is cut and not
// rounded, so 2.9 becomes 2, and it is passed as a whole number: a read as float would fail.
TEST_F(MonsterBossSkills, TheSelfBuffCountsWholeStacksAndAddsTen) {
    auto* owner = Single(3270, WithStatus(HeroRow(3270, 8, {0.4f, 2.9f}), 0, 210));
    ASSERT_TRUE(owner->TryUseSkill(0));
    Seconds(0.15f);
    EXPECT_TRUE(statusRequests.empty());
    Seconds(0.1f);
    ASSERT_EQ(statusRequests.size(), 1u);
    EXPECT_EQ(statusRequests[0].person, owner);
    EXPECT_FLOAT_EQ(At<float>(statusRequests[0], 0), 0.4f);
    EXPECT_EQ(At<std::int32_t>(statusRequests[0], 1), 2);
    EXPECT_FLOAT_EQ(At<float>(statusRequests[0], 2), 10);
}

// Builds a monster whose three ratios belong to three successive shots. The shots start with the
// damage message, one at once and one after each of the next two seconds.
class ShotVolley : public MonsterBossSkills {
protected:
    Person* Volley(std::vector<float> ratios, float reach, std::int32_t level = 1,
                   const Vector3& at = {}) {
        auto row = HeroRow(3180, 8, ratios, 0, 2, {1, reach});
        // Every launch then asks for a camera shake, which gives the last volley test a way to
        // count launches.
        row.set_isshaking(1);
        // A second level row with nothing but zeros. If the skill took its ratios from here at
        // level 2, no shot would do harm.
        auto* second = row.add_properties()->add_skillvalue();
        for (int i = 0; i < 3; ++i)
            second->add_value(0);
        second->add_staticvalue(0);
        return Single(3180, row, {true}, level, at);
    }
};

TEST_F(ShotVolley, ThreeShotsASecondApartHitAnEnemyInTheirPathWithTheirOwnRatios) {
    auto* owner = Volley({1, 2, 3}, 34);
    auto* inPath = Enemy({0, 0, 3});
    ASSERT_TRUE(owner->TryUseSkill(0));
    Send(*owner, "AnimMsgEnableSkillDamage");
    // The shots leave at 0, 1 and 2 s, so all three have met the near enemy by 2.9 s.
    Seconds(2.9f);
    const auto d = DamagesOn(inPath);
    ASSERT_EQ(d.size(), 3u);
    // Ratios 1, 2 and 3 must show as rising damage, which fails if the shots share one ratio.
    EXPECT_LT(d[0], d[1]);
    EXPECT_LT(d[1], d[2]);
}

TEST_F(ShotVolley, AShotOfRatioZeroPassesHarmlesslyAndTheLevelRowIsNotRead) {
    for (std::int32_t level : {1, 2}) {
        SCOPED_TRACE(level);
        hurts->clear();
        // Side by side: a shot meets only the first enemy of its list it touches.
        const float x = static_cast<float>(level) * 10;
        auto* owner = Volley({1, 0, 3}, 34, level, {x, 0, 0});
        auto* inPath = Enemy({x, 0, 3});
        ASSERT_TRUE(owner->TryUseSkill(0));
        Send(*owner, "AnimMsgEnableSkillDamage");
        Seconds(2.9f);
        // Only the first and third shot hurt. The same count at level 2 shows that the row of
        // zeros was not used.
        EXPECT_EQ(HitsOn(inPath), 2);
    }
}

TEST_F(ShotVolley, ShotsFlyTheirDistanceAndTheExitRecallsThoseStillFlying) {
    auto* owner = Volley({1, 1, 1}, 34);
    ASSERT_TRUE(owner->TryUseSkill(0));
    Send(*owner, "AnimMsgEnableSkillDamage");
    // Counts the shots that are active in the scene. One that has come back is inactive or not
    // found, and counts as 0 either way.
    const auto inFlight = [&] {
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            auto* shot = platform::GameObject::FindInScenes("skill3180ShotGo" + std::to_string(i));
            n += shot != nullptr && shot->ActiveSelf() ? 1 : 0;
        }
        return n;
    };
    Seconds(1.9f);
    // At 1.9 s the shots launched at 0 and 1 s are out.
    EXPECT_EQ(inFlight(), 2);
    Seconds(0.2f);
    EXPECT_EQ(inFlight(), 2);  // the first came back at 2 s, the third is out
    Seconds(0.4f);
    // The second shot would fly until 3 s and the third until 4 s, so both are cut short by the
    // exit.
    Send(*owner, "AnimMsgSkilExit");  // 2.5 s after the damage moment
    EXPECT_EQ(inFlight(), 0);

    // All three out: a further launch finds none at rest.
    auto& shakes = Record<MessageParamCameraShake>();
    // A shot covers 34 in 2 s, or 17 a second. A reach of 170 therefore takes 10 s, and none is
    // back when the fourth launch is asked for.
    auto* far = Volley({1, 1, 1}, 170);
    ASSERT_TRUE(far->TryUseSkill(0));
    Send(*far, "AnimMsgEnableSkillDamage");
    Seconds(2.1f);
    EXPECT_EQ(shakes.size(), 3u);
    Send(*far, "AnimMsgEnableSkillDamage");
    // No shake means no launch: with no shot at rest the message has no effect.
    EXPECT_EQ(shakes.size(), 3u);
}

// The chain runs from SetHP through the skill to the status, the interface message and the wings.
// Falling to 500 is not enough, 200 triggers it, and 100 must not trigger it again.
TEST_F(MonsterBossSkills, TheEnrageComesOncePerLifeAtAThirdOfTheHpAndOpensTheWings) {
    Rows({{3200, WithStatus(HeroRow(3200, 0, {0.5f, 0.1f}), 0, 220)}});
    auto* owner = Owner({SkillEntry(3200)}, {true});
    auto* wings = owner->GetGameObject()->AddComponent<Monster24Wing>();
    auto* opened = platform::GameObject::Create("Opened", owner->GetGameObject());
    // Inactive at first, so that finding it active later proves that the wings were opened.
    opened->SetActive(false);
    wings->_wingActivedEffect.Set(opened);
    auto& told = Record<MessageParamSkillInterface>();
    Step();
    owner->SetHP(500);
    EXPECT_TRUE(statusRequests.empty());
    owner->SetHP(200);
    owner->SetHP(100);
    ASSERT_EQ(statusRequests.size(), 1u);
    EXPECT_FLOAT_EQ(At<float>(statusRequests[0], 0), 0.5f);
    EXPECT_FLOAT_EQ(At<float>(statusRequests[0], 1), 0.1f);
    ASSERT_EQ(told.size(), 1u);
    // The message carries 1 when the enrage begins and 0 when the skill is destroyed.
    EXPECT_EQ(told[0].param, std::vector<float>{1});
    EXPECT_TRUE(opened->ActiveSelf());
    EXPECT_NE(Last("Client/Monsters/Effect/Monster24SpecialHand"), nullptr);

    // The reset begins a new life and allows the enrage once more. At 330 it does come, so the
    // limit itself counts as reached.
    owner->personSkill()->ResetAllSkill();
    owner->SetHP(330);  // exactly a third
    EXPECT_EQ(statusRequests.size(), 2u);
    // Destroying the skill undoes the lasting looks: the wings close and the hand effect ends.
    owner->personSkill()->SkillAt(0)->SkillDestroy();
    EXPECT_EQ(told.back().param, std::vector<float>{0});
    EXPECT_FALSE(opened->ActiveSelf());
    EXPECT_TRUE(Last("Client/Monsters/Effect/Monster24SpecialHand")->ended);
}

TEST_F(MonsterBossSkills, ANonMonsterEnragesWithoutLastingLooks) {
    Rows({{3200, WithStatus(HeroRow(3200, 0, {0.5f, 0.1f}), 0, 220)}});
    auto* owner = Owner({SkillEntry(3200)}, {});
    owner->SetHP(300);
    EXPECT_EQ(statusRequests.size(), 1u);
    // Only the brief attack effect is played. The hand effect, which would need ending later, must
    // be missing from the list.
    EXPECT_EQ(Played(), std::vector<std::string>{"Client/Monsters/Effect/Monster24SpecialAttack"});
}

// Raises a shield of known strength and strikes its owner through the OnHurt hook, the way damage
// passes on its way to the HP. The fields always refer to the latest boss and enemy, so a test
// that raises a second shield no longer sees the first.
class BossShield : public MonsterBossSkills {
protected:
    // A shield of 100 for 5 s around a boss, an enemy standing in its blast.
    Skill3220* Raise(float sr = 1) {
        // Needed only to build the probe, from whose attributes the strength of the real shield is
        // worked out.
        Rows({{3220, HeroRow(3220, 8, {1}, 0, 2, {3})}});
        auto* probe = Owner({SkillEntry(3220)}, {true});
        SkillAttribute attr;
        attr.Init(8, 1, probe->PersonAttr(), 0);
        // The shield is this value times SkillDefendDamage, so dividing 100 by it gives a shield
        // of 100 whatever the attributes are. If SkillDefendDamage were 50, the value would be 2
        // and the shield 2 * 50 = 100.
        Rows({{3220, HeroRow(3220, 8, {sr, 100 / attr.SkillDefendDamage, 5}, 0, 2, {3})}});
        owner = Owner({SkillEntry(3220)}, {true});
        near = Enemy({0, 0, 2});
        EXPECT_TRUE(owner->TryUseSkill(0));
        // The shield goes up at the damage message, not at the cast.
        Send(*owner, "AnimMsgEnableSkillDamage");
        return dynamic_cast<Skill3220*>(owner->personSkill()->SkillAt(0));
    }
    // Gives back what gets through. Without an answer from the hook the whole damage counts, as
    // when no shield is up.
    float Hit(float damage) { return owner->OnHurt.Invoke(damage, nullptr).value_or(damage); }

    Person* owner = nullptr;
    Person* near = nullptr;
};

TEST_F(BossShield, AHitBeyondWhatIsLeftBreaksItAndOnlyTheExcessGetsThrough) {
    // After the first hit of 30, 70 are left. A hit of 80 lets 80 - 70 = 10 through, and a hit of
    // exactly 70 lets nothing through but breaks the shield all the same.
    const struct { float second, through; } cases[] = {{80, 10}, {70, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        hurts->clear();
        auto* shield = Raise();
        ASSERT_NEAR(shield->DefendHp(), 100, 1e-3f);
        EXPECT_FLOAT_EQ(Hit(30), 0);
        EXPECT_NEAR(Hit(c.second), c.through, 1e-3f);
        EXPECT_TRUE(shield->IsBroken());
        // Once broken, the shield takes nothing more and the full 50 pass.
        EXPECT_FLOAT_EQ(Hit(50), 50);
        // Past 5.5 s, the moment at which an unbroken shield would have exploded.
        Seconds(6.5f);
        EXPECT_EQ(HitsOn(near), 0);  // a broken shield does not explode
        EXPECT_TRUE(Last("Client/Characters/skilleffect_3220")->ended);
    }
}

TEST_F(BossShield, AnUnbrokenShieldExplodesHalfASecondAfterItsTime) {
    Raise();
    // The shield lasts 5 s and explodes at 5.5 s: nobody is hit at 5.3 s, one hit has come by 5.6
    // s. The look outlives the explosion and has ended by 6.1 s.
    Seconds(5.3f);
    EXPECT_EQ(HitsOn(near), 0);
    Seconds(0.3f);
    EXPECT_EQ(HitsOn(near), 1);
    EXPECT_FALSE(Last("Client/Characters/skilleffect_3220")->ended);
    Seconds(0.5f);
    EXPECT_TRUE(Last("Client/Characters/skilleffect_3220")->ended);
}

TEST_F(BossShield, TheFadeOutlivesTheSkillWithoutTouchingIt) {
    auto* shield = Raise();
    shield->Shield()->AddComponent<platform::Animator>();
    // 150 is more than the 100 the shield holds, so it breaks and starts to fade.
    Hit(150);
    // Destroyed while the fade is still running. The fade has to end the effect without the
    // skill's help.
    shield->SkillDestroy();
    Seconds(1.5f);
    EXPECT_TRUE(Last("Client/Characters/skilleffect_3220")->ended);
    EXPECT_EQ(HitsOn(near), 0);
}

TEST_F(BossShield, ASkillRatioOfZeroRaisesNoShield) {
    // With a ratio of 0 the cast goes through but no shield object is made, so the damage passes
    // whole, nothing explodes and exactly one engine error is logged.
    auto* shield = Raise(0);
    EXPECT_EQ(shield->Shield(), nullptr);
    EXPECT_FLOAT_EQ(Hit(30), 30);
    Seconds(6);
    EXPECT_EQ(HitsOn(near), 0);
    EXPECT_EQ(engineErrors.size(), 1u);
}

// Starts a channel of 2.2 s on an enemy that stays in reach, so each pulse gives one hit and the
// hit count equals the pulse count. The argument of Channelling decides whether the channel can be
// broken.
class Channel : public MonsterBossSkills {
protected:
    Person* Channelling(std::int32_t interruptable) {
        auto row = HeroRow(3230, 8, {1, 2.2f}, 0, 2, {3});
        row.set_interruptable(interruptable);
        auto* owner = Single(3230, row);
        near = Enemy({0, 0, 2});
        bars = &Record<MessageParamShowSkillCast>();
        EXPECT_TRUE(owner->TryUseSkill(0));
        return owner;
    }
    Person* near = nullptr;
    std::vector<MessageParamShowSkillCast>* bars = nullptr;
};

TEST_F(Channel, PulsesEveryHalfSecondThenExits) {
    auto* owner = Channelling(1);
    ASSERT_FALSE(bars->empty());
    EXPECT_TRUE(bars->back().IsShow);
    // The bar is given the full 2.2 s of the row, although the channel exits with its last whole
    // pulse.
    EXPECT_FLOAT_EQ(owner->personSkill()->CurrentCd(0)->MaxCastCD, 2.2f);
    // Unlike an aura that strikes at the cast, the first pulse comes after 0.5 s. 2.2 / 0.5 = 4.4
    // allows four pulses, at 0.5, 1, 1.5 and 2 s, and the marks lie on both sides of the first and
    // the last.
    const struct {
        float until;
        int hits;
    } marks[] = {{0.45f, 0}, {0.55f, 1}, {1.05f, 2}, {1.55f, 3}, {1.95f, 3}, {2.05f, 4}};
    float now = 0;
    for (const auto& m : marks) {
        Seconds(m.until - now);
        now = m.until;
        EXPECT_EQ(HitsOn(near), m.hits) << m.until;
    }
    // Already finished at 2.05 s: exit, bar and body effect go with the fourth pulse.
    EXPECT_EQ(finished->size(), 1u);
    EXPECT_FALSE(bars->back().IsShow);
    EXPECT_TRUE(Last("Client/Characters/m3040_body")->ended);
    Seconds(1);
    EXPECT_EQ(HitsOn(near), 4);
}

TEST_F(Channel, ABreakEndsItsPulsesBarAndLooksAndLeavesItCoolingDown) {
    auto* owner = Channelling(1);
    // Two pulses, at 0.5 and 1 s, have struck by now. The two seconds after the break would bring
    // the rest.
    Seconds(1.2f);
    ASSERT_TRUE(owner->personSkill()->BreakDown());
    EXPECT_FALSE(bars->back().IsShow);
    // A break that cleared the cooldown would fail this bound, as the skill could then be used
    // again at once.
    EXPECT_GT(owner->personSkill()->CurrentCd(0)->CD.Value(), 6);  // still cooling down
    EXPECT_TRUE(Last("Client/Characters/m3040_body")->ended);
    EXPECT_TRUE(Last("Client/Characters/skilleffect_3230")->ended);
    Seconds(2);
    EXPECT_EQ(HitsOn(near), 2);
}

TEST_F(Channel, AnUninterruptibleChannelCannotBeBroken) {
    auto* owner = Channelling(0);
    Seconds(1.2f);
    // The refusal must also leave the channel untouched: at 2.2 s all four pulses have struck.
    EXPECT_FALSE(owner->personSkill()->BreakDown());
    Seconds(1);
    EXPECT_EQ(HitsOn(near), 4);
}

}  // namespace
}  // namespace Orvex::Data::Test
