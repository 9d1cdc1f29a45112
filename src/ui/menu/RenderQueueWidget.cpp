/*
 * Sets up what the followers have in common: the material they batch by, a quad that shows
 * nothing, and the search for the renderers below them.
 */
#include "ui/menu/RenderQueueWidget.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Color.h"

namespace Orvex::UI {

void RenderQueueWidget::SetMaterial(std::shared_ptr<MenuMaterial> material) {
    mat = std::move(material);
    SetMaterialName(mat ? mat->Name : std::string());
}

void RenderQueueWidget::BuildInvisibleGeometry() {
    // The toolkit must not fill the geometry itself, or it would replace the transparent vertices
    // added here.
    SetFillGeometry(false);
    platform::ui::UiGeometry& g = Geometry();
    g.Clear();
    for (int i = 0; i < 4; ++i) {
        g.Verts.push_back({0, 0, 0});
        g.Uvs.push_back({0, 0});
        g.Cols.push_back(platform::ui::Color(0, 0, 0, 0));
    }
}

// Returns the renderers in the order the search finds them; the followers take the first one's
// material as their own.
std::vector<MenuRenderer*> RenderQueueWidget::Renderers(MenuRenderer::Kind kind) const {
    std::vector<MenuRenderer*> found;
    for (MenuRenderer* r : GetGameObject()->GetComponentsInChildren<MenuRenderer>(true)) {
        if (r->RendererKind == kind)
            found.push_back(r);
    }
    return found;
}

}  // namespace Orvex::UI
