/*
 * Gathers the sprite renderers, gives them one material and the panel's sorting order, then builds
 * the widget's invisible geometry and keeps the material's render queue in step with the draw call
 * through OnRender. With no sprites it stops before any of this.
 */
#include "ui/menu/prefarbWidget.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiDrawCall.h"
#include "platform/ui/UiPanel.h"

namespace Orvex::UI {

void prefarbWidget::OnStart() {
    platform::ui::UiPanel* panel = GetGameObject()->GetComponentInParent<platform::ui::UiPanel>();
    const int sorting = panel ? panel->SortingOrder() : 0;
    std::vector<MenuRenderer*> sprites = Renderers(MenuRenderer::Kind::Sprite);
    if (sprites.empty())
        return;
    // The first sprite's material is copied, so later queue changes leave the original alone; a
    // first sprite without one gets a newly created material.
    const auto& first = sprites.front()->Material();
    SetMaterial(first ? MenuMaterial::Copy(*first) : MenuMaterial::Create(""));
    for (MenuRenderer* r : sprites) {
        r->SharedMaterial = mat;
        r->SortingOrder = sorting;
    }
    BuildInvisibleGeometry();
    OnRender = [this](platform::ui::UiDrawCall& drawCall) {
        if (mat)
            mat->SetRenderQueue(drawCall.FinalRenderQueue());
    };
}

}  // namespace Orvex::UI
