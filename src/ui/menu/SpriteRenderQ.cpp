/*
 * Walks the renderers below the object and replaces each shared material with a copy at renderQ.
 */
#include "ui/menu/SpriteRenderQ.h"

#include "platform/engine/GameObject.h"

namespace Orvex::UI {

void SpriteRenderQ::updateRenderQ() {
    for (MenuRenderer* r : GetGameObject()->GetComponentsInChildren<MenuRenderer>(true)) {
        const std::shared_ptr<MenuMaterial> source = r->SharedMaterial;
        if (!source)
            continue;
        // The cache gives renderers with one source the same copy, so they keep sharing a
        // material. Renderers without a material are skipped.
        auto it = _cache.find(source);
        if (it == _cache.end()) {
            auto copy = MenuMaterial::Copy(*source);
            copy->SetRenderQueue(renderQ);
            it = _cache.emplace(source, copy).first;
        }
        r->SharedMaterial = it->second;
        r->SetMaterial(it->second);
    }
}

}  // namespace Orvex::UI
