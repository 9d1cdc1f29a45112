// Attached attackers, the monster attack effects, the weapon's hold and drop and the battle's time
// scale requests.
#include <filesystem>

#include "BattleFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/MonsterAttackEffects.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttackAttacher.h"
#include "battle/actors/SampleFighters.h"
#include "battle/actors/TimeManager.h"
#include "battle/actors/vCollectableMelee.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Transform.h"
#include "platform/io/Paths.h"
#include "support/CheckoutPaths.h"

namespace Orvex::Data::Test {
namespace {

// Drives components by hand and checks what they leave behind: events or broker messages go in, a
// fixed number of frames is stepped, and transforms, recorded marks, physics flags or the time
// scale are read back. Attackers, effects and the time manager get a step or more after they are
// added and before the first event, because their setup runs in those frames. Effects are not
// really shown; callbacks installed in BattleServices record the requested names in locals of the
// test. Waits are counted in frames at 30 per second, so 16 frames just outlast a leg of 0.5 s.
class AttachedAndEffects : public BattleFixture {};

TEST_F(AttachedAndEffects, AttacherOnASideIndexStaysTurnsAndIgnoresSelectionsMidLeg) {
    auto* hero = Fighter("Hero", {{105, 100}, {100, 10}, {102, 1}, {103, 1}});
    auto* attack = hero->GetGameObject()->AddComponent<PersonAttack>();
    attack->StopAttack();  // the test raises the selections itself
    auto* part = platform::GameObject::Create("Wisp", hero->GetGameObject());
    part->GetTransform()->SetLocalPosition({1, 1, 0});
    auto* attacher = part->AddComponent<PersonAttackAttacher>();
    // Index 2 keeps the part where it is and only turns it, while index 1, used in the next test,
    // sends it to the target's side.
    attacher->_attachAnimIndex = 2;
    Steps(2);  // setup finds the driver

    auto* target = Fighter("Target", {{105, 100}});
    target->GetTransform()->SetPosition({0, 0, 5});
    attack->OnAttackTargetSelected.Invoke(target);
    EXPECT_TRUE(attacher->IsMoving());
    Steps(3);
    EXPECT_NEAR(part->GetTransform()->Position().x, 1, 1e-4f);
    EXPECT_NEAR(part->GetTransform()->Position().z, 0, 1e-4f);
    // Facing the target (straight along +z from x = 1 is not quite it: it looks at (0, 1, 5)).
    const auto forward = part->GetTransform()->Forward();
    // From (1, 1, 0) to (0, 1, 5) the direction is (-1, 0, 5), which normalises to about x = -0.2
    // and z = 0.98.
    EXPECT_LT(forward.x, 0);
    EXPECT_GT(forward.z, 0.9f);

    // A selection mid-leg is ignored; the leg ends after 0.5 s.
    target->GetTransform()->SetPosition({0, 0, -5});
    // The target now stands behind, so a leg started afresh would turn the part towards -z. A
    // forward z still above 0.9 shows that the running leg kept its old aim.
    attack->OnAttackTargetSelected.Invoke(target);
    EXPECT_GT(part->GetTransform()->Forward().z, 0.9f);
    // With the 3 frames above this makes 16, about 0.53 s, just past the end of the leg.
    Steps(13);
    EXPECT_FALSE(attacher->IsMoving());
}

TEST_F(AttachedAndEffects, AttacherTakesItsSideThenEasesBackWhenFreed) {
    auto* hero = Fighter("Hero", {{105, 100}, {100, 10}, {102, 1}, {103, 1}});
    auto* attack = hero->GetGameObject()->AddComponent<PersonAttack>();
    attack->StopAttack();
    auto* part = platform::GameObject::Create("Wisp", hero->GetGameObject());
    part->GetTransform()->SetLocalPosition({1, 1, 0});
    auto* attacher = part->AddComponent<PersonAttackAttacher>();
    attacher->_attachAnimIndex = 1;
    Steps(2);
    auto* target = Fighter("Target", {{105, 100}});
    target->GetTransform()->SetPosition({0, 0, 5});
    attack->OnAttackTargetSelected.Invoke(target);
    Steps(16);  // the whole leg: near the target's right side (+x), at its own height
    EXPECT_FALSE(attacher->IsMoving());
    EXPECT_NEAR(part->GetTransform()->Position().x, 0.8f, 0.1f);
    EXPECT_NEAR(part->GetTransform()->Position().z, 5, 0.4f);
    EXPECT_NEAR(part->GetTransform()->Position().y, 1, 1e-4f);
    // Being freed starts the way back to the local offset (1, 1, 0) the part had at setup. The
    // checks use local coordinates because the part hangs under the hero.
    attack->OnAttackTargetFree.Invoke();
    Steps(20);
    EXPECT_NEAR(part->GetTransform()->LocalPosition().x, 1, 1e-3f);
    EXPECT_NEAR(part->GetTransform()->LocalPosition().z, 0, 1e-3f);
}

TEST_F(AttachedAndEffects, LegOfADestroyedAttacherSkipsItsFinish) {
    auto* obj = platform::GameObject::Create("Part");
    auto* attacher = obj->AddComponent<PersonAttackAttacher>();
    int finished = 0;
    // The coroutine runs on the game manager, not on the attacher, so destroying the attacher does
    // not end it by itself. The leg has to notice that its owner is gone before it calls the
    // finish callback, which could otherwise act on a dead component.
    gameManager.StartCoroutine(PersonAttackAttacher::MoveFromOneToOther(
        attacher, obj, {0, 0, 0}, {1, 0, 0}, 0.5f, {0, 0, 5}, [&] { ++finished; }));
    platform::Component::Destroy(attacher);
    Steps(20);
    EXPECT_EQ(finished, 0);

    // The same leg with a living attacher is the counter-check: its callback runs exactly once, so
    // the zero above comes from the destruction and not from too short a wait.
    auto* kept = obj->AddComponent<PersonAttackAttacher>();
    gameManager.StartCoroutine(PersonAttackAttacher::MoveFromOneToOther(
        kept, obj, {0, 0, 0}, {1, 0, 0}, 0.5f, {0, 0, 5}, [&] { ++finished; }));
    Steps(20);
    EXPECT_EQ(finished, 1);
}

TEST_F(AttachedAndEffects, NormalAttackEffectByVariantAfterItsDelay) {
    std::vector<std::string> preloaded;
    std::vector<std::pair<std::string, float>> played;
    BattleServices::InstallEffects({[&](const std::string& name) { preloaded.push_back(name); },
                                    [&](const std::string& name, platform::Transform*, float,
                                        const platform::Vector3&, float) {
                                        played.emplace_back(name, platform::Time::time());
                                        return nullptr;
                                    },
                                    nullptr});
    auto* monster = Fighter("Goblin", {{105, 100}});
    auto* effects = monster->GetGameObject()->AddComponent<IMonsterNormalAttack1>();
    effects->EffectAttack1 = "Slash";
    effects->EffectAttack2 = "Smash";
    effects->DelayTimeAttack1 = 0.1f;
    effects->DelayTimeAttack2 = 0.5f;
    Step();
    // Both names are preloaded during setup, before any attack asks for them.
    EXPECT_EQ(preloaded, (std::vector<std::string>{"Slash", "Smash"}));
    const float start = platform::Time::time();
    // Index 1 picks the first effect and its 0.1 s delay; 2 and 0 both pick the second with 0.5 s.
    // Slash is asked for last yet plays first, since each request waits out its own delay.
    effects->OnAttack(*monster, 2);
    effects->OnAttack(*monster, 0);
    effects->OnAttack(*monster, 1);
    Steps(30);
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].first, "Slash");
    EXPECT_EQ(played[1].first, "Smash");
    EXPECT_EQ(played[2].first, "Smash");
    EXPECT_GE(played[1].second - start, 0.5f);
    EXPECT_LT(played[0].second - start, 0.5f);

    // A monster gone before the delay shows nothing.
    effects->OnAttack(*monster, 2);
    // The request is already waiting when its monster goes, so the count must stay at 3 although
    // 30 frames outlast the 0.5 s delay.
    platform::GameObject::Destroy(monster->GetGameObject());
    Steps(30);
    EXPECT_EQ(played.size(), 3u);
}

TEST_F(AttachedAndEffects, MeleeSampleMarksCarryIndexZeroAndPlayTheSecondEffect) {
    // The sample fighter is loaded from the checkout's assets folder, so the data path must be set
    // before Create.
    platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
    std::vector<std::string> played;
    BattleServices::InstallEffects({[](const std::string&) {},
                                    [&](const std::string& name, platform::Transform*, float,
                                        const platform::Vector3&, float) {
                                        played.push_back(name);
                                        return nullptr;
                                    },
                                    nullptr});
    auto* object = SampleFighters::Create("Client/Monsters/Goblin_Melee", {0, 0, 0});
    const std::vector<BuffData> buffs{{105, 100}, {100, 10}, {102, 1}, {103, 1}};
    auto* monster = object->GetComponent<Person>();
    monster->Init(&buffs, {}, Level(1), 1, 0, 0, 0, 0, Config::ElementType::None,
                  MonsterRacial::None);
    auto* attack = object->GetComponent<PersonAttack>();
    attack->Init();
    auto* effects = object->AddComponent<IMonsterNormalAttack1>();
    effects->EffectAttack1 = "Slash";
    effects->EffectAttack2 = "Smash";
    // As the monster component does: the begin mark's index picks the effect.
    std::vector<std::string> marks;
    attack->OnAttackAnimBegine.Subscribe([&](int index) {
        marks.push_back("begin" + std::to_string(index));
        effects->OnAttack(*monster, index);
    });
    attack->OnAttackEnable.Subscribe(
        [&](int index) { marks.push_back("hit" + std::to_string(index)); });
    attack->OnAttackAnimFinish.Subscribe(
        [&](int index) { marks.push_back("end" + std::to_string(index)); });
    auto* hero = Fighter("Hero", {{105, 100}});
    hero->GetTransform()->SetPosition({0, 0, 1});
    RosterPlayer player;
    player.person = hero;
    // The monster looks for its target among the roster's players, so the hero must be listed here
    // before the next step.
    roster.AllPlayers = {&player};
    roster.ControllPlayer = &player;
    // This frame lets the driver take the hero as its target; a hit mark without a target would
    // deal no damage.
    Step();
    attack->AttackAnim->SetBool("IsAttack", true);
    // 26 frames are about 0.87 s: enough for the end mark, while a further begin mark would show
    // up as a fourth entry in the list.
    Steps(26);  // one 0.8 s attack clip
    EXPECT_EQ(marks, (std::vector<std::string>{"begin0", "hit0", "end0"}));
    EXPECT_LT(hero->HP(), 100);
    // The clip's marks carry index 0, and every index except 1 selects the second effect, so Slash
    // is not heard.
    EXPECT_EQ(played, std::vector<std::string>{"Smash"});
}

TEST_F(AttachedAndEffects, WeaponHoldAndDropTable) {
    auto* weapon = platform::GameObject::Create("Sword");
    auto* mesh = platform::GameObject::Create("Mesh", weapon);
    auto* collider = mesh->AddComponent<platform::BoxCollider>();
    auto* body = mesh->AddComponent<platform::Rigidbody>();
    auto* melee = weapon->AddComponent<vCollectableMelee>();
    // One call and the state expected after it, for the collider, the body and the layer of the
    // child mesh. The component sits on the parent, so it has to reach down to them.
    struct Row {
        bool hold;
        bool enabled, trigger, kinematic, gravity;
        const char* layer;
    };
    // The rows run in order on one weapon, so the third also proves that holding undoes each
    // change a drop made.
    for (const Row& row : {Row{true, false, true, true, false, "Player"},
                           Row{false, true, false, false, true, "OnlyGround"},
                           Row{true, false, true, true, false, "Player"}}) {
        row.hold ? melee->HoldWeapon() : melee->DropWeapon();
        EXPECT_EQ(collider->enabled(), row.enabled);
        EXPECT_EQ(collider->isTrigger(), row.trigger);
        EXPECT_EQ(body->isKinematic(), row.kinematic);
        EXPECT_EQ(body->useGravity(), row.gravity);
        EXPECT_EQ(mesh->Layer(), platform::LayerMask::NameToLayer(row.layer));
    }
}

TEST_F(AttachedAndEffects, SlowestTimeScaleRequestWins) {
    auto* manager = platform::GameObject::Create("Time")->AddComponent<TimeManager>();
    Step();
    // Publishes one request and returns the scale straight afterwards without a frame between, so
    // the manager must apply it within the publish. With restore set, the message withdraws one
    // earlier request of the same scale.
    auto request = [](bool restore, float scale) {
        platform::rx::MessageBroker::Default().Publish(MessageParamTimeScale{restore, scale});
        return platform::Time::timeScale();
    };
    EXPECT_FLOAT_EQ(request(false, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(request(false, 0.2f), 0.2f);
    // Withdrawing 0.2 falls back to the slowest request still held, 0.5, and not straight to 1.
    EXPECT_FLOAT_EQ(request(true, 0.2f), 0.5f);
    EXPECT_FLOAT_EQ(request(false, 0.5f), 0.5f);  // nested
    // 0.5 was requested twice, so the first withdrawal leaves one holder and the scale stays; the
    // second one frees it.
    EXPECT_FLOAT_EQ(request(true, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(request(true, 0.5f), 1);
    EXPECT_FLOAT_EQ(request(true, 0.3f), 1);   // nothing to restore
    EXPECT_FLOAT_EQ(request(false, 1.5f), 1);  // not a slow-down

    // A reset leaves no stale request behind to slow a later battle.
    request(false, 0.5f);
    request(false, 0.2f);
    manager->ClearAndReset();
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1);
    EXPECT_EQ(manager->RequestCount(0.5f), 0u);
    // Had the 0.5 or 0.2 survived the reset, the slower one would win here over 0.8.
    EXPECT_FLOAT_EQ(request(false, 0.8f), 0.8f);
}

}  // namespace
}  // namespace Orvex::Data::Test
