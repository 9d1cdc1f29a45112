// Knock-up: for HIT_UP_SPEED × 2 / G seconds, whatever its caller passes, the actor is controlled
// with movement and attack off and its cast interrupted, while its model flies up and falls back on
// a fixed curve, stepped with the physics. At the end the control clears and the actor attacks again
// unless it died. Parameters: none read.
#pragma once

#include "battle/statuses/ControlStatus.h"

namespace Orvex::Data {

class Status2700 final : public ControlStatus {
public:
    ORVEX_STATUS_CLASS(Status2700)
    static constexpr float HIT_UP_SPEED = 14;  // units per second, upwards
    static constexpr float G = 64;             // units per second squared
    static constexpr float DURATION = HIT_UP_SPEED * 2 / G;

    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;
    bool isBuff() const override { return true; }

    // The model's height t seconds into the flight.
    static float Height(float t) { return HIT_UP_SPEED * t - G / 2 * t * t; }
};

}  // namespace Orvex::Data
