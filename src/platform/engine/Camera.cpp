/*
 * Keeps a list of enabled cameras, converts points between world and screen, and draws a camera's
 * picture through its image effects. OnEnable and OnDisable maintain the list, and the static
 * look-ups choose from it. The conversions share pixel size, aspect and TanHalf, so a target
 * texture changes the projection as well as the place Render draws to. Render passes one picture
 * along a chain of textures and returns the pooled ones at the end.
 */
#include "platform/engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/engine/ComponentList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/IRenderImage.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace platform {

namespace {

ComponentList<Camera>& LiveCameras() {
    static ComponentList<Camera> enabled;
    return enabled;
}

Camera::PictureSource& Source() {
    static Camera::PictureSource source;
    return source;
}

}  // namespace

// The target texture is shared with the original, but lastPicture_ stays empty, so a copy makes
// its own screen picture when it first needs one.
Camera::Camera(const Camera& other)
    : Behaviour(other),
      isMain_(other.isMain_),
      fieldOfView_(other.fieldOfView_),
      nearClip_(other.nearClip_),
      farClip_(other.farClip_),
      orthographic_(other.orthographic_),
      orthographicSize_(other.orthographicSize_),
      clearFlags_(other.clearFlags_),
      background_(other.background_),
      cullingMask_(other.cullingMask_),
      depth_(other.depth_),
      depthTextureMode_(other.depthTextureMode_),
      target_(other.target_) {}

Camera::~Camera() {
    // The list holds plain pointers, so a camera must leave it before its memory goes, whether or
    // not OnDisable ran.
    LiveCameras().Remove(this);
}

void Camera::OnEnable() {
    LiveCameras().Add(this);
}

void Camera::OnDisable() {
    LiveCameras().Remove(this);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    Camera* marked = nullptr;
    LiveCameras().ForEach([&](Camera& c) {
        if (!first) {
            first = &c;
        }
        if (!marked && c.isMain_) {
            marked = &c;
        }
    });
    // An unmarked camera serves only when no enabled camera is marked.
    return marked ? marked : first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> all;
    LiveCameras().ForEach([&](Camera& c) { all.push_back(&c); });
    return all;
}

Camera* Camera::FindCameraForLayer(int layer) {
    Camera* best = nullptr;
    // Shifting a 32-bit value by 32 or more, or by a negative count, is undefined, so such layers
    // are turned away first.
    if (layer < 0 || layer >= 32) {
        return nullptr;
    }
    LiveCameras().ForEach([&](Camera& c) {
        // Layer 5 tests the bit of value 32; the default mask of -1 has every bit set and sees all
        // layers. The strict comparison picks the greatest depth and, on a tie, keeps the camera
        // met first.
        if (((static_cast<unsigned>(c.cullingMask_) >> layer) & 1u) &&
            (!best || c.depth_ > best->depth_)) {
            best = &c;
        }
    });
    return best;
}

void Camera::SetPictureSource(PictureSource source) {
    Source() = std::move(source);
}

int Camera::pixelWidth() const {
    return target_ ? target_->width() : Screen::Width();
}

int Camera::pixelHeight() const {
    return target_ ? target_->height() : Screen::Height();
}

float Camera::aspect() const {
    // A height of 0 is taken as 1 to avoid dividing by zero.
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

// Half the height of the view at distance 1: a field of view of 60 degrees gives tan(30), about
// 0.577.
float Camera::TanHalf() const {
    return std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform* t = GetTransform();
    const Vector3 d = world - t->Position();
    // The dot products give the offset in the camera's own axes: right, up and forward.
    const float cx = Vector3::Dot(d, t->Right());
    const float cy = Vector3::Dot(d, t->Up());
    const float cz = Vector3::Dot(d, t->Forward());
    const float w = static_cast<float>(pixelWidth());
    const float h = static_cast<float>(pixelHeight());
    if (orthographic_) {
        // With size 5 and a height of 1000 pixels, a pixel covers 0.01 units, so a point 1 unit to
        // the right lands 100 pixels right of the centre.
        const float unitsPerPixel = 2.0f * orthographicSize_ / h;
        return {cx / unitsPerPixel + w * 0.5f, cy / unitsPerPixel + h * 0.5f, cz};
    }
    // The view widens with distance: at depth 10 and 60 degrees it reaches about 5.77 units up. A
    // point at that height has a ratio of 1 and lands on the top edge, h.
    const float halfHeight = cz * TanHalf();
    const float halfWidth = halfHeight * aspect();
    return {(cx / halfWidth + 1.0f) * 0.5f * w, (cy / halfHeight + 1.0f) * 0.5f * h, cz};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Transform* t = GetTransform();
    const float w = static_cast<float>(pixelWidth());
    const float h = static_cast<float>(pixelHeight());
    float cx = 0;
    float cy = 0;
    if (orthographic_) {
        const float unitsPerPixel = 2.0f * orthographicSize_ / h;
        cx = (screen.x - w * 0.5f) * unitsPerPixel;
        cy = (screen.y - h * 0.5f) * unitsPerPixel;
    } else {
        // Undoes WorldToScreenPoint, so both must keep the same convention. Pixel 0 maps to -1,
        // the left or bottom edge, and pixel w or h to +1. With z at 0 every pixel gives the
        // camera's own position.
        const float halfHeight = screen.z * TanHalf();
        const float halfWidth = halfHeight * aspect();
        cx = (screen.x / w * 2.0f - 1.0f) * halfWidth;
        cy = (screen.y / h * 2.0f - 1.0f) * halfHeight;
    }
    return t->Position() + t->Right() * cx + t->Up() * cy + t->Forward() * screen.z;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 s = WorldToScreenPoint(world);
    // Only x and y are scaled to 0..1 across the view; z remains a distance in world units.
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClip_});
    if (orthographic_) {
        // Orthographic rays are parallel, so only their origin depends on the pixel. Perspective
        // rays start on the near plane and point away from the camera's position.
        return Ray(nearPoint, GetTransform()->Forward());
    }
    return Ray(nearPoint, nearPoint - GetTransform()->Position());
}

void Camera::Render() {
    const int w = pixelWidth();
    const int h = pixelHeight();
    auto source = RenderTexture::GetTemporary(w, h, 24);
    if (Source()) {
        Source()(*this, *source);
    }
    std::vector<IRenderImage*> effects;
    for (int i = 0; i < GetGameObject()->ComponentCount(); ++i) {
        Component* c = GetGameObject()->GetComponentAt(i);
        auto* effect = dynamic_cast<IRenderImage*>(c);
        auto* behaviour = dynamic_cast<Behaviour*>(c);
        // An effect that is not a Behaviour has no enabled flag and always takes part.
        if (effect && (!behaviour || behaviour->Enabled())) {
            effects.push_back(effect);
        }
    }
    std::shared_ptr<RenderTexture> final = target_;
    if (!final) {
        // The screen picture is kept between renders and made anew only when the size changes.
        if (!lastPicture_ || lastPicture_->width() != w || lastPicture_->height() != h) {
            lastPicture_ = RenderTexture::Create(w, h, 0);
            lastPicture_->SetName(GetGameObject()->Name());
        }
        final = lastPicture_;
    }
    // Collects the pooled textures to give back. The final texture must stay out of it, because it
    // is still in use after Render.
    std::vector<std::shared_ptr<RenderTexture>> temporaries{source};
    for (size_t i = 0; i < effects.size(); ++i) {
        // The last effect writes straight into the final texture. With two effects the path is
        // source, one temporary, final.
        auto destination = i + 1 == effects.size() ? final : RenderTexture::GetTemporary(w, h, 0);
        if (destination != final) {
            temporaries.push_back(destination);
        }
        effects[i]->OnRenderImage(source, destination);
        source = destination;
    }
    if (effects.empty()) {
        // Without effects nothing has written to the final texture yet, so the source's pixels are
        // copied over.
        final->Pixels() = source->Pixels();
    }
    // Released after the whole chain has run, since each destination is also the next effect's
    // source.
    for (const auto& t : temporaries) {
        RenderTexture::ReleaseTemporary(t);
    }
}

}  // namespace platform
