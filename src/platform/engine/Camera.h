// A view of the scene: the main camera of the world and the UI camera (orthographic, culling "UI").
// Projection follows the transform: perspective by vertical field of view, or orthographic with
// orthographicSize world units from the centre to the top, the input camera's convention; screen points
// are pixels from the bottom-left of the target texture, else of the screen, with z the distance
// along the camera's forward.
//
// Render() draws once: the picture source (installed by the widget toolkit, which draws the UI the
// camera sees) fills a pooled source texture, each IRenderImage on the camera's object in component
// order turns its source into the next texture, and the last result lands in the target texture (or
// the camera's screen picture, LastPicture).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Ray.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/CameraClearFlags.h"

namespace platform {

class RenderTexture;

class Camera final : public Behaviour {
public:
    using PictureSource = std::function<void(Camera& camera, RenderTexture& target)>;

    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;
    PLATFORM_CLONABLE(Camera)

    // The first enabled camera marked main, then the first enabled camera; nullptr when none.
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static std::vector<Camera*> allCameras();
    // The enabled camera whose culling mask holds the layer, nearest first by depth.
    static Camera* FindCameraForLayer(int layer);
    static void SetPictureSource(PictureSource source);

    bool isMain() const { return isMain_; }
    void SetMain(bool isMain) { isMain_ = isMain; }

    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return nearClip_; }
    void SetNearClipPlane(float distance) { nearClip_ = distance; }
    float farClipPlane() const { return farClip_; }
    void SetFarClipPlane(float distance) { farClip_ = distance; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    int depthTextureMode() const { return depthTextureMode_; }
    void SetDepthTextureMode(int mode) { depthTextureMode_ = mode; }
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // `screen.z` is the distance along the forward (for an orthographic camera, from its plane).
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void Render();
    // The picture of the latest Render without a target texture.
    const std::shared_ptr<RenderTexture>& LastPicture() const { return lastPicture_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float TanHalf() const;

    bool isMain_ = false;
    float fieldOfView_ = 60;
    float nearClip_ = 0.3f;
    float farClip_ = 1000;
    bool orthographic_ = false;
    float orthographicSize_ = 5;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color background_{0.19f, 0.30f, 0.47f, 0.0f};
    int cullingMask_ = -1;
    float depth_ = 0;
    int depthTextureMode_ = DepthTextureNone;
    std::shared_ptr<RenderTexture> target_;
    std::shared_ptr<RenderTexture> lastPicture_;
};

}  // namespace platform
