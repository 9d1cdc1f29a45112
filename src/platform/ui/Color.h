// The toolkit's colour is the base layer's RGBA colour.
#pragma once

#include "platform/base/Color.h"

namespace platform::ui {

using Color = platform::Color;

}  // namespace platform::ui
