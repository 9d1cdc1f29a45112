/*
 * Keeps a root's object scaled so that ActiveHeight units below it always span the same height.
 * ActiveHeight is worked out from the current screen size and the scaling settings, and
 * UpdateScale turns it into a uniform scale on enable, every frame and after most setters. A list
 * shared by all roots holds the enabled ones: OnEnable adds a root, while OnDisable and the
 * destructor remove it.
 */
#include "platform/ui/UiRoot.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace platform::ui {

namespace {
std::vector<UiRoot*>& Roots() {
    static std::vector<UiRoot*> roots;
    return roots;
}
}  // namespace

UiRoot::UiRoot(const UiRoot& other)
    : Behaviour(other),
      scaling_(other.scaling_),
      manualWidth_(other.manualWidth_),
      manualHeight_(other.manualHeight_),
      fitWidth_(other.fitWidth_),
      fitHeight_(other.fitHeight_),
      minimumHeight_(other.minimumHeight_),
      maximumHeight_(other.maximumHeight_) {}

UiRoot::~UiRoot() {
    auto& roots = Roots();
    // Does nothing when OnDisable has already removed the root.
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
}

const std::vector<UiRoot*>& UiRoot::List() {
    return Roots();
}

void UiRoot::SetManualSize(int width, int height) {
    // Checked before anything is stored, so a refused size leaves the old one in force.
    // ActiveHeight divides by the design height and relies on this.
    if (width < 1 || height < 1) {
        throw std::invalid_argument("UI root design size must be positive, got " +
                                    std::to_string(width) + " x " + std::to_string(height));
    }
    manualWidth_ = width;
    manualHeight_ = height;
    UpdateScale();
}

void UiRoot::SetFit(bool fitWidth, bool fitHeight) {
    fitWidth_ = fitWidth;
    fitHeight_ = fitHeight;
    UpdateScale();
}

void UiRoot::SetHeightLimits(int minimum, int maximum) {
    // Keeps 1 <= minimum <= maximum, which std::clamp in ActiveHeight requires. Limits of 800 and
    // 600 become 800 and 800.
    minimumHeight_ = std::max(1, minimum);
    maximumHeight_ = std::max(minimumHeight_, maximum);
    UpdateScale();
}

int UiRoot::ActiveHeight() const {
    const int screenHeight = Screen::Height();
    // Both other styles take the constrained path below.
    if (scaling_ == Scaling::Flexible) {
        return std::clamp(screenHeight, minimumHeight_, maximumHeight_);
    }
    const float screenAspect =
        static_cast<float>(Screen::Width()) / static_cast<float>(screenHeight);
    const float designAspect = static_cast<float>(manualWidth_) / static_cast<float>(manualHeight_);
    // For a 720 x 1280 design (aspect 0.5625), a 1080 x 2400 screen has aspect 0.45 and gets 720 /
    // 0.45 = 1600; a wider screen keeps 1280.
    if (fitWidth_ && fitHeight_) {
        // The whole design stays visible: a narrower screen shows more height.
        return screenAspect < designAspect
                   ? Mathf::RoundToInt(static_cast<float>(manualWidth_) / screenAspect)
                   : manualHeight_;
    }
    if (fitWidth_)
        return Mathf::RoundToInt(static_cast<float>(manualWidth_) / screenAspect);
    return manualHeight_;
}

float UiRoot::PixelSizeAdjustment() const {
    return GetPixelSizeAdjustment(Screen::Height());
}

float UiRoot::GetPixelSizeAdjustment(int screenHeight) const {
    if (screenHeight < 1)
        return 1.0f;
    // An active height of 1280 on a screen 2560 pixels high gives 0.5.
    return static_cast<float>(ActiveHeight()) / static_cast<float>(screenHeight);
}

float UiRoot::GetPixelSizeAdjustment(const GameObject* object) {
    const UiRoot* root = object ? object->GetComponentInParent<UiRoot>() : nullptr;
    return root ? root->PixelSizeAdjustment() : 1.0f;
}

void UiRoot::UpdateScale() {
    Transform* t = GetTransform();
    if (!t)
        return;
    const float s = 2.0f / static_cast<float>(ActiveHeight());
    const Vector3 scale = t->LocalScale();
    // Writes the transform only on a real change, as this runs every frame. A height of 1280 gives
    // 2 / 1280 = 0.0015625.
    if (scale.x != s || scale.y != s || scale.z != s)
        t->SetLocalScale(Vector3(s, s, s));
}

void UiRoot::OnEnable() {
    auto& roots = Roots();
    if (std::find(roots.begin(), roots.end(), this) == roots.end())
        roots.push_back(this);
    UpdateScale();
}

void UiRoot::Update() {
    // Polling picks up a new screen size, and also SetScalingStyle, which only stores its value.
    UpdateScale();
}

void UiRoot::OnDisable() {
    auto& roots = Roots();
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
}

}  // namespace platform::ui
