// RenderQueueWidget: what the render-queue followers share: an invisible member of its panel, batched
// by a copy of its content's material, that hands its draw call's render queue to that content.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/UiWidget.h"
#include "ui/menu/MenuRenderer.h"

namespace Orvex::UI {

class RenderQueueWidget : public platform::ui::UiWidget {
public:
    RenderQueueWidget() = default;
    RenderQueueWidget(const RenderQueueWidget& other) : platform::ui::UiWidget(other) {}

    const std::shared_ptr<MenuMaterial>& material() const { return mat; }
    void SetMaterial(std::shared_ptr<MenuMaterial> material);
    // Repeats the setup, after the content below the widget was replaced.
    void UpdateWidget() { OnStart(); }

protected:
    // Four invisible vertices at the origin: the toolkit places the widget in a draw call.
    void BuildInvisibleGeometry();
    std::vector<MenuRenderer*> Renderers(MenuRenderer::Kind kind) const;

    std::shared_ptr<MenuMaterial> mat;
};

}  // namespace Orvex::UI
