// A diagnostics source whose values a test sets; `missing` names a read that throws.
#pragma once

#include <set>
#include <string>

#include "debug/diagnostics/IDiagnosticsSource.h"

namespace Orvex::Debug::test {

// Answers the diagnostics interface from public fields that a test assigns before the code under
// test asks. Some getters go through Read, which throws DiagnosticsMissing when their name is in
// `missing`; the others return their field directly and are not affected by that set. Nothing is
// cached, so a field changed between two calls shows in the next answer.
class StandInSource : public IDiagnosticsSource {
public:
    bool gameStart = false;
    std::string mode = "Ulmarch";
    std::optional<std::string> map;
    bool encounter = false, hunter = false, nextFloor = false, lockBoss = false, respawning = false;
    std::optional<PlayerView> hero, vs;
    // An empty optional in the list is a slot without a monster view, which differs from an empty
    // list.
    std::vector<std::optional<MonsterView>> monsters;
    bool townCamera = true, uiCamera = true;
    std::optional<bool> battleCamera;
    bool reportSwitch = true, canReport = false;
    std::vector<MenuGroupView> groups{{"BattleMenuUIGroupManager", 0, {}},
                                      {"MainMenuUIGroupManager", 0, {}},
                                      {"GlobalMenuUIGroupManager", 0, {}}};
    std::vector<std::pair<std::uint32_t, float>> attributes;
    // The names that take effect are "battle", "town camera", "UI camera", "idle reporter",
    // "menus" and "attributes"; another string changes nothing.
    std::set<std::string> missing;

    // Shares the name "battle" with CurrentMode, so one entry in `missing` makes both throw.
    bool IsGameStart() override { return Read("battle", gameStart); }
    std::string CurrentMode() override { return Read("battle", mode); }
    std::optional<std::string> CurrentMap() override { return map; }
    bool IsInEncounter() override { return encounter; }
    bool IsInHunter() override { return hunter; }
    bool IsInNextFloor() override { return nextFloor; }
    bool LockFightFloorBoss() override { return lockBoss; }
    bool IsRespawning() override { return respawning; }
    std::optional<PlayerView> ControllPlayer() override { return hero; }
    std::optional<PlayerView> VSPlayer() override { return vs; }
    std::vector<std::optional<MonsterView>> CurrentMonsters() override { return monsters; }
    bool TownCameraEnabled() override { return Read("town camera", townCamera); }
    bool UICameraEnabled() override { return Read("UI camera", uiCamera); }
    std::optional<bool> BattleCameraEnabled() override { return battleCamera; }
    // Fails together with CanReport, as both read under "idle reporter".
    bool ReportSwitch() override { return Read("idle reporter", reportSwitch); }
    bool CanReport() override { return Read("idle reporter", canReport); }
    std::vector<MenuGroupView> MenuGroups() override { return Read("menus", groups); }
    std::vector<std::pair<std::uint32_t, float>> FightAttributes() override {
        return Read("attributes", attributes);
    }

private:
    template <class T>
    const T& Read(const std::string& what, const T& value) const {
        // Tested before the value is returned, so a name in `missing` wins over whatever the field
        // holds.
        if (missing.contains(what))
            throw DiagnosticsMissing(what);
        return value;
    }
};

}  // namespace Orvex::Debug::test
