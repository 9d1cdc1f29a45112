/*
 * Turns a number of stacks into a lowering of two buffs and leaves the stack bookkeeping to its
 * base.
 */
#include "battle/statuses/Status2203.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"

namespace Orvex::Data {

void Status2203::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    InitAmountAndDuration(_reduceRadio, std::move(cfg), owner, param);
}

void Status2203::Add() {
    StatusDuration::Add();
    AddOwnStack();
}

void Status2203::Raise(std::int32_t stacks) {
    auto* attr = _person->PersonAttr();
    // At 0.1 per stack, 3 stacks add -0.3 to each buff; a negative number would raise them.
    const float amount = static_cast<float>(stacks) * _reduceRadio;
    attr->AddBuffValue(137, -amount);
    attr->AddBuffValue(138, -amount);
}

}  // namespace Orvex::Data
