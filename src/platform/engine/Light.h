// A light as state: kind, colour, range, intensity, bounce intensity, the layers it lights and its
// shadows (the UI's directional light lights "UI" only, without shadows).
#pragma once

#include "platform/base/Color.h"
#include "platform/engine/Behaviour.h"

namespace platform {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light final : public Behaviour {
public:
    Light() = default;
    Light(const Light& other) = default;
    PLATFORM_CLONABLE(Light)

    LightType type() const { return type_; }
    void SetType(LightType type) { type_ = type; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float range() const { return range_; }
    void SetRange(float range) { range_ = range; }
    float intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    float bounceIntensity() const { return bounceIntensity_; }
    void SetBounceIntensity(float value) { bounceIntensity_ = value; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    LightShadows shadows() const { return shadows_; }
    void SetShadows(LightShadows shadows) { shadows_ = shadows; }

private:
    LightType type_ = LightType::Point;
    Color color_ = Color::White();
    float range_ = 10;
    float intensity_ = 1;
    float bounceIntensity_ = 1;
    int cullingMask_ = -1;
    LightShadows shadows_ = LightShadows::None;
};

}  // namespace platform
