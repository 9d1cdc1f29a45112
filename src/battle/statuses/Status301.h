// Damage reduction alone; its end runs once.
#pragma once

#include "battle/statuses/DamageReductionStatus.h"

namespace Orvex::Data {

class Status301 final : public DamageReductionStatus {
public:
    ORVEX_STATUS_CLASS(Status301)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Remove() override;

private:
    bool isRemoved = false;
};

}  // namespace Orvex::Data
