/*
 * Makes the private material lazily; null while neither a set nor shared one exists.
 */
#include "ui/menu/MenuRenderer.h"

namespace Orvex::UI {

const std::shared_ptr<MenuMaterial>& MenuRenderer::Material() {
    if (!material_ && SharedMaterial)
        material_ = MenuMaterial::Copy(*SharedMaterial);
    return material_;
}

}  // namespace Orvex::UI
