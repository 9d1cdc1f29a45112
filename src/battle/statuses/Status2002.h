// The freeze: the actor's animator stops (its pose holds), its cast is interrupted and it is stopped;
// at the end the animator runs again, it attacks again unless it died, and the caller's callback is
// told the actor. An actor whose object is going away gets only the effect ended.
// Parameters: [duration (float), callback (taking the actor; may be none or left out)].
#pragma once

#include <any>
#include <functional>

#include "battle/statuses/ControlStatus.h"

namespace Orvex::Data {

class Status2002 : public ControlStatus {
public:
    ORVEX_STATUS_CLASS(Status2002)
    // The callback's type, as the skills hand their callbacks around.
    using Callback = std::function<void(const std::any&)>;

    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;

protected:
    // Everything of Add but where the effect plays.
    void Freeze();

private:
    Callback _onStatusRemoved;
};

}  // namespace Orvex::Data
