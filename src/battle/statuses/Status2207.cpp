/*
 * Scales the bearer's outgoing damage against listed targets. Init turns the raw pointers of the
 * parameter into weak references, and one handler, subscribed to both damage hooks, looks the
 * target up among them.
 */
#include "battle/statuses/Status2207.h"

#include "Configs/Status.pb.h"
#include "battle/actors/Person.h"
#include "battle/statuses/StatusParams.h"
#include "framework/FlintLog.h"
#include "platform/engine/EngineObject.h"

namespace Orvex::Data {

void Status2207::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    addHurtRation = p.Float(0);
    SetDuration(p.Float(1));
    std::vector<platform::WeakRef<Person>> list;
    // A parameter that is left out and one passed as an empty any both leave the list empty, so no
    // damage changes.
    if (p.Count() > 2 && param[2].has_value()) {
        std::size_t skipped = 0;
        for (Person* target : p.Get<Targets>(2, "a list of Person")) {
            // The order matters: the member call comes last, so it is not made on a null pointer
            // or on an object reported as not alive.
            if (target == nullptr || !platform::EngineObject::IsAlive(target) ||
                target->IsBeingDestroyed())
                ++skipped;
            else
                list.emplace_back(target);
        }
        // Has to come before cfg is moved into the base, since the message reads its id.
        if (skipped > 0)
            Flint::FlintLog::LogError("status " + std::to_string(cfg->id()) + ": " +
                                      std::to_string(skipped) +
                                      " empty or destroyed actors of its list skipped");
    }
    who = std::move(list);
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status2207::Add() {
    StatusDuration::Add();
    auto handler = [this](float damage, Person* target) { return OnChangeDamage(damage, target); };
    _skillHook = _person->OnChangeSkillDamage.Subscribe(handler);
    _normalHook = _person->OnChangeNormalDamage.Subscribe(handler);
}

float Status2207::OnChangeDamage(float damage, Person* target) const {
    for (const auto& entry : who) {
        // An entry whose actor is gone yields null, so a null target must not match it. The first
        // match returns, so a target listed twice is raised once: at a share of 0.3, 100 becomes
        // 130, not 169.
        if (target != nullptr && entry.Get() == target)
            return damage * (1 + addHurtRation);
    }
    return damage;
}

void Status2207::Remove() {
    StatusDuration::Remove();
    _person->OnChangeSkillDamage.Unsubscribe(_skillHook);
    _person->OnChangeNormalDamage.Unsubscribe(_normalHook);
}

}  // namespace Orvex::Data
