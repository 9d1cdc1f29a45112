/*
 * Subtracts the given amount from the bearer's hit rate in Add and puts the same stored amount
 * back in Remove, so the field must not change between the two.
 */
#include "battle/statuses/Status2103.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"

namespace Orvex::Data {

void Status2103::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    InitAmountAndDuration(reduceHitRatio, std::move(cfg), owner, param);
}

void Status2103::Add() {
    SetEffect(PlayStatusEffect(_person->GetTransform(), HeadOffset()));
    _person->PersonAttr()->HitRate -= reduceHitRatio;
    ShowFloatingInfo();
}

void Status2103::Remove() {
    StatusDuration::Remove();
    _person->PersonAttr()->HitRate += reduceHitRatio;
}

}  // namespace Orvex::Data
