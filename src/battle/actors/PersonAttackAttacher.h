// An attached attacker: an animated part of a fighter's model that joins the fighter's normal attacks.
// It moves beside the selected target in 0.5 s legs, plays "Attack1" at the hit marks of its index,
// eases back to its resting place when the target is lost and follows the fighter's attack speed.
#pragma once

#include <functional>

#include "framework/FlintBehaviour.h"
#include "platform/base/HandlerList.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"

namespace platform {
class Animator;
}

namespace Orvex::Data {

class Person;
class PersonAttack;

class PersonAttackAttacher final : public Flint::FlintBehaviour {
public:
    ~PersonAttackAttacher() override;

    void OnAttackSpeedChange(float speed);
    void OnAttackTargetSelect(Person* target);
    void OnAttackTargetFree();
    void OnAttackAttachEnable(int animIndex);
    void OnMoveFinish() { _isMoveing = false; }
    platform::Vector3 CalcMoveTargetPos(Person* target);
    // Moves `obj` from startPos to endPos over `time` seconds of game time, looking at lookAtPos;
    // OnFinish is skipped when `attacher` is gone by then.
    static platform::Routine MoveFromOneToOther(platform::WeakRef<PersonAttackAttacher> attacher,
                                                platform::WeakRef<platform::GameObject> obj,
                                                platform::Vector3 startPos,
                                                platform::Vector3 endPos, float time,
                                                platform::Vector3 lookAtPos,
                                                std::function<void()> OnFinish);

    bool IsMoving() const { return _isMoveing; }
    float AttackAnimLength() const { return _attackAnimLeght; }

    float NEAREST_DIS = 0.8f;
    int _attachAnimIndex = 0;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine Setup();
    void Unhook();

    platform::Vector3 _startLocalPos;
    platform::Quaternion _startRotation;
    platform::WeakRef<PersonAttack> _attachAttack;
    platform::WeakRef<platform::Animator> _playAnim;
    float _attackAnimLeght = 0;
    bool _isMoveing = false;
    platform::SubscriptionToken _selectToken = 0, _freeToken = 0, _enableToken = 0;
    platform::rx::Disposable _speedSub;
};

}  // namespace Orvex::Data
