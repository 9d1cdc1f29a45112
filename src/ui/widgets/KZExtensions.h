// KZExtensions: shared static helpers of the menus: icon setters that name a sprite at once and attach
// its atlas once loaded (each of the nine atlases loaded at most once), and bar animations towards a
// value, including an "add" that wraps around like an experience bar on a level-up.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Color.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"

namespace platform::ui {
class UiAtlas;
class UiBasicSprite;
class UiSlider;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Data {
class DbSimpleUserData;
}

namespace Orvex::UI {

// A namespace rather than a class: the pop-up helpers of ui/popups add to it.
namespace KZExtensions {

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
const std::string& AtlasPath(Atlas atlas);
// How long a wait for an atlas that another setter is loading lasts before it ends in an error.
inline constexpr float AtlasWaitSeconds = 10.0f;

void SetItemIconSprite(platform::ui::UiSprite* sprite, const std::string& spriteName);
void SetBuyMenuIconSprite(platform::ui::UiSprite* sprite, const std::string& spriteName, bool snap);
void SetEquipMenuIconSprite(platform::ui::UiSprite* sprite, const std::string& spriteName);
void SetSkillIconSprite(platform::ui::UiSprite* sprite, const std::string& spriteName);
void SetPlayerFaceIconSprite(platform::ui::UiSprite* sprite, const std::string& spriteName);
void SetItemBoardAtlas(platform::ui::UiSprite* sprite, const std::string& spriteName);
// An empty name removes the sprite's atlas instead.
void SetMainMenuIconSprite(platform::ui::UiSprite* sprite, const std::string& spriteName);
void SetSpriteName(platform::ui::UiSprite* sprite, std::uint32_t itemId);

platform::Routine GetAtlas(Atlas atlasType);
platform::Routine LoadAndSetSpriteName(platform::ui::UiSprite* sprite, Atlas atlasType, bool snap);
// The loaded atlas of a type, none while loading or when it could not load.
platform::ui::UiAtlas* CachedAtlas(Atlas atlasType);
// Forgets every loaded atlas (tests and a new run).
void ResetAtlasCache();

// Bar animations; targets are clamped to 0..1. Each bar has its own slot: a new LerpToValue stops
// that bar's previous one.
platform::Coroutine LerpToValue(platform::ui::UiSlider* slider, float val, float time);
platform::Routine lerpSlider(platform::ui::UiSlider* slider, float val, float time);
platform::Routine LeftSlider(platform::ui::UiSlider* slider, float val, float time);
platform::Routine lerpFill(platform::ui::UiBasicSprite* uiSprite, float val, float time);
platform::Coroutine FillLerpToValue(platform::ui::UiBasicSprite* uiSprite, float val, float time);
platform::Routine sliderAdd(platform::ui::UiSlider* slider, float val, float time,
                            bool loop = true);

// "[ff8000]" for (1, 0.5, 0): each channel x 255 truncated, two lower-case hex digits; alpha ignored.
std::string Color2String(const platform::Color& color);
// The text with each backslash-n pair (how config and hint texts write a line break) as a break.
std::string WithLineBreaks(const std::string& text);
// number with at least `length` digits (leading zeros), cut to its last `length` characters.
std::string ChangeStringLength(std::uint32_t length, std::uint32_t number);

// True for a loadout without a first supporter, else that supporter's IsRanged.
bool IsConfigDistantSupport(const Data::DbSimpleUserData& dbSimpleUserData);

// The shared step of the icon setters.
void SetIcon(platform::ui::UiSprite* sprite, const std::string& spriteName, Atlas atlas, bool snap);
}  // namespace KZExtensions

}  // namespace Orvex::UI
