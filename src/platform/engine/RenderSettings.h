// The scene-wide look: linear fog (on, colour, start, end) and the ambient light. Reset with the engine.
#pragma once

#include "platform/base/Color.h"

namespace platform {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static bool fog();
    static void SetFog(bool on);
    static FogMode fogMode();
    static void SetFogMode(FogMode mode);
    static Color fogColor();
    static void SetFogColor(Color color);
    static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    static float fogEndDistance();
    static void SetFogEndDistance(float distance);
    static Color ambientLight();
    static void SetAmbientLight(Color color);
};

}  // namespace platform
