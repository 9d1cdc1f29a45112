// Automatic skill use and the skill slots it reads: which slot each of the three components casts,
// their gates (battle start, reach, animation state, the 2 s pause), one loop per component, and
// the slot list's changes with the run's stand-in skill set.
#include <algorithm>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/AutoUseSkill.h"
#include "battle/skills/IPersonSkills.h"
#include "battle/skills/NoSkills.h"
#include "battle/team/HeroFixture.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

using CD = std::optional<SkillCoolDown>;

// Slots with set cool-downs; every cast is accepted and recorded.
class CoolingSkills final : public IPersonSkills {
public:
    bool UseSkill(int index) override {
        casts.push_back(index);
        times.push_back(platform::Time::time());
        return true;
    }
    void ResetAllSkill() override {}
    void Dispose() override {}
    void AwakeAllSkills() override {}
    void ChangeSkill(const std::shared_ptr<PersonSkillData>&, int) override {}
    void AddSkill(const std::shared_ptr<PersonSkillData>&) override {}
    int SkillCount() const override { return static_cast<int>(cds.size()); }
    std::optional<SkillCoolDown> CurrentCd(int index) const override {
        return cds[static_cast<std::size_t>(index)];
    }

    std::vector<CD> cds;
    std::vector<int> casts;
    std::vector<float> times;  // game time of each cast
};

class AutoUseSkillTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        BattleServices::InstallMakeSkills([this](PersonSkill&, const SkillList&, bool, bool, bool) {
            auto made = std::make_unique<CoolingSkills>();
            skills = made.get();
            return made;
        });
    }

    // A monster-side actor with `cds` slots at the origin and a hero 1 unit away (in reach).
    Person* Caster(std::vector<CD> cds) {
        auto list = std::make_shared<SkillList>();
        for (std::size_t i = 0; i < cds.size(); ++i)
            list->Add(std::make_shared<PersonSkillData>());
        const std::vector<BuffData> buffs{{105, 1000}, {100, 10}, {102, 1}, {103, 1}};
        auto* person = platform::GameObject::Create("Caster")->AddComponent<Person>();
        person->Init(&buffs, list, Level(1), 1, 0, 0, 0, 0, Config::ElementType::None,
                     MonsterRacial::None);
        skills->cds = std::move(cds);
        auto* attack = person->GetGameObject()->AddComponent<PersonAttack>();
        attack->targetType = PersonAttack::TargetType::player;
        attack->Init();
        auto* hero = Fighter("Hero", buffs);
        hero->GetTransform()->SetPosition({1, 0, 0});
        rosterHero.person = hero;
        roster.ControllPlayer = &rosterHero;
        return person;
    }
    // Frames over `seconds`, the actor leaving each cast at once.
    void Run(Person& person, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 30 + 0.5f); ++frame) {
            Step();
            person.isInSkill = false;
        }
    }

    CoolingSkills* skills = nullptr;
    RosterPlayer rosterHero;
};

TEST_F(AutoUseSkillTest, TheHighestReadySlotIsCastAndASavedChargeCountsAsReady) {
    struct Case {
        std::vector<CD> cds;
        std::vector<int> casts;
    };
    const SkillCoolDown ready{0, 0}, cooling{5, 0}, charged{5, 1};
    for (const Case& c :
         {Case{{ready, ready, charged, std::nullopt}, {2}},
          Case{{ready, cooling, std::nullopt}, {0}}, Case{{cooling, cooling}, {}}}) {
        auto* person = Caster(c.cds);
        person->GetGameObject()->AddComponent<AutoUseSkill>()->Init(4);
        Run(*person, 4.1f);
        EXPECT_EQ(skills->casts, c.casts);
    }
}

TEST_F(AutoUseSkillTest, NothingIsCastBeforeTheBattleStartsOrWithoutAnEnemyInReach) {
    flow.started = false;
    auto* person = Caster({SkillCoolDown{}});
    person->GetGameObject()->AddComponent<AutoUseSkill>()->Init(0);
    Run(*person, 2);
    EXPECT_TRUE(skills->casts.empty());
    flow.started = true;
    rosterHero.person->GetTransform()->SetPosition({20, 0, 0});
    Run(*person, 2);
    EXPECT_TRUE(skills->casts.empty());
    rosterHero.person->GetTransform()->SetPosition({1, 0, 0});
    Run(*person, 1.6f);
    EXPECT_EQ(skills->casts, std::vector<int>{0});
}

TEST_F(AutoUseSkillTest, InitAgainRestartsTheOneLoop) {
    auto* person = Caster({SkillCoolDown{}});
    auto* autoUse = person->GetGameObject()->AddComponent<AutoUseSkill>();
    autoUse->Init(0);
    autoUse->Init(0);
    Run(*person, 3.2f);  // casts at 0, 1.5 and 3 s
    EXPECT_EQ(skills->casts.size(), 3u);
}

TEST_F(AutoUseSkillTest, WithIndexCastsOnlyAllowedSlotsOutOfARunOrAnAttackTwoSecondsApart) {
    auto* person = Caster({SkillCoolDown{}, SkillCoolDown{}});
    auto* animator = person->GetGameObject()->AddComponent<platform::Animator>(
        platform::AnimatorController::FromJson("States", R"({"clips": [{"name": "c", "length": 1,
            "loop": true}], "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "c"}, {"name": "Run", "clip": "c"}]}]})"));
    person->PlayerAnim = animator;
    person->GetGameObject()->AddComponent<AutoUseSkillWithIndex>()->Init({1});
    Run(*person, 3);
    EXPECT_TRUE(skills->casts.empty());  // idle
    animator->Play("Run");
    Run(*person, 4.1f);  // tries every second; a cast pauses two seconds
    ASSERT_EQ(skills->casts, (std::vector<int>{1, 1}));
    EXPECT_GE(skills->times[1] - skills->times[0], 2.0f - 1e-4f);
}

TEST_F(AutoUseSkillTest, AMirrorCastsItsParentsSlotWhenReadyAndNothingElse) {
    auto* parent = Fighter("Parent", {{105, 1000}});
    auto* ghost = Caster({SkillCoolDown{}, SkillCoolDown{5, 3}});
    ghost->GetGameObject()->AddComponent<AutoUseSkillSynWithOther>()->Init(parent);
    auto& broker = platform::rx::MessageBroker::Default();
    for (const MessageParamUseSkillSuccess& m :
         {MessageParamUseSkillSuccess{ghost, 0}, MessageParamUseSkillSuccess{parent, 1},
          MessageParamUseSkillSuccess{parent, 7}, MessageParamUseSkillSuccess{parent, 0}}) {
        broker.Publish(m);
        ghost->isInSkill = false;
    }
    EXPECT_EQ(skills->casts, std::vector<int>{0});
}

TEST_F(AutoUseSkillTest, SlotChangesAppendAtTheCountAndTheStandInKeepsSlotsAndCastsNothing) {
    NoSkills::Install();
    auto* person = Fighter("Actor", {{105, 1000}, {100, 10}, {102, 1}, {103, 1}});  // no slots yet
    auto* set = person->personSkill();
    set->OnSkillChange(501, 2, 0, std::nullopt);  // the count: appended
    set->OnSkillChange(502, 1, 5, std::nullopt);  // past it: appended
    set->OnSkillChange(503, 1, 0, std::nullopt);  // replaced
    set->OnSkillChange(7, 1, -1, std::nullopt);   // refused, logged
    std::vector<std::uint32_t> ids;
    for (const auto& entry : *set->AllSkills())
        ids.push_back(entry->ID);
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{503, 502}));
    EXPECT_EQ(set->SkillCount(), 2);
    set->OnSkillChange(0, 0, 1, std::nullopt);  // slot 1 emptied, still a slot
    set->OnSkillChange(0, 0, 2, std::nullopt);  // an empty entry appended: no slot
    EXPECT_EQ(set->AllSkills()->Count(), 3);
    EXPECT_EQ(set->SkillCount(), 2);
    EXPECT_FALSE(person->TryUseSkill(0));
    EXPECT_FALSE(set->CurrentCd(0));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(AutoUseSkillTest, AutomaticUseNeedsTheActorsFlagAndCanBePaused) {
    auto* monster = Caster({SkillCoolDown{}});  // the monster form uses skills automatically
    monster->personSkill()->AutoUseSkills();
    auto* autoUse = monster->GetComponent<AutoUseSkill>();
    ASSERT_NE(autoUse, nullptr);
    monster->personSkill()->EnableAutoUse(false);
    Run(*monster, 4.1f);
    EXPECT_TRUE(skills->casts.empty());
    monster->personSkill()->EnableAutoUse(true);
    Run(*monster, 1.6f);
    EXPECT_EQ(skills->casts, std::vector<int>{0});

    // An actor set up without automatic use gets no component.
    auto* attr = Attr({{105, 1000}});
    auto* manual = attr->GetGameObject()->AddComponent<Person>();
    manual->Init(attr, nullptr, false, false, false, 1, Config::ElementType::None);
    manual->personSkill()->AutoUseSkills();
    EXPECT_EQ(manual->GetComponent<AutoUseSkill>(), nullptr);
}

}  // namespace
}  // namespace Orvex::Data::Test
