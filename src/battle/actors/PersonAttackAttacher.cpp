/*
 * Hooks an attached model part to the attack events of the fighter it hangs under and moves and
 * animates it along with them. Start launches Setup, which waits for the parent's driver,
 * subscribes to its select, free and hit-mark events and measures the attack clip before it
 * follows the attack speed. A selection starts one move beside the target, and further selections
 * are ignored until that move reports its end. OnDestroy takes the handlers off the driver again.
 */
#include "battle/actors/PersonAttackAttacher.h"

#include <string>

#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineHost.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenRotation.h"

namespace Orvex::Data {

PersonAttackAttacher::~PersonAttackAttacher() {
    _speedSub.Dispose();
}

void PersonAttackAttacher::Start() {
    StartCoroutine(Setup());
}

// The resting pose is read before the first wait, so it is the place the part had before any move.
// OnAttackTargetFree eases back to it.
platform::Routine PersonAttackAttacher::Setup() {
    _startLocalPos = GetTransform()->LocalPosition();
    _startRotation = GetTransform()->LocalRotation();
    while (!_attachAttack) {
        auto* parent = GetTransform()->Parent();
        if (parent != nullptr)
            _attachAttack = parent->GetComponent<PersonAttack>();
        co_await platform::NextFrame{};
    }
    // The loop waits one more frame even after it has found the driver, so the weak reference is
    // read again in case the driver died meanwhile.
    auto* attack = _attachAttack.Get();
    if (attack == nullptr)
        co_return;
    _selectToken = attack->OnAttackTargetSelected.Subscribe(
        [this](Person* target) { OnAttackTargetSelect(target); });
    _freeToken = attack->OnAttackTargetFree.Subscribe([this] { OnAttackTargetFree(); });
    _enableToken =
        attack->OnAttackAttachEnable.Subscribe([this](int index) { OnAttackAttachEnable(index); });
    _playAnim = GetComponentInChildren<platform::Animator>();
    // The first clip whose name contains "attack" gives the length; without one it stays 0. This
    // must come before the speed subscription below, which delivers the current speed at once and
    // needs the length.
    _attackAnimLeght = 0;
    if (auto* anim = _playAnim.Get(); anim != nullptr && anim->runtimeAnimatorController()) {
        for (const auto& clip : anim->runtimeAnimatorController()->animationClips()) {
            if (clip.name.find("attack") != std::string::npos) {
                _attackAnimLeght = clip.length;
                break;
            }
        }
    }
    auto* owner = attack->AttachPerson();
    if (owner != nullptr && owner->PersonAttr() != nullptr)
        _speedSub = owner->PersonAttr()->AttackSpeed.Subscribe(
            [this](float speed) { OnAttackSpeedChange(speed); });
}

void PersonAttackAttacher::OnDestroy() {
    Unhook();
    _speedSub.Dispose();
}

// The handlers capture this object as a plain pointer, so they must leave the driver before the
// object goes. If the driver died first there is nothing to leave.
void PersonAttackAttacher::Unhook() {
    auto* attack = _attachAttack.Get();
    if (attack == nullptr)
        return;
    attack->OnAttackTargetSelected.Unsubscribe(_selectToken);
    attack->OnAttackTargetFree.Unsubscribe(_freeToken);
    attack->OnAttackAttachEnable.Unsubscribe(_enableToken);
}

void PersonAttackAttacher::OnAttackSpeedChange(float speed) {
    if (_attackAnimLeght == 0)
        Flint::FlintLog::LogError("attack anim leght = 0");
    // The parameter is speed times clip length: a 1.2 s clip at speed 2 gives 2.4, the rate that
    // plays the clip in 0.5 s.
    if (auto* anim = _playAnim.Get())
        anim->SetFloat("AttackSpeed", speed * _attackAnimLeght);
}

// Index 1 stands on the target's right and index 0 on its left. For an unrotated target at x = 5
// with the default distance 0.8 that is x = 5.8 or 4.2. With another index the part stays where it
// is.
platform::Vector3 PersonAttackAttacher::CalcMoveTargetPos(Person* target) {
    const platform::Vector3 own = GetTransform()->Position();
    platform::Vector3 pos = own;
    auto* t = target->GetTransform();
    if (_attachAnimIndex == 1)
        pos = t->Position() + t->Right() * NEAREST_DIS;
    else if (_attachAnimIndex == 0)
        pos = t->Position() - t->Right() * NEAREST_DIS;
    // Keeps the part's own height, so a taller or lower target does not lift or sink it.
    pos.y = own.y;
    return pos;
}

void PersonAttackAttacher::OnAttackTargetSelect(Person* target) {
    if (_isMoveing || target == nullptr)
        return;
    _isMoveing = true;
    const platform::Vector3 own = GetTransform()->Position();
    const platform::Vector3 at = target->GetTransform()->Position();
    const platform::Vector3 look{at.x, own.y, at.z};
    auto* host = BattleServices::Roster().GameManager;
    if (host == nullptr)
        throw std::logic_error("BattleServices.Roster.GameManager is not installed");
    // The end point is worked out once, so the move does not follow a target that walks on. The
    // capture of this object is guarded by the weak reference passed first, which is tested before
    // the callback runs.
    host->StartCoroutine(MoveFromOneToOther(this, GetGameObject(), own, CalcMoveTargetPos(target),
                                            0.5f, look, [this] { OnMoveFinish(); }));
}

platform::Routine PersonAttackAttacher::MoveFromOneToOther(
    platform::WeakRef<PersonAttackAttacher> attacher, platform::WeakRef<platform::GameObject> obj,
    platform::Vector3 startPos, platform::Vector3 endPos, float time, platform::Vector3 lookAtPos,
    std::function<void()> OnFinish) {
    const float start = platform::Time::time();
    while (true) {
        const float elapsed = platform::Time::time() - start;
        auto* o = obj.Get();
        // Also ends early when the moved object is gone. The test comes before the division below,
        // so a time of 0 finishes at once and never divides.
        if (elapsed >= time || o == nullptr) {
            if (OnFinish && attacher.Get() != nullptr)
                OnFinish();
            co_return;
        }
        o->GetTransform()->SetPosition(platform::Vector3::Lerp(startPos, endPos, elapsed / time));
        o->GetTransform()->LookAt(lookAtPos);
        co_await platform::NextFrame{};
    }
}

void PersonAttackAttacher::OnAttackTargetFree() {
    platform::ui::TweenPosition::Begin(GetGameObject(), 0.5f, _startLocalPos);
    platform::ui::TweenRotation::Begin(GetGameObject(), 0.5f, _startRotation.EulerAngles());
}

// The same index picks the side in CalcMoveTargetPos and the hit mark here, so parts on the two
// sides can strike at different marks.
void PersonAttackAttacher::OnAttackAttachEnable(int animIndex) {
    if (animIndex != _attachAnimIndex)
        return;
    if (auto* anim = _playAnim.Get())
        anim->Play("Attack1");
}

}  // namespace Orvex::Data
