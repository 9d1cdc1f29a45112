// BottomBarLogic: the bar at the foot of the town screen ("BottomBar"), one of the two roots of the
// main-menu group: the character, bag, friend and guild menus with the highlight of the one opened
// last, the fight button back into the main battle, the back button, the supporter-team shortcut, the
// floor, the guild lock, the in-battle marker and the box of a freshly dropped piece of equipment.
// BottomBarAnchor keeps an element aligned with the bar on notched screens.
#pragma once

#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Hub {

class BottomBarLogic final : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "BottomBar";
    // The buttons, by their names below the bar.
    static constexpr const char* BtnCharacter = "BtnCharacter";
    static constexpr const char* BtnBag = "BtnBag";
    static constexpr const char* BtnFight = "BtnFight";
    static constexpr const char* BtnFriends = "BtnFriends";
    static constexpr const char* BtnLeague = "BtnLeague";
    static constexpr const char* BtnBack = "BtnBack";
    static constexpr const char* BtnMission = "BtnMission";
    static constexpr const char* BtnSupporterTeam = "BtnSupporterTeam";
    static constexpr const char* GotEquip = "GotEquip";
    static constexpr const char* GuildLock = "BtnLeague/Lock";
    static constexpr const char* GuildIcon = "BtnLeague/Icon";
    static constexpr const char* InBattle = "InBattle";
    static constexpr const char* Floor = "Floor";

    BottomBarLogic() = default;
    BottomBarLogic(const BottomBarLogic& other) = default;
    PLATFORM_CLONABLE(BottomBarLogic)

    static BottomBarLogic* Instance();

    // Each acts only on a release (`isPress` false); `btn` may be null (a call from code).
    void OnBtnCharacterClicked(platform::GameObject* btn, bool isPress);
    void OnBtnBagClicked(platform::GameObject* btn, bool isPress);
    void OnBtnFriendsClicked(platform::GameObject* btn, bool isPress);
    void OnBtnLeagueClicked(platform::GameObject* btn, bool isPress);
    void OnBtnBackClicked(platform::GameObject* btn, bool isPress);
    void OnBtnFightClicked(platform::GameObject* btn, bool isPress);
    // Opens `name` for the bar button `button` (a name above), unless it is open already.
    void OpenMenu(const std::string& name, const char* button);
    void CloseOpenMenu();
    void ZoomIn(const char* button);
    void ZoomOut(const char* button);
    bool IsHighlighted(const char* button) const;
    void PopSupporterTeamMenu();
    // Shows a dropped piece of equipment for 3 s.
    void OnEquipGet(std::uint32_t equipId);

    void Start() override;
    void onStart() override;
    void OnEnable() override;

private:
    platform::GameObject* Child(const char* path) const;
    platform::Routine FightRoutine();

    static inline platform::WeakRef<BottomBarLogic> _instance;
    const char* _currentSelectBtn = nullptr;
};

class BottomBarAnchor final : public Flint::FlintBehaviour {
public:
    BottomBarAnchor() = default;
    BottomBarAnchor(const BottomBarAnchor& other) = default;
    PLATFORM_CLONABLE(BottomBarAnchor)

    void OnEnable() override;
};

}  // namespace Orvex::Hub
