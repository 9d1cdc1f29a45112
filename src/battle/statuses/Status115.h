// Status105 under its own id: the same attack speed raise, competing under its own row.
#pragma once

#include "battle/statuses/Status105.h"

namespace Orvex::Data {

class Status115 final : public Status105 {
public:
    ORVEX_STATUS_CLASS(Status115)
};

}  // namespace Orvex::Data
