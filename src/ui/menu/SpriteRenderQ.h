// SpriteRenderQ: gives the sprite renderers below it material copies at a fixed render queue, one copy
// per source material.
#pragma once

#include <map>
#include <memory>

#include "platform/engine/Component.h"
#include "ui/menu/MenuRenderer.h"

namespace Orvex::UI {

class SpriteRenderQ : public platform::Component {
public:
    SpriteRenderQ() = default;
    SpriteRenderQ(const SpriteRenderQ& other)
        : platform::Component(other), renderQ(other.renderQ) {}
    PLATFORM_CLONABLE(SpriteRenderQ)

    int renderQ = 3000;
    void updateRenderQ();

private:
    std::map<std::shared_ptr<MenuMaterial>, std::shared_ptr<MenuMaterial>> _cache;
};

}  // namespace Orvex::UI
