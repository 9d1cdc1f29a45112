// GuildBossRankMenuLogic: the guild boss damage ranking ("GuildBossRankMenu") in two tabs: "0" the
// guild's own fighters of the current fight (from the held fight record, at most 999 rows), "1"
// the server's ranking of the boss ("/Guild/GuildRaidRank", at most 50 rows). Members missing from
// the guild's member cache are fetched first; one still missing is left out. Each tab is built once
// per opening. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
class UiScrollView;
class UiToggle;
}  // namespace platform::ui
namespace Orvex::Data {
class RankDataProto;
}

namespace Orvex::Guild {

class GuildBossRankMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "GuildBossRankMenu";
    static constexpr int kToggleGroup = 30;

    GuildBossRankMenuLogic() = default;
    GuildBossRankMenuLogic(const GuildBossRankMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(GuildBossRankMenuLogic)

    platform::Routine Init() override;
    void OnAwake() override;
    void OnDestroy() override;

    platform::Routine InitSelfRank();
    platform::Routine InitAllRank();
    // One row under `grid`, or none (logged) for a member the cache lacks.
    platform::GameObject* NewItem(std::uint32_t id, double score, std::size_t index,
                                  platform::ui::UiGrid* grid);

    std::vector<platform::ui::UiToggle*> _tabs;
    platform::ui::UiLabel* _active = nullptr;
    platform::GameObject* _rankLayer = nullptr;
    platform::GameObject* _rankPref = nullptr;
    platform::ui::UiScrollView* _sv = nullptr;
    platform::ui::UiGrid* _selfRankGrid = nullptr;
    platform::ui::UiGrid* _allRankGrid = nullptr;
    platform::GameObject* _btnReturn = nullptr;
    platform::ui::UiToggle* _currentTab = nullptr;
    std::shared_ptr<Data::RankDataProto> _allRank;

private:
    void OnTabChanged();

    platform::rx::CompositeDisposable _lifetime;
};

}  // namespace Orvex::Guild
