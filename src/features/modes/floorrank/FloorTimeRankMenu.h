// FloorTimeRankMenu ("FloorTimeRankMenu", battle group): floor by floor, the floor's standard
// loadout (recommended combat power, three skills, an artifact) and the players who cleared it
// fastest. Each floor is fetched once per menu object (a reply may bring several floors); the
// arrows step through the floors of the ranking table.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "DataStructs/RankData.pb.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiLabel;
}
namespace Orvex::UI {
class AdvancedUILabel;
}
namespace Orvex::Hero {
class SkillBox;
}
namespace Orvex::Artifacts {
class ArtifactBox;
}

namespace Orvex::FloorRank {

class FloorPlayerBox;

class FloorTimeRankMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "FloorTimeRankMenu";
    static constexpr int kRows = 5;
    static constexpr std::uint32_t kFloorHelpGuide = 2740;

    FloorTimeRankMenu() = default;
    FloorTimeRankMenu(const FloorTimeRankMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(FloorTimeRankMenu)

    void OnAwake() override;
    using MenuBase::Init;
    platform::Routine Init() override;
    platform::Routine ShowFloor(std::uint32_t floor);
    void OnMenuFocusChange(bool isCurrentFocus) override;

    std::uint32_t Floor() const { return _floor; }
    // The player's accepted message on a cached floor.
    void RememberMessage(std::uint32_t floor, std::uint32_t playerId, const std::string& text);
    const std::map<std::uint32_t, Data::FloorRank>& Ranks() const { return _rank; }
    // The floor's title: text 10748 (or `textId`) with the scene's name and the floor.
    static std::string FloorTitle(std::int32_t textId, std::uint32_t floor);

    platform::WeakRef<platform::ui::UiLabel> _title, _standardBattlePoint, _tip;
    platform::WeakRef<UI::AdvancedUILabel> _tips;
    platform::WeakRef<platform::GameObject> _btnArrowLeft, _btnArrowRight, _btnReturn, _noItemGo;
    std::array<platform::WeakRef<Hero::SkillBox>, 3> _standardSkills;
    std::array<platform::WeakRef<FloorPlayerBox>, kRows> _boxes;
    platform::WeakRef<Artifacts::ArtifactBox> _standardArtifact;

private:
    void ShowRows(std::uint32_t floor);
    std::map<std::uint32_t, Data::FloorRank> _rank;
    std::uint32_t _floor = 0;
};

}  // namespace Orvex::FloorRank
