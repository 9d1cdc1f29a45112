// Copies between render textures, optionally through a material (the effect's pass is recorded on the
// destination; headless the pixels are copied, scaled by nearest sample when the sizes differ).
#pragma once

#include <memory>

namespace platform {

class Material;
class RenderTexture;

class Graphics {
public:
    static void Blit(const std::shared_ptr<RenderTexture>& source,
                     const std::shared_ptr<RenderTexture>& destination,
                     const Material* material = nullptr, int pass = -1);
    // Blits since start-up or the last reset (tests).
    static int BlitCount();
};

}  // namespace platform
