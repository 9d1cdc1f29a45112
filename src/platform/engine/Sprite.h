// A region of a texture shown by picture widgets: the texture, the region in pixels and a pivot given
// as a fraction of the region (0,0 bottom-left; 0.5,0.5 the centre).
#pragma once

#include <memory>
#include <string>

#include "platform/base/Vector2.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Rect.h"

namespace platform {

class Texture2D;

class Sprite final : public Asset {
public:
    // Named after the texture; a null texture gives a sprite without one.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot);
    // The whole texture with the pivot in its centre.
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture2D> texture);

    const std::shared_ptr<Texture2D>& Texture() const { return texture_; }
    const Rect& GetRect() const { return rect_; }
    Vector2 Pivot() const { return pivot_; }

private:
    Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot)
        : Asset(std::move(name)), texture_(std::move(texture)), rect_(rect), pivot_(pivot) {}
    void ReleaseData() override { texture_.reset(); }

    std::shared_ptr<Texture2D> texture_;
    Rect rect_;      // pixels of the texture
    Vector2 pivot_;  // fraction of the rect
};

}  // namespace platform
