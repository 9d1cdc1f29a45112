// The top of a widget tree: scales its object so that one unit below it is one virtual pixel of a
// screen "ActiveHeight" pixels high, whatever the real screen size. Constrained roots keep a manual
// design size (fitting its height, its width or both), flexible ones follow the screen between a
// minimum and a maximum height. All enabled roots are listed in List().
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"

namespace platform::ui {

class UiRoot : public Behaviour {
public:
    enum class Scaling { Flexible, Constrained, ConstrainedOnMobiles };

    UiRoot() = default;
    UiRoot(const UiRoot& other);
    ~UiRoot() override;
    PLATFORM_CLONABLE(UiRoot)

    static const std::vector<UiRoot*>& List();

    Scaling ScalingStyle() const { return scaling_; }
    void SetScalingStyle(Scaling scaling) { scaling_ = scaling; }
    int ManualWidth() const { return manualWidth_; }
    int ManualHeight() const { return manualHeight_; }
    // The design size of a constrained root; sides below 1 are refused (std::invalid_argument).
    void SetManualSize(int width, int height);
    bool FitWidth() const { return fitWidth_; }
    bool FitHeight() const { return fitHeight_; }
    void SetFit(bool fitWidth, bool fitHeight);
    int MinimumHeight() const { return minimumHeight_; }
    int MaximumHeight() const { return maximumHeight_; }
    void SetHeightLimits(int minimum, int maximum);

    // The screen height in virtual pixels.
    int ActiveHeight() const;
    // Virtual pixels per screen pixel.
    float PixelSizeAdjustment() const;
    float GetPixelSizeAdjustment(int screenHeight) const;
    // The adjustment of the root above `object` (1 without one).
    static float GetPixelSizeAdjustment(const class GameObject* object);

    // Applies the scale now (also done on enable and every frame).
    void UpdateScale();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Scaling scaling_ = Scaling::Constrained;
    int manualWidth_ = 720;
    int manualHeight_ = 1280;
    bool fitWidth_ = false;
    bool fitHeight_ = true;
    int minimumHeight_ = 320;
    int maximumHeight_ = 1536;
};

}  // namespace platform::ui
