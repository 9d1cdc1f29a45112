// Raises the attack ratio (buff 127) by [0] until ended from outside; the undo runs once.
// Parameters: [amount (float)].
#pragma once

#include "battle/statuses/StatusBase.h"

namespace Orvex::Data {

class Status2300 final : public StatusBase {
public:
    ORVEX_STATUS_CLASS(Status2300)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    bool Destroy() override;

private:
    float reduceDamage = 0;
    bool isRemoved = false;
};

}  // namespace Orvex::Data
