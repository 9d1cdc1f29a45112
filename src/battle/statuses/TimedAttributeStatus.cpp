#include "battle/statuses/TimedAttributeStatus.h"

#include <stdexcept>

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"

namespace Orvex::Data {

TimedAttributeStatus::TimedAttributeStatus(std::initializer_list<Change> changes,
                                           EffectParent parent)
    : _parent(parent) {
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
}

void TimedAttributeStatus::Remove() {
    StatusDuration::Remove();
    Apply(false);
}

void TimedAttributeStatus::Apply(bool add) {
    auto* attr = _person->PersonAttr();
    for (std::size_t i = 0; i < _changeCount; ++i) {
        const Change& change = _changes[i];
        switch (change.kind) {
            case Change::Kind::Buff:
                attr->AddBuffValue(change.buff, add ? _amount : -_amount);
                break;
            case Change::Kind::AttackPartC:
                add ? attr->AddRationForAttackPartC(_amount)
                    : attr->SubRationForAttackPartC(_amount);
                break;
            case Change::Kind::SkillAttackPartC:
                add ? attr->AddRationForSkillAttackPartC(_amount)
                    : attr->SubRationForSkillAttackPartC(_amount);
                break;
        }
    }
}

}  // namespace Orvex::Data
