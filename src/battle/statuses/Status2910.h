// A delayed explosion: [0] seconds after the start the actor takes one skill hit of [1] by [2]
// (skill [3], a supporter's, physical by [4]), announced with MessageParamStatus2910Explode when [6]
// holds, and the look [5] plays where the status's look was; the status then ends. An owner that
// is gone or dead by then deals nothing (the look still plays); any earlier end cancels it all.
// A debuff. Parameters: [delay (float, s), skill values (std::shared_ptr<const SkillAttribute>),
// attacker (Person), skill id (uint), physical (bool), explosion look (text, a resource path),
// announce (bool)].
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/statuses/StatusDuration.h"
#include "battle/statuses/StatusRoutine.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class SkillAttribute;

class Status2910 final : public StatusDuration {
public:
    ORVEX_STATUS_CLASS(Status2910)
    static constexpr float EXPLODE_EFFECT_TIME = 1.5f;

    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;
    bool isBuff() const override { return false; }

private:
    static platform::Routine TakeDamameCor(std::weak_ptr<StatusBase> status, Status2910* self);
    void Explode();

    float _damageDuration = 0;
    std::shared_ptr<const SkillAttribute> _skillAttr;
    platform::WeakRef<Person> _owner;
    std::uint32_t _skillId = 0;
    bool _isPhysical = false;
    std::string _explodeEffect;
    bool _explodeHurt = false;
    StatusRoutine _damageCor;
};

}  // namespace Orvex::Data
