// Slows attack and movement: buff 159 lowered by the attack reduction's magnitude and the move speed
// by the share (its magnitude) of the move speed the actor had when applied; exactly that amount is
// given back. Without a mover only the attack part applies.
// Parameters: [attack speed reduction (float), move speed share (float), duration (float)].
#pragma once

#include "battle/statuses/StatusDuration.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class AutoMoveHero;

class Status2100 final : public StatusDuration {
public:
    ORVEX_STATUS_CLASS(Status2100)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;

    float MoveSpeedTaken() const { return moveSpeed; }

private:
    float reduceAttackSpeed = 0;
    float reduceMoveSpeed = 0;
    float moveSpeed = 0;
    platform::WeakRef<AutoMoveHero> _mover;
};

}  // namespace Orvex::Data
