// MeshWidget: stands in for the meshes below it inside a panel and gives their materials its draw
// call's render queue whenever that queue changes.
#pragma once

#include <memory>
#include <vector>

#include "ui/menu/RenderQueueWidget.h"

namespace Orvex::UI {

class MeshWidget : public RenderQueueWidget {
public:
    MeshWidget() = default;
    MeshWidget(const MeshWidget& other) : RenderQueueWidget(other) {}
    PLATFORM_CLONABLE(MeshWidget)

    int currentRenderQ = 0;
    std::vector<std::shared_ptr<MenuMaterial>> subMaterials;
    std::vector<std::shared_ptr<MenuMaterial>> subMaterialsFixed;

protected:
    void OnStart() override;
};

}  // namespace Orvex::UI
