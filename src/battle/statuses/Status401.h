// The shield of Status400 for skill damage only (after the skill defence); normal hits pass.
#pragma once

#include "battle/statuses/Status400.h"

namespace Orvex::Data {

class Status401 final : public Status400 {
public:
    ORVEX_STATUS_CLASS(Status401)
    void RegCallBack() override;
};

}  // namespace Orvex::Data
