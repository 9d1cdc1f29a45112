// Projectiles: the reach rule, the flight's own time-out, the pooled shooter (an exhausted pool
// relaunches its oldest shot, an empty one fires nothing, a shot outliving its shooter or pool ends
// itself), the piercing skill shot and the parabola.
#include "BattleFixture.h"
#include "battle/actors/DistantAttack.h"
#include "battle/actors/PersonAttack.h"
#include "framework/LocalPrefabCache.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

class Projectiles : public BattleFixture {
protected:
    Person* At(const std::string& name, float x, float y = 0) {
        auto* person = Fighter(name, {{105, 1000}, {100, 100}, {102, 1}, {103, 1}});
        person->GetTransform()->SetPosition({x, y, 0});
        person->PhysicsRadius = 0.5f;
        return person;
    }
    // A shooter at the origin with a pool of `arrows` (none: an empty pool), shot speed `speed`.
    PersonAttack* Archer(int arrows, float speed) {
        auto* archer = At("Archer", 0);
        auto* attack = archer->GetGameObject()->AddComponent<PersonAttack>();
        attack->AttackDis = 100;
        attack->Init();
        auto* cacheObject = platform::GameObject::Create("Quiver", archer->GetGameObject());
        auto* pool = cacheObject->AddComponent<Flint::LocalPrefabCache>();
        pool->AddCacheWhenStart = false;
        auto* templ = platform::GameObject::Create("Arrow");
        auto* shot = templ->AddComponent<DistantShotGo>();
        shot->_radius = 0.2f;
        if (arrows > 0)
            pool->Preload(templ, arrows);
        platform::GameObject::Destroy(templ);
        auto* shooter = archer->GetGameObject()->AddComponent<DistantAttackCache>();
        shooter->_localCache = pool;
        shooter->ShotSpeed = speed;
        return attack;
    }
};

TEST_F(Projectiles, ReachIgnoresHeightOnlyJustAboveTheFeet) {
    auto* target = At("Target", 0);
    auto* shot = platform::GameObject::Create("Shot")->AddComponent<DistantShotGo>();
    shot->_radius = 0.2f;
    shot->Target = target;
    struct Case {
        platform::Vector3 at;
        bool reached;
    };
    for (const Case& c :
         {Case{{0.8f, 2, 0}, true}, Case{{0.8f, 3, 0}, false}, Case{{0.5f, -0.5f, 0}, true},
          Case{{0.5f, -1, 0}, false}, Case{{0.95f, 2, 0}, false}}) {
        shot->GetTransform()->SetPosition(c.at);
        EXPECT_EQ(shot->IsReachTarget(), c.reached) << c.at.y;
    }
}

TEST_F(Projectiles, ShotsLandFromThePoolAndTimeOutHarmlessly) {
    auto* attack = Archer(2, 10);
    auto* target = At("Target", 6);
    roster.CurrentMonsters.push_back({target, RosterMonster::MonsterType::normal});
    float reported = -1;
    int hitEvents = 0;
    attack->OnHitEnemyNormal.Subscribe([&](Person*, float dealt) {
        reported = dealt;
        ++hitEvents;
    });
    Step();
    ASSERT_EQ(attack->TargetPerson(), target);
    attack->AnimMsgEnableDistantAttack(0);
    Steps(30);
    EXPECT_EQ(hitEvents, 1);
    EXPECT_LT(target->HP(), 1000);
    EXPECT_FLOAT_EQ(1000 - target->HP(), reported);
    EXPECT_EQ(attack->UnCritcalCount(), 2);  // a landing shot advances the streak as a melee hit
    EXPECT_EQ(attack->AttackCount.Value(), 0);
    // The shot went back to the pool, under the shooter, inactive.
    auto* pool = attack->GetComponent<DistantAttackCache>()->GetCache(0);
    EXPECT_EQ(pool->CachedCount(), 2);

    // A shot that never arrives (the target stepped far away) ends after 5 s without damage.
    attack->AnimMsgEnableDistantAttack(0);
    target->GetTransform()->SetPosition({6, 0, 500});
    const float hp = target->HP();
    Steps(149);
    EXPECT_EQ(pool->UsingCount(), 1);
    Steps(2);
    EXPECT_EQ(pool->UsingCount(), 0);
    EXPECT_FLOAT_EQ(target->HP(), hp);
    EXPECT_EQ(hitEvents, 1);
}

TEST_F(Projectiles, AnExhaustedPoolRelaunchesItsOldestShot) {
    auto* attack = Archer(1, 2);
    auto* target = At("Target", 6);
    roster.CurrentMonsters.push_back({target, RosterMonster::MonsterType::normal});
    int hitEvents = 0;
    attack->OnHitEnemyNormal.Subscribe([&](Person*, float) { ++hitEvents; });
    Step();
    attack->AnimMsgEnableDistantAttack(0);
    Steps(30);  // one second: halfway there
    attack->AnimMsgEnableDistantAttack(0);
    // Relaunched from the launch point: the earlier flight is gone, and only one hit lands, when
    // the second flight arrives (3 s after its launch) and not when the first would have.
    Steps(60);
    EXPECT_EQ(hitEvents, 0);
    Steps(40);
    EXPECT_EQ(hitEvents, 1);
}

// A fallen archer taken away (or a floor change) while its arrow flies: the arrow must not hand
// itself back to the freed shooter or pool when it lands, only end itself.
TEST_F(Projectiles, AShotOutlivingItsShooterOrPoolEndsItself) {
    for (const bool shooterGoes : {true, false}) {
        SCOPED_TRACE(shooterGoes ? "shooter destroyed" : "pool destroyed");
        auto* attack = Archer(1, 2);
        auto* target = At("Target", 6);
        roster.CurrentMonsters = {{target, RosterMonster::MonsterType::normal}};
        int hitEvents = 0;
        attack->OnHitEnemyNormal.Subscribe([&](Person*, float) { ++hitEvents; });
        Step();
        auto* pool = attack->GetComponent<DistantAttackCache>()->GetCache(0);
        const platform::WeakRef<platform::GameObject> shot =
            pool->GetTransform()->GetChild(0)->GetGameObject();
        attack->AnimMsgEnableDistantAttack(0);
        Steps(15);
        ASSERT_NE(shot.Get(), nullptr);
        ASSERT_EQ(shot->GetTransform()->Parent(), nullptr);  // in flight, out of the pool
        const platform::WeakRef<platform::GameObject> archer = attack->GetGameObject();
        platform::GameObject::DestroyImmediate(shooterGoes ? archer.Get() : pool->GetGameObject());
        Steps(120);  // it arrives after about 2.5 s, before its time-out
        EXPECT_EQ(shot.Get(), nullptr);
        // Only a living shooter's arrow deals its hit.
        EXPECT_EQ(hitEvents, shooterGoes ? 0 : 1);
        EXPECT_EQ(target->HP() < 1000, !shooterGoes);
        platform::GameObject::DestroyImmediate(archer.Get());
        platform::GameObject::DestroyImmediate(target->GetGameObject());
        roster.CurrentMonsters.clear();
    }
}

TEST_F(Projectiles, AnEmptyPoolFiresNothingButStillEnables) {
    auto* attack = Archer(0, 10);
    auto* target = At("Target", 6);
    roster.CurrentMonsters.push_back({target, RosterMonster::MonsterType::normal});
    std::vector<int> enabled;
    attack->OnAttackEnable.Subscribe([&](int index) { enabled.push_back(index); });
    Step();
    errors.clear();
    attack->AnimMsgEnableDistantAttack(0);
    EXPECT_EQ(enabled, std::vector<int>{0});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(EndsWith(errors[0], "DistantAttackCache of 'Archer' has no projectile to fire"));
    Steps(30);
    EXPECT_FLOAT_EQ(target->HP(), 1000);
}

TEST_F(Projectiles, PiercingSkillShotHitsEachListedTargetOnce) {
    std::vector<Person*> hits;
    std::vector<float> hitAt;
    platform::GameObject* object = platform::GameObject::Create("Bolt");
    auto* caster = At("Caster", 0);
    auto* a = At("A", 2);
    auto* b = At("B", 2.6f);
    for (auto* target : {a, b}) {
        target->OnSkillHurtResult.Subscribe([&, target](bool, float, Person*) {
            hits.push_back(target);
            hitAt.push_back(object->GetTransform()->Position().x);
        });
    }
    const std::vector<Person*> targets{a, b};
    object->GetTransform()->SetRotation(platform::Quaternion::LookRotation({1, 0, 0}));
    auto* bolt = object->AddComponent<DistantShotGoSkill>();
    bolt->Init(0.1f, 10, 1, caster, 5, 7, false, 0, &targets, nullptr);
    Steps(60);
    // Reach 0.8 around each: A from x 1.2, B (listed second) only once A is out of reach past 2.8.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], a);
    EXPECT_EQ(hits[1], b);
    EXPECT_GT(hitAt[1], 2.8f);
}

TEST_F(Projectiles, ParabolaLaunchSpeedAndDuration) {
    auto* object = platform::GameObject::Create("Rock");
    auto* rock = object->AddComponent<DistantShotGoParabolic>();
    int finished = 0;
    rock->Shoot({5, 0, 0}, 0.5f, -35, [&](platform::GameObject*) { ++finished; });
    EXPECT_FLOAT_EQ(rock->Speed().x, 10);
    EXPECT_FLOAT_EQ(rock->Speed().y, 8.75f);
    EXPECT_FLOAT_EQ(rock->Speed().z, 0);
    Steps(30);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(rock->Moving());
    EXPECT_NEAR(object->GetTransform()->Position().x, 5, 0.01f);
}

}  // namespace
}  // namespace Orvex::Data::Test
