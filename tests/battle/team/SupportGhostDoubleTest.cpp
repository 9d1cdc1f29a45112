// The ghost double on a real team: the spawn pair on free ground (death zones and open edges are
// outside), the ghost's make-up (no skills, scaled ratios, copied bonuses, a decoy for its owner),
// the decoy passing to the newest ghost left, every ghost ending with a reset, and the owner shown
// again whenever the ghost cannot be had or the use is cut short.
#include <algorithm>
#include <string>

#include "TeamFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/DeathCollider.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/support/Skill6680.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Renderer.h"

namespace Orvex::Data::Test {
namespace {

using platform::GameObject;
using platform::Vector3;

// Gives every test a team whose first supporter, 4680, carries the ghost double in skill slot 0.
// SetUp loads the supporter row before a test calls Make, and the tests then start a use with
// UseSupportSkill and step frames until the ghost joins the skill's list. Time runs at 30 steps a
// second, so 9 steps are 0.3 s.
class SupportGhostDouble : public TeamFixture {
protected:
    void SetUp() override {
        TeamFixture::SetUp();
        LoadGhostRow("support_1002");
    }
    // Supporter 4680 with the ghost double, of model `ani`.
    void LoadGhostRow(const std::string& ani) {
        // The sample is read again on each call, so a second call with another model name starts
        // from the plain rows and not from the ones changed before.
        auto support = nlohmann::json::parse(platform::Files::ReadAllText(
            TestSupport::TableRows::SampleFile(Config::SupportTable::TableName())));
        auto& rows = support["Contents"];
        for (auto& [key, r] : rows.items())
            r["Property"]["Life"] = {99};
        // This is a copy: row 1002 keeps its own skills and model. It is taken after the loop
        // above, so the new row has the changed Life too.
        auto r = rows["1002"];
        r["Ani"] = ani;
        r["Skill"]["ActiveSkill"] = 6680;
        r["Skill"]["PassiveSkill"] = 0;
        r["Skill"]["SupportSkill"] = 0;
        rows["4680"] = r;
        tables.Load<Config::SupportTable>(support.dump());
    }

    struct Team {
        Player* hero;
        PlayerSupport* support;
        Skill6680* ghosts;
    };
    // The ghosts member is null when slot 0 holds another kind of skill, so each test asserts it
    // before use.
    Team Make() {
        auto model = Model();
        // The supporter goes into the model before the hero is built from it. Place 1 of the model
        // is slot 0 on the hero.
        model->Supporter(1)->SetValue(Owned(*model, 4680));
        auto* hero = TeamHero(model);
        auto* support = Slot(*hero, 0);
        EXPECT_NE(support, nullptr);
        support->LockMove = true;  // stands where the test puts it
        support->GetTransform()->SetPosition({});
        // With the owner at the origin and unturned, its front and right are world +z and +x, so
        // the tests can name the spawn places as plain coordinates.
        support->GetTransform()->SetRotation(platform::Quaternion::Identity());
        return {hero, support,
                dynamic_cast<Skill6680*>(support->person()->personSkill()->SkillAt(0))};
    }
    // The top face lies at the centre's y plus half the height: centre -0.5 with height 1 puts the
    // floor at 0. A deadly box is a trigger with a DeathCollider on the same Ground layer.
    static GameObject* Ground(const Vector3& center, const Vector3& size, bool deadly = false) {
        auto* box = GameObject::Create("Ground");
        box->SetLayer(platform::LayerMask::NameToLayer("Ground"));
        box->GetTransform()->SetPosition(center);
        box->AddComponent<platform::BoxCollider>(size)->SetIsTrigger(deadly);
        if (deadly)
            box->AddComponent<DeathCollider>();
        // The box was moved after its creation; the sync lets physics queries see it at its new
        // place without a step between.
        platform::Physics::SyncTransforms();
        return box;
    }
    // True only if every renderer is on, so a person with one of them off counts as hidden. The
    // check for an empty list is needed because all_of is true for no elements.
    static bool Visible(Person& person) {
        const auto renderers =
            person.GetGameObject()->GetComponentsInChildren<platform::Renderer>();
        return !renderers.empty() && std::all_of(renderers.begin(), renderers.end(),
                                                 [](auto* r) { return r->enabled(); });
    }
    // Steps until the skill's newest ghost has come (at most 2 s).
    static PlayerSupport* NextGhost(Skill6680& skill) {
        // Only growth of the list counts, so call this after the use and before its ghost has
        // come; a ghost already listed would not be returned. On a timeout the result is null.
        const auto before = skill.Ghosts().size();
        for (int frame = 0; frame < 60 && skill.Ghosts().size() == before; ++frame)
            Step();
        return skill.Ghosts().size() > before ? skill.Ghosts().back() : nullptr;
    }
};

// The two places are taken or refused as a pair: front with right is tried first, then back with
// left.
TEST_F(SupportGhostDouble, TheSpawnPairIsTheFirstFreePairOnTheGround) {
    auto team = Make();
    ASSERT_NE(team.ghosts, nullptr);
    struct Case {
        const char* name;
        std::vector<std::pair<Vector3, Vector3>> ground;  // centre, size
        bool found;
        Vector3 pos1, pos2;
    };
    // In "front open" the ground spans z from -10 to 1. The right place is on it but the front one
    // at z 2 is not, so the whole first pair is dropped. In "only the front" the ground spans x
    // from -1 to 1 and z from 1 to 3, which holds one place of the first pair and none of the
    // second.
    const Case cases[] = {
        {"all ground", {{{0, -0.5f, 0}, {20, 1, 20}}}, true, {0, 0, 2}, {2, 0, 0}},
        {"front open", {{{0, -0.5f, -4.5f}, {20, 1, 11}}}, true, {0, 0, -2}, {-2, 0, 0}},
        {"only the front", {{{0, -0.5f, 2}, {2, 1, 2}}}, false, {7, 0, 7}, {7, 0, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> made;
        for (const auto& [center, size] : c.ground)
            made.push_back(Ground(center, size));
        // The odd start value shows that a failed search leaves both outputs as they were.
        Vector3 pos1{7, 0, 7}, pos2{7, 0, 7};
        EXPECT_EQ(team.ghosts->GetSpawnPos(pos1, pos2), c.found);
        EXPECT_NEAR((pos1 - c.pos1).Magnitude(), 0, 1e-4f);
        EXPECT_NEAR((pos2 - c.pos2).Magnitude(), 0, 1e-4f);
        // Ground left behind would make places free in the next case.
        for (auto* g : made)
            GameObject::DestroyImmediate(g);
        platform::Physics::SyncTransforms();
    }
}

TEST_F(SupportGhostDouble, ALoneDeathZoneIsOutsideAndTwoGroundsAreInside) {
    auto team = Make();
    ASSERT_NE(team.ghosts, nullptr);
    const Vector3 at{30, 0, 0};
    EXPECT_TRUE(team.ghosts->IsOutsideRoom(at));  // no ground at all
    auto* death = Ground({30, -0.5f, 0}, {4, 1, 4}, true);
    EXPECT_TRUE(team.ghosts->IsOutsideRoom(at));
    // This ground has its top at -2.5, well under the point and under the death zone, and still
    // puts the point inside.
    Ground({30, -3, 0}, {4, 1, 4});
    EXPECT_FALSE(team.ghosts->IsOutsideRoom(at));
    GameObject::DestroyImmediate(death);
    platform::Physics::SyncTransforms();
    EXPECT_FALSE(team.ghosts->IsOutsideRoom(at));  // plain ground alone
}

TEST_F(SupportGhostDouble, TheGhostIsASkilllessScaledCopyThatDrawsTheAttacks) {
    Ground({0, -0.5f, 0}, {30, 1, 30});
    auto team = Make();
    ASSERT_NE(team.ghosts, nullptr);
    auto* owner = team.support->person();
    auto* attr = owner->PersonAttr();
    // Set before the use, so that the ghost has raised values to copy.
    attr->Buff(2).SetValue(0.2f);
    attr->AddBuffValue(120, 0.15f);
    auto* monster = Monster({0, 0, 6});
    team.ghosts->UseSupportSkill(monster);
    Steps(9);  // 0.3 s: vanished
    EXPECT_FALSE(Visible(*owner));
    auto* ghost = NextGhost(*team.ghosts);
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(Visible(*owner));
    // The ghost takes the first place of the pair and the owner reappears at the second.
    EXPECT_NEAR((ghost->GetTransform()->Position() - Vector3{0, 0, 2}).Magnitude(), 0, 1e-3f);
    EXPECT_NEAR((owner->GetTransform()->Position() - Vector3{2, 0, 0}).Magnitude(), 0, 1e-3f);
    EXPECT_EQ(owner->GhostPerson, ghost->person());
    EXPECT_EQ(ghost->AttachSupport.Get(), team.support);
    EXPECT_EQ(ghost->GetGameObject()->Name(), "support_1002Ghost");
    auto* ghostAttr = ghost->person()->PersonAttr();
    // The ratio is kept as an offset from 1: the owner's 0.2 counts as 1.2, is scaled, and 1 is
    // taken off again. With a scale of 0.5 that would be 1.2 * 0.5 - 1 = -0.4.
    EXPECT_NEAR(ghostAttr->GlobalAttackRation(), 1.2f * team.ghosts->_attackRation - 1, 1e-5f);
    EXPECT_NEAR(ghostAttr->GlobalHpAddRation(),
                (attr->GlobalHpAddRation() + 1) * team.ghosts->_hpRation - 1, 1e-5f);
    EXPECT_FLOAT_EQ(ghostAttr->BuffValue(120), attr->BuffValue(120));
    // An entry may be null or carry ID 0; both count as no skill.
    for (const auto& entry : *ghost->person()->personSkill()->AllSkills())
        EXPECT_EQ(entry ? entry->ID : 0u, 0u);
    for (int slot = 0; slot < 9; ++slot)
        EXPECT_EQ(ghost->person()->personSkill()->SkillAt(slot), nullptr) << slot;
    // It neither moves nor collides for 0.6 s after it came.
    EXPECT_FALSE(ghost->AutoMove()->Enabled());
    // 20 steps are about 0.67 s, just past the 0.6 s.
    Steps(20);
    EXPECT_TRUE(ghost->AutoMove()->Enabled());
    EXPECT_TRUE(ghost->person()->characterController()->enabled());
}

TEST_F(SupportGhostDouble, TheNewestGhostLeftIsTheDecoyAndAResetEndsThemAll) {
    Ground({0, -0.5f, 0}, {30, 1, 30});
    auto team = Make();
    ASSERT_NE(team.ghosts, nullptr);
    auto* owner = team.support->person();
    auto* monster = Monster({0, 0, 6});
    team.ghosts->UseSupportSkill(monster);
    // Waiting here keeps the order of the two ghosts certain: the second use starts once the first
    // ghost is listed.
    auto* older = NextGhost(*team.ghosts);
    team.ghosts->UseSupportSkill(monster);
    auto* newer = NextGhost(*team.ghosts);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(owner->GhostPerson, newer->person());

    // The newest ghost dies, not the older one, because only then must the owner's decoy change
    // hands.
    platform::rx::MessageBroker::Default().Publish(MessageParamDie{monster, newer->person()});
    EXPECT_EQ(team.ghosts->Ghosts().size(), 2u);  // removed a frame later
    Step();
    EXPECT_EQ(team.ghosts->Ghosts(), std::vector<PlayerSupport*>{older});
    EXPECT_EQ(owner->GhostPerson, older->person());

    // Brings the list back to two, so the reset has more than one ghost to end.
    team.ghosts->UseSupportSkill(monster);
    ASSERT_NE(NextGhost(*team.ghosts), nullptr);
    // The owner's death resets its skills: every ghost goes at once.
    owner->personSkill()->ResetAllSkill();
    // No step lies between the reset and these checks, unlike the removal after a death, which
    // took a frame.
    EXPECT_TRUE(team.ghosts->Ghosts().empty());
    EXPECT_EQ(owner->GhostPerson, nullptr);
}

TEST_F(SupportGhostDouble, ACutShortUseOrAGhostThatCannotBeHadShowsTheOwnerAgain) {
    Ground({0, -0.5f, 0}, {30, 1, 30});
    {
        auto team = Make();
        ASSERT_NE(team.ghosts, nullptr);
        team.ghosts->UseSupportSkill(Monster({0, 0, 6}));
        // The owner is hidden by now and the ghost has not come, which is the moment when a reset
        // must undo the hiding itself.
        Steps(9);
        ASSERT_FALSE(Visible(*team.support->person()));
        team.ghosts->Reset();
        EXPECT_TRUE(Visible(*team.support->person()));
        // Gives a spawn still pending the time to happen, so the empty list means that the reset
        // stopped it.
        Steps(30);
        EXPECT_TRUE(team.ghosts->Ghosts().empty());
    }
    // The tables change under a fielded supporter: its model is no plain name, or none.
    for (const char* ani : {"../support_1002", "support_none"}) {
        SCOPED_TRACE(ani);
        // The team is built on a good row, and the bad name is loaded only afterwards, so the
        // failure falls in the use and not in the building of the supporter.
        LoadGhostRow("support_1002");
        auto team = Make();
        ASSERT_NE(team.ghosts, nullptr);
        LoadGhostRow(ani);
        errors.clear();
        team.ghosts->UseSupportSkill(Monster({0, 0, 6}));
        Steps(30);
        EXPECT_TRUE(team.ghosts->Ghosts().empty());
        EXPECT_TRUE(Visible(*team.support->person()));
        EXPECT_EQ(team.support->person()->GhostPerson, nullptr);
        // Exactly one error is expected from the whole use. The assert also guards the read of the
        // first entry below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("no ghost"), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
