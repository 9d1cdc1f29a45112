/*
 * Picks the look-up and mask textures by name from the component's lists and, when the camera
 * renders, draws the source to the destination through one material that carries both and the
 * blend.
 */
#include "platform/engine/ColorGrading.h"

#include "platform/engine/Graphics.h"

namespace platform {

namespace {

// The first match wins when names repeat, and null entries are passed over. `chosen` is written
// only on a match.
bool Choose(const std::vector<std::shared_ptr<Asset>>& list, std::string_view name,
            std::shared_ptr<Asset>& chosen) {
    for (const auto& t : list) {
        if (t && t->Name() == name) {
            chosen = t;
            return true;
        }
    }
    return false;
}

}  // namespace

ColorGrading::ColorGrading() : material_(Material::Create(Shader::Find("Hidden/ColorGrading"))) {}

bool ColorGrading::SetLookupTexture(std::string_view name) {
    return Choose(lookups_, name, lookup_);
}

bool ColorGrading::SetMaskTexture(std::string_view name) {
    return Choose(masks_, name, mask_);
}

void ColorGrading::OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                                 const std::shared_ptr<RenderTexture>& destination) {
    // Set on every render because copies of the component share the material, and another one may
    // have left its own values there.
    material_->SetFloat("_Blend", blend_);
    material_->SetTexture("_LutTex", lookup_);
    material_->SetTexture("_MaskTex", mask_);
    Graphics::Blit(source, destination, material_.get());
}

}  // namespace platform
