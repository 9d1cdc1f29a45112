/*
 * Gives each particle system below the widget its own material and moves those materials to the
 * widget's draw call queue at render time. The widget itself is an invisible quad batched by a
 * copy of the first system's material.
 */
#include "ui/menu/ParticleWidget.h"

#include "platform/ui/UiDrawCall.h"

namespace Orvex::UI {

void ParticleWidget::OnStart() {
    _mats.clear();
    std::vector<MenuRenderer*> systems = Renderers(MenuRenderer::Kind::Particles);
    if (systems.empty())
        return;
    SetMaterial(systems.front()->SharedMaterial
                    ? MenuMaterial::Copy(*systems.front()->SharedMaterial)
                    : nullptr);
    for (MenuRenderer* r : systems) {
        // A system without a shared material gets an empty one, so the render callback finds an
        // entry for it.
        auto copy =
            r->SharedMaterial ? MenuMaterial::Copy(*r->SharedMaterial) : MenuMaterial::Create("");
        r->SetMaterial(copy);
        _mats.push_back(copy);
    }
    BuildInvisibleGeometry();
    OnRender = [this](platform::ui::UiDrawCall& drawCall) {
        for (const auto& m : _mats)
            m->SetRenderQueue(drawCall.FinalRenderQueue());
    };
    MarkAsChanged();
}

}  // namespace Orvex::UI
