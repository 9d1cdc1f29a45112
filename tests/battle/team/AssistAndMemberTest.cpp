// The assist supporter's contribution to the fighter it assists, and heroes that follow a captain.
#include <cmath>

#include "TeamFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/team/PlayerSupportAssiter.h"
#include "battle/team/PlayerTeamMember.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data::Test {
namespace {

using platform::GameObject;
using platform::Vector3;
using State = Person::PersonState;

// Builds heroes from team models and checks two ties between fighters. In the first, an assister
// set on the model appears as a child object of a hero or supporter and passes its attributes on
// to that fighter, following later changes of the model. In the second, a hero joins a captain as
// a member and its movement and targets are taken over by a component until it becomes captain
// itself. Fights are started by the tests through events, and positions are read after single
// frames.
class AssistTest : public TeamFixture {
protected:
    static float Value(Person& person, std::uint32_t id) {
        return person.PersonAttr()->BuffValue(id);
    }
};

// The assister's buffs 100, 110 and 105 arrive in the fighter's 150, 152 and 151. The fighter's
// side is separate from its own attack and life, so the share can be taken out again without
// touching them.
TEST_F(AssistTest, TheAssistedFighterHoldsTheAssistersCurrentValues) {
    auto model = Model();
    auto assist = Owned(*model, 1002, 3, 1);
    model->AssistSupporter(0)->SetValue(assist);
    auto* hero = TeamHero(model);
    auto* assiter = hero->Assiter();
    ASSERT_NE(assiter, nullptr);
    EXPECT_EQ(assiter->GetGameObject()->Name(), "Assiter-player");
    EXPECT_EQ(assiter->GetTransform()->Parent(), hero->GetTransform());
    auto& own = *assiter->person();
    auto& fighter = *hero->person();
    const float attack = Value(own, 100), life = Value(own, 105);
    ASSERT_GT(attack, 0);
    ASSERT_GT(life, 0);

    // Read with the assister already attached, so the first share is included and only the growth
    // shows in the differences below.
    const float before = Value(fighter, 150), lifeBefore = Value(fighter, 151);
    assist->Rank()->SetValue(5);  // grows: the fighter moves by the difference only
    EXPECT_GT(Value(own, 100), attack);
    EXPECT_FLOAT_EQ(Value(fighter, 150) - before, Value(own, 100) - attack);
    EXPECT_FLOAT_EQ(Value(fighter, 151) - lifeBefore, Value(own, 105) - life);

    // Both sides are copied before the removal, because the assister and its attributes are not to
    // be read once it is gone.
    const float withAssist[3] = {Value(fighter, 150), Value(fighter, 152), Value(fighter, 151)};
    const float passed[3] = {Value(own, 100), Value(own, 110), Value(own, 105)};
    hero->RemoveAssiter();
    EXPECT_EQ(hero->Assiter(), nullptr);
    // What goes is the assister's present value, not the one it joined with: had it joined with 40
    // and grown to 60, 60 would be taken off.
    EXPECT_FLOAT_EQ(Value(fighter, 150), withAssist[0] - passed[0]);
    EXPECT_FLOAT_EQ(Value(fighter, 152), withAssist[1] - passed[1]);
    EXPECT_FLOAT_EQ(Value(fighter, 151), withAssist[2] - passed[2]);
}

TEST_F(AssistTest, ASupporterCarriesTheAssisterOfItsPoint) {
    auto model = TeamModel({1001});
    // Point 0 belongs to the hero, so point 1 is that of the supporter in slot 0.
    model->AssistSupporter(1)->SetValue(Owned(*model, 1003));
    auto* hero = TeamHero(model);
    auto* support = Slot(*hero, 0);
    auto* assiter = support->Assiter();
    ASSERT_NE(assiter, nullptr);
    EXPECT_EQ(assiter->GetGameObject()->Name(), "Assiter-support_1001");
    EXPECT_EQ(assiter->AttachPerson.Get(), support->person());
    // The supporter has nothing else in buff 151, which is why the whole value equals the
    // assister's life and falls to 0 after the removal.
    EXPECT_FLOAT_EQ(Value(*support->person(), 151), Value(*assiter->person(), 105));
    // The hero's share of its supporters' HP follows the assister's part.
    EXPECT_FLOAT_EQ(hero->person()->PersonAttr()->GlobalHpAddAbs(),
                    support->person()->PersonAttr()->MaxHp);

    // Clearing the point takes effect within the call, with no frame in between.
    model->AssistSupporter(1)->SetValue(nullptr);
    EXPECT_EQ(support->Assiter(), nullptr);
    EXPECT_FLOAT_EQ(Value(*support->person(), 151), 0);
}

TEST_F(AssistTest, AnAssisterWithoutASupportSkillHasOneEmptySlot) {
    auto model = Model();
    model->AssistSupporter(0)->SetValue(Owned(*model, 3006));
    auto* hero = TeamHero(model);
    // A missing support skill still leaves one slot with ID 0, not an empty list.
    EXPECT_EQ(SlotIds(*hero->Assiter()->person()), (std::vector<std::uint32_t>{0}));
    model->AssistSupporter(0)->SetValue(Owned(*model, 1002));  // replaced
    // The assister is fetched from the hero again, since the one read before the replacement may
    // no longer be the current one.
    EXPECT_EQ(SlotIds(*hero->Assiter()->person()), (std::vector<std::uint32_t>{5003}));
}

// Puts a captain on a solid floor and lets other heroes join it; the attack drivers are switched
// off so that the tests alone decide who is attacked and when.
class TeamMemberTest : public TeamFixture {
protected:
    void SetUp() override {
        TeamFixture::SetUp();
        auto* floor = GameObject::Create("Floor");
        floor->SetLayer(platform::LayerMask::NameToLayer("Ground"));
        // The box is 1 high and centred at -0.5, so its top lies at height 0. Its 80 by 80 reach
        // to 40 on each side, well beyond the 20 a member may be away.
        floor->GetTransform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<platform::BoxCollider>(Vector3{80, 1, 80});
        // Hands the new position to the physics at once, so ground queries made before the first
        // frame find the floor in place.
        platform::Physics::SyncTransforms();
        captain = TeamHero(Model());
        captain->person()->personAtk()->SetEnabled(false);
    }

    // The component returned is there only because BeTeamMember has run, and the captain must
    // exist before that. Each member has a model of its own.
    PlayerTeamMember* Member(const Vector3& at) {
        auto* hero = TeamHero(Model(), true, at);
        hero->person()->personAtk()->SetEnabled(false);
        hero->BeTeamMember(captain, true);
        return hero->GetComponent<PlayerTeamMember>();
    }

    static bool Anim(PlayerTeamMember& member, const char* name) {
        return member.AttachPlayer->person()->PlayerAnim->GetBool(name);
    }

    Player* captain = nullptr;
};

TEST_F(TeamMemberTest, MembersTakeAdjustPointsAThirdOfATurnApart) {
    auto* target = Monster({0, 0, 10});
    OwnerFights(*captain, target);
    // The captain stands at the origin and the target at z 10, so this is the unit direction from
    // target to captain.
    const Vector3 toCaptain = Vector3{0, 0, -1};
    for (int index : {1, 2, 3}) {
        auto* member = Member({static_cast<float>(index), 0, 0});
        ASSERT_EQ(member->AttachIndex(), index);
        const Vector3 point = member->GetAdjustPos()->Position();
        // Index 1 turns that direction by 120 degrees, giving about (-2.17, 0, 11.25); index 2
        // mirrors it to x 2.17, and index 3 makes a full turn to (0, 0, 7.5), on the captain's
        // side.
        const Vector3 expected =
            Vector3{0, 0, 10} +
            platform::Quaternion::AngleAxis(index * 120.0f, Vector3::Up()) * toCaptain * 2.5f;
        EXPECT_NEAR(point.x, expected.x, 1e-3f) << index;
        EXPECT_NEAR(point.z, expected.z, 1e-3f) << index;
    }
}

TEST_F(TeamMemberTest, AForcedIdleMemberKeepsNearItsPointAndNeverAttacks) {
    auto* member = Member({5, 0, 0});
    member->ForceIdle = true;
    OwnerFights(*captain, Monster({0, 0, 10}));
    // Invoked by hand, as the driver is off: even a target event must not start an attack.
    member->AttachPlayer->person()->personAtk()->OnAttackTargetSelected.Invoke(nullptr);
    Step();
    EXPECT_FALSE(Anim(*member, "IsRun"));
    EXPECT_FALSE(Anim(*member, "IsAttack"));
    // From 5 to 7 along x is far enough from its point to make it run, while at 5 it stood still.
    member->GetTransform()->SetPosition({7, 0, 0});
    Step();
    EXPECT_TRUE(Anim(*member, "IsRun"));
    EXPECT_FALSE(Anim(*member, "IsAttack"));
    // Although the captain fights, it heads for the captain's member point and not for an adjust
    // point at the target.
    EXPECT_EQ(member->MoveTarget(), captain->GetTransform()->Find("MemberPoint1"));
}

TEST_F(TeamMemberTest, AFightingCaptainGetsAFreshAdjustPointEveryFiveSeconds) {
    auto* member = Member({2, 0, 0});
    auto* target = Monster({0, 0, 10});
    OwnerFights(*captain, target);
    Step();
    ASSERT_NE(member->AdjustTarget(), nullptr);
    // Copied by value, so a later move of the adjust object cannot change what is compared.
    const Vector3 first = member->AdjustTarget()->GetTransform()->Position();
    target->GetTransform()->SetPosition({4, 0, 10});
    // The target has moved, yet the old point must hold: 147 frames since the fight began are
    // under 5 s, and the 7 that follow make 154, about 5.13 s.
    Steps(146);  // 4.9 s
    EXPECT_EQ(member->AdjustTarget()->GetTransform()->Position(), first);
    Steps(7);
    EXPECT_NE(member->AdjustTarget()->GetTransform()->Position(), first);

    // A cleared wave ends the fight and its countdown: the next fight asks at once.
    platform::rx::MessageBroker::Default().Publish(MessageParamKillAllMonster{});
    Step();
    target->GetTransform()->SetPosition({-4, 0, 10});
    captain->OnAttacking.Invoke(target);
    const Vector3 second = member->AdjustTarget()->GetTransform()->Position();
    // The last point is only a few frames old, so a countdown left running would keep it for
    // nearly 5 s more; one frame is enough because the wave's end cleared it.
    Step();
    EXPECT_NE(member->AdjustTarget()->GetTransform()->Position(), second);
}

TEST_F(TeamMemberTest, AMemberTwentyAwayStaysAndBeyondIsPutBack) {
    auto* member = Member({12, 0, 16});  // squared distance exactly 400
    Step();
    // The limit itself still counts as near. At z 16.1 the square is 144 + 259.21 = 403.21, and
    // the member is put back.
    EXPECT_EQ(member->GetTransform()->Position().z, 16);
    member->GetTransform()->SetPosition({12, 0, 16.1f});
    Step();
    // Back on the captain's place, standing on the ground there.
    const Vector3 back = member->GetTransform()->Position(),
                  at = captain->GetTransform()->Position();
    EXPECT_EQ(back.x, at.x);
    EXPECT_EQ(back.z, at.z);
    EXPECT_NEAR(back.y, at.y, 0.1f);
}

TEST_F(TeamMemberTest, AMemberLeavesItsTargetsToTheComponentAndACaptainTakesThemBack) {
    auto* member = Member({2, 0, 0});
    auto* hero = member->AttachPlayer.Get();
    auto* attack = hero->person()->personAtk();
    Person* told = nullptr;
    hero->OnAttacking.Subscribe([&](Person* t) { told = t; });
    auto* target = Monster({2, 0, 2});
    // The same event is raised again after BeCaptain; the two outcomes show who handles the target
    // in each role.
    attack->OnAttackTargetSelected.Invoke(target);
    EXPECT_NE(hero->person()->state(), State::Attacking);  // the hero's own reaction is off
    EXPECT_EQ(told, target);                               // its supporters hear of it
    EXPECT_EQ(hero->person()->PhysicalLayerName(), "OnlyGround");

    hero->BeCaptain();
    // Gives the component's removal a frame to finish before it is looked up.
    Step();
    EXPECT_EQ(hero->GetComponent<PlayerTeamMember>(), nullptr);
    EXPECT_FALSE(hero->IsTeamMember);
    EXPECT_EQ(captain->AttachPointIndexUsed(), 0);  // the member's point is free again
    attack->OnAttackTargetSelected.Invoke(target);
    EXPECT_EQ(hero->person()->state(), State::Attacking);
    EXPECT_EQ(hero->person()->PhysicalLayerName(), "Player");
}

}  // namespace
}  // namespace Orvex::Data::Test
