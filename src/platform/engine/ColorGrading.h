// A colour-grading effect on a camera: a look-up texture and a mask, each chosen by name from the lists
// the component holds, blended over the picture by `blend`. Choosing a name the list lacks keeps the
// texture in use. Disabled, the camera skips it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/IRenderImage.h"
#include "platform/engine/Material.h"

namespace platform {

class ColorGrading final : public Behaviour, public IRenderImage {
public:
    ColorGrading();
    ColorGrading(const ColorGrading& other) = default;
    PLATFORM_CLONABLE(ColorGrading)

    float blend() const { return blend_; }
    void SetBlend(float blend) { blend_ = blend; }

    void SetLookupTextures(std::vector<std::shared_ptr<Asset>> textures) {
        lookups_ = std::move(textures);
    }
    void SetMaskTextures(std::vector<std::shared_ptr<Asset>> textures) {
        masks_ = std::move(textures);
    }
    // False (the old texture stays) when no texture of the list has the name.
    bool SetLookupTexture(std::string_view name);
    bool SetMaskTexture(std::string_view name);
    const std::shared_ptr<Asset>& lookupTexture() const { return lookup_; }
    const std::shared_ptr<Asset>& maskTexture() const { return mask_; }

    void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                       const std::shared_ptr<RenderTexture>& destination) override;

private:
    float blend_ = 1;
    std::vector<std::shared_ptr<Asset>> lookups_;
    std::vector<std::shared_ptr<Asset>> masks_;
    std::shared_ptr<Asset> lookup_;
    std::shared_ptr<Asset> mask_;
    std::shared_ptr<Material> material_;
};

}  // namespace platform
