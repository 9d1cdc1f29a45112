// Where the channel SDK's floating toolbar sits.
#pragma once

namespace platform::sdk {

enum class ToolBarPlace { TopLeft, TopRight, MiddleLeft, MiddleRight, BottomLeft, BottomRight };

}  // namespace platform::sdk
