// A picture a camera draws into or an image effect works on. Headless, its pixels exist once something
// writes them (a camera's picture source, a blit); temporaries come from a pool keyed by size and depth.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/io/RgbaImage.h"

namespace platform {

class RenderTexture final : public Asset {
public:
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depth = 24);

    // A pooled texture of the size: a released one of the same size and depth, or a new one.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Pooled textures, in use and free (tests).
    static int TemporaryCount();
    static int TemporaryInUse();

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }

    // The pixels, width x height RGBA, allocated (transparent black) on first use.
    RgbaImage& Pixels();
    const RgbaImage* PixelsIfAny() const { return pixels_ ? pixels_.get() : nullptr; }
    // The material of the latest blit into it ("" for a plain copy).
    const std::string& LastBlitMaterial() const { return lastBlitMaterial_; }
    void SetLastBlitMaterial(std::string name) { lastBlitMaterial_ = std::move(name); }

    // The pixels as PNG.
    Bytes EncodeToPNG();

private:
    RenderTexture(int width, int height, int depth);
    void ReleaseData() override { pixels_.reset(); }

    int width_;
    int height_;
    int depth_;
    std::unique_ptr<RgbaImage> pixels_;
    std::string lastBlitMaterial_;
};

}  // namespace platform
