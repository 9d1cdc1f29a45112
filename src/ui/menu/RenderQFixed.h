// RenderQFixed: marks a renderer below a MeshWidget that draws one queue above the widget's.
#pragma once

#include "platform/engine/Component.h"

namespace Orvex::UI {

class RenderQFixed : public platform::Component {
public:
    RenderQFixed() = default;
    RenderQFixed(const RenderQFixed& other) = default;
    PLATFORM_CLONABLE(RenderQFixed)
    int FixedRenderQ = 3000;
};

}  // namespace Orvex::UI
