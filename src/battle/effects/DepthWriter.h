// The battle camera's depth camera: renders the scene's depth into a texture of half the screen
// size (16-bit depth, no mip maps), published as the global "_CustomCameraDepthTexture" that the
// maps' plane fog reads. The battle camera switches the camera on only while the view moves on a
// map with fog, so a still view keeps the last texture.
#pragma once

#include "battle/effects/CustomImageEffect.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Camera;
class RenderTexture;
}  // namespace platform

namespace Orvex::Data {

class DepthWriter final : public CustomImageEffect {
public:
    static constexpr const char* DepthShader = "Custom/CustomDepth";
    static constexpr const char* DepthTextureName = "_CustomCameraDepthTexture";

    DepthWriter() = default;
    DepthWriter(const DepthWriter& other) : CustomImageEffect(other) {}
    PLATFORM_CLONABLE(DepthWriter)

    // The authored camera, else the camera on this object (null before creation).
    platform::Camera* DepthCamera() const { return cam.Get(); }
    void SetDepthCamera(platform::Camera* camera) { cam = camera; }
    const std::shared_ptr<platform::RenderTexture>& DepthTexture() const { return depthTexture; }

protected:
    std::string ShaderName() const override { return DepthShader; }
    void Create() override;
    void UpdateMaterial() override;

private:
    std::shared_ptr<platform::RenderTexture> depthTexture;
    platform::WeakRef<platform::Camera> cam;
};

}  // namespace Orvex::Data
