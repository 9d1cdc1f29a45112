// The bases of skills that use themselves (a supporter's, a timed supporter attack, an assisting
// hero's) and the supporter talent notice, against stand-in supporter and assister components.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "battle/actors/BattleMessages.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SkillFixture.h"
#include "battle/skills/SupportStandIns.h"
#include "battle/skills/SkillTeamSeams.h"
#include "battle/team/Player.h"
#include "data/gear/SupportTable.h"

namespace Orvex::Data::Test {

namespace {

// Points at the running test's list, and is null outside a test so that a late use writes nowhere.
std::vector<std::string>* Uses = nullptr;

// A base that notes "<who> <target>" at each automatic use.
template <class Base>
class Noting : public Base {
public:
    // Notes the use first and then hands on to the base, so its own work for a use still happens.
    // A null target is noted as "-".
    void UseSupportSkill(Person* target) override {
        if (Uses != nullptr)
            Uses->push_back(
                std::string(std::is_same_v<Base, SkillBaseAssister> ? "assist" : "support") + " " +
                (target != nullptr ? target->GetGameObject()->Name() : "-"));
        Base::UseSupportSkill(target);
    }
};
using NotingSupport = Noting<SkillBaseSupport>;
using NotingAssister = Noting<SkillBaseAssister>;

// The lists are static because the registry's factory makes the component, which leaves the test
// no constructor to pass them through. They must be set before Run.
class TimedSupport : public SkillBaseSupportAttack {
public:
    static inline std::vector<float>* Hits = nullptr;
    static inline std::vector<float>* Ends = nullptr;
    void Run(float damageTime, float endTime) {
        StartCoroutine(skillDuration(damageTime, endTime));
    }
    void TakeDamage() override { Hits->push_back(platform::Time::time()); }
    void SupportSkillEnd() override { Ends->push_back(platform::Time::time()); }
};

// Asks for the talent notice during Init, but only once the base has been set up with its owner
// and row.
class TalentSkill : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        PlayTalentSkillOnBattleStart();
    }
};

// The order of targets is kept, since the skill reads them as a priority list.
Config::OneSkill SupportRow(std::uint32_t id, std::vector<std::int32_t> targets,
                            float coolDown = 3) {
    auto row = SkillRow(id, coolDown);
    row.set_range(3);
    for (const std::int32_t t : targets)
        row.add_target(t);
    return row;
}

}  // namespace

class SkillSupportBases : public SkillFixture {
protected:
    // The sample support table supplies the rows behind the icons in the assister's notice.
    void SetUp() override {
        SkillFixture::SetUp();
        tables.LoadSample<Config::SupportTable>();
        Uses = &uses;
        TimedSupport::Hits = &hits;
        TimedSupport::Ends = &ends;
    }
    void TearDown() override {
        Uses = nullptr;
        SkillTeamServices::Reset();
        SkillFixture::TearDown();
    }

    // An actor whose object carries a component of type T before its skills are made.
    template <class T>
    std::pair<Person*, T*> With(const std::string& name,
                                const std::vector<std::shared_ptr<PersonSkillData>>& entries) {
        // The part has to be on the object before Actor makes the skills, because a skill looks
        // for it while it is set up; the assister test shows the error when it is absent.
        auto* object = platform::GameObject::Create(name);
        auto* part = object->AddComponent<T>();
        return {Actor(name, entries, {{105, 1000}, {100, 10}, {102, 1}, {103, 1}}, object), part};
    }

    // A row's skill id, not its key, picks one of these classes.
    SkillRegistry::TestEntries classes{
        {{950, "NotingSupport", &MakeSkillComponent<NotingSupport>},
         {951, "TimedSupport", &MakeSkillComponent<TimedSupport>},
         {952, "NotingAssister", &MakeSkillComponent<NotingAssister>},
         {953, "TalentSkill", &MakeSkillComponent<TalentSkill>}}};
    std::vector<std::string> uses;
    std::vector<float> hits, ends;
};

TEST_F(SkillSupportBases, TargetListIsReadInOrderAndSelfEndsTheSearchBesideTheHero) {
    auto* boss = Fighter("Boss", {{105, 100}});
    boss->GetTransform()->SetPosition({2, 0, 0});
    auto* leader = platform::GameObject::Create("Leader")->AddComponent<Player>();
    struct Case {
        std::vector<std::int32_t> targets;
        bool standAlone;
        bool bossPresent;
        const char* expected;  // "owner", "boss" or none
    };
    // With 101 first, the search ends with no target although 102 follows, unless the supporter
    // stands alone. Entry 1 gives the boss if there is one; without a boss, {7, 1, 102} moves on
    // to 102 and gives the owner.
    const Case cases[] = {
        {{101, 102}, false, false, nullptr}, {{102, 101}, false, false, "owner"},
        {{101, 102}, true, false, "owner"},  {{1}, false, false, nullptr},
        {{1}, false, true, "boss"},          {{7, 1, 102}, false, false, "owner"}};
    // Each case takes a fresh key, 9500 to 9505, for its own row, while the class id stays 950.
    std::uint32_t key = 9500;
    for (const auto& c : cases) {
        SCOPED_TRACE(key);
        SkillTeamServices::InstallBoss(
            [boss, present = c.bossPresent] { return present ? boss : nullptr; });
        leader->IsSupportStandAlone = c.standAlone;
        Rows({{key, SupportRow(950, c.targets)}});
        auto [owner, support] = With<SupporterStandIn>("Owner", {SkillEntry(key)});
        support->player = leader;
        auto* skill = dynamic_cast<SkillBaseSupport*>(owner->personSkill()->SkillAt(0));
        ASSERT_NE(skill, nullptr);
        const Person* expected = c.expected == nullptr                ? nullptr
                                 : std::string(c.expected) == "owner" ? owner
                                                                      : boss;
        EXPECT_EQ(skill->GetTargetInRange(), expected);
        EXPECT_FALSE(skill->IsPhysicalHurt());
        ++key;
    }
}

TEST_F(SkillSupportBases, SupporterUsesItsSkillOnlyWhileAttacking) {
    Rows({{9501, SupportRow(950, {102})}});
    auto [owner, support] = With<SupporterStandIn>("Owner", {SkillEntry(9501)});
    auto& notices = Record<MessageParamFloatingInfo>();
    Steps(150);  // an enemy in reach, but no attack: never
    EXPECT_TRUE(uses.empty());
    EXPECT_EQ(support->skillAnimations, 0);

    support->attacking = true;
    // About one second of steps, enough for one use but not for a second, as the cool-down is 3 s.
    Steps(31);
    EXPECT_EQ(uses, (std::vector<std::string>{"support Owner"}));
    EXPECT_EQ(support->skillAnimations, 1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].ID, 950u);
    EXPECT_GT(owner->personSkill()->CurrentCd(0)->CD.Value(), 2);
    EXPECT_FALSE(owner->personSkill()->UseSkill(0));  // the skill set never starts it

    // A reset stops the automatic use until the skill is set up again.
    owner->personSkill()->SkillAt(0)->Reset();
    // About 5 s, longer than the 3 s cool-down, so a skill still running would have been used
    // again.
    Steps(150);
    EXPECT_EQ(uses.size(), 1u);
}

TEST_F(SkillSupportBases, TimedAttackHitsOnceAfterItsTimeUnlessTheEndComesFirst) {
    Rows({{9510, SupportRow(951, {})}});
    auto* owner = Actor("Owner", {SkillEntry(9510)});
    auto* skill = dynamic_cast<TimedSupport*>(owner->personSkill()->SkillAt(0));
    ASSERT_NE(skill, nullptr);
    struct Case {
        float damageTime, endTime;
        std::vector<float> hits;  // after the start
    };
    // The hit lands one step of 0.125 after its time: 0.5 gives 0.625 and 0 gives 0.125. In the
    // second case the end at 2 comes before the hit at 3, which then never happens.
    const Case cases[] = {{0.5f, 2, {0.625f}}, {3, 2, {}}, {0, 1, {0.125f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damageTime);
        hits.clear();
        ends.clear();
        // The clock runs on from case to case, so times are taken relative to the start.
        const float t0 = platform::Time::time();
        skill->Run(c.damageTime, c.endTime);
        // 40 steps cover 5 s, past every time in the table. 0.125 is exact in binary, which lets
        // the hits be compared without a tolerance.
        Steps(40, 0.125f);
        std::vector<float> after;
        for (float t : hits)
            after.push_back(t - t0);
        EXPECT_EQ(after, c.hits);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_FLOAT_EQ(ends[0] - t0, c.endTime);
    }
}

TEST_F(SkillSupportBases, AssisterUsesItsSkillOnTheAssistedActorAndSkipsANoticeWithoutARow) {
    Rows({{9520, SupportRow(952, {}, 2)}});
    Actor("Lonely", {SkillEntry(9520)});
    EXPECT_EQ(engineErrors, (std::vector<std::string>{"skill init err,no assiter Lonely"}));

    auto [friendActor, friendSupport] = With<SupporterStandIn>("Friend", {});
    auto [helper, assister] = With<AssisterStandIn>("Helper", {SkillEntry(9520)});
    assister->assisted = friendActor;
    auto& notices = Record<MessageParamShowSkillAssiter>();
    Steps(31);
    EXPECT_EQ(uses, (std::vector<std::string>{"assist Friend"}));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].SkillId, 952u);
    EXPECT_EQ(notices[0].OwnerIcon, "support_1002");
    EXPECT_EQ(notices[0].TargetIcon, "support_1001");
    EXPECT_EQ(notices[0].TargetPerson, friendActor);
    // Almost the whole 2 s is left, so the use came in the last steps of the 31.
    EXPECT_NEAR(helper->personSkill()->CurrentCd(0)->CD.Value(), 2, 0.07f);

    // A supporter without a row: the table's error, no notice; the use and its cool-down stand.
    friendSupport->id = 999999;
    // Clears the list so that the count below covers the missing row alone.
    errors.clear();
    Steps(95);  // the next check the cool-down allows, at 3 or 4 s
    // Some 4.2 s have passed in all. A third use could come at 5 s at the earliest, so the count
    // is exactly 2.
    EXPECT_EQ(uses.size(), 2u);
    EXPECT_EQ(notices.size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("999999"), std::string::npos);
    EXPECT_GT(helper->personSkill()->CurrentCd(0)->CD.Value(), 0);

    // The lone skill never ran.
    EXPECT_EQ(std::count(uses.begin(), uses.end(), "assist Lonely"), 0);
}

TEST_F(SkillSupportBases, TalentNoticeAtTheFirstAttackOfEachWave) {
    Rows({{9530, SkillRow(953)}});
    auto& notices = Record<MessageParamShowSkillTalent>();
    auto [owner, support] = With<SupporterStandIn>("Owner", {SkillEntry(9530)});
    // The end of an attack gives no notice; the first true does, and the repeated one stays
    // silent.
    support->inAttack.Invoke(false);
    support->inAttack.Invoke(true);
    support->inAttack.Invoke(true);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].SkillId, 953u);
    EXPECT_EQ(notices[0].Owner, owner);
    // New monsters start a new wave, which allows one more notice, again for the first of two
    // attacks.
    platform::rx::MessageBroker::Default().Publish(MessageParamSpawnNewMonsters{});
    support->inAttack.Invoke(true);
    support->inAttack.Invoke(true);
    EXPECT_EQ(notices.size(), 2u);

    // Reset stops watching the supporter.
    owner->personSkill()->SkillAt(0)->Reset();
    // Starts another wave first, so the silence that follows can come only from the reset and not
    // from a notice already given.
    platform::rx::MessageBroker::Default().Publish(MessageParamSpawnNewMonsters{});
    support->inAttack.Invoke(true);
    EXPECT_EQ(notices.size(), 2u);
}

}  // namespace Orvex::Data::Test
