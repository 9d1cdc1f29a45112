// KZExtensions: shared static helpers of the menus: icon setters that name a sprite at once and attach
// its atlas once loaded (each of the nine atlases loaded at most once), and bar animations towards a
// value, including an "add" that wraps around like an experience bar on a level-up.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"

namespace platform::ui {
class UiAtlas;
class UiBasicSprite;
class UiSlider;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::UI {

class KZExtensions {
public:
    enum class Atlas : std::int32_t {
        Box = 0,
        CommonUI = 1,
        Equip = 2,
        Item = 3,
        PlayerFace = 4,
        BuyMenu = 5,
        SkillIcon = 6,
        MainMenuAtlas = 7,
        ItemBoardAtlas = 8,
    };
    // The resource path of an atlas.
    static const std::string& AtlasPath(Atlas atlas);
    // How long a wait for an atlas that another setter is loading lasts before it ends in an error.
    static constexpr float AtlasWaitSeconds = 10.0f;

    static void SetItemIconSprite(platform::ui::UiSprite* sprite, const std::string& spriteName);
    static void SetBuyMenuIconSprite(platform::ui::UiSprite* sprite, const std::string& spriteName,
                                     bool snap);
    static void SetEquipMenuIconSprite(platform::ui::UiSprite* sprite,
                                       const std::string& spriteName);
    static void SetSkillIconSprite(platform::ui::UiSprite* sprite, const std::string& spriteName);
    static void SetPlayerFaceIconSprite(platform::ui::UiSprite* sprite,
                                        const std::string& spriteName);
    static void SetItemBoardAtlas(platform::ui::UiSprite* sprite, const std::string& spriteName);
    // An empty name removes the sprite's atlas instead.
    static void SetMainMenuIconSprite(platform::ui::UiSprite* sprite,
                                      const std::string& spriteName);
    static void SetSpriteName(platform::ui::UiSprite* sprite, std::uint32_t itemId);

    static platform::Routine GetAtlas(Atlas atlasType);
    static platform::Routine LoadAndSetSpriteName(platform::ui::UiSprite* sprite, Atlas atlasType,
                                                  bool snap);
    // The loaded atlas of a type, none while loading or when it could not load.
    static platform::ui::UiAtlas* CachedAtlas(Atlas atlasType);
    // Forgets every loaded atlas (tests and a new run).
    static void ResetAtlasCache();

    // Bar animations; targets are clamped to 0..1. Each bar has its own slot: a new LerpToValue stops
    // that bar's previous one.
    static platform::Coroutine LerpToValue(platform::ui::UiSlider* slider, float val, float time);
    static platform::Routine lerpSlider(platform::ui::UiSlider* slider, float val, float time);
    static platform::Routine LeftSlider(platform::ui::UiSlider* slider, float val, float time);
    static platform::Routine lerpFill(platform::ui::UiBasicSprite* uiSprite, float val, float time);
    static platform::Coroutine FillLerpToValue(platform::ui::UiBasicSprite* uiSprite, float val,
                                               float time);
    static platform::Routine sliderAdd(platform::ui::UiSlider* slider, float val, float time,
                                       bool loop = true);

private:
    static void SetIcon(platform::ui::UiSprite* sprite, const std::string& spriteName, Atlas atlas,
                        bool snap);
};

}  // namespace Orvex::UI
