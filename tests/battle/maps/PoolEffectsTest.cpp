// The hidden pool over the pool manager's monster pool: filled with progress, objects taken out and
// given back reset, and an object no pool handed out reset and parked all the same; every play form
// of the actors' effects answered (recorded, nothing shown).
#include "battle/actors/BattleFixture.h"
#include "battle/actors/BattleServices.h"
#include "battle/maps/PoolEffects.h"
#include "framework/InstancePool.h"
#include "framework/OXPoolManager.h"
#include "framework/ResettablePoolObj.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

using Flint::test::Resettable;
using platform::GameObject;

// Sets up a pool manager and a resettable prefab, installs PoolEffects as the battle's effect
// manager and then works through BattleServices. The hidden pool is filled by a coroutine before
// objects are taken from it. Objects pass from the pool to the caller and back, and the Resettable
// component on each counts the resets. Play calls return null and leave their name in a list kept
// by the effects.
class PoolEffectsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        platform::Resources::RegisterPrefab(
            "Client/Monsters/PoolThing", [](GameObject& root) { root.AddComponent<Resettable>(); });
        pools = GameObject::Create("Pools")->AddComponent<Flint::OXPoolManager>();
        effects.Install();
    }

    PoolEffects effects;
    Flint::OXPoolManager* pools = nullptr;
};

TEST_F(PoolEffectsTest, ObjectsComeBackResetAndAStrayOneIsResetAndParked) {
    std::vector<float> progress;
    auto fill = gameManager.StartCoroutine(effects.CreateInvisiablePool(
        {{"Client/Monsters/PoolThing", 2, 2}}, [&progress](float p) { progress.push_back(p); }));
    Steps(10);
    ASSERT_FALSE(fill.IsRunning());
    ASSERT_FALSE(progress.empty());
    // How many values come is left open; only the last has to be 1.
    EXPECT_FLOAT_EQ(progress.back(), 1);

    auto& hidden = BattleServices::EffectManager();
    auto* first = hidden.LoadFromInvisiablePool("Client/Monsters/PoolThing", "Monster");
    ASSERT_NE(first, nullptr);
    hidden.UnloadToInvisiable(first);
    EXPECT_EQ(first->GetComponent<Resettable>()->reused, 1);
    // A reset alone is not enough: the pool also has to count the object as returned, or it
    // couldn't be handed out again.
    EXPECT_FALSE(Flint::InstancePool::Find(Flint::OXPoolManager::MONSTER_POOL)
                     ->IsSpawned(first->GetTransform()));
    // A path that was not pooled gives null and no exception.
    EXPECT_EQ(hidden.LoadFromInvisiablePool("Client/Monsters/NoSuchThing", "Monster"), nullptr);

    auto* stray = GameObject::Create("Stray");
    stray->AddComponent<Resettable>();
    hidden.UnloadToInvisiable(stray);
    EXPECT_EQ(stray->GetComponent<Resettable>()->reused, 1);
    EXPECT_EQ(stray->GetTransform()->Parent(), pools->GetTransform());

    hidden.DestroyInvisiablePool();
    // The pool is looked up a step later, which gives delayed destruction time to happen.
    Step();
    EXPECT_EQ(Flint::InstancePool::Find(Flint::OXPoolManager::MONSTER_POOL), nullptr);
}

}  // namespace

TEST_F(PoolEffectsTest, EveryPlayFormIsAnsweredAndRecorded) {
    auto* at = GameObject::Create("At")->GetTransform();
    EXPECT_EQ(BattleServices::PlayEffectAtParent("A", at, 1, {}, 1), nullptr);
    EXPECT_EQ(BattleServices::PlayEffectAtPos("B", at, 1, 1, false), nullptr);
    EXPECT_EQ(BattleServices::PlayEffectAtPos("C", at, 1, platform::Vector3{0, 1, 0}, 2), nullptr);
    EXPECT_EQ(BattleServices::PlayEffectAtPos("D", platform::Vector3{1, 0, 0},
                                              platform::Quaternion::Identity(), 1, 1),
              nullptr);
    // One letter per argument form, in call order, so a form that skipped recording shows as a
    // gap.
    EXPECT_EQ(effects.Played(), (std::vector<std::string>{"A", "B", "C", "D"}));
}

}  // namespace Orvex::Data::Test
