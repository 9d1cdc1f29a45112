// The toolkit's four-value vector is the base layer's.
#pragma once

#include "platform/base/Vector4.h"

namespace platform::ui {

using Vector4 = platform::Vector4;

}  // namespace platform::ui
