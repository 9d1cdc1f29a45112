// A marker component of the test scenes, with no fields and no behaviour.
#pragma once

#include "platform/engine/Behaviour.h"

namespace Orvex::Debug {

class ShowRange final : public platform::Behaviour {};

}  // namespace Orvex::Debug
