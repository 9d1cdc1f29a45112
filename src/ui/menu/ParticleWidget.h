// ParticleWidget: stands in for the particle systems below it and gives each its own material at the
// draw call's render queue.
#pragma once

#include <memory>
#include <vector>

#include "ui/menu/RenderQueueWidget.h"

namespace Orvex::UI {

class ParticleWidget : public RenderQueueWidget {
public:
    ParticleWidget() = default;
    ParticleWidget(const ParticleWidget& other)
        : RenderQueueWidget(other), renderQ(other.renderQ) {}
    PLATFORM_CLONABLE(ParticleWidget)

    int renderQ = 0;

protected:
    void OnStart() override;

private:
    std::vector<std::shared_ptr<MenuMaterial>> _mats;
};

}  // namespace Orvex::UI
