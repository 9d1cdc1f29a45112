// ImageRef: a component that only holds a list of pictures assigned in the scene.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace platform::ui {
struct SpriteFrame;
}

namespace Flint {

class ImageRef : public platform::Component {
public:
    ImageRef() = default;
    ImageRef(const ImageRef& other) : platform::Component(other), Images(other.Images) {}
    PLATFORM_CLONABLE(ImageRef)

    std::vector<std::shared_ptr<platform::ui::SpriteFrame>> Images;
};

}  // namespace Flint
