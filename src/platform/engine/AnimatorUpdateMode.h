// Which clock an animator follows: the scaled game time (the default) or the unscaled real time, which
// keeps menus animating while the game is paused.
#pragma once

namespace platform {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

}  // namespace platform
