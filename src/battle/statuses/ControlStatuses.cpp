// The control shield, the knock-back and the knock-up.
#include <cmath>
#include <memory>
#include <vector>

#include "Configs/Status.pb.h"
#include "battle/actors/Person.h"
#include "battle/statuses/Status2600.h"
#include "battle/statuses/Status2700.h"
#include "battle/statuses/Status500.h"
#include "battle/statuses/StatusParams.h"
#include "battle/team/AutoMoveHero.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFixedStep.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

namespace {

// The knock-up's flight of the model, stepped with the physics; it outlives the status by at most
// a step and ends with the actor.
platform::Routine SimulateHitup(platform::WeakRef<Person> person,
                                platform::WeakRef<platform::GameObject> model) {
    // Without a model there is nothing to lift, and the knock-up is then only the control.
    if (model.Get() == nullptr)
        co_return;
    const float start = platform::Time::fixedTime();
    // Heights are measured from this resting position, not added step by step, so no error builds
    // up: a rest at 0.5 and a height of 1.2 put the model at 1.7.
    const platform::Vector3 from = model.Get()->GetTransform()->LocalPosition();
    while (true) {
        co_await platform::NextFixedStep{};
        auto* actor = person.Get();
        auto* view = model.Get();
        // Both references are looked up again after every wait, because the actor or its model may
        // have gone in between.
        if (actor == nullptr || actor->IsBeingDestroyed() || view == nullptr)
            co_return;
        const float height = Status2700::Height(platform::Time::fixedTime() - start);
        // A negative height marks the end of the flight; the exact start position is put back so
        // that the model does not stay slightly off.
        if (height < 0) {
            view->GetTransform()->SetLocalPosition(from);
            co_return;
        }
        view->GetTransform()->SetLocalPosition(from + platform::Vector3::Up() * height);
    }
}

}  // namespace

void Status500::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    SetDuration(StatusParams(param).Float(0));
    StatusDuration::Init(std::move(cfg), owner, param);
    // The loop walks its own copy of the list, so statuses can be destroyed on the way without
    // disturbing it. Only those of a control type go; the others stay.
    const auto statuses = _person->AllStatus();
    for (const auto& status : statuses) {
        if (IsControlType(status->StatusCfg()->type()))
            status->Destroy();
    }
}

void Status2600::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    _hitBackSpeed = p.Get<platform::Vector3>(0, "platform::Vector3");
    // A NaN or infinite velocity would spread into the actor's position, so it is refused before
    // the duration is set or the base starts anything.
    if (!std::isfinite(_hitBackSpeed.x) || !std::isfinite(_hitBackSpeed.y) ||
        !std::isfinite(_hitBackSpeed.z))
        throw StatusParamError(0, "a finite velocity", "a velocity that is not finite");
    SetDuration(p.Float(1));
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status2600::Add() {
    StatusDuration::Add();
    _person->IsControlled = true;
    BreakCast();
    // The push is given once as the mover's input velocity and holds until Remove sets it to zero;
    // an actor without a mover is controlled but not pushed.
    if (auto* mover = _person->AutoMove())
        mover->SetInputVelocity(_hitBackSpeed);
    ShowFloatingInfo();
}

void Status2600::Remove() {
    StatusDuration::Remove();
    // The actor may be destroyed before the status ends, and then nothing on it may be touched.
    if (!platform::EngineObject::IsAlive(_person))
        return;
    // Release is not used here: Add left the attack driver running, so only the flag and the
    // velocity need undoing.
    _person->IsControlled = false;
    if (auto* mover = _person->AutoMove())
        mover->SetInputVelocity(platform::Vector3::Zero());
}

void Status2700::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    // The length is the class's own constant, not read from the parameters.
    SetDuration(DURATION);
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status2700::Add() {
    StatusDuration::Add();
    _person->IsControlled = true;
    StopActor();
    BreakCast();
    platform::GameObject* model =
        _person->PlayerAnim != nullptr ? _person->PlayerAnim->GetGameObject() : nullptr;
    // The routine gets weak references, so a flight under way does not keep the actor or the model
    // alive.
    BattleHost().StartCoroutine(SimulateHitup(_person, model));
    ShowFloatingInfo();
}

// The flight is not stopped here: it ends by itself and sets the model back down.
void Status2700::Remove() {
    StatusDuration::Remove();
    Release();
}

}  // namespace Orvex::Data
