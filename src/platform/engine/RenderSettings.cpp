/*
 * Keeps the scene's fog and ambient light in one process-wide block, which the getters and setters
 * all reach through Current(). Values are stored as given, with no check of range or of start
 * against end.
 */
#include "platform/engine/RenderSettings.h"

#include "platform/engine/Engine.h"

namespace platform {

namespace {

struct Settings {
    bool fog = false;
    FogMode mode = FogMode::Linear;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    float start = 0;
    float end = 300;
    Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
};

Settings& Current() {
    static Settings settings;
    // A static initialiser runs once, so the first access adds the one reset hook. The hook
    // assigns fresh defaults into the same object, so a reference from Current() stays valid
    // across a reset.
    static const bool hooked =
        (Engine::Instance().AddResetHook([] { settings = Settings(); }), true);
    (void)hooked;
    return settings;
}

}  // namespace

bool RenderSettings::fog() {
    return Current().fog;
}
void RenderSettings::SetFog(bool on) {
    Current().fog = on;
}
FogMode RenderSettings::fogMode() {
    return Current().mode;
}
void RenderSettings::SetFogMode(FogMode mode) {
    Current().mode = mode;
}
Color RenderSettings::fogColor() {
    return Current().color;
}
void RenderSettings::SetFogColor(Color color) {
    Current().color = color;
}
float RenderSettings::fogStartDistance() {
    return Current().start;
}
void RenderSettings::SetFogStartDistance(float distance) {
    Current().start = distance;
}
float RenderSettings::fogEndDistance() {
    return Current().end;
}
void RenderSettings::SetFogEndDistance(float distance) {
    Current().end = distance;
}
Color RenderSettings::ambientLight() {
    return Current().ambient;
}
void RenderSettings::SetAmbientLight(Color color) {
    Current().ambient = color;
}

}  // namespace platform
