// Projectiles: the two shooters of the attack driver (a hidden template copied per shot, or pools of
// ready shots on the model), the normal-attack shot that flies under gravity in the physics steps and
// hits on arrival, the straight skill shot and the parabolic flight skills use.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/gear/AttackType.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"

namespace Flint {
class LocalPrefabCache;
}

namespace Orvex::Data {

class SkillAttribute;
class Person;

// The shot's launch velocity towards one unit above the target's origin, lifted when asked.
platform::Vector3 LaunchSpeed(const platform::Vector3& from, const Person& target, float shotSpeed,
                              bool fixedShotDegree, float debugUp);

class DistantAttack final : public Flint::FlintBehaviour {
public:
    void Fire(Person* target, bool isFireBySupport, Config::AttackType attackType);

    platform::GameObject* ShotGoCache = nullptr;
    float ShotSpeed = 0;
    bool FixedShotDegree = false;
    float debugUp = 0.2f;
    Person* Owner = nullptr;

protected:
    void Start() override;
};

class DistantAttackCache final : public Flint::FlintBehaviour {
public:
    // False, with an error naming the shooter, when the pool is gone or holds no instance at all.
    bool Fire(Person* target, bool isFireBySupport, int attindex, Config::AttackType attackType);
    // The second pool for index 1 while it lives, else the first (nullptr when that is gone too).
    Flint::LocalPrefabCache* GetCache(int index) const;
    void DestroyShotGo(platform::GameObject* go, Flint::LocalPrefabCache* useChace);

    float ShotSpeed = 0;
    bool FixedShotDegree = false;
    float debugUp = 0.2f;
    // Children of the shooter as a rule, but either may be destroyed on its own.
    platform::WeakRef<Flint::LocalPrefabCache> _localCache;
    platform::WeakRef<Flint::LocalPrefabCache> _localCache2;
    Person* Owner = nullptr;

private:
    platform::Vector3 _initPos1;
    platform::Vector3 _initPos2;
};

class DistantShotGo final : public Flint::FlintBehaviour {
public:
    PLATFORM_CLONABLE(DistantShotGo)

    void Init(const platform::Vector3& startSpeed, Person* owner, Person* target,
              Config::AttackType attackType);
    bool IsReachTarget() const;
    void TakeDamageToTarget();
    void DestroyGo();
    bool Flying() const { return _startSim; }

    platform::WeakRef<Person> Target;
    platform::WeakRef<Person> Owner;
    bool IsFireBySupport = false;
    bool RotateBySpeed = false;
    float _radius = 0;
    float _gravity = 0;
    std::function<void(platform::GameObject*)> DestroyFunc;

    // A flight that has not arrived after this many seconds of game time ends without damage.
    static constexpr float TIME_OUT = 5;

protected:
    void FixedUpdate() override;

private:
    bool _startSim = false;
    platform::Vector3 _startSimSpeed;
    float _startSimTime = 0;
    float _flightStart = 0;  // game time of this flight's launch; the time-out is the flight's own
    Config::AttackType _attackType = Config::AttackType::Physical;
};

class DistantShotGoParabolic final : public Flint::FlintBehaviour {
public:
    void Shoot(const platform::Vector3& targetPos, float time, float g,
               std::function<void(platform::GameObject*)> onMoveFinish);
    bool Moving() const { return _move; }
    const platform::Vector3& Speed() const { return _speed; }

    float G = -10;

protected:
    void FixedUpdate() override;

private:
    platform::Vector3 _speed;
    platform::Vector3 _gravity;
    float _duration = 0;
    std::function<void(platform::GameObject*)> _onMoveFinish;
    float _dTime = 0;
    bool _move = false;
};

class DistantShotGoSkill final : public Flint::FlintBehaviour {
public:
    using DestroyAction = std::function<void(platform::GameObject*, Person*)>;

    DistantShotGoSkill();
    ~DistantShotGoSkill() override;

    void Init(float radius, float moveDis, float sr, Person* owner, float speed,
              std::uint32_t skillId, bool destroyWhenTrig, float staticValue,
              const std::vector<Person*>* targets, DestroyAction destroyAction);
    void InitWithStatus(float radius, float moveDis, float sr, Person* owner, float speed,
                        std::uint32_t skillId, bool destroyWhenTrig, float staticValue,
                        const std::vector<Person*>* targets, DestroyAction destroyAction,
                        std::uint32_t statusId, std::vector<std::any> statusParam);
    Person* GetColliderPerson() const;
    bool IsReachTarget(const Person* target) const;
    void DestroyGo(Person* hitPerson);

    bool IsPhysicalHurt = false;
    bool IsSupportSkill = false;
    float VEL = 3;
    std::vector<Person*> hitPersons;

protected:
    void FixedUpdate() override;
    void OnDisable() override;

private:
    std::unique_ptr<SkillAttribute> _skillAttr;
    const std::vector<Person*>* _targetsPerson = nullptr;  // the caller's list itself
    platform::WeakRef<Person> _owner;
    std::uint32_t _skillId = 0;
    bool _destroyWhenTrig = false;
    DestroyAction _DestroyAction;
    float _radius = 0;
    std::uint32_t _addStatusWhenHit = 0;
    std::vector<std::any> _statusParam;
    bool _startSim = false;
    platform::Vector3 _startSimSpeed;
    float _startSimTime = 0;
    float _timeOutAt = 0;  // game time at which this flight ends unless it hit
    bool _timeOutArmed = false;
};

}  // namespace Orvex::Data
