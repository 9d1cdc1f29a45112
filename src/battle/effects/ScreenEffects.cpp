/*
 * Draws three full-screen effects over a camera's picture (blur, darkening spot, mosaic) and fades
 * them in and out. The fades are routines that change an effect's fields frame by frame, and
 * OnRenderImage passes the current fields to the shader. Each effect looks up its shader in Start,
 * makes its material at the first render that needs it and drops it when disabled. Where image
 * effects are not supported, the effects switch themselves off.
 */
#include "battle/effects/ScreenEffects.h"

#include <algorithm>

#include "platform/engine/Graphics.h"
#include "platform/engine/Material.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Shader.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Time.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

using platform::Graphics;
using platform::Material;
using platform::RenderTexture;
using platform::Time;

// Has to run before the effects start, since their Start looks the shaders up by these names.
void ScreenEffectShaders::Register() {
    for (const char* name : {Blur, Spot, Mosaic})
        platform::Shader::Register(name);
}

namespace {

using Texture = std::shared_ptr<RenderTexture>;

// Makes the material on first use and keeps it in the caller's field. The shader must not be null,
// so each OnRenderImage checks that first.
Material& MaterialOf(std::shared_ptr<Material>& material,
                     const std::shared_ptr<platform::Shader>& shader) {
    if (!material)
        material = Material::Create(shader, shader->Name());
    return *material;
}

// Exactly `to` at the end, whatever the rounding on the way.
float Between(float from, float to, float k) {
    return k >= 1 ? to : from + k * (to - from);
}

// set(0) at once, set(elapsed / time) each frame while less than `time` has passed, set(1) last.
template <class Set>
platform::Routine Fade(float time, Set set) {
    const float start = Time::time();
    for (;;) {
        // A time of zero or less ends the loop at once, and only the final set(1) runs.
        const float elapsed = Time::time() - start;
        if (elapsed >= time)
            break;
        set(elapsed / time);
        co_await platform::NextFrame{};
    }
    set(1.0f);
}

// Enables the effect and fades it; an opening fade switches it off at its end.
template <class Set>
platform::Routine FadeEffect(platform::Behaviour& effect, float time, bool opening, Set set) {
    // The effect is held by reference across frames, so it must outlive the routine.
    effect.SetEnabled(true);
    co_await Fade(time, set);
    if (opening)
        effect.SetEnabled(false);
}

}  // namespace

// --- blur -------------------------------------------------------------------------------------------

ScreenBlurEffect::ScreenBlurEffect(const ScreenBlurEffect& other)
    : Flint::FlintBehaviour(other),
      TimeX(other.TimeX),
      ScreenResolution(other.ScreenResolution),
      Radius(other.Radius),
      Factor(other.Factor),
      FastFilter(other.FastFilter),
      Brightness(other.Brightness) {}

// Update writes the Change fields back every frame, so they have to take over the configured
// values first, or these would be lost at the first Update.
void ScreenBlurEffect::Start() {
    ChangeRadius = Radius;
    ChangeFactor = Factor;
    ChangeFastFilter = FastFilter;
    ChangeBrightness = Brightness;
    SCShader = platform::Shader::Find(ScreenEffectShaders::Blur);
    if (!platform::SystemInfo::supportsImageEffects())
        SetEnabled(false);
}

// Radius, factor and divisor follow their Change fields, so a lasting change must be made there.
// Brightness is not written back and keeps what a fade or GetBlurTexure gave it.
void ScreenBlurEffect::Update() {
    Radius = ChangeRadius;
    Factor = ChangeFactor;
    FastFilter = ChangeFastFilter;
}

void ScreenBlurEffect::OnDisable() {
    _material.reset();
}

void ScreenBlurEffect::OnRenderImage(const Texture& source, const Texture& destination) {
    // Without a shader the picture is copied unchanged, so that the destination still gets an
    // image.
    if (!SCShader) {
        Graphics::Blit(source, destination);
        return;
    }
    // A divisor below 1 would divide sizes by zero; it acts as 1.
    const int f = std::max(1, FastFilter);
    TimeX += Time::deltaTime();
    if (TimeX > 100)
        TimeX = 0;
    Material& material = MaterialOf(_material, SCShader);
    material.SetFloat("_TimeX", TimeX);
    // Radius and resolution shrink by the same divisor, which keeps the blur in proportion to the
    // picture: with a divisor of 4, radius 1000 becomes 250 and a 1920 x 1080 screen counts as 480
    // x 270.
    material.SetFloat("_Radius", Radius / static_cast<float>(f));
    material.SetFloat("_Factor", Factor);
    material.Properties().SetVector("_ScreenResolution",
                                    {static_cast<float>(platform::Screen::Width() / f),
                                     static_cast<float>(platform::Screen::Height() / f), 0, 0});
    material.SetFloat("_Brightness", Brightness);
    if (FastFilter <= 1) {
        Graphics::Blit(source, destination, &material);
        return;
    }
    // Blurs into a texture smaller by the divisor and stretches the result over the destination,
    // so the shader has far fewer pixels to work on.
    const int w = source->width() / f, h = source->height() / f;
    auto small = RenderTexture::GetTemporary(w, h, 0);
    Graphics::Blit(source, small, &material);
    Graphics::Blit(small, destination);
    RenderTexture::ReleaseTemporary(small);
    if (_getBlurTexture) {
        // The kept copy needs a texture of its own, because the small one has just been released.
        // It is held until ReleaseBlurTexture.
        _blurTexture = RenderTexture::GetTemporary(w, h, 0);
        Graphics::Blit(source, _blurTexture, &material);
        _getBlurTexture = false;
        _isBlurTextureGot = true;
    }
}

platform::Routine ScreenBlurEffect::GetBlurTexure() {
    if (!Enabled())
        SetEnabled(true);
    // ClearToFuzzy leaves brightness at 0, which would otherwise carry over into the captured
    // picture.
    Brightness = 1;
    _getBlurTexture = true;
    _isBlurTextureGot = false;
    while (!_isBlurTextureGot)
        co_await platform::NextFrame{};
    _getBlurTexture = false;
    SetEnabled(false);
}

// Calling it with no texture held, or twice in a row, does nothing.
void ScreenBlurEffect::ReleaseBlurTexture() {
    if (_blurTexture)
        RenderTexture::ReleaseTemporary(_blurTexture);
    _blurTexture.reset();
}

platform::Routine ScreenBlurEffect::lerp(float radiusFrom, float radiusTo, float brightnessFrom,
                                         float brightnessTo, float time, bool opening) {
    return FadeEffect(*this, time, opening, [=, this](float k) {
        Radius = Between(radiusFrom, radiusTo, k);
        Brightness = Between(brightnessFrom, brightnessTo, k);
    });
}

// Halfway through, the radius is 500 and the brightness 0.5. At the end the effect is switched
// off.
platform::Routine ScreenBlurEffect::FuzzyToClear(float time) {
    return lerp(1000, 0, 0, 1, time, true);
}

// The effect stays enabled at full blur and brightness 0 until something else clears it.
platform::Routine ScreenBlurEffect::ClearToFuzzy(float time) {
    return lerp(0, 1000, 1, 0, time, false);
}

// --- spot -------------------------------------------------------------------------------------------

ScreenSpotEffect::ScreenSpotEffect(const ScreenSpotEffect& other)
    : Flint::FlintBehaviour(other),
      DarknessRadius(other.DarknessRadius),
      center(other.center),
      Radius(other.Radius) {}

void ScreenSpotEffect::Start() {
    SCShader = platform::Shader::Find(ScreenEffectShaders::Spot);
    if (!platform::SystemInfo::supportsImageEffects())
        SetEnabled(false);
}

void ScreenSpotEffect::OnDisable() {
    _material.reset();
}

void ScreenSpotEffect::OnRenderImage(const Texture& source, const Texture& destination) {
    if (!SCShader) {
        Graphics::Blit(source, destination);
        return;
    }
    Material& material = MaterialOf(_material, SCShader);
    material.SetFloat("_PositionX", center.x);
    material.SetFloat("_PositionY", center.y);
    material.SetFloat("_Radius", Radius);
    Graphics::Blit(source, destination, &material);
}

// Also enables the effect, so a radius set here shows without a fade.
void ScreenSpotEffect::SetRadius(float radius) {
    if (!platform::SystemInfo::supportsImageEffects()) {
        SetEnabled(false);
        return;
    }
    SetEnabled(true);
    Radius = radius;
}

platform::Routine ScreenSpotEffect::lerp(float radiusFrom, float radiusTo, float time) {
    return Fade(time, [=, this](float k) { Radius = Between(radiusFrom, radiusTo, k); });
}

// Holds the dark picture for half a second and opens in the time left: with 2 s, 0.5 s of hold and
// 1.5 s of fade. Below 0.5 s the hold still runs in full and the radius then jumps to 1.
platform::Routine ScreenSpotEffect::FuzzyToClear(float time) {
    if (!platform::SystemInfo::supportsImageEffects()) {
        SetEnabled(false);
        co_return;
    }
    SetEnabled(true);
    Radius = DarknessRadius;
    co_await platform::WaitForSeconds{0.5f};
    co_await lerp(DarknessRadius, 1, time - 0.5f);
    SetEnabled(false);
}

platform::Routine ScreenSpotEffect::ClearToFuzzy(float time) {
    if (!platform::SystemInfo::supportsImageEffects()) {
        SetEnabled(false);
        co_return;
    }
    // Set before enabling, so that no frame shows the radius left by an earlier fade.
    Radius = 1;
    SetEnabled(true);
    // The hold comes last here, and the spot stays enabled at DarknessRadius until it is cleared.
    co_await lerp(1, DarknessRadius, time - 0.5f);
    co_await platform::WaitForSeconds{0.5f};
}

// --- mosaic -----------------------------------------------------------------------------------------

CameraMosaic::CameraMosaic(const CameraMosaic& other)
    : Flint::FlintBehaviour(other),
      MosaicShader(other.MosaicShader),
      MosaicSize(other.MosaicSize),
      Brightness(other.Brightness) {}

void CameraMosaic::Start() {
    // A shader already set, for instance by copying the component, is kept.
    if (!MosaicShader)
        MosaicShader = platform::Shader::Find(ScreenEffectShaders::Mosaic);
    if (!platform::SystemInfo::supportsImageEffects() || !MosaicShader ||
        !MosaicShader->isSupported())
        SetEnabled(false);
}

void CameraMosaic::OnDisable() {
    _material.reset();
}

void CameraMosaic::OnRenderImage(const Texture& source, const Texture& destination) {
    // A block size below 1 means no mosaic, and the picture is copied unchanged.
    if (MosaicSize < 1 || !MosaicShader) {
        Graphics::Blit(source, destination);
        return;
    }
    Material& material = MaterialOf(_material, MosaicShader);
    material.Properties().SetInt("_MosaicSize", MosaicSize);
    material.SetFloat("_Brightness", Brightness);
    Graphics::Blit(source, destination, &material);
}

platform::Routine CameraMosaic::lerp(float sizeFrom, float sizeTo, float brightnessFrom,
                                     float brightnessTo, float time, bool opening) {
    return FadeEffect(*this, time, opening, [=, this](float k) {
        // The cast drops the fraction: from 20 to 80 at k = 0.33 gives 39.8, so blocks of 39. The
        // last step gives exactly the target size.
        MosaicSize = static_cast<int>(Between(sizeFrom, sizeTo, k));
        Brightness = Between(brightnessFrom, brightnessTo, k);
    });
}

// Blocks shrink only to 20; switching the effect off at the end brings back the sharp picture.
platform::Routine CameraMosaic::FuzzyToClear(float time) {
    return lerp(80, 20, 0, 1, time, true);
}

// Ends with blocks of 80 at brightness 0 and leaves the effect enabled.
platform::Routine CameraMosaic::ClearToFuzzy(float time) {
    return lerp(20, 80, 1, 0, time, false);
}

}  // namespace Orvex::Data
