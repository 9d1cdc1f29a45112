/*
 * Makes render textures, recycles temporary ones and puts off allocating pixels until they are
 * asked for. GetTemporary and ReleaseTemporary share one pool, where a texture stays, in use or
 * free, until an engine reset empties it; releasing only flips its flag.
 */
#include "platform/engine/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/io/Png.h"

namespace platform {

namespace {

struct Pooled {
    std::shared_ptr<RenderTexture> texture;
    bool inUse;
};

std::vector<Pooled>& Pool() {
    static std::vector<Pooled> pool;
    static const bool hooked = (Engine::Instance().AddResetHook([] { pool.clear(); }), true);
    (void)hooked;
    return pool;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth)
    : Asset("RenderTexture"),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      depth_(depth) {}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depth) {
    return std::shared_ptr<RenderTexture>(new RenderTexture(width, height, depth));
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth) {
    for (auto& p : Pool()) {
        // The request is clamped as in the constructor, so asking for 0 x 16 finds a free 1 x 16
        // texture.
        if (!p.inUse && p.texture->width_ == std::max(1, width) &&
            p.texture->height_ == std::max(1, height) && p.texture->depth_ == depth) {
            p.inUse = true;
            // A reused texture still has the pixels and blit material name its last user left.
            return p.texture;
        }
    }
    auto texture = Create(width, height, depth);
    texture->SetName("TempBuffer");
    Pool().push_back({texture, true});
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    // A null or unpooled texture matches no entry, so nothing changes.
    for (auto& p : Pool()) {
        if (p.texture == texture) {
            p.inUse = false;
        }
    }
}

int RenderTexture::TemporaryCount() {
    return static_cast<int>(Pool().size());
}

int RenderTexture::TemporaryInUse() {
    return static_cast<int>(
        std::count_if(Pool().begin(), Pool().end(), [](const Pooled& p) { return p.inUse; }));
}

RgbaImage& RenderTexture::Pixels() {
    if (!pixels_) {
        pixels_ = std::make_unique<RgbaImage>();
        pixels_->Width = static_cast<std::uint32_t>(width_);
        pixels_->Height = static_cast<std::uint32_t>(height_);
        // Four values a pixel: 256 x 128 takes 131,072. Widening before the multiplication keeps
        // it out of int arithmetic.
        pixels_->Pixels.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    }
    return *pixels_;
}

Bytes RenderTexture::EncodeToPNG() {
    return Png::Encode(Pixels());
}

}  // namespace platform
