// DuelMenuLogic ("DuelMenu"): the duel menu of the main-menu group: the duel tab with the arena, the
// ranking tab with the duel ranking and the own row, the reward tab with the tiers (the player's
// own tier marked), the return button and the shop button to the duel shop. The ranking shows six
// fixed rows for a short list, else a recycled list over every rank that loads blocks of twenty as
// rows come into view, with scrolling blocked while a block loads.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "DataStructs/SimpleUserData.pb.h"
#include "features/modes/duel/DuelRankTable.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiWrapContent;
}
namespace Orvex::Config {
class PVPLevelConfig;
}
namespace Orvex::Message {
class TwentyPlayerMsg;
}
namespace Orvex::Encounters {
class RankingBox;
}
namespace Orvex::UI {
class UITab;
}

namespace Orvex::Duel {

class PVPRewardBox;
class ShowDuelArena;

class DuelMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "DuelMenu";
    static constexpr int kRows = 6;  // ranking row objects, named "1" to "6"

    DuelMenuLogic() = default;
    DuelMenuLogic(const DuelMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(DuelMenuLogic)

    void OnAwake() override;
    platform::Routine Init() override;
    void OnBtnClick(platform::GameObject* btn) override;
    void OnMenuFocusChange(bool isCurrentFocus) override;

    void ResetTab();
    void RefreshRanking() { InitRanking(true); }
    void InitRanking(bool resetPosition);
    void InitializeRankingBox(platform::GameObject* row, int wrapIndex, int realIndex);
    void InitRewardMenu();
    void RefreshReward();
    void InitTabs();
    platform::Task<void> GotoShop();

    platform::WeakRef<platform::GameObject> btnReturn;
    platform::WeakRef<platform::GameObject> btnShop;
    platform::WeakRef<UI::UITab> TabDuel, TabReward, TabRanking;
    platform::WeakRef<platform::GameObject> PVPRewardBoxPrefab;  // one tier row, hidden
    platform::WeakRef<platform::GameObject> RewardListContainer;
    platform::WeakRef<platform::ui::UiWrapContent> UIWrap;  // its parent carries the scroll view
    platform::WeakRef<Encounters::RankingBox> Self;         // the player's own row
    platform::WeakRef<ShowDuelArena> _arena;
    const Config::PVPLevelConfig* _pvpLevel = nullptr;  // the player's tier, none unranked
    std::map<std::uint32_t, platform::WeakRef<PVPRewardBox>> _rewardBoxes;  // by tier id
    platform::WeakRef<PVPRewardBox> _lastBox;                               // highlighted row
    DuelRankTable _rankingData;                                             // ranks loaded so far
    std::int32_t _totalCount = 0;  // the ranking's length from the top list
    // Where the ranking's blocks come from: none asks the server ("GetTwentyPVPPlayer"); the
    // benchmark answers them in process. A block is handed over shared: the ranking keeps it.
    using Block = std::shared_ptr<const Message::TwentyPlayerMsg>;
    using BlockSource =
        std::function<void(std::int32_t start, std::function<void(Block block)> onBlock)>;
    BlockSource Blocks;

private:
    void SetScrollEnabled(bool enabled);
    bool _tabsWatched = false;
};

}  // namespace Orvex::Duel
