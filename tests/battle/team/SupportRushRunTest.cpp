// The rush run (skill 6690) on a real supporter: one run per change of monster group (or per
// stretch of non-monster targets), the strike on arrival with its status on all but a boss and the
// HUD's hit effect while the HUD is open, the limit renewed by a selection during a run, and every
// end of a run (strike, time-out, the skill's end) restoring the supporter and taking the arrival
// off.
#include <any>
#include <vector>

#include "TeamFixture.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/support/Skill6690.h"
#include "platform/engine/LayerMask.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

class SupportRushRun : public TeamFixture {
protected:
    void SetUp() override {
        TeamFixture::SetUp();
        LoadSkillSupporters({{4690, 6010, 6690, 0}});
        BattleServices::InstallTryAddEffect(
            [this](Person& person, std::uint32_t id, const std::vector<std::any>& param) {
                statuses.push_back({&person, id, param});
                return true;
            });
        auto model = Model();
        model->Supporter(1)->SetValue(Owned(*model, 4690, 4));  // its passive unlocked
        hero = TeamHero(model);
        support = Slot(*hero, 0);
        ASSERT_NE(support, nullptr);
        for (int slot = 0; slot < 9 && run == nullptr; ++slot)
            run = dynamic_cast<Skill6690*>(support->person()->personSkill()->SkillAt(slot));
        ASSERT_NE(run, nullptr);
    }
    void TearDown() override {
        Skill6690::InstallHudHitEffect({});
        TeamFixture::TearDown();
    }

    Person* Grouped(const Vector3& at, int group,
                    Data::Monster::MonsterType type = Data::Monster::MonsterType::normal) {
        auto* person = Monster(at);
        auto* monster = person->GetGameObject()->AddComponent<Data::Monster>();
        monster->SetGroupId(group);
        monster->type = type;
        return person;
    }
    // The supporter's attack settles on `target`; counts the runs begun.
    void Select(Person* target) {
        const bool before = run->InRun();
        Aim(*support, target, true);
        if (!before && run->InRun())
            ++runs;
    }
    // The run arrives and strikes (0.2 s turn, 0.5 s wait).
    void Arrive() {
        support->AutoMove()->OnMoveCompleted.Invoke();
        Steps(25);
    }
    int Layer() const { return support->GetGameObject()->Layer(); }

    struct Status {
        Person* person;
        std::uint32_t id;
        std::vector<std::any> param;
    };
    std::vector<Status> statuses;
    Player* hero = nullptr;
    PlayerSupport* support = nullptr;
    Skill6690* run = nullptr;
    int runs = 0;
};

TEST_F(SupportRushRun, ARunBeginsAtEachChangeOfMonsterGroup) {
    auto* a1 = Grouped({0, 0, 5}, 1);
    auto* a2 = Grouped({1, 0, 5}, 1);
    auto* b = Grouped({-1, 0, 5}, 2);
    Select(a1);
    ASSERT_TRUE(run->InRun());
    EXPECT_TRUE(support->person()->IsHide);
    EXPECT_EQ(Layer(), platform::LayerMask::NameToLayer("OnlyGround"));
    EXPECT_EQ(support->FixedMoveTarget.Get(), run->moveTarget());
    // 2 behind the target as it faces.
    EXPECT_NEAR((run->moveTarget()->Position() - Vector3{0, 0, 3}).Magnitude(), 0, 1e-4f);
    Arrive();
    EXPECT_FALSE(run->InRun());
    Select(a2);
    EXPECT_EQ(runs, 1);
    for (auto* next : {b, a1}) {
        Select(next);
        Arrive();
    }
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(support->person()->IsHide);
    EXPECT_EQ(Layer(), platform::LayerMask::NameToLayer("Support"));
    EXPECT_EQ(support->FixedMoveTarget.Get(), nullptr);
}

TEST_F(SupportRushRun, ANewGroupDuringARunOnlyRenewsItsLimit) {
    auto* a = Grouped({0, 0, 5}, 1);
    auto* b = Grouped({1, 0, 5}, 2);
    Select(a);
    Steps(60);
    EXPECT_LT(run->RestTime(), 9);
    Select(b);
    EXPECT_FLOAT_EQ(run->RestTime(), Skill6690::MAX_DURATION);
    EXPECT_EQ(run->RunTarget(), a);
    Arrive();
    Select(b);  // its group was recorded
    EXPECT_EQ(runs, 1);
}

TEST_F(SupportRushRun, TheStrikeHitsAndPutsItsStatusOnAllButABoss) {
    using Type = Data::Monster::MonsterType;
    std::vector<Person*> hudHits;
    Skill6690::InstallHudHitEffect([&](Person& target) { hudHits.push_back(&target); });
    int group = 0;
    for (const auto& [type, status] :
         {std::pair{Type::boss, false}, {Type::bossSpawned, true}, {Type::normal, true}}) {
        SCOPED_TRACE(static_cast<int>(type));
        statuses.clear();
        hudHits.clear();
        auto* target = Grouped({0, 0, 5}, ++group, type);
        Select(target);
        Arrive();
        EXPECT_LT(target->HP(), 1000);
        EXPECT_EQ(statuses.size(), status ? 1u : 0u);
        if (status) {
            EXPECT_FLOAT_EQ(std::any_cast<float>(statuses[0].param[0]), run->_duration);
        }
        EXPECT_EQ(hudHits, std::vector<Person*>{target});
    }
    // Without the HUD the strike plays no hit effect and still hits.
    Skill6690::InstallHudHitEffect({});
    hudHits.clear();
    auto* last = Grouped({0, 0, 5}, ++group);
    Select(last);
    Arrive();
    EXPECT_LT(last->HP(), 1000);
    EXPECT_TRUE(hudHits.empty());
}

TEST_F(SupportRushRun, InADuelOneRunUntilAMonsterComesBetween) {
    auto* p1 = Fighter("P1", {{105, 1000}, {100, 1}, {102, 1}, {103, 1}});
    auto* p2 = Fighter("P2", {{105, 1000}, {100, 1}, {102, 1}, {103, 1}});
    auto* m = Grouped({0, 0, 5}, 1);
    p1->IsMonster = p2->IsMonster = false;
    for (auto* target : {p1, p2}) {
        Select(target);
        Arrive();
    }
    EXPECT_EQ(runs, 1);
    Select(m);
    Arrive();
    Select(p2);
    Arrive();
    EXPECT_EQ(runs, 3);
}

TEST_F(SupportRushRun, TheSkillsEndMidRunRestoresTheSupporter) {
    Select(Grouped({0, 0, 5}, 1));
    ASSERT_TRUE(run->InRun());
    const int routines = gameManager.RunningCoroutineCount();
    const platform::WeakRef<platform::Transform> marker = run->moveTarget();
    const platform::WeakRef<Skill6690> skill = run;
    run->SkillDestroy();
    EXPECT_EQ(gameManager.RunningCoroutineCount(), routines - 1);
    EXPECT_FALSE(run->InRun());
    Step();  // the skill itself goes at the frame's end
    EXPECT_TRUE(skill.Get() == nullptr || !skill->InRun());
    EXPECT_FALSE(support->person()->IsHide);
    EXPECT_EQ(Layer(), platform::LayerMask::NameToLayer("Support"));
    EXPECT_EQ(support->FixedMoveTarget.Get(), nullptr);
    EXPECT_EQ(marker.Get(), nullptr);
}

TEST_F(SupportRushRun, ATimedOutRunHearsNoLaterArrivalAndEachRunHasItsOwnLimit) {
    auto* a = Grouped({0, 0, 5}, 1);
    Select(a);
    Steps(10 * 30 + 5);
    EXPECT_FALSE(run->InRun());
    EXPECT_FALSE(support->person()->IsHide);
    support->AutoMove()->OnMoveCompleted.Invoke();
    Steps(25);
    EXPECT_FLOAT_EQ(a->HP(), 1000);
    EXPECT_TRUE(support->AutoMove()->Enabled());

    // A run struck early, then a new one: only its own countdown ends it, after 10 s.
    auto* b = Grouped({1, 0, 5}, 2);
    auto* c = Grouped({-1, 0, 5}, 3);
    Select(b);
    Arrive();
    Steps(30);
    Select(c);
    Steps(9 * 30);
    EXPECT_TRUE(run->InRun());
    Steps(2 * 30);
    EXPECT_FALSE(run->InRun());
}

}  // namespace
}  // namespace Orvex::Data::Test
