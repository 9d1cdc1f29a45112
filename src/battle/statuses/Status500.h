// The control shield: ends every status of config Type 20 or 21 on the actor at its start, and
// while it lasts admission refuses new ones of those types. Parameters: [duration (float, s)].
#pragma once

#include "battle/statuses/StatusDuration.h"

namespace Orvex::Data {

class Status500 final : public StatusDuration {
public:
    ORVEX_STATUS_CLASS(Status500)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;

    // The config types it keeps away.
    static bool IsControlType(std::int32_t type) { return type == 20 || type == 21; }
};

}  // namespace Orvex::Data
