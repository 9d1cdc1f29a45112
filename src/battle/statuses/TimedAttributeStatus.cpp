/*
 * Puts one signed amount on one or two attribute values of a person and takes it off again. Init
 * reads the amount and the duration, Add plays the effect and applies the change, and Remove
 * reverses it. What was applied is not recorded: both directions compute it anew from _amount, so
 * _amount must stay the same between Add and Remove.
 */
#include "battle/statuses/TimedAttributeStatus.h"

#include <cmath>
#include <stdexcept>

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"

namespace Orvex::Data {

TimedAttributeStatus::TimedAttributeStatus(std::initializer_list<Change> changes,
                                           EffectParent parent, Sign sign, bool floatingInfo)
    : _parent(parent), _sign(sign), _floatingInfo(floatingInfo) {
    // _changes has two fixed slots, so the count is checked before the loop below writes into
    // them.
    if (changes.size() == 0 || changes.size() > _changes.size())
        throw std::logic_error("a timed attribute status changes one or two values");
    for (const Change& change : changes)
        _changes[_changeCount++] = change;
}

void TimedAttributeStatus::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    InitAmountAndDuration(_amount, std::move(cfg), owner, param);
}

void TimedAttributeStatus::Add() {
    if (_parent == EffectParent::ViewRootBone)
        SetEffect(PlayStatusEffect(_person->ViewRootBone));
    else
        StatusDuration::Add();
    Apply(true);
    if (_floatingInfo)
        ShowFloatingInfo();
}

void TimedAttributeStatus::Remove() {
    StatusDuration::Remove();
    Apply(false);
}

float TimedAttributeStatus::Amount() const {
    // An amount of -0.2 becomes 0.2 with Lower, but stays -0.2 with LowerByMagnitude and Raise.
    switch (_sign) {
        case Sign::Lower:
            return -_amount;
        case Sign::LowerByMagnitude:
            return -std::fabs(_amount);
        case Sign::Raise:
            break;
    }
    return _amount;
}

void TimedAttributeStatus::Apply(bool add) {
    const float amount = Amount();
    auto* attr = _person->PersonAttr();
    for (std::size_t i = 0; i < _changeCount; ++i) {
        const Change& change = _changes[i];
        // A buff is undone by adding the negated amount. The two ratios instead pass the same
        // signed amount to a separate Sub call, because they are scaled rather than added to.
        switch (change.kind) {
            case Change::Kind::Buff:
                attr->AddBuffValue(change.buff, add ? amount : -amount);
                break;
            case Change::Kind::AttackPartC:
                add ? attr->AddRationForAttackPartC(amount) : attr->SubRationForAttackPartC(amount);
                break;
            case Change::Kind::SkillAttackPartC:
                add ? attr->AddRationForSkillAttackPartC(amount)
                    : attr->SubRationForSkillAttackPartC(amount);
                break;
        }
    }
}

}  // namespace Orvex::Data
