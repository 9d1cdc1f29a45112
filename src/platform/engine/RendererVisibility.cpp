/*
 * Switches the renderers below a root off and on again, with wasOn_ carrying from Hide to Show
 * which ones to restore.
 */
#include "platform/engine/RendererVisibility.h"

#include "platform/engine/GameObject.h"

namespace platform {

std::vector<Renderer*> RendererVisibility::GetAll(GameObject& root) {
    return root.GetComponentsInChildren<Renderer>(true);
}

void RendererVisibility::Hide(GameObject& root) {
    for (Renderer* r : GetAll(root)) {
        // Those already off are skipped, so a second Hide adds only renderers switched on since.
        if (r->enabled()) {
            wasOn_.emplace_back(r);
            r->SetEnabled(false);
        }
    }
    hidden_ = true;
}

void RendererVisibility::Show() {
    for (auto& ref : wasOn_) {
        if (Renderer* r = ref.Get()) {
            r->SetEnabled(true);
        }
    }
    wasOn_.clear();
    hidden_ = false;
}

}  // namespace platform
