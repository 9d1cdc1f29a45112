// The monster actor in the forest map's big room with the controlled hero in its middle: waking and
// activation, groups, the attack period, move rules kept and replaced, the pool return, the death
// effect, level suppression, the fall check and the wings.
#include "MonsterFixture.h"

#include <algorithm>

#include "battle/skills/SkillFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/monsters/Monster24Wing.h"
#include "battle/monsters/MoveRules.h"
#include "battle/skills/PersonSkill.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/StateMachineBehaviour.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;
using Rule = Monster::MoveRule;
using Type = Monster::MonsterType;

// A monster's distance to the hero is simply the offset a test adds to Middle, because SetUp puts
// the hero there before each test body runs.
class MonsterTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        LoadMap("Map_Forest");
        hero = ControlledHero(Middle);
    }

    static constexpr Vector3 Middle{0, 0, 16};  // of the big room
    Player* hero = nullptr;
};

// Counts entries into the animator state it is attached to, so a state restarted from its own
// beginning counts again. The count goes to a variable of the test through a reference, so that
// variable has to live as long as the animator is being stepped.
class EnterCounter final : public platform::StateMachineBehaviour {
public:
    explicit EnterCounter(int& enters) : _enters(enters) {}
    void OnStateEnter(platform::Animator&, const platform::AnimatorStateInfo&, int) override {
        ++_enters;
    }

private:
    int& _enters;
};

TEST_F(MonsterTest, WakesWithinItsReachOnlyOnceTheBattleRunsAndThenActivatesInTheSameCheck) {
    flow.started = false;
    auto* nearby = Spawn(101, Middle + Vector3{3, 0, 0});  // reach 2, plus 1
    // At 3.5 it stands half a unit beyond the 2 + 1 = 3 within which a monster wakes.
    auto* further = Spawn(101, Middle + Vector3{0, 0, 3.5f}, Rule::near, 1);
    ASSERT_NE(nearby, nullptr);
    ASSERT_FLOAT_EQ(nearby->AttackRange(), 2);
    Steps(30);
    EXPECT_TRUE(nearby->sleep);
    EXPECT_FALSE(nearby->isAcitive());

    flow.started = true;
    int frames = 0;
    // The bound of 30 frames turns a monster that never wakes into a failed expectation instead of
    // an endless loop.
    while (nearby->sleep && frames < 30) {
        Step();
        ++frames;
    }
    // A check comes after 0.2 s, which is six steps of 1/30 s, and the seventh leaves room for
    // where the flow was started between two checks.
    EXPECT_LE(frames, 7);              // the next check
    EXPECT_TRUE(nearby->isAcitive());  // within DiscoverDis 10 in that same check
    EXPECT_TRUE(further->sleep);       // out of reach + 1, asleep however near
}

// The first use of a skill is timed from the start of its loop, so that time tells whether a
// second waking began the loop anew. The first waking comes at about 0.2 s and the second at 2 s,
// which puts the first use at about 4.2 s, or at about 6 s if the loop were restarted. The limit
// of 5 s lies between the two.
TEST_F(MonsterTest, WakingAnAwakeMonsterAgainLeavesItsSkillLoopRunning) {
    constexpr std::uint32_t Ready = 9901;  // a skill without cool-down, its uses traced
    auto rows = nlohmann::json::parse(platform::Files::ReadAllText(
        TestSupport::TableRows::SampleFile(Config::SkillTable::TableName())));
    rows["Contents"][std::to_string(Ready)] = nlohmann::json::parse(
        R"({"SkillId": 9901, "CoolDown": 0, "Properties": [{"SkillLevel": 1,
            "SkillValue": [{"Order": 1, "Value": [1], "StaticValue": [0]}]}]})");
    tables.Load<Config::SkillTable>(rows.dump());
    const auto registered = TestSkillFor({Ready});
    std::vector<std::string> trace;
    std::vector<float> times;
    TestSkill::Trace = &trace;
    TestSkill::TraceTimes = &times;
    // The trace pointers are static and point at locals of this test. The destructor clears them
    // on each way out, including the early return of a failed ASSERT, and it runs before the
    // vectors go because it is declared after them.
    struct Untrace {
        ~Untrace() { TestSkill::Trace = nullptr, TestSkill::TraceTimes = nullptr; }
    } untrace;

    const float start = platform::Time::time();
    auto* monster = Spawn(101, Middle + Vector3{1.5f, 0, 0});
    auto* skills = monster->person()->personSkill();
    skills->OnSkillChange(Ready, 1, skills->SkillCount(), std::nullopt);
    Steps(60);  // woken by its first check at 0.2 s
    ASSERT_FALSE(monster->sleep);
    // Both ways of waking are tried on the awake monster: its own method and the manager's sweep
    // over all monsters.
    monster->AwakeMonster();
    manager->AwakeAllMonster();
    // These 5 s bring the run to 7 s, past the 2 + 4 = 6 s of a restarted loop. Such a loop would
    // still leave a use in the trace and fail on its time, not on a missing entry.
    Steps(5 * 30);
    const auto use = std::find(trace.begin(), trace.end(), "9901 use");
    ASSERT_NE(use, trace.end());
    // 4 s after the first wake, not after the second
    EXPECT_LT(times[static_cast<std::size_t>(use - trace.begin())] - start, 5);
}

// The nearest of these monsters is about 7.2 from the hero (6 across, 4 along), far beyond the
// waking distance of 3, so only the explicit call can activate them.
TEST_F(MonsterTest, ActivatingOneActivatesItsGroupEachOnce) {
    PatchMonsters(R"({"101": {"Rage": 0.5}})");
    std::vector<Monster*> group;
    for (float x : {-10.0f, -8.0f, -6.0f})
        group.push_back(Spawn(101, {x, 0, 20}, Rule::near, 1));
    auto* other = Spawn(101, {10, 0, 20}, Rule::near, 2);
    // Taken before the activation, this count is also the index at which the first added skill
    // will appear.
    const int slots = group[0]->person()->personSkill()->AllSkills()->Count();
    group[0]->ActiveMonster();
    for (auto* m : group)
        EXPECT_TRUE(m->isAcitive());
    EXPECT_FALSE(other->isAcitive());
    Steps(30);  // past the rage time: one rage skill per activation
    for (auto* m : group) {
        const auto& skills = *m->person()->personSkill()->AllSkills();
        // One rage skill is added per activation, so a member activated twice, once by the call
        // and once through its group, would hold slots + 2. The ASSERT also keeps the index below
        // within range.
        ASSERT_EQ(skills.Count(), slots + 1);
        EXPECT_EQ(skills[slots]->ID, 550u);
    }
    EXPECT_EQ(other->person()->personSkill()->AllSkills()->Count(), slots);
}

// A speed of 20 would by itself mean a period of 0.05 s and about 20 restarts in the simulated
// second. The window of 9 to 11 only fits a period held at about 0.1 s.
TEST_F(MonsterTest, AtTwentyAttacksASecondTheAttackRestartsEveryTenthOfASecond) {
    auto* monster = Spawn(101, Middle + Vector3{1.5f, 0, 0});
    monster->person()->PersonAttr()->AddBuffValue(103, 19);
    ASSERT_FLOAT_EQ(monster->person()->PersonAttr()->AttackSpeed.Value(), 20);
    int enters = 0;
    monster->PlayAnim()->AddStateBehaviour(0, "Attack", std::make_unique<EnterCounter>(enters));
    monster->ActiveMonster();
    // A step of 0.01 s is a tenth of the expected period, so rounding to whole steps hardly shifts
    // the count. A hundred of them make one second.
    Steps(100, 0.01f);
    EXPECT_GE(enters, 9);
    EXPECT_LE(enters, 11);
}

// No step runs in this test, so binding the HP watch has to happen in the spawn itself and ending
// it in the call that kills the monsters.
TEST_F(MonsterTest, AMoveRuleOutsideTheFourKeepsTheRuleAndAReplacedRuleStopsWatching) {
    const Vector3 far{-10, 0, 20};
    auto* monster = Spawn(101, far, Rule::runAway);
    auto* person = monster->person();
    auto* rule = monster->MoveRuleObject();
    EXPECT_TRUE(person->ReactiveHp.HasObservers());
    manager->KillAllMonster();
    EXPECT_FALSE(person->ReactiveHp.HasObservers());  // its watch ends with the pool return

    // The pool must hand out the same object again, otherwise the comparisons of rule and
    // observers below would be about another monster. The value 7 is none of the enum's rules, so
    // the run-away rule from the first spawn stays in force.
    ASSERT_EQ(Spawn(101, far, static_cast<Rule>(7)), monster);
    EXPECT_EQ(monster->MoveRuleObject(), rule);
    EXPECT_TRUE(person->ReactiveHp.HasObservers());  // bound again
    manager->KillAllMonster();

    // A valid rule does replace the old object, and `rule` is not read after this point. The near
    // rule does not watch the HP, so an observer still present would belong to the replaced rule.
    ASSERT_EQ(Spawn(101, far, Rule::near), monster);
    EXPECT_NE(dynamic_cast<MoveRuleNear*>(monster->MoveRuleObject()), nullptr);
    EXPECT_FALSE(person->ReactiveHp.HasObservers());
}

TEST_F(MonsterTest, BackInThePoolItHasNoHandlersIsHiddenAndHasItsSize) {
    auto* monster =
        Spawn(101, Middle + Vector3{4, 0, 0}, Rule::moveOften, 0, Type::normal, [](Monster& m) {
            m.GetTransform()->SetLocalScale({2, 2, 2});
        });
    auto* agent = monster->GetComponent<platform::RVOController>();
    EXPECT_FLOAT_EQ(agent->radius, 1);
    // Changed once more before the death, so that the scale at the return to the pool is not the
    // doubled one set at the spawn.
    monster->GetTransform()->SetLocalScale({1, 1, 1});
    monster->person()->Death(hero->person(), Person::DeathReason::Normal);
    Step();
    EXPECT_TRUE(BackInPool(*monster));
    // The manager and the roster each keep a list of the living monsters, and both have to let go
    // of it.
    EXPECT_TRUE(manager->CurrentMonsters().empty());
    EXPECT_TRUE(roster.CurrentMonsters.empty());
}

// A monster pooled mid-skill comes back from the pool in its animator's default state, not in the
// skill's state, whose messages would reach a skill set that no longer holds that skill.
TEST_F(MonsterTest, TakenBackFromThePoolItsAnimatorStartsInItsDefaultState) {
    auto* monster = Spawn(101, Middle + Vector3{4, 0, 0});
    ASSERT_NE(monster, nullptr);
    auto* animator = monster->GetComponentInChildren<platform::Animator>(true);
    ASSERT_NE(animator, nullptr);
    // The default state and some other state are looked up in the controller, so the test does not
    // depend on the names used there.
    const auto& layer = animator->runtimeAnimatorController()->layers().at(0);
    const std::string rest = layer.states.at(static_cast<std::size_t>(layer.defaultState)).name;
    const auto other = std::find_if(layer.states.begin(), layer.states.end(),
                                    [&rest](const auto& state) { return state.name != rest; });
    ASSERT_NE(other, layer.states.end());
    // Playing another state directly stands for a skill cut short by the death, without needing a
    // real skill to run.
    animator->Play(other->name, 0, 0);
    monster->person()->Death(hero->person(), Person::DeathReason::Normal);
    Step();
    ASSERT_TRUE(BackInPool(*monster));
    ASSERT_EQ(Spawn(101, Middle + Vector3{4, 0, 0}), monster);  // the same one, from the pool
    // Read without a step after the spawn: the animator has to be in its default state already
    // when the monster is handed out.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, rest);
}

// The spawned boss counts as an ordinary monster here, both for the effect and for the flow. Of
// the three deaths only the first touches the boss music and rage, while all three are reported.
TEST_F(MonsterTest, OnlyABossDiesWithTheBossEffect) {
    const std::pair<Type, const char*> cases[] = {
        {Type::boss, "Client/Monsters/bossdie_effect"},
        {Type::bossSpawned, "Client/Monsters/monsterdie_effect"},
        {Type::normal, "Client/Monsters/monsterdie_effect"}};
    for (const auto& [type, effect] : cases) {
        auto* monster = Spawn(101, Middle + Vector3{5, 0, 0}, Rule::near, 0, type);
        // The second and third case share one effect, and the second's may still be in use when
        // the third dies, so the difference is compared and not the total.
        const auto before = effects->UsingCount(effect);
        monster->person()->Death(hero->person(), Person::DeathReason::Normal);
        EXPECT_EQ(effects->UsingCount(effect), before + 1) << int(type);
    }
    EXPECT_EQ(flow.bossMusic, 1);
    EXPECT_EQ(flow.bossRageOff, 1);
    EXPECT_EQ(flow.monsterDeaths.size(), 3u);
}

TEST_F(MonsterTest, LevelSuppressionSetTwiceLeavesTheSecondValuesOnce) {
    auto* monster = Spawn(101, Middle + Vector3{5, 0, 0});
    auto* attr = monster->person()->PersonAttr();
    const auto value = [attr](std::uint32_t id) { return attr->BuffValue(id); };
    // The attributes may start with values of their own, so each expectation is relative to what
    // is read here.
    const float base[] = {value(120), value(101), value(112), value(119)};
    monster->RemoveLevelSuppressBuff();  // none applied: nothing
    EXPECT_FLOAT_EQ(value(101), base[1]);
    // The first number goes to 120, the second to both 101 and 112, and the third to 119, the last
    // one only when the first is high enough, as 0.4 is.
    monster->SetLevelSuppressBuff(0.4f, 0.1f, 0.2f);
    EXPECT_FLOAT_EQ(value(119), base[3] + 0.2f);
    // The earlier values must be taken back first: stacked, 120 would stand at 0.4 + 0.29 = 0.69
    // and 101 at 0.1 + 0.2 = 0.3 above their base. The 0.5 must not reach 119 at all.
    monster->SetLevelSuppressBuff(0.29f, 0.2f, 0.5f);
    EXPECT_FLOAT_EQ(value(120), base[0] + 0.29f);
    EXPECT_FLOAT_EQ(value(101), base[1] + 0.2f);
    EXPECT_FLOAT_EQ(value(112), base[2] + 0.2f);
    EXPECT_FLOAT_EQ(value(119), base[3]);  // just under 0.3: no miss chance
    monster->RemoveLevelSuppressBuff();
    EXPECT_FLOAT_EQ(value(120), base[0]);
    EXPECT_FLOAT_EQ(value(101), base[1]);
}

// The two monsters lie 0.1 on either side of the limit of 300. A single recorded death shows both
// that the lower one dies once and that the other is spared. There is no killer, so the message
// has a null owner.
TEST_F(MonsterTest, MoreThan300BelowTheMapItDiesOfTheFallCheck) {
    auto& deaths = Record<MessageParamDie>();
    auto* fallen = Spawn(101, {-10, -300.1f, 20});
    auto* low = Spawn(101, {10, -299.9f, 20});
    Steps(20);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].target, fallen->person());
    EXPECT_EQ(deaths[0].owner, nullptr);
    EXPECT_EQ(fallen->person()->deathReason, Person::DeathReason::ErrCheck);
    EXPECT_FALSE(low->person()->isDie());
}

TEST_F(MonsterTest, TheWingsFollowSkill3200OfTheirOwnMonster) {
    auto* monster = Spawn(101, Middle + Vector3{5, 0, 0});
    auto* wings = platform::GameObject::Create("Wings", monster->GetGameObject());
    // The wings only set and read the parameter Open, so a controller with that one parameter and
    // no states is enough.
    auto* animator = wings->AddComponent<platform::Animator>(platform::AnimatorController::FromJson(
        "Wings", R"({"clips": [], "parameters": [{"name": "Open", "type": "bool"}],
                     "layers": [{"name": "Base", "states": []}]})"));
    auto* effect = platform::GameObject::Create("Opened", monster->GetGameObject());
    effect->SetActive(false);
    auto* wing = monster->GetGameObject()->AddComponent<Monster24Wing>();
    wing->_wingAnim.Set(animator);
    wing->_wingActivedEffect.Set(effect);
    // Gives the newly added component a frame to start up before the first message is published.
    Step();
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Publish(MessageParamSkillInterface{monster->person(), 3200, {1}, {}});
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_TRUE(effect->ActiveSelf());
    // This message and the next carry the closing value 0 and differ from a valid one only in the
    // person or in the skill id, so wings that ignored either would close here.
    broker.Publish(MessageParamSkillInterface{hero->person(), 3200, {0}, {}});  // not its own
    broker.Publish(MessageParamSkillInterface{monster->person(), 3201, {0}, {}});
    EXPECT_TRUE(animator->GetBool("Open"));
    broker.Publish(MessageParamSkillInterface{monster->person(), 3200, {0}, {}});
    EXPECT_FALSE(animator->GetBool("Open"));
    EXPECT_FALSE(effect->ActiveSelf());
}

}  // namespace
}  // namespace Orvex::Data::Test
