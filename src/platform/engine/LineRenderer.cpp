/*
 * Reads and writes single points of the line with the index checked, so neither call can change
 * how many points there are.
 */
#include "platform/engine/LineRenderer.h"

namespace platform {

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index >= 0 && index < positionCount()) {
        positions_[static_cast<size_t>(index)] = position;
    }
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)]
                                                 : Vector3::Zero();
}

}  // namespace platform
