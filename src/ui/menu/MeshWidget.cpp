/*
 * Gathers the materials of the mesh renderers below the widget on start, then leaves a draw
 * callback that passes the draw call's queue on to them. Renderers with a RenderQFixed are kept in
 * a separate list.
 */
#include "ui/menu/MeshWidget.h"

#include <algorithm>
#include <exception>
#include <string>

#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiDrawCall.h"
#include "ui/menu/RenderQFixed.h"

namespace Orvex::UI {

void MeshWidget::OnStart() {
    try {
        std::vector<MenuRenderer*> free;
        subMaterialsFixed.clear();
        for (MenuRenderer* r : Renderers(MenuRenderer::Kind::Mesh)) {
            if (r->GetGameObject()->GetComponent<RenderQFixed>()) {
                if (r->Material())
                    subMaterialsFixed.push_back(r->Material());
            } else {
                free.push_back(r);
            }
        }
        if (free.empty())
            return;
        SetMaterial(free.front()->SharedMaterial ? MenuMaterial::Copy(*free.front()->SharedMaterial)
                                                 : nullptr);
        subMaterials.clear();
        for (MenuRenderer* r : free) {
            const auto& shared = r->SharedMaterial;
            // Compares by pointer: three renderers on two materials give two entries, so a queue
            // change writes each once.
            if (shared &&
                std::find(subMaterials.begin(), subMaterials.end(), shared) == subMaterials.end())
                subMaterials.push_back(shared);
        }
        // Zero makes the first draw call with a nonzero queue count as a change.
        currentRenderQ = 0;
        BuildInvisibleGeometry();
        OnRender = [this](platform::ui::UiDrawCall& drawCall) {
            const int queue = drawCall.FinalRenderQueue();
            if (queue == currentRenderQ)
                return;
            currentRenderQ = queue;
            if (mat)
                mat->SetRenderQueue(queue);
            // These are the shared materials themselves, so other renderers using them get the
            // queue too.
            for (const auto& m : subMaterials)
                m->SetRenderQueue(queue);
            // With queue 3000 the fixed ones get 3001 and sort after the rest.
            for (const auto& m : subMaterialsFixed)
                m->SetRenderQueue(queue + 1);
        };
        MarkAsChanged();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("SetupSprite Err:") + e.what());
    }
}

}  // namespace Orvex::UI
