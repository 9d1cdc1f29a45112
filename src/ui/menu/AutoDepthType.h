// AutoDepthType: how a depth component places its panel: on top of the open menus when enabled,
// always above the topmost menu, or at the bottom.
#pragma once

namespace Orvex::UI {

enum class AutoDepthType { PopToTop = 1, AlwaysOnTop = 2, AlwaysOnBottom = 3 };

}  // namespace Orvex::UI
