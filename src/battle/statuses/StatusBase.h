// The base of every status an actor holds: a component on the actor's object that the actor lists
// and destroys at death and reuse.
#pragma once

#include <cstdint>

#include "framework/FlintBehaviour.h"

namespace Orvex::Data {

class StatusBase : public Flint::FlintBehaviour {
public:
    // The id of the stop status.
    static constexpr std::uint32_t STOP_STATUS_ID = 1000;

protected:
    StatusBase() = default;
};

}  // namespace Orvex::Data
