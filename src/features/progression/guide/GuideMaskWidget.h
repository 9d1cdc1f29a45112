// The guide's highlight: a widget that covers a large square but for a hole around its target, the
// follower that keeps the hole fitted to a target that moves or resizes, and the follower that keeps
// any widget (frame, finger) centred on a target.
#pragma once

#include <array>
#include <memory>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/Color.h"
#include "platform/ui/UiWidget.h"

namespace Orvex::Guide {

struct MaskRect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
};

class GuideMaskWidget : public platform::ui::UiWidget {
public:
    static constexpr int padding = 2;
    static constexpr int VertexCount = 16;
    // Eight cells of the 4 x 4 grid around the hole; the hole's cell (1, 4, 8, 11) stays open.
    static constexpr std::array<int, 48> triangles{
        0, 1,  2, 1,  0, 3,  4, 2,  1, 2,  4, 5,  6, 5,  4,  5,  6, 7,  3,  8,  1,  8,  3,  9,
        4, 10, 6, 10, 4, 11, 9, 12, 8, 12, 9, 13, 8, 14, 11, 14, 8, 12, 11, 15, 10, 15, 11, 14};
    static const platform::ui::Color maskColor;
    static constexpr const char* ShaderName = "Unlit/Transparent Colored";

    GuideMaskWidget() = default;
    GuideMaskWidget(const GuideMaskWidget& other) = default;
    PLATFORM_CLONABLE(GuideMaskWidget)

    MaskRect outerBound{-1280, -1280, 2560, 2560};
    MaskRect hole{-50, -50, 100, 100};

    // Moves to the target and fits the hole around its drawn rectangle, `padding` on each side.
    void SetMask(const platform::ui::UiWidget& target);

    std::string MaterialName() const override { return ShaderName; }
    std::shared_ptr<platform::ui::UiImage> MainTexture() const override;

protected:
    void OnInit() override;
    void OnFill(platform::ui::UiGeometry& geometry) override;
};

// Refits its mask whenever the target's world position or local size changes.
class GuideMaskWidgetFollower : public platform::Behaviour {
public:
    GuideMaskWidgetFollower() = default;
    GuideMaskWidgetFollower(const GuideMaskWidgetFollower&) = default;
    PLATFORM_CLONABLE(GuideMaskWidgetFollower)

    platform::WeakRef<platform::ui::UiWidget> target;
    platform::WeakRef<GuideMaskWidget> mask;
    platform::Vector3 targetPos;
    platform::Vector2 targetSize;

    void Update() override;
};

// Keeps `follower` on the centre of `target` (not its pivot).
class GuideWidgetFollower : public platform::Behaviour {
public:
    GuideWidgetFollower() = default;
    GuideWidgetFollower(const GuideWidgetFollower&) = default;
    PLATFORM_CLONABLE(GuideWidgetFollower)

    platform::WeakRef<platform::ui::UiWidget> target;
    platform::WeakRef<platform::ui::UiWidget> follower;

    void Awake() override;
    void Update() override;

    // The centre of a widget's drawn rectangle in world space.
    static platform::Vector3 WorldCentre(const platform::ui::UiWidget& widget);
};

}  // namespace Orvex::Guide
