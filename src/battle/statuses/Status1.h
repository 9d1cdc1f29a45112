// The freeze put by the battle flow's stop-all operations under key StatusBase::STOP_STATUS_ID:
// the actor stops moving and attacking and stands idle until the status is destroyed, which lets
// it attack again (movement stays off). It shows no icon.
#pragma once

#include "battle/statuses/StatusBase.h"

namespace Orvex::Data {

class Status1 final : public StatusBase {
public:
    ORVEX_STATUS_CLASS(Status1)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    bool Destroy() override;
    void ShowStatus() override {}
};

}  // namespace Orvex::Data
