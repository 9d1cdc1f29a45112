// Which point of a widget its transform's position stands for: one of the nine corners, edge
// centres and the centre, as a 0..1 offset from the left and from the bottom.
#pragma once

#include "platform/base/Vector2.h"

namespace platform::ui {

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// (0, 0) is the bottom-left corner, (1, 1) the top-right one.
Vector2 PivotOffset(Pivot pivot);
// The pivot nearest to an offset (each axis snapped to 0, 0.5 or 1).
Pivot PivotFromOffset(Vector2 offset);

}  // namespace platform::ui
