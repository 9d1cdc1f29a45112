/*
 * Stacks one amount on a single buff: Add plays the effect and adds this instance's own stack.
 */
#include "battle/statuses/Status103.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"

namespace Orvex::Data {

void Status103::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    InitAmountAndDuration(subSPAddRation, std::move(cfg), owner, param);
}

void Status103::Add() {
    SetEffect(PlayStatusEffect(_person->ViewRootBone));
    AddOwnStack();
}

// A negative number takes stacks back: at 0.1 per stack, Raise(-3) adds -0.3.
void Status103::Raise(std::int32_t stacks) {
    _person->PersonAttr()->AddBuffValue(112, static_cast<float>(stacks) * subSPAddRation);
}

}  // namespace Orvex::Data
