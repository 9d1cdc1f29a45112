// A component on a camera's object that post-processes the camera's picture: given the source, it
// writes the destination (a blit at least). Called in component order by Camera::Render.
#pragma once

#include <memory>

namespace platform {

class RenderTexture;

class IRenderImage {
public:
    virtual ~IRenderImage() = default;
    virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                               const std::shared_ptr<RenderTexture>& destination) = 0;
};

}  // namespace platform
