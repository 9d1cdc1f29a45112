// The diagnostics source over the running game: the battle manager with its hero, opponent and
// monsters, the map manager, the battle and UI cameras, the idle reporter, the three menu groups and
// the attribute stores. The town's camera reads through TownCamera, which Install points at the
// hub's town scene (tests at their own); unset, it reads as disabled.
#pragma once

#include <functional>
#include <optional>

#include "debug/diagnostics/IDiagnosticsSource.h"

namespace Orvex::Debug {

class GameDiagnosticsSource final : public IDiagnosticsSource {
public:
    // Whether the town camera is enabled; none: the town has no camera (the report fails).
    static inline std::function<std::optional<bool>()> TownCamera;

    bool IsGameStart() override;
    std::string CurrentMode() override;
    std::optional<std::string> CurrentMap() override;
    bool IsInEncounter() override;
    bool IsInHunter() override;
    bool IsInNextFloor() override;
    bool LockFightFloorBoss() override;
    bool IsRespawning() override;
    std::optional<PlayerView> ControllPlayer() override;
    std::optional<PlayerView> VSPlayer() override;
    std::vector<std::optional<MonsterView>> CurrentMonsters() override;
    bool TownCameraEnabled() override;
    bool UICameraEnabled() override;
    std::optional<bool> BattleCameraEnabled() override;
    bool ReportSwitch() override;
    bool CanReport() override;
    std::vector<MenuGroupView> MenuGroups() override;
    std::vector<std::pair<std::uint32_t, float>> FightAttributes() override;

    static void Install();
};

}  // namespace Orvex::Debug
