/*
 * Launches projectiles and moves them in the physics steps until they hit or run out of time. Both
 * shooters take a shot object, turn it to the target, set how it is to be disposed of, and pass
 * the velocity from LaunchSpeed to its Init, which starts the flight. From then on the shot works
 * alone: FixedUpdate moves it, tests the distance to its target, deals damage and ends in
 * DestroyGo. Skill shots follow the same path but test a list of persons, while the parabolic
 * flight only reports its arrival to a callback.
 */
#include "battle/actors/DistantAttack.h"

#include <algorithm>
#include <string>

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillDamage.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/LocalPrefabCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

namespace {

bool Reaches(const platform::Vector3& shot, float radius, const Person& target) {
    const platform::Vector3 at = target.GetTransform()->Position();
    const float dy = shot.y - at.y;
    platform::Vector3 delta = shot - at;
    if (dy > 0 && dy < 3)
        delta.y = 0;
    const float reach = radius + target.PhysicsRadius + 0.2f;
    return delta.SqrMagnitude() <= reach * reach;
}

}  // namespace

platform::Vector3 LaunchSpeed(const platform::Vector3& from, const Person& target, float shotSpeed,
                              bool fixedShotDegree, float debugUp) {
    const platform::Vector3 aim = target.GetTransform()->Position() + platform::Vector3{0, 1, 0};
    platform::Vector3 dir = (aim - from).Normalized();
    // Normalizing again after the lift keeps the speed at shotSpeed and changes only the angle. A
    // level direction (1, 0, 0) with debugUp 0.2 becomes about (0.98, 0.20, 0), so at speed 10 the
    // shot rises at about 2.
    if (fixedShotDegree)
        dir = (dir + platform::Vector3{0, 1, 0} * debugUp).Normalized();
    return dir * shotSpeed;
}

// --- DistantAttack ----------------------------------------------------------------------------

void DistantAttack::Start() {
    if (ShotGoCache != nullptr)
        ShotGoCache->SetActive(false);
}

void DistantAttack::Fire(Person* target, bool isFireBySupport, Config::AttackType attackType) {
    if (ShotGoCache == nullptr || target == nullptr)
        return;
    auto* templ = ShotGoCache->GetTransform();
    auto* shot = Flint::FlintExtensions::Clone(ShotGoCache, templ->Position(), templ->Rotation());
    shot->GetTransform()->LookAt(*target->GetTransform());
    shot->SetActive(true);
    auto* go = shot->GetComponent<DistantShotGo>();
    if (go == nullptr)
        return;
    go->IsFireBySupport = isFireBySupport;
    // With no function set, DistantShotGo::DestroyGo destroys the clone itself; a copy made from
    // the template belongs to no pool.
    go->DestroyFunc = nullptr;
    const auto speed =
        LaunchSpeed(shot->GetTransform()->Position(), *target, ShotSpeed, FixedShotDegree, debugUp);
    go->Init(speed, Owner, target, attackType);
}

// --- DistantAttackCache -----------------------------------------------------------------------

Flint::LocalPrefabCache* DistantAttackCache::GetCache(int index) const {
    // Only index 1 selects the second pool, and a second pool that is gone falls back to the
    // first, so callers need to test just one result for null.
    auto* second = index == 1 ? _localCache2.Get() : nullptr;
    return second != nullptr ? second : _localCache.Get();
}

bool DistantAttackCache::Fire(Person* target, bool isFireBySupport, int attindex,
                              Config::AttackType attackType) {
    auto* pool = GetCache(attindex);
    // A pool with no instance at all would hand back no shot.
    if (pool == nullptr || pool->CachedCount() + pool->UsingCount() == 0) {
        Flint::FlintLog::LogError("DistantAttackCache of '" + GetGameObject()->Name() +
                                  "' has no projectile to fire");
        return false;
    }
    // This must run before Load, which may take one of the idle instances whose places are
    // measured here. A zero _initPos1 means not measured yet.
    if (_initPos1 == platform::Vector3::Zero()) {
        // The launch points are the idle instances' places on the model before the first shot.
        auto idleLocal = [](Flint::LocalPrefabCache* cache, int nth) {
            auto* t = cache->GetTransform();
            int seen = 0;
            for (int i = 0; i < t->ChildCount(); ++i) {
                auto* child = t->GetChild(i);
                if (child->GetGameObject()->ActiveSelf())
                    continue;
                // Counts inactive children only: with children active, idle A, idle B, nth 0 gives
                // A's place and nth 1 gives B's. Without a second pool, the second launch point is
                // therefore the first pool's second idle instance.
                if (seen++ == nth)
                    return child->LocalPosition();
            }
            return platform::Vector3::Zero();
        };
        auto* first = GetCache(0);
        auto* second = _localCache2.Get();
        _initPos1 = first != nullptr ? idleLocal(first, 0) : platform::Vector3::Zero();
        _initPos2 = second != nullptr  ? idleLocal(second, 0)
                    : first != nullptr ? idleLocal(first, 1)
                                       : platform::Vector3::Zero();
    }
    auto* shot = pool->Load();
    auto* transform = shot->GetTransform();
    // The stored point is local to the pool, so it has to be set while the shot is still the
    // pool's child. Detaching afterwards frees the shot from the shooter's movement. Any index
    // other than 0 uses the second point, even when GetCache fell back to the first pool.
    transform->SetLocalPosition(attindex != 0 ? _initPos2 : _initPos1);
    transform->LookAt(*target->GetTransform());
    transform->SetParent(nullptr, true);
    shot->SetActive(true);
    auto* go = shot->GetComponent<DistantShotGo>();
    if (go == nullptr)
        return true;
    go->IsFireBySupport = isFireBySupport;
    // The shooter or its pool may be gone (a floor change) before the shot lands.
    go->DestroyFunc =
        [self = platform::WeakRef<DistantAttackCache>(this),
         cache = platform::WeakRef<Flint::LocalPrefabCache>(pool)](platform::GameObject* o) {
            if (auto* shooter = self.Get())
                shooter->DestroyShotGo(o, cache.Get());
            else
                platform::GameObject::Destroy(o);
        };
    const auto speed =
        LaunchSpeed(transform->Position(), *target, ShotSpeed, FixedShotDegree, debugUp);
    go->Init(speed, Owner, target, attackType);
    return true;
}

void DistantAttackCache::DestroyShotGo(platform::GameObject* go,
                                       Flint::LocalPrefabCache* useChace) {
    if (useChace == nullptr) {
        platform::GameObject::Destroy(go);
        return;
    }
    useChace->Unload(go, GetTransform());
}

// --- DistantShotGo ----------------------------------------------------------------------------

void DistantShotGo::Init(const platform::Vector3& startSpeed, Person* owner, Person* target,
                         Config::AttackType attackType) {
    Owner = owner;
    Target = target;
    _startSimSpeed = startSpeed;
    // The two times start equal but serve different ends: _startSimTime moves forward with each
    // step to give dt, while _flightStart stays put for the time-out.
    _startSimTime = platform::Time::fixedTime();
    _flightStart = _startSimTime;
    _attackType = attackType;
    _startSim = true;
}

// One step checks the time-out, moves, applies gravity, turns and then tests for arrival. A target
// that has gone never counts as reached, so such a shot flies on until TIME_OUT and ends without
// damage.
void DistantShotGo::FixedUpdate() {
    if (!_startSim)
        return;
    const float now = platform::Time::fixedTime();
    if (now - _flightStart >= TIME_OUT) {
        DestroyGo();
        return;
    }
    auto* transform = GetTransform();
    const float dt = now - _startSimTime;
    // The position uses the velocity from before this step's gravity. With dt 0.02, upward speed 2
    // and _gravity 10, the shot rises 0.04 and its upward speed then drops to 1.8.
    transform->SetPosition(transform->Position() + _startSimSpeed * dt);
    _startSimSpeed += platform::Vector3{0, -1, 0} * _gravity * dt;
    _startSimTime = now;
    // A zero velocity has no direction to face, so the shot then keeps its last rotation.
    if (RotateBySpeed && _startSimSpeed.SqrMagnitude() > 0)
        transform->LookAt(transform->Position() + _startSimSpeed.Normalized());
    if (IsReachTarget()) {
        // The flight is switched off before damage is dealt, so handlers run by the hit already
        // see Flying() as false.
        _startSim = false;
        TakeDamageToTarget();
    }
}

bool DistantShotGo::IsReachTarget() const {
    const auto* target = Target.Get();
    return target != nullptr && Reaches(GetTransform()->Position(), _radius, *target);
}

// If the owner, its attack part or the target is gone, no damage is dealt, but the shot is still
// disposed of.
void DistantShotGo::TakeDamageToTarget() {
    auto* owner = Owner.Get();
    auto* target = Target.Get();
    PersonAttack* attack = owner != nullptr ? owner->personAtk() : nullptr;
    if (attack != nullptr && target != nullptr) {
        // The critical result is taken once and used both to choose the base value and to inform
        // the target, so the two cannot disagree.
        const bool isCritical = attack->IsCritcal(target);
        auto* attr = owner->PersonAttr();
        const bool physical = _attackType == Config::AttackType::Physical;
        const float base =
            physical ? (isCritical ? attr->AttackValueCritcal : attr->AttackValue)
                     : (isCritical ? attr->AttackValueSkillCritcal : attr->AttackValueSkill);
        const float dealt = target->TakeDamageDistant(PersonAttribute::RandomAttackValue(base),
                                                      owner, isCritical, IsFireBySupport, physical);
        // Listeners get the amount the target returned, not the value that was sent to it.
        attack->OnHitEnemyNormal.Invoke(target, dealt);
    }
    DestroyGo();
}

void DistantShotGo::DestroyGo() {
    _startSim = false;
    if (DestroyFunc)
        DestroyFunc(GetGameObject());
    else
        platform::GameObject::Destroy(GetGameObject());
}

// --- DistantShotGoParabolic -------------------------------------------------------------------

void DistantShotGoParabolic::Shoot(const platform::Vector3& targetPos, float time, float g,
                                   std::function<void(platform::GameObject*)> onMoveFinish) {
    G = g;
    _onMoveFinish = std::move(onMoveFinish);
    const platform::Vector3 p = GetTransform()->Position();
    // For a target 2 higher, time 1 and G -10, the upward speed is 2 + 5 = 7; over that second
    // gravity takes back 5 and leaves the 2 needed.
    _speed = {(targetPos.x - p.x) / time, (targetPos.y - p.y) / time - 0.5f * G * time,
              (targetPos.z - p.z) / time};
    // Here _gravity is the velocity gained from G so far, not an acceleration, so a new flight
    // must start it at zero.
    _gravity = platform::Vector3::Zero();
    _dTime = 0;
    _duration = time;
    _move = true;
}

void DistantShotGoParabolic::FixedUpdate() {
    if (!_move)
        return;
    const float h = platform::Time::fixedDeltaTime();
    _dTime += h;
    _gravity.y = _dTime * G;
    auto* transform = GetTransform();
    transform->Translate(_speed * h);
    transform->Translate(_gravity * h);
    // The flight ends on the first step at or past the duration: 0.05 seconds with steps of 0.02
    // ends on the third, at 0.06. _move drops first, so the callback sees Moving() as false.
    if (_dTime >= _duration) {
        _move = false;
        if (_onMoveFinish)
            _onMoveFinish(GetGameObject());
    }
}

// --- DistantShotGoSkill -----------------------------------------------------------------------

DistantShotGoSkill::DistantShotGoSkill() = default;
// Defined here, where SkillAttribute is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
DistantShotGoSkill::~DistantShotGoSkill() = default;

// Starts a flight and resets what an earlier one left, so the same object can fly again. The
// object must already face its course, since the velocity comes from Forward(). `targets` is kept
// as a pointer, so the list must outlive the flight.
void DistantShotGoSkill::Init(float radius, float moveDis, float sr, Person* owner, float speed,
                              std::uint32_t skillId, bool destroyWhenTrig, float staticValue,
                              const std::vector<Person*>* targets, DestroyAction destroyAction) {
    _owner = owner;
    VEL = speed;
    _skillId = skillId;
    _DestroyAction = std::move(destroyAction);
    _destroyWhenTrig = destroyWhenTrig;
    _targetsPerson = targets;
    _radius = radius;
    _addStatusWhenHit = 0;
    hitPersons.clear();
    _skillAttr = std::make_unique<SkillAttribute>();
    _skillAttr->Init(0, sr, owner != nullptr ? owner->PersonAttr() : nullptr, staticValue);
    _startSim = true;
    _startSimSpeed = GetTransform()->Forward() * speed;
    _startSimTime = platform::Time::fixedTime();
    // The range is enforced as a time: 12 units at speed 6 end the flight after 2 seconds. `speed`
    // must not be zero.
    _timeOutAt = platform::Time::time() + moveDis / speed;
    _timeOutArmed = true;
}

void DistantShotGoSkill::InitWithStatus(float radius, float moveDis, float sr, Person* owner,
                                        float speed, std::uint32_t skillId, bool destroyWhenTrig,
                                        float staticValue, const std::vector<Person*>* targets,
                                        DestroyAction destroyAction, std::uint32_t statusId,
                                        std::vector<std::any> statusParam) {
    _statusParam = std::move(statusParam);
    Init(radius, moveDis, sr, owner, speed, skillId, destroyWhenTrig, staticValue, targets,
         std::move(destroyAction));
    // Must follow Init, which sets the status to 0.
    _addStatusWhenHit = statusId;
}

void DistantShotGoSkill::OnDisable() {
    // Without this, a shot switched off in flight and on again later could be ended by its old
    // deadline.
    _timeOutArmed = false;
}

bool DistantShotGoSkill::IsReachTarget(const Person* target) const {
    return target != nullptr && !target->isDie() &&
           Reaches(GetTransform()->Position(), _radius, *target);
}

Person* DistantShotGoSkill::GetColliderPerson() const {
    if (_targetsPerson == nullptr)
        return nullptr;
    // The first living person in reach wins, in list order rather than by distance.
    for (auto* person : *_targetsPerson) {
        if (IsReachTarget(person))
            return person;
    }
    return nullptr;
}

void DistantShotGoSkill::FixedUpdate() {
    if (_timeOutArmed && platform::Time::time() >= _timeOutAt) {
        _timeOutArmed = false;
        DestroyGo(nullptr);
        return;
    }
    if (!_startSim)
        return;
    auto* transform = GetTransform();
    const float now = platform::Time::fixedTime();
    transform->SetPosition(transform->Position() + _startSimSpeed * (now - _startSimTime));
    _startSimTime = now;
    auto* hit = GetColliderPerson();
    auto* owner = _owner.Get();
    // A shot whose owner is gone flies on without effect until its deadline. The hitPersons test
    // keeps a piercing shot, which overlaps a person for several steps, from hitting them more
    // than once per flight.
    if (hit == nullptr || owner == nullptr ||
        std::find(hitPersons.begin(), hitPersons.end(), hit) != hitPersons.end())
        return;
    // A ratio of zero or less skips the damage, yet the status below is still applied, so a shot
    // can carry a status alone.
    if (_skillAttr->_SkillRatio.Value() > 0) {
        bool isDie = false;
        SkillDamage::TakeDamageOne(owner, *_skillAttr, hit, isDie, _skillId, false, IsSupportSkill,
                                   IsPhysicalHurt);
    }
    if (_addStatusWhenHit != 0)
        hit->TryAddEffect(_addStatusWhenHit, _statusParam);
    hitPersons.push_back(hit);
    if (_destroyWhenTrig) {
        _startSim = false;
        DestroyGo(hit);
    }
}

// `hitPerson` is null when the deadline ended the flight, which is how the action tells a miss
// from a hit. The flight state is cleared before the action receives the object.
void DistantShotGoSkill::DestroyGo(Person* hitPerson) {
    _startSim = false;
    _timeOutArmed = false;
    hitPersons.clear();
    if (_DestroyAction)
        _DestroyAction(GetGameObject(), hitPerson);
    else
        platform::GameObject::Destroy(GetGameObject());
}

}  // namespace Orvex::Data
