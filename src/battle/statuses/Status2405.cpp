/*
 * Wraps the base's damage over time in a change of buff 138: Add lowers it before the base starts,
 * and Remove restores it after the base has ended.
 */
#include "battle/statuses/Status2405.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/statuses/StatusParams.h"

namespace Orvex::Data {

void Status2405::ReadOwn(const StatusParams& p) {
    _reduceRation = p.Float(4);
}

void Status2405::Add() {
    _person->PersonAttr()->AddBuffValue(138, -_reduceRation);
    DamageOverTimeStatus::Add();
}

void Status2405::Remove() {
    DamageOverTimeStatus::Remove();
    _person->PersonAttr()->AddBuffValue(138, _reduceRation);
}

}  // namespace Orvex::Data
