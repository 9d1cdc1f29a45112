// The freeze of Status2002 with its effect under the model's root bone.
#pragma once

#include "battle/statuses/Status2002.h"

namespace Orvex::Data {

class Status2003 final : public Status2002 {
public:
    ORVEX_STATUS_CLASS(Status2003)
    void Add() override;
};

}  // namespace Orvex::Data
