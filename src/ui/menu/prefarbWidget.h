// prefarbWidget: stands in for the sprite renderers below it: one shared material at the draw call's
// render queue, the panel's sorting order.
#pragma once

#include "ui/menu/RenderQueueWidget.h"

namespace Orvex::UI {

class prefarbWidget : public RenderQueueWidget {
public:
    prefarbWidget() = default;
    prefarbWidget(const prefarbWidget& other) : RenderQueueWidget(other), renderQ(other.renderQ) {}
    PLATFORM_CLONABLE(prefarbWidget)

    int renderQ = 0;

protected:
    void OnStart() override;
};

}  // namespace Orvex::UI
