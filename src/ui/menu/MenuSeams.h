// MenuSeams: what the menu framework asks of later subsystems (guides, battle flow, town, story,
// audio, camera effects), installed by those subsystems. A call to a seam nobody installed does
// nothing, logs the seam's name and answers the neutral value.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/SeamCall.h"
#include "platform/base/Vector3.h"

namespace platform {
class GameObject;
}  // namespace platform
namespace Orvex::Data {
class SimpleUserData;
}

namespace Orvex::UI {

class MenuBase;

struct MenuSeams {
    // Guide manager: present, hide its mask, resume unfinished guides, a guide current.
    std::function<bool()> GuideManagerExists;
    std::function<void()> HideGuideMask;
    std::function<void()> CheckUnfinishedGuide;
    std::function<bool()> HasCurrentGuide;
    // Guide triggers: the battle display is active.
    std::function<void()> OnBattleMenuActive;
    // Button bar (the menu given): its battle (false) or town (true) layout; whether it is the "Tovrik" form.
    std::function<void(MenuBase& buttonBar, bool mainLayout)> ShowButtonBarLayout;
    std::function<bool()> ButtonBarIsTovrik;
    // Timeline dialog: initialise the opened menu.
    std::function<void(MenuBase& dialog)> InitTimelineDialog;
    // Town: reset the main menu's common frame; the town scene's camera; the town view applies.
    std::function<void()> ResetMainMenuFrame;
    std::function<void(bool enabled)> SetTownCameraEnabled;
    std::function<bool()> TownViewApplies;
    // Battle flow: the plot menu is due when a battle starts; battle and town music; the battle
    // display's tips; switching sides through the bottom bar and the battle display.
    std::function<bool()> PlotMenuDue;
    std::function<void()> PlayBattleMusic;
    std::function<void()> PlayMainMusic;
    std::function<void()> HideBattleTips;
    std::function<void()> PressFightButton;
    std::function<void(std::function<void()> done)> PressCastleButton;
    // Menu-route table: the menu name of a route id.
    std::function<std::optional<std::string>(std::uint32_t id)> MenuRouteName;
    // Screen blur: in over seconds, out over seconds, radius at once.
    std::function<void(float)> ClearToFuzzy;
    std::function<void(float)> FuzzyToClear;
    std::function<void(float)> SetFuzzy;
    // Battle camera: the UI world position over a battle-world point; none without a battle camera.
    std::function<std::optional<platform::Vector3>(const platform::Vector3& world)> WorldPosToUIPos;
    // Hero figure of the 3D previews (the character subsystem's MakePlayer on a model): dress it whole
    // from a summary with the halo offset, redress one part, scale the part effects to a world scale,
    // the lit menu body material, the weapon trail switch, the model's view object.
    std::function<void(platform::GameObject& model, const Data::SimpleUserData& summary,
                       float haloOffset)>
        InitSkin;
    std::function<void(platform::GameObject& model, const Data::SimpleUserData& summary)>
        ChangeBody;
    std::function<void(platform::GameObject& model, const Data::SimpleUserData& summary)>
        ChangeWing;
    std::function<void(platform::GameObject& model, const Data::SimpleUserData& summary)> ChangeHat;
    std::function<void(platform::GameObject& model, const Data::SimpleUserData& summary)>
        ChangeWeapon;
    std::function<void(platform::GameObject& model, const platform::Vector3& worldScale)>
        ChangeEffectScale;
    std::function<void(platform::GameObject& model)> BeBRDF;
    std::function<void(platform::GameObject& model, bool enabled)> SetWeaponTrail;
    std::function<platform::GameObject*(platform::GameObject& model)> ModelView;
    // The signed-in player's summary; none before a login.
    std::function<const Data::SimpleUserData*()> SignedInSummary;
    // Model names by config: a boss's monster animation, a supporter's "Ani"; none for an unknown id.
    std::function<std::optional<std::string>(std::uint32_t bossId)> BossAnimation;
    std::function<std::optional<std::string>(std::uint32_t supporterId)> SupporterAni;

    static MenuSeams& Current();
    static void Reset();

    // Logs that the named seam is not installed.
    static void Skipped(std::string_view name);

    // The seam's call, or the neutral value when it is not installed.
    template <class R, class... Args, class... Given>
    static R Call(std::string_view name, const std::function<R(Args...)>& seam, Given&&... args) {
        return Flint::SeamCall(&MenuSeams::Skipped, name, seam, std::forward<Given>(args)...);
    }
};

}  // namespace Orvex::UI
