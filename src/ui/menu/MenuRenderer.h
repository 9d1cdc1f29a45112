// MenuRenderer: 3D content shown inside a menu (a mesh, a particle system or a sprite renderer) as the
// depth helpers see it: a shared material, its own material copy made on first ask, a sorting order.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "ui/menu/MenuMaterial.h"

namespace Orvex::UI {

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
