// Special run, a supporter's passive: when its attack settles on a target of another monster group
// than its last monster target (or on its first non-monster target since one), the supporter turns
// transparent and untargetable, runs through the others (layer "OnlyGround") to 2 behind the
// target, turns to it, strikes it once half a second later (the row's status on all but a boss) and
// is restored (layer "Support"). A run that has not struck within 10 s ends without a strike; a
// selection during a run only renews that limit. Every end of a run takes its arrival handler off,
// and each run has one countdown of its own.
#pragma once

#include <functional>

#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillBasePassive.h"
#include "platform/base/HandlerList.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"

namespace platform {
class RoutineHost;
class Transform;
}  // namespace platform

namespace Orvex::Data {

class AutoMoveHero;
class PersonAttack;
class PlayerSupport;

class Skill6690 final : public SkillBasePassive {
public:
    static constexpr float MAX_DURATION = 10;
    static constexpr const char* EFFECT1 = "Client/Characters/skilleffect_6690_1";
    static constexpr const char* EFFECT2 = "Client/Characters/skilleffect_6690_2";
    static constexpr const char* RUN_STATE = "SpecailRun";
    static constexpr const char* RUN_FLAG = "InSpecailRun";

    // The battle HUD's hit effect of the strike on its target, installed while the HUD is open.
    using HudHitEffect = std::function<void(Person& target)>;
    static void InstallHudHitEffect(HudHitEffect effect);

    ~Skill6690() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillDestroy() override;

    bool IsPhysicalHurt() const;
    bool InRun() const { return _isAdded; }
    Person* RunTarget() const { return _attTarget.Get(); }
    float RestTime() const { return _restTime; }
    // The run's destination marker, made on first use.
    platform::Transform* moveTarget();
    // Starts a run, or renews the limit of the one in progress.
    void AddBuff();
    void AddBuffPersonMode();

    float _duration = 0;

private:
    void OnAttackTargetSelect(Person* target);
    platform::Routine CountDownRemove();
    void OnMoveComplete();
    platform::Routine TakeDamage();
    platform::Routine TurnRoTarget(platform::WeakRef<platform::Transform> target, float time);
    void Turn(platform::Vector3 targetDir, float ration);
    void RemoveBuff();
    void DetachArrival();
    void StopCountDown();

    SkillAttribute _attribute;
    platform::WeakRef<PlayerSupport> _support;
    platform::WeakRef<PersonAttack> _attack;
    platform::WeakRef<AutoMoveHero> _mover;  // whose arrival the run hears
    platform::WeakRef<platform::GameObject> _moveTarget;
    int _lastMonsterGroup = -1;
    bool _isAddedIPersonMode = false;
    bool _isAdded = false;
    bool _moverStopped = false;  // the strike holds the mover
    platform::WeakRef<Person> _attTarget;
    float _restTime = 0;
    platform::Coroutine _cor;
    platform::RoutineHost* _corHost = nullptr;
    platform::SubscriptionToken _selectToken = 0, _arriveToken = 0;
};

}  // namespace Orvex::Data
