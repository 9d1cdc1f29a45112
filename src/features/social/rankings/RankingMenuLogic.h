// RankingMenuLogic: the ranking screen ("RankingListMenu"): players by floor, players by combat
// power and guilds on three tabs. Each list loads its first page, then pages of 20 as rows come
// into view; the player lists show the own row with its rank. The floor list reloads at every
// opening; the combat and guild lists load once, the first time their tab is selected.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiWrapContent;
}
namespace Orvex::UI {
class UITab;
}

namespace Orvex::Encounters {

class RankingBox;

class RankingMenuLogic : public UI::MenuBase {
public:
    static constexpr int kRows = 7;  // row objects of each list, named "1" to "7"

    RankingMenuLogic() = default;
    RankingMenuLogic(const RankingMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(RankingMenuLogic)

    void OnAwake() override;
    platform::Routine Init() override;
    void OnBtnClick(platform::GameObject* btn) override;

    void InitTabs();
    void InitFPRank();
    void InitCPRank();
    void InitGuildRank();
    void InitializeFloorRankingBox(platform::GameObject* go, int wrapIndex, int realIndex);
    void InitializeCombatRankingBox(platform::GameObject* go, int wrapIndex, int realIndex);
    void InitializeGuildRankingBox(platform::GameObject* go, int wrapIndex, int realIndex);

    UI::UITab* _tabFPRank = nullptr;
    UI::UITab* _tabCPRank = nullptr;
    UI::UITab* _tabGuildRank = nullptr;
    platform::GameObject* _FPRank = nullptr;  // list roots, hidden while the first page loads
    platform::GameObject* _CPRank = nullptr;
    platform::GameObject* _guildRank = nullptr;
    platform::ui::UiWrapContent* _FPWrap = nullptr;
    platform::ui::UiWrapContent* _CPWrap = nullptr;
    platform::ui::UiWrapContent* _guildWrap = nullptr;
    platform::GameObject* btnReturn = nullptr;
    RankingBox* _FPSelfBox = nullptr;
    RankingBox* _CPSelfBox = nullptr;
    // Rows loaded so far by rank; none until the list first loads.
    std::optional<std::map<std::uint32_t, Data::SimpleUserData>> _cachedFPRank;
    std::optional<std::map<std::uint32_t, Data::SimpleUserData>> _cachedCPRank;
    std::optional<std::map<std::uint32_t, Data::GuildProto>> _cachedGuildRank;

private:
    bool _tabsWatched = false;
};

}  // namespace Orvex::Encounters
