#pragma once

#include <functional>

#include "platform/engine/Task.h"

namespace Orvex::App {

// Opens "LoadingMenu2" on the global group for a battle started from a screen and hands back the
// callback that moves its bar; empty when no menu host is installed or the menu did not open.
platform::Task<std::function<void(float)>> OpenMapLoadingProgress();

}  // namespace Orvex::App
