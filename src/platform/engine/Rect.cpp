/*
 * The half-open test leaves a rectangle of zero or negative size empty.
 */
#include "platform/engine/Rect.h"

namespace platform {

bool Rect::Contains(Vector2 point) const {
    return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
}

}  // namespace platform
