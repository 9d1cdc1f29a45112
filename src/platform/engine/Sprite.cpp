/*
 * Makes sprites through the private constructor; Whole works out the region and pivot and leaves
 * the making to Create.
 */
#include "platform/engine/Sprite.h"

#include "platform/engine/Texture2D.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                       Vector2 pivot) {
    // Read before the texture is moved into the constructor call below.
    std::string name = texture ? texture->Name() : std::string();
    return std::shared_ptr<Sprite>(new Sprite(std::move(name), std::move(texture), rect, pivot));
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture2D> texture) {
    // Sized before the move: a 64x32 texture gives the region 0, 0, 64, 32.
    const Rect rect = texture ? Rect(0.0f, 0.0f, static_cast<float>(texture->Width()),
                                     static_cast<float>(texture->Height()))
                              : Rect();
    return Create(std::move(texture), rect, Vector2(0.5f, 0.5f));
}

}  // namespace platform
