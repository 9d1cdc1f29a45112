// The map style on the field: the hero's light, the camera's colour grading, the map's fog plane
// and the engine's distance fog, applied at once or blended in. The blend measures unscaled time so
// that slow motion does not stretch it, and stays deterministic when the engine is driven.
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "Configs/MapStyleConfig.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/flow/BattleFieldTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/maps/BlobShadowManager.h"
#include "battle/maps/IMapManager.h"
#include "battle/maps/Map.h"
#include "battle/team/Player.h"
#include "data/core/ConfigsExtensions.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/StageTable.h"
#include "framework/FlintLog.h"
#include "platform/base/Mathf.h"
#include "platform/engine/ColorGrading.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Time.h"
#include "state/local/GlobalSettings.h"
#include "platform/engine/Transform.h"
#include "ui/menu/MainMenuUIGroupManager.h"

namespace Orvex::Data {
namespace {

using Style = Config::OneMapStyleConfig;
using platform::RenderSettings;

// Compared as text with the row's colour field, so this exact string switches off the fog plane or
// the distance fog; other text is read as a colour.
constexpr const char* kOff = "0";

// Like the two helpers below, it hands GetColor an accessor that picks which of the row's colour
// fields to read.
platform::Color LightColor(const Style& s) {
    return Config::ConfigsExtensions::GetColor(s, [](const Style& r) { return r.light().color(); });
}
platform::Color PlaneColor(const Style& s) {
    return Config::ConfigsExtensions::GetColor(
        s, [](const Style& r) { return r.dynamicfog().color(); });
}
platform::Color FogColor(const Style& s) {
    return Config::ConfigsExtensions::GetColor(s,
                                               [](const Style& r) { return r.fog().fogcolor(); });
}

// The loaded map, none without a map loader (a battle being torn down).
Map* CurrentMap() {
    // A std::logic_error from the lookup is turned into null; other exceptions pass to the caller.
    try {
        return BattleServices::MapManager().CurrentMap();
    } catch (const std::logic_error&) {
        return nullptr;
    }
}

platform::Light* HeroLight(const Player* hero) {
    return hero != nullptr ? hero->GetComponentInChildren<platform::Light>() : nullptr;
}

}  // namespace

// A null style switches off grading and fog and leaves the hero's light and the map's fog plane as
// they were. An exception is logged here, and whatever was set before it stays set.
void GameManager::SetEnvironment(const Style* style) {
    try {
        IPlayerCamera* camera = LiveCamera();
        if (camera == nullptr)
            return;
        platform::GameObject* cameraObject = _cameraObject.Get();
        auto* grading = cameraObject != nullptr
                            ? cameraObject->GetComponentInChildren<platform::ColorGrading>()
                            : nullptr;
        if (style == nullptr) {
            if (grading != nullptr)
                grading->SetEnabled(false);
            SetFog(false);
            return;
        }
        // A style needs a hero. This return comes before the first change, so grading, plane and
        // fog keep their old values too.
        if (ControllPlayer_ == nullptr)
            return;
        if (auto* light = HeroLight(ControllPlayer_)) {
            light->SetColor(LightColor(*style));
            light->SetRange(style->light().range());
            light->SetIntensity(style->light().intensity());
            light->SetBounceIntensity(style->light().bounceintensity());
        }
        if (grading != nullptr) {
            grading->SetEnabled(true);
            grading->SetBlend(static_cast<float>(style->colorgrading().blendamount()));
            grading->SetLookupTexture(style->colorgrading().luttexture());
            grading->SetMaskTexture(style->colorgrading().masktexture());
        }
        if (Map* map = CurrentMap()) {
            // Plane and distance fog have separate colour fields, so a row can switch one off and
            // keep the other.
            if (style->dynamicfog().color() == kOff)
                map->EnableMapFog(false, platform::Color::Black());
            else
                map->EnableMapFog(true, PlaneColor(*style));
        }
        if (style->fog().fogcolor() == kOff) {
            SetFog(false);
        } else {
            // SetFog ends in SetMainSenceFog, which may write the main scene's fog values. The
            // row's mode, colour and distances therefore follow it and overwrite them.
            SetFog(!isRunBackGround());
            RenderSettings::SetFogMode(platform::FogMode::Linear);
            RenderSettings::SetFogColor(FogColor(*style));
            RenderSettings::SetFogStartDistance(style->fog().start());
            RenderSettings::SetFogEndDistance(style->fog().end());
        }
        // This passes through SetMainSenceFog once more. In the background, or before the game has
        // started, the main scene's fog thus replaces the values just written; in a running
        // foreground battle the row's values remain.
        SetQuality(GlobalSettings::Instance().HighLevelImg(), style);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("SetEnvironment err:") + e.what());
    }
}

// The routine steps the values once per frame and leaves the exact end state to SetEnvironment. It
// does nothing without a style or in the background.
platform::Routine GameManager::LerpToNewEnvironment(const Style* newStyle) {
    if (newStyle == nullptr || isRunBackGround())
        co_return;
    const Style style = *newStyle;  // the row may be republished while the blend runs
    const float start = platform::Time::unscaledTime();
    const float end = start + ENVIRONMENT_LERP_TIME;
    // Light and grading can disappear while the routine is suspended, so they are held weakly and
    // asked for again on each frame.
    platform::WeakRef<platform::Light> light(HeroLight(ControllPlayer_));
    platform::GameObject* cameraObject = LiveCamera() != nullptr ? _cameraObject.Get() : nullptr;
    platform::WeakRef<platform::ColorGrading> grading(
        cameraObject != nullptr ? cameraObject->GetComponentInChildren<platform::ColorGrading>()
                                : nullptr);
    // Both must exist for a blend to begin. Later the loss of one only skips its part, and the
    // other keeps blending.
    if (light.Get() == nullptr || grading.Get() == nullptr)
        co_return;

    // The starting values are read once. Reading them again on each frame would blend from an
    // already blended value and bend the straight line.
    const platform::Color lightFrom = light->color();
    const float rangeFrom = light->range();
    const float intensityFrom = light->intensity();
    const float bounceFrom = light->bounceIntensity();
    const platform::Color lightTo = LightColor(style);
    const float blendFrom = grading->blend();
    const bool planeOn = style.dynamicfog().color() != kOff;
    platform::Color planeFrom = platform::Color::Clear();
    platform::Color planeTo = platform::Color::Clear();
    if (planeOn) {
        // Without a map the plane blends from the clear colour set above.
        if (Map* map = CurrentMap())
            planeFrom = map->FogColor();
        planeTo = PlaneColor(style);
    }
    const bool fogOn = style.fog().fogcolor() != kOff;
    // The present fog is read before SetFog below, since that call can replace colour and
    // distances with the main scene's.
    const platform::Color fogFrom = RenderSettings::fogColor();
    const float fogStartFrom = RenderSettings::fogStartDistance();
    const float fogEndFrom = RenderSettings::fogEndDistance();
    const platform::Color fogTo = FogColor(style);
    SetFog(fogOn);

    using platform::Mathf;
    for (;;) {
        const float now = platform::Time::unscaledTime();
        // The end is tested before t is computed, so t stays below 1 in the steps below.
        // SetEnvironment then writes the exact targets and what the loop leaves alone: the lookup
        // and mask textures, and switching off a plane the new style lacks.
        if (now >= end) {
            SetEnvironment(&style);
            co_return;
        }
        // Going to the background ends the blend where it stands, without a jump to the target
        // values.
        if (isRunBackGround())
            co_return;
        // t is the share of the blend time that has passed. A quarter of the way in it is 0.25,
        // and an intensity going from 1 to 3 stands at 1.5.
        const float t = (now - start) / ENVIRONMENT_LERP_TIME;
        if (light.Get() != nullptr) {
            light->SetColor(platform::Color::Lerp(lightFrom, lightTo, t));
            light->SetRange(Mathf::Lerp(rangeFrom, style.light().range(), t));
            light->SetIntensity(Mathf::Lerp(intensityFrom, style.light().intensity(), t));
            light->SetBounceIntensity(Mathf::Lerp(bounceFrom, style.light().bounceintensity(), t));
        }
        if (grading.Get() != nullptr) {
            grading->SetBlend(
                Mathf::Lerp(blendFrom, static_cast<float>(style.colorgrading().blendamount()), t));
        }
        if (planeOn) {
            if (Map* map = CurrentMap())
                map->EnableMapFog(true, platform::Color::Lerp(planeFrom, planeTo, t));
        }
        if (fogOn) {
            RenderSettings::SetFogColor(platform::Color::Lerp(fogFrom, fogTo, t));
            RenderSettings::SetFogStartDistance(Mathf::Lerp(fogStartFrom, style.fog().start(), t));
            RenderSettings::SetFogEndDistance(Mathf::Lerp(fogEndFrom, style.fog().end(), t));
        }
        co_await platform::NextFrame{};
    }
}

// Fog needs the request, a foreground battle and the high image setting together. SetMainSenceFog
// has the last word and can switch it on again outside a running battle.
void GameManager::SetFog(bool isOpen) {
    RenderSettings::SetFog(isOpen && !isRunBackGround() &&
                           GlobalSettings::Instance().HighLevelImg());
    SetMainSenceFog();
}

// A caller without a style may pass null: the row is then looked up through the current floor's
// map. If a table is absent or the lookup throws, the style stays null and fog goes off.
void GameManager::SetQuality(bool isHigh, const Style* mapStyle) {
    if (BlobShadowManager* shadows = BlobShadowManager::Instance())
        shadows->GetGameObject()->SetActive(isHigh);
    if (mapStyle == nullptr) {
        try {
            const auto stages = Config::StageTable::Instance();
            const auto styles = Config::MapStyleConfigTable::Instance();
            if (stages != nullptr && styles != nullptr)
                mapStyle = &styles->GetScene(stages->GetStageByFloor(_currentFloor).map());
        } catch (const std::exception&) {
            mapStyle = nullptr;
        }
    }
    // isHigh comes from the caller, while SetMainSenceFog below reads the stored setting. With
    // isHigh true but the stored setting low, fog is switched on here and off again there.
    if (mapStyle == nullptr)
        RenderSettings::SetFog(false);
    else
        RenderSettings::SetFog(mapStyle->fog().fogcolor() != kOff && isHigh && !isRunBackGround());
    SetMainSenceFog();
}

void GameManager::SetMainSenceFog() {
    // This covers the running foreground battle, which leaves at the next check. Outside it the
    // code below switches fog on again, so the main scene has its fog even at the low image
    // setting.
    if (!GlobalSettings::Instance().HighLevelImg())
        RenderSettings::SetFog(false);
    if (!isRunBackGround() && isGameStart())
        return;
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(platform::FogMode::Linear);
    RenderSettings::SetFogColor(
        {MAIN_FOG_COLOR[0], MAIN_FOG_COLOR[1], MAIN_FOG_COLOR[2], MAIN_FOG_COLOR[3]});
    RenderSettings::SetFogStartDistance(MAIN_FOG_START);
    RenderSettings::SetFogEndDistance(MAIN_FOG_END);
}

namespace {

// The field of the battle manager of the moment; without one there is nothing to style.
class Field final : public BattleFieldTargets {
public:
    // The manager is looked up on every call instead of being stored, so the one installed object
    // keeps working when the manager is replaced.
    void SetEnvironment(Style style) override {
        if (GameManager* manager = GameManager::Instance())
            manager->SetEnvironment(style);
    }
    void SetFog(bool on) override {
        if (GameManager* manager = GameManager::Instance())
            manager->SetFog(on);
    }
    void SetQuality(bool high, Style style) override {
        if (GameManager* manager = GameManager::Instance())
            manager->SetQuality(high, style);
    }
    platform::Routine LerpToNewEnvironment(Style style) override {
        GameManager* manager = GameManager::Instance();
        // Without a manager the caller gets a default-constructed Routine.
        return manager != nullptr ? manager->LerpToNewEnvironment(style) : platform::Routine{};
    }
    void SetMainSenceFog() override {
        if (GameManager* manager = GameManager::Instance())
            manager->SetMainSenceFog();
    }
    // Menus that do not exist, or have no root yet, count as inactive.
    bool TownMenusActive() override {
        auto* town = UI::MainMenuUIGroupManager::Instance();
        return town != nullptr && town->UIRootTrans() != nullptr &&
               town->UIRootTrans()->GetGameObject()->ActiveSelf();
    }
};

}  // namespace

void GameManager::InstallFieldTargets() {
    BattleFieldTargets::Install(std::make_shared<Field>());
}

}  // namespace Orvex::Data
