// Where a touch is in its life during the current frame.
#pragma once

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace platform
