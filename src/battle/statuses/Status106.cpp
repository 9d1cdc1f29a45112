#include "battle/statuses/Status106.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/statuses/StatusParams.h"

namespace Orvex::Data {

void Status106::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    critAddRation = p.Float(0);
    critDamageAddRation = p.Float(1);
    SetDuration(p.Float(2));
    _maxOverlayCount = p.Int(3);
    // Below 1 a newcomer would take over a negative number of stacks and end below its own one.
    if (_maxOverlayCount < 1)
        throw StatusParamError(3, "a stack limit of at least 1", std::to_string(_maxOverlayCount));
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status106::Add() {
    StatusDuration::Add();
    AddOwnStack();
}

void Status106::Raise(std::int32_t stacks) {
    auto* attr = _person->PersonAttr();
    attr->AddBuffValue(113, static_cast<float>(stacks) * critAddRation);
    attr->AddBuffValue(116, static_cast<float>(stacks) * critDamageAddRation);
}

}  // namespace Orvex::Data
