/*
 * Scales incoming damage in the bearer's hurt hook between Add and Remove: with a share of 0.5, 40
 * becomes 60. The handler captures this object, so Remove has to unsubscribe it.
 */
#include "battle/statuses/Status2201.h"

#include "battle/actors/Person.h"

namespace Orvex::Data {

void Status2201::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    InitAmountAndDuration(addHurtRation, std::move(cfg), owner, param);
}

void Status2201::Add() {
    StatusDuration::Add();
    _hook = _person->OnHurt.Subscribe(
        [this](float damage, Person*) { return damage + addHurtRation * damage; });
    ShowFloatingInfo();
}

void Status2201::Remove() {
    StatusDuration::Remove();
    _person->OnHurt.Unsubscribe(_hook);
}

}  // namespace Orvex::Data
