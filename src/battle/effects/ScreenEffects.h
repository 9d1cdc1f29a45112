// Full-screen image effects on a camera: a blur at reduced resolution (with a snapshot for menus
// and fades between clear and blurred-dark), a spot that keeps a circle of the picture and darkens
// the rest, and a mosaic. Their shaders are found by name; without one the blur and the spot copy
// the picture unchanged and the mosaic switches itself off. Fades run on the effect itself, each
// writing its values every frame until its own end; none cancels another.
#pragma once

#include <memory>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector4.h"
#include "platform/engine/IRenderImage.h"
#include "platform/engine/Routine.h"

namespace platform {
class Material;
class RenderTexture;
class Shader;
}  // namespace platform

namespace Orvex::Data {

namespace ScreenEffectShaders {
inline constexpr const char* Blur = "ScreenEffects/MovieBlur";
inline constexpr const char* Spot = "ScreenEffects/Spot";
inline constexpr const char* Mosaic = "Unlit/MosaicVF";
// Registers the three shaders (the depth writer's comes with the battle camera).
void Register();
// The menus' blur entries (ClearToFuzzy, FuzzyToClear, SetFuzzy) over the UI camera's spot, and
// the battle's effects: its two blurs over the spot of the world camera it names, each spot added
// where it has none, and the effect manager's clean-up.
void InstallMenuSeams();
}  // namespace ScreenEffectShaders

class ScreenBlurEffect final : public Flint::FlintBehaviour, public platform::IRenderImage {
public:
    // Shared by every blur: the settings each frame takes back (Brightness is not taken back).
    static inline float ChangeRadius = 150;
    static inline float ChangeFactor = 200;
    static inline int ChangeFastFilter = 2;
    static inline float ChangeBrightness = 1;

    ScreenBlurEffect() = default;
    ScreenBlurEffect(const ScreenBlurEffect& other);
    PLATFORM_CLONABLE(ScreenBlurEffect)

    // One blurred snapshot of the next rendered frame into BlurTexture (needs FastFilter >= 2).
    platform::Routine GetBlurTexure();
    const std::shared_ptr<platform::RenderTexture>& BlurTexture() const { return _blurTexture; }
    void ReleaseBlurTexture();
    void SetBlack() { Brightness = 0; }
    // Enables the blur; clears from blurred-dark, then disables it.
    platform::Routine FuzzyToClear(float time);
    // Enables the blur; darkens to blurred-black and stays enabled.
    platform::Routine ClearToFuzzy(float time);

    void OnRenderImage(const std::shared_ptr<platform::RenderTexture>& source,
                       const std::shared_ptr<platform::RenderTexture>& destination) override;
    const std::shared_ptr<platform::Material>& SCMaterial() const { return _material; }

    float TimeX = 1;
    platform::Vector4 ScreenResolution;
    float Radius = 150;
    float Factor = 200;
    int FastFilter = 2;
    float Brightness = 1;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    platform::Routine lerp(float radiusFrom, float radiusTo, float brightnessFrom,
                           float brightnessTo, float time, bool opening);

    bool _getBlurTexture = false;
    bool _isBlurTextureGot = false;
    std::shared_ptr<platform::RenderTexture> _blurTexture;
    std::shared_ptr<platform::Shader> SCShader;
    std::shared_ptr<platform::Material> _material;
};

class ScreenSpotEffect final : public Flint::FlintBehaviour, public platform::IRenderImage {
public:
    ScreenSpotEffect() = default;
    ScreenSpotEffect(const ScreenSpotEffect& other);
    PLATFORM_CLONABLE(ScreenSpotEffect)

    // Where image effects are unsupported the spot is disabled instead.
    void SetRadius(float radius);
    void SetBlack() { Radius = DarknessRadius; }
    // 0.5 s dark, then opens over the rest of `time` and disables itself.
    platform::Routine FuzzyToClear(float time);
    // Closes over `time` - 0.5 s, then stays dark 0.5 s; stays enabled.
    platform::Routine ClearToFuzzy(float time);

    void OnRenderImage(const std::shared_ptr<platform::RenderTexture>& source,
                       const std::shared_ptr<platform::RenderTexture>& destination) override;
    const std::shared_ptr<platform::Material>& SCMaterial() const { return _material; }

    float DarknessRadius = -0.15f;
    platform::Vector2 center{0.5f, 0.5f};
    float Radius = 0.2f;

protected:
    void Start() override;
    void OnDisable() override;

private:
    platform::Routine lerp(float radiusFrom, float radiusTo, float time);

    std::shared_ptr<platform::Shader> SCShader;
    std::shared_ptr<platform::Material> _material;
};

class CameraMosaic final : public Flint::FlintBehaviour, public platform::IRenderImage {
public:
    CameraMosaic() = default;
    CameraMosaic(const CameraMosaic& other);
    PLATFORM_CLONABLE(CameraMosaic)

    void SetBlack() { Brightness = 0; }
    platform::Routine FuzzyToClear(float time);
    platform::Routine ClearToFuzzy(float time);

    void OnRenderImage(const std::shared_ptr<platform::RenderTexture>& source,
                       const std::shared_ptr<platform::RenderTexture>& destination) override;
    const std::shared_ptr<platform::Material>& MosaicMaterial() const { return _material; }

    std::shared_ptr<platform::Shader> MosaicShader;  // authored, else found by name at start
    int MosaicSize = 8;
    float Brightness = 1;

protected:
    void Start() override;
    void OnDisable() override;

private:
    platform::Routine lerp(float sizeFrom, float sizeTo, float brightnessFrom, float brightnessTo,
                           float time, bool opening);

    std::shared_ptr<platform::Material> _material;
};

}  // namespace Orvex::Data
