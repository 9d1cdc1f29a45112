// The stop status (id StatusBase::STOP_STATUS_ID): what "stop every enemy" adds and "start every
// enemy" destroys again.
#pragma once

#include "battle/statuses/StatusBase.h"

namespace Orvex::Data {

class Status1 : public StatusBase {};

}  // namespace Orvex::Data
