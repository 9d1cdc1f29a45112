// The monster actives that leave statuses, mark the ground, drain and heal, and strike with their
// special attack: the self status and its floating name, the thrown bombs and their parameter list,
// the marked blasts (who stands in a mark, overlapping marks, late enemies), the life drain and the
// heals (the ratio of 0 heals nothing), and the four special-attack strikes.
#include <any>
#include <map>

#include "MonsterSkillFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/monster/MarkedBlast.h"
#include "battle/skills/monster/Skill3120.h"
#include "framework/FlintLog.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/Material.h"
#include "platform/engine/Projector.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Each test casts one skill from a single-skill owner and judges it by what was recorded: attack
// messages, status requests, shown effects, camera shakes and the message that the skill has
// finished. SetUp points the members at the recorders' vectors, which fill as messages are posted,
// and the helpers count or sum over them. Some skills run on by time after the cast, so the test
// steps frames; others wait for the animation message AnimMsgEnableSkillDamage, which the test
// sends itself. Enemies are placed around an owner at the origin, which makes their coordinates
// their distances.
class MonsterStatusStrikeSkills : public MonsterSkillFixture {
protected:
    void SetUp() override {
        MonsterSkillFixture::SetUp();
        hurts = &Record<PersonAttackArgs>();
        finished = &Record<MessageParamSkillEffectFinish>();
        floating = &Record<MessageParamFloatingInfo>();
        shakes = &Record<MessageParamCameraShake>();
        // Registers a builder under the path, so an instance made from it carries a projector that
        // already has a material.
        platform::Resources::RegisterPrefab(
            "Client/ProjectorCircle", [](platform::GameObject& root) {
                root.AddComponent<platform::Projector>()->SetMaterial(
                    platform::Material::Create(nullptr, "Mark"));
            });
        platform::GameObject::Create("OXPoolManager")->AddComponent<Flint::OXPoolManager>();
    }
    static void Seconds(float s) { Steps(static_cast<int>(s * 30 + 0.5f)); }
    // Counts attack messages, not damage, so a person standing in two blasts counts twice.
    int HitsOn(const Person* p) const {
        int n = 0;
        for (const auto& h : *hurts)
            n += h.target() == p ? 1 : 0;
        return n;
    }
    float DamageOn(const Person* p) const {
        float sum = 0;
        for (const auto& h : *hurts)
            sum += h.target() == p ? h.Damage() : 0;
        return sum;
    }
    // Ended effects stay in the list with a flag, so this is the number ever shown, not the number
    // still visible.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& s : shown)
            n += s.name == name ? 1 : 0;
        return n;
    }
    // Gives the first request for this person, or null. The pointer reaches into the recorded list
    // and must not be used after that list is cleared.
    const StatusRequest* StatusOn(const Person* p) const {
        for (const auto& r : statusRequests)
            if (r.person == p)
                return &r;
        return nullptr;
    }
    // The heal value a skill of ratio `sr` and static value `s` of this owner works out.
    static float RestoreHpOf(Person& owner, float sr, float s = 0) {
        // Runs the same attribute calculation with the 8 the rows of these tests are built with,
        // so the expected heal follows the owner's attributes instead of a fixed number.
        SkillAttribute attr;
        attr.Init(8, sr, owner.PersonAttr(), s);
        return attr.SkillRestoreHp;
    }

    std::vector<PersonAttackArgs>* hurts = nullptr;
    std::vector<MessageParamSkillEffectFinish>* finished = nullptr;
    std::vector<MessageParamFloatingInfo>* floating = nullptr;
    std::vector<MessageParamCameraShake>* shakes = nullptr;
};

TEST_F(MonsterStatusStrikeSkills, TheSelfStatusComesInTheUseFrameAndItsNameOnlyWhenTaken) {
    // Status 0 stands for a row that names none. The request is still made, with id 0, but it is
    // not taken and no name floats up.
    const struct {
        std::uint32_t id, status;
        bool named;
    } cases[] = {{3060, 120, true}, {3061, 121, true}, {3062, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // All three cases share one set of recorders, so leftovers would spoil the counts.
        statusRequests.clear();
        floating->clear();
        finished->clear();
        auto* owner = Single(c.id, WithStatus(HeroRow(c.id, 8, {0.3f, 6}), 0, c.status));
        ASSERT_TRUE(owner->TryUseSkill(0));
        ASSERT_EQ(statusRequests.size(), 1u);
        EXPECT_EQ(statusRequests[0].person, owner);
        EXPECT_EQ(statusRequests[0].id, c.status);
        EXPECT_FLOAT_EQ(At<float>(statusRequests[0], 0), 0.3f);
        EXPECT_FLOAT_EQ(At<float>(statusRequests[0], 1), 6);
        EXPECT_EQ(floating->size(), c.named ? 1u : 0u);
        // The status is already requested in the frame of use, while the finish message needs one
        // more step.
        EXPECT_TRUE(finished->empty());
        Step();
        EXPECT_EQ(finished->size(), 1u);  // free on the next frame
    }
}

TEST_F(MonsterStatusStrikeSkills, BombsFlyAtEnemiesNearerThanTwentyAndLandWhereTheyStood) {
    auto* owner = Single(3075, WithStatus(HeroRow(3075, 8, {1, 4}), 2910));
    auto* near = Enemy({0, 0, 5});
    // sqrt(3 * 3 + 19.67 * 19.67) is about 19.9, so it is in range even with height counted. The
    // enemy at exactly 20 is left out: the limit is strict.
    auto* edge = Enemy({0, 3, 19.67f});  // 19.9 with the height
    auto* out = Enemy({0, 0, 20});
    ASSERT_TRUE(owner->TryUseSkill(0));
    EXPECT_EQ(Count("Client/Characters/skilleffect_6730_1"), 1);
    // One bomb for each of the two enemies in range, against a single cast effect.
    EXPECT_EQ(Count("Client/Characters/skilleffect_6730_3"), 2);
    // The bomb keeps flying to the old spot, yet the status still goes to this person: the target
    // is fixed at the throw, not looked up where the bomb lands.
    near->GetTransform()->SetPosition({6, 0, 5});  // runs off during the flight
    Seconds(0.3f);
    EXPECT_TRUE(statusRequests.empty());
    Seconds(0.2f);
    ASSERT_EQ(statusRequests.size(), 2u);
    EXPECT_EQ(StatusOn(out), nullptr);
    const auto* onNear = StatusOn(near);
    ASSERT_NE(onNear, nullptr);
    EXPECT_NE(StatusOn(edge), nullptr);
    EXPECT_EQ(onNear->id, 2910u);
    // The receiver reads the list by position and type. Slot 0 is the row's second value, 4,
    // followed by the skill's attributes, the caster, the skill id, a flag, an effect name and
    // another flag.
    ASSERT_EQ(onNear->param.size(), 7u);
    EXPECT_FLOAT_EQ(At<float>(*onNear, 0), 4);
    EXPECT_NE(At<std::shared_ptr<const SkillAttribute>>(*onNear, 1), nullptr);
    EXPECT_EQ(At<Person*>(*onNear, 2), owner);
    EXPECT_EQ(At<std::uint32_t>(*onNear, 3), 3075u);
    EXPECT_FALSE(At<bool>(*onNear, 4));
    EXPECT_EQ(At<std::string>(*onNear, 5), "Client/Characters/skilleffect_6730_4");
    EXPECT_FALSE(At<bool>(*onNear, 6));
    for (const auto& s : shown) {
        if (s.name != "Client/Characters/skilleffect_6730_3")
            continue;
        EXPECT_TRUE(s.ended);
        EXPECT_LT(s.object->GetTransform()->Position().x, 1);  // where the target stood
    }

    statusRequests.clear();
    // The caster has to leave the first cast and lose its cooldown, or the second TryUseSkill
    // would be refused.
    Send(*owner, "AnimMsgSkilExit");
    owner->personSkill()->CurrentCd(0)->Reset();
    ASSERT_TRUE(owner->TryUseSkill(0));
    // Destroying the skill in mid-flight must end the bombs and drop their pending statuses.
    owner->personSkill()->SkillAt(0)->SkillDestroy();
    Seconds(0.5f);
    EXPECT_TRUE(statusRequests.empty());
    EXPECT_TRUE(Last("Client/Characters/skilleffect_6730_3")->ended);
}

TEST_F(MonsterStatusStrikeSkills, WithoutEnemiesTheMarkedBlastOnlyFreesItsCasterAndCoolsDown) {
    auto* owner = Single(3110, HeroRow(3110, 8, {1}, 0, 2, {1.5f}));
    ASSERT_TRUE(owner->TryUseSkill(0));
    Step();
    EXPECT_EQ(finished->size(), 1u);
    // The cast counts as used even with nobody to mark, so the cooldown runs.
    EXPECT_GT(owner->personSkill()->CurrentCd(0)->CD.Value(), 0);
    Seconds(3);
    EXPECT_TRUE(hurts->empty());
    EXPECT_TRUE(shown.empty());
}

// Marks have radius 1.5 and stay where the enemies stood at the cast. Who is hit is decided at the
// blast, between 2.1 s and 2.6 s.
TEST_F(MonsterStatusStrikeSkills, AMarkHitsWhoeverStandsInItAtTheBlastAndOverlapsHitTwice) {
    auto row = HeroRow(3111, 8, {1}, 0, 2, {1.5f});
    row.set_isshaking(0);
    auto* owner = Single(3111, row);
    auto* leaver = Enemy({-6, 0, 0});
    auto* stayer = Enemy({6, 0, 0});
    auto* walker = Enemy({0, 0, 8});
    // The twins stand 0.5 apart, so each is inside both marks and takes two hits.
    auto* twinA = Enemy({0, 0, -6});
    auto* twinB = Enemy({0.5f, 0, -6});
    ASSERT_TRUE(owner->TryUseSkill(0));
    Seconds(1);
    leaver->GetTransform()->SetPosition({-12, 0, 0});
    // 0.5 from the centre of the stayer's mark, and far from its own at z = 8, which now blasts
    // empty ground: one hit in all.
    walker->GetTransform()->SetPosition({6, 0, 0.5f});  // into the stayer's mark
    Seconds(1.1f);
    EXPECT_EQ(Count("Client/Characters/skilleffect_3111"), 5);
    EXPECT_TRUE(hurts->empty());
    Seconds(0.5f);
    EXPECT_EQ(HitsOn(leaver), 0);
    EXPECT_EQ(HitsOn(stayer), 1);
    EXPECT_EQ(HitsOn(walker), 1);
    EXPECT_EQ(HitsOn(twinA), 2);
    EXPECT_EQ(HitsOn(twinB), 2);
    EXPECT_TRUE(shakes->empty());  // the row asks for none
    // No mark may outlive its blast.
    EXPECT_EQ(dynamic_cast<MarkedBlast*>(owner->personSkill()->SkillAt(0))->Marks(), 0u);
}

TEST_F(MonsterStatusStrikeSkills, ASpecialMarkedBlastSparesLateEnemiesAndStatusesItsHits) {
    auto row = WithStatus(HeroRow(3210, 8, {1, 2.5f}, 0, 2, {1.5f}), 140);
    row.set_isshaking(1);
    auto* owner = Single(3210, row);
    auto* marked = Enemy({0, 0, 5});
    ASSERT_TRUE(owner->TryUseSkill(0));
    // Joins after the cast but before the damage message. Marks are fixed at the cast, so it gets
    // none, and it stands 10 away from the one there is.
    auto* late = Enemy({0, 0, -5});
    Send(*owner, "AnimMsgEnableSkillDamage");
    EXPECT_EQ(Count("Client/Characters/skilleffect_3210"), 1);
    Seconds(0.6f);
    EXPECT_EQ(HitsOn(marked), 1);
    EXPECT_EQ(HitsOn(late), 0);
    ASSERT_EQ(statusRequests.size(), 1u);
    EXPECT_EQ(statusRequests[0].person, marked);
    ASSERT_EQ(statusRequests[0].param.size(), 1u);
    // The row's second value is the one parameter of the status.
    EXPECT_FLOAT_EQ(At<float>(statusRequests[0], 0), 2.5f);
    EXPECT_EQ(shakes->size(), 1u);
}

TEST_F(MonsterStatusStrikeSkills, TheLifeDrainHealsItsShareOfTheDamageItDealt) {
    auto* owner = Single(3120, HeroRow(3120, 8, {1, 0.5f}, 0, 2, {3}));
    // Leaves room below the maximum of 1000, so the heal is not cut off.
    owner->SetHP(100);
    auto* a = Enemy({0, 0, 2});
    auto* b = Enemy({2, 0, 0});
    // Outside the radius of 3; it makes sure the two recorded hits are a and b.
    Enemy({0, 0, 9});
    ASSERT_TRUE(owner->TryUseSkill(0));
    Seconds(0.1f);
    EXPECT_TRUE(hurts->empty());
    Seconds(0.15f);
    // Eight effects in all for the two victims, shown as soon as the damage is done and ended once
    // the heal has arrived.
    EXPECT_EQ(Count("Client/Characters/skilleffect_3120_AddHp"), 8);
    EXPECT_EQ(hurts->size(), 2u);
    const float dealt = DamageOn(a) + DamageOn(b);
    ASSERT_GT(dealt, 0);
    auto* drain = dynamic_cast<Skill3120*>(owner->personSkill()->SkillAt(0));
    EXPECT_NEAR(drain->TotalHurt(), dealt, 1);
    Seconds(1.1f);
    // The second value, 0.5, is the share returned: a total of 200 would take HP from 100 to 200.
    // The total comes from the skill itself, as it may differ by up to 1 from the sum of the
    // messages.
    EXPECT_NEAR(owner->HP(), 100 + drain->TotalHurt() * 0.5f, 0.5f);
    for (const auto& s : shown)
        EXPECT_TRUE(s.name != "Client/Characters/skilleffect_3120_AddHp" || s.ended);
    Seconds(0.8f);
    EXPECT_EQ(finished->size(), 1u);
}

TEST_F(MonsterStatusStrikeSkills, AHitThatDealsNothingHealsNothing) {
    auto* owner = Single(3121, HeroRow(3121, 8, {1, 0.5f}, 0, 2, {3}));
    owner->SetHP(100);
    // Immunity to magic brings the hit to 0, so the drain collects nothing although the cast still
    // shows its effect.
    Enemy({0, 0, 2})->AddHitLessMagic(1);
    ASSERT_TRUE(owner->TryUseSkill(0));
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(dynamic_cast<Skill3120*>(owner->personSkill()->SkillAt(0))->TotalHurt(), 0);
    EXPECT_FLOAT_EQ(owner->HP(), 100);
    EXPECT_NE(Last("Client/Characters/skilleffect_3121"), nullptr);
}

TEST_F(MonsterStatusStrikeSkills, TheSelfHealArrivesOverOneAndAHalfSecondsWhileTheCasterIsFree) {
    auto* owner = Single(3131, HeroRow(3131, 8, {1}, 50));
    owner->SetHP(100);
    // Ratio 1 plus the static 50 from the row, worked out before the cast as the reference for
    // both checks.
    const float heal = RestoreHpOf(*owner, 1, 50);
    ASSERT_GT(heal, 0);
    ASSERT_TRUE(owner->TryUseSkill(0));
    Step();
    EXPECT_EQ(finished->size(), 1u);
    Seconds(0.7f);
    // About 0.73 s of 1.5 s have passed, so roughly half has arrived; a heal paid at once would
    // exceed the 60 % bound.
    EXPECT_LT(owner->HP(), 100 + heal * 0.6f);
    Seconds(0.9f);
    EXPECT_NEAR(owner->HP(), 100 + heal, 0.5f);
    EXPECT_NE(Last("Client/Characters/skilleffect_3131"), nullptr);
}

TEST_F(MonsterStatusStrikeSkills, TheHealingStrikeLandsUpToItsRangeAndHealsByItsRatio) {
    // The out-of-range line can only be seen with normal logging on. Both this switch and the sink
    // are static, so they are put back at the end for later tests.
    Flint::FlintLog::LogNormal = true;
    std::vector<std::string> lines;
    auto previous = Flint::FlintLog::SetSink(
        [&lines](platform::LogType, std::string_view line, const platform::EngineObject*) {
            lines.emplace_back(line);
        });
    const struct {
        float sr, ratio, at;
        bool lands, heals;
    } cases[] = {{1, 1, 4, true, true},
                 {2, 2, 4, true, true},
                 {2, 1, 4, true, true},
                 {1, 1, 4.01f, false, false},
                 {0, 1, 4, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sr << " " << c.ratio << " " << c.at);
        lines.clear();
        hurts->clear();
        auto* owner = Single(3150, HeroRow(3150, 8, {c.sr, c.ratio}, 0, 0, {}, 4));
        owner->SetHP(100);
        // With the height of 3 the true distance is 5, yet the strike lands at a range of 4: the
        // range is measured on the ground, and 4 itself is included.
        auto* target = Enemy({0, 3, c.at});
        owner->personAtk()->SetTargetPerson(target);
        ASSERT_TRUE(owner->TryUseSkill(0));
        Send(*owner, "AnimMsgEnableSkillDamage");
        EXPECT_EQ(HitsOn(target), c.lands ? 1 : 0);
        Seconds(1.6f);
        // The heal value is scaled by ratio / sr: {2, 1} gives half of what ratio 2 works out, {2,
        // 2} all of it. For sr 0 the condition skips the division, and the skill likewise hits
        // without healing.
        const float heal = c.heals ? RestoreHpOf(*owner, c.sr) * c.ratio / c.sr : 0;
        EXPECT_NEAR(owner->HP(), 100 + heal, 0.5f);
        bool logged = false;
        for (const auto& l : lines)
            logged = logged || l.find("distance is larger than range,") != std::string::npos;
        EXPECT_EQ(logged, !c.lands);
    }
    Flint::FlintLog::SetSink(previous);
    Flint::FlintLog::LogNormal = false;
    EXPECT_EQ(engineErrors.size(), 1u);  // the ratio of 0, once
}

TEST_F(MonsterStatusStrikeSkills, TheSweepKnocksBackInTheGroundPlaneAtTwentyFour) {
    auto* owner = Single(3140, WithStatus(HeroRow(3140, 8, {1, 12}, 0, 1, {5, 90}), 150));
    // In the caster's own spot there is no direction to push in, so the velocity is zero, but the
    // status still comes with its full duration.
    auto* on = Enemy({0, 0, 0});
    auto* ahead = Enemy({0, 2, 3});
    ASSERT_TRUE(owner->TryUseSkill(0));
    Send(*owner, "AnimMsgEnableSkillDamage");
    ASSERT_EQ(statusRequests.size(), 2u);
    const auto* still = StatusOn(on);
    const auto* pushed = StatusOn(ahead);
    ASSERT_TRUE(still && pushed);
    EXPECT_FLOAT_EQ(At<Vector3>(*still, 0).Magnitude(), 0);
    // The push covers the row's 12 at a speed of 24: 12 / 24 = 0.5 s.
    EXPECT_FLOAT_EQ(At<float>(*still, 1), 0.5f);
    const auto v = At<Vector3>(*pushed, 0);
    EXPECT_FLOAT_EQ(v.y, 0);
    // Height is dropped before the direction is scaled. If the 2 up were kept in it, z would be
    // only about 20.
    EXPECT_NEAR(v.z, 24, 1e-4f);
    EXPECT_FLOAT_EQ(At<float>(*pushed, 1), 0.5f);
}

TEST_F(MonsterStatusStrikeSkills, TheControllingBlowSparesResistersAndShortensByControlTime) {
    auto* owner = Single(3160, WithStatus(HeroRow(3160, 8, {1, 0.2f, 0.3f, 4}, 0, 2, {3}), 160));
    auto* resister = Enemy({0, 0, 1});
    auto* shortened = Enemy({1, 0, 0});
    // High enough to refuse the control, but not the damage: it is hit and gets no status.
    resister->PersonAttr()->AntiControlLevel = 5;
    shortened->PersonAttr()->ControlReduceRation = 0.25f;
    ASSERT_TRUE(owner->TryUseSkill(0));
    Send(*owner, "AnimMsgEnableSkillDamage");
    EXPECT_EQ(HitsOn(resister), 1);
    EXPECT_EQ(HitsOn(shortened), 1);
    ASSERT_EQ(statusRequests.size(), 1u);
    EXPECT_EQ(statusRequests[0].person, shortened);
    EXPECT_FLOAT_EQ(At<float>(statusRequests[0], 0), 0.2f);
    EXPECT_FLOAT_EQ(At<float>(statusRequests[0], 1), 0.3f);
    // The row's 4 s shortened by a quarter: 4 * (1 - 0.25) = 3. The two values before it pass
    // unchanged.
    EXPECT_FLOAT_EQ(At<float>(statusRequests[0], 2), 3);
}

TEST_F(MonsterStatusStrikeSkills, TheHurtRaisingStrikeLandsAtExactlyItsRange) {
    auto* owner = Single(3170, WithStatus(HeroRow(3170, 8, {1, 0.4f, 5}, 0, 0, {}, 4), 170));
    // Ground distance is exactly 4, the row's range, so the comparison must include equality; with
    // height it would be about 4.5 and miss.
    auto* target = Enemy({0, 2, 4});
    owner->personAtk()->SetTargetPerson(target);
    ASSERT_TRUE(owner->TryUseSkill(0));
    Send(*owner, "AnimMsgEnableSkillDamage");
    EXPECT_EQ(HitsOn(target), 1);
    ASSERT_EQ(statusRequests.size(), 1u);
    EXPECT_FLOAT_EQ(At<float>(statusRequests[0], 0), 0.4f);
    EXPECT_FLOAT_EQ(At<float>(statusRequests[0], 1), 5);
}

TEST_F(MonsterStatusStrikeSkills, TheSlamShakesTowardTheHeroWithNobodyInside) {
    auto row = HeroRow(3190, 8, {1}, 0, 2, {3});
    row.set_isshaking(1);
    auto* owner = Single(3190, row);
    // The first enemy made becomes the controlled hero. At 9 it is well outside the radius of 3,
    // so the shake depends on neither a hit nor its distance here.
    auto* hero = Enemy({0, 0, 9});
    ASSERT_TRUE(owner->TryUseSkill(0));
    Send(*owner, "AnimMsgEnableSkillDamage");
    EXPECT_TRUE(hurts->empty());
    ASSERT_EQ(shakes->size(), 1u);
    EXPECT_EQ(shakes->front().target, hero);
    // The effect belongs to the cast and ends when the animation leaves it.
    Send(*owner, "AnimMsgSkilExit");
    EXPECT_TRUE(Last("Client/Monsters/Effect/Monster22SpecialAttack")->ended);
}

}  // namespace
}  // namespace Orvex::Data::Test
