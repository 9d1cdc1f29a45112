// MenuRenderer: 3D content shown inside a menu (a mesh, a particle system or a sprite renderer) as the
// depth helpers see it: a shared material, its own material copy made on first ask, a sorting order.
// MenuMaterial is a material as state: a name and a render queue whose writes are counted.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"

namespace Orvex::UI {

struct MenuMaterial {
    std::string Name;
    int RenderQueue = 3000;
    int QueueWrites = 0;

    void SetRenderQueue(int queue) {
        RenderQueue = queue;
        ++QueueWrites;
    }
    static std::shared_ptr<MenuMaterial> Create(std::string name, int queue = 3000) {
        return std::make_shared<MenuMaterial>(MenuMaterial{std::move(name), queue, 0});
    }
    // A copy with its own values and no writes counted.
    static std::shared_ptr<MenuMaterial> Copy(const MenuMaterial& source) { return Create(source.Name, source.RenderQueue); }
};

class MenuRenderer : public platform::Behaviour {
public:
    enum class Kind { Mesh, Particles, Sprite };

    MenuRenderer() = default;
    MenuRenderer(const MenuRenderer& other) = default;
    PLATFORM_CLONABLE(MenuRenderer)

    Kind RendererKind = Kind::Mesh;
    std::shared_ptr<MenuMaterial> SharedMaterial;
    int SortingOrder = 0;

    // The renderer's own material: a copy of the shared one, made on first ask.
    const std::shared_ptr<MenuMaterial>& Material();
    void SetMaterial(std::shared_ptr<MenuMaterial> material) { material_ = std::move(material); }

private:
    std::shared_ptr<MenuMaterial> material_;
};

}  // namespace Orvex::UI
