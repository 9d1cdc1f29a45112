/*
 * Counts blits and copies pixels on the CPU between render textures, resampling to the
 * destination's size. The count is a function-local static that an engine reset sets back to zero.
 * A material only leaves its name on the destination; the copied pixels are the same without it.
 */
#include "platform/engine/Graphics.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Material.h"
#include "platform/engine/RenderTexture.h"

namespace platform {

namespace {

int& Count() {
    static int count = 0;
    static const bool hooked = (Engine::Instance().AddResetHook([] { count = 0; }), true);
    (void)hooked;
    return count;
}

}  // namespace

void Graphics::Blit(const std::shared_ptr<RenderTexture>& source,
                    const std::shared_ptr<RenderTexture>& destination, const Material* material,
                    int pass) {
    (void)pass;
    // Counted before the early returns, so a blit with a null destination counts too.
    ++Count();
    if (!destination) {
        return;
    }
    destination->SetLastBlitMaterial(material ? material->Name() : std::string());
    if (!source || source == destination || !source->PixelsIfAny()) {
        return;
    }
    const RgbaImage& from = *source->PixelsIfAny();
    RgbaImage& to = destination->Pixels();
    for (std::uint32_t y = 0; y < to.Height; ++y) {
        // Integer division picks the source row: 2 rows stretched to 4 give 0, 0, 1, 1.
        const std::uint32_t sy = y * from.Height / to.Height;
        for (std::uint32_t x = 0; x < to.Width; ++x) {
            const std::uint32_t sx = x * from.Width / to.Width;
            for (int c = 0; c < 4; ++c) {
                to.Pixels[(y * to.Width + x) * 4 + static_cast<std::uint32_t>(c)] =
                    from.Pixels[(sy * from.Width + sx) * 4 + static_cast<std::uint32_t>(c)];
            }
        }
    }
}

int Graphics::BlitCount() {
    return Count();
}

}  // namespace platform
