// ActivityBeginning7Days ("ActivityBeginning7Days"): the competition of the server's first seven days.
// Each day ranks every player on one measure until 21:00 server time, sets milestones for it and pays
// the top 20; a petal track runs beside the days. Day tabs pick the day, three view tabs pick the
// milestones, the ranking or the petal rewards. Each day's ranking is fetched once per page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataStructs/SimpleUserData.pb.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/menu/IDailyLoginMenu.h"

namespace Orvex::Message {
class TopTwentyMsg;
}

namespace platform::ui {
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Activities {

class ActivityBeginning7Days;

// A row of the ranking: a ranked player, the own row under the ranking, or the own row under the
// milestones (`left`).
class ActivityBeginning7DaysRankItem : public Flint::FlintBehaviour {
public:
    ActivityBeginning7DaysRankItem() = default;
    ActivityBeginning7DaysRankItem(const ActivityBeginning7DaysRankItem& other)
        : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ActivityBeginning7DaysRankItem)

    // Found by name on first use: "avatar", "rankIcon" (may be absent), "rank", "name" (absent in
    // the own rows), "rewardNum", "score", "btnDetail", the reward slot "reward".
    platform::WeakRef<platform::ui::UiSprite> _avatar;
    platform::WeakRef<platform::ui::UiSprite> _rankIcon;
    platform::WeakRef<platform::ui::UiLabel> _rank;
    platform::WeakRef<platform::ui::UiLabel> _name;
    platform::WeakRef<platform::ui::UiLabel> _rewardNum;
    platform::WeakRef<platform::ui::UiLabel> _score;
    platform::WeakRef<platform::GameObject> _btnDetail;
    Data::SimpleUserData _data;
    platform::WeakRef<ActivityBeginning7Days> _parent;

    void Start() override;
    // `rankType` the day's table key, `rank` 0 when not ranked.
    void Init(std::int32_t rankType, std::int32_t rank, const Data::SimpleUserData& data,
              std::int32_t score, ActivityBeginning7Days* parent, bool left);
    // One reward of kind 1 item, 2 supporter, 3 supporter artifact or 4 fashion into `slot`'s
    // children; another kind leaves the slot as it is.
    static void Show4TypeReward(std::int32_t itemType, std::uint32_t itemId, std::int64_t num,
                                platform::GameObject* slot);

private:
    void FindWidgets();
    bool _found = false;
};

class ActivityBeginning7Days : public UI::IDailyLoginMenu {
public:
    static constexpr const char* MenuName = "ActivityBeginning7Days";
    static constexpr std::int32_t TAB_MILESTONE = 0;
    static constexpr std::int32_t TAB_RANK = 1;
    static constexpr std::int32_t TAB_FLOWER = 2;
    static constexpr std::int32_t kRankRows = 20;
    static constexpr int kDayGroup = 90;
    static constexpr int kViewGroup = 91;
    static constexpr std::uint32_t kPetalItem = 300002;
    static constexpr int kCloseHour = 21;

    ActivityBeginning7Days() = default;
    ActivityBeginning7Days(const ActivityBeginning7Days& other) : UI::IDailyLoginMenu(other) {}
    PLATFORM_CLONABLE(ActivityBeginning7Days)

    // Found by name when the menu wakes: "tabs/0".."tabs/2", "sv0".."sv2" each with "grid", "pref0",
    // "pref2", "flower/count", "dayTabs" with the template "dayPref", "rankPref", "rankSelf",
    // "target", "targetRewardNum", "title", "time/remainningTime", "help/tip", "tipNotOpen",
    // "tipNoOneInRank", "help", "btnHelp".
    std::vector<platform::WeakRef<platform::GameObject>> _tabs;
    std::vector<platform::WeakRef<platform::GameObject>> _sv;
    std::vector<platform::WeakRef<platform::ui::UiGrid>> _grids;
    std::vector<platform::WeakRef<platform::GameObject>> _prefs;
    platform::WeakRef<platform::ui::UiLabel> _flowerCount;
    platform::WeakRef<platform::ui::UiGrid> _tabGrid;
    platform::WeakRef<platform::GameObject> _tabPref;
    platform::WeakRef<ActivityBeginning7DaysRankItem> _rankPref;
    platform::WeakRef<ActivityBeginning7DaysRankItem> _rankSelf;
    platform::WeakRef<platform::ui::UiLabel> _target;
    platform::WeakRef<platform::ui::UiLabel> _targetRewardNum;
    platform::WeakRef<platform::ui::UiLabel> _title;
    platform::WeakRef<platform::ui::UiLabel> _remainningTime;
    platform::WeakRef<platform::ui::UiLabel> _tipHelp;
    platform::WeakRef<platform::GameObject> _tipNotOpen;
    platform::WeakRef<platform::GameObject> _tipNoOneInRank;
    platform::WeakRef<platform::GameObject> _helpLayer;
    platform::WeakRef<platform::GameObject> _btnHelp;

    std::int32_t _currentOpenTabIndex = -1;
    platform::DateTime _endTime;
    std::vector<std::shared_ptr<Message::TopTwentyMsg>> _rankMsg;
    platform::WeakRef<platform::GameObject> _lastSelectedTab;
    std::int32_t _currentTabIndex = -1;
    std::int32_t _currentSvIndex = -1;
    std::vector<platform::WeakRef<ActivityBeginning7DaysRankItem>> _rankItems;

    // The seven help texts, by day tab.
    static std::vector<std::string> HELPMSG();
    // The open day's index and when its ranking closes, for `now` and the server's opening: days
    // turn at 21:00, so a server opened at or after 21:00 starts on index 1.
    static std::int32_t OpenIndex(platform::DateTime now, platform::DateTime open,
                                  platform::DateTime* endTime);

    void OnAwake() override;
    void OnDestroy() override;
    using UI::IDailyLoginMenu::unpopMe;
    // Every close runs it, a close of all menus at once included.
    void unpopMe(bool cached) override;

    void CheckOpenTab();
    void SetOpenTab();
    void InitRankTabs();
    void InitRankItems();
    void InitRank(std::int32_t tabIndex);
    void InitScrollView(std::int32_t index);
    void GetRankData(std::int32_t index,
                     std::function<void(const Message::TopTwentyMsg&)> callback);
    platform::Routine GetPlayerState(std::function<void(std::string)> callback);
    platform::Routine GetPlayerStateWithEmpty(std::function<void(std::string)> callback);
    platform::Routine GetPlayerDualRank(std::function<void(std::int32_t)> callback);
    static std::string GetTranslation(const std::string& term);

    // The countdown's text for the span left.
    static std::string CountdownText(platform::TimeSpan left);

private:
    void FindWidgets();
    void SetCurrentOpenTabIndex(std::int32_t index);
    void Tick();
    void OnDayTab();
    void OnViewTab();
    void ShowHeadline();
    void ShowMilestones(std::int32_t day, const Message::TopTwentyMsg& msg);
    void ShowRanking(std::int32_t day, const Message::TopTwentyMsg& msg);
    void BuildPetals();
    void ShowPetalRow(std::int32_t index, platform::GameObject* row);
    platform::Routine FetchRank(std::int32_t index,
                                std::function<void(const Message::TopTwentyMsg&)> callback);
    platform::Routine PlayerState(bool withEmpty, std::function<void(std::string)> callback);

    platform::rx::CompositeDisposable _watches;
};

}  // namespace Orvex::Activities
