// ActivityInviteFriendLayer: one hub page whose object name (in lower case) decides what it shows:
// "friend" the invite rewards, "growup" the growth fund (bought once by season-card holders, then one
// reward per rank and level step), "achievement" the growth task lines, "double" only a button to the
// shop. Cells are named 1000 + index while open and 5000 + index once done, so the grid's
// alphabetical order puts the done ones last. ActivityInviteFriendLogic is a menu that only holds
// its tabs' data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/menu/MenuBase.h"

namespace platform::rx {
class SerialDisposable;
}

namespace platform::ui {
class UiGrid;
class UiLabel;
class UiScrollView;
class UiToggle;
}  // namespace platform::ui

namespace Orvex::Tasks {
class DailyTaskItem;
}

namespace Orvex::Activities {

class ActivityInviteFriendLayer : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t UNFINISH = 1000;
    static constexpr std::int32_t FINISH = 5000;

    ActivityInviteFriendLayer() = default;
    ActivityInviteFriendLayer(const ActivityInviteFriendLayer& other)
        : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ActivityInviteFriendLayer)

    // Found by name when the page starts: "sv", "sv/grid", "pref", "btnGoto" (with "num", "icon"),
    // "totalReturn", "jpTotalReturn", "jpPrice", the children of "jp" and of "ch".
    platform::WeakRef<platform::ui::UiScrollView> _sv;
    platform::WeakRef<platform::ui::UiGrid> _grid;
    platform::WeakRef<platform::GameObject> _taskItemPref;
    platform::WeakRef<platform::GameObject> _btnGoto;
    platform::WeakRef<platform::ui::UiLabel> _growthFoundationTotalReturn;
    platform::WeakRef<platform::ui::UiLabel> _jPTotalReturn;
    platform::WeakRef<platform::ui::UiLabel> _jPPrice;
    std::vector<platform::WeakRef<platform::GameObject>> JPObjs;
    std::vector<platform::WeakRef<platform::GameObject>> CHObjs;
    platform::WeakRef<UI::MenuBase> _parent;
    std::string _textEditor;
    bool _isStart = false;
    std::int32_t _param = 0;

    void Start() override;
    void OnDestroy() override;

    void SetParam(std::int32_t param);
    void Init();
    void ShowObjs();
    void AddClickEvent();
    void AddIniviteItem(std::int32_t index, std::int32_t people);
    void AddGrowthItem(std::uint32_t key);
    void InitGrowthTasks();
    void OnGrowthTaskComplete(Tasks::DailyTaskItem* cell);
    platform::Routine OnBtnGotoClicked(platform::GameObject* btn);

    // The page's name in lower case.
    std::string PageName() const;
    // Rank `level` and level `current` reach a fund step at rank `stepLevel`, level `stepRank`.
    static bool GrowthStepReached(std::uint32_t level, std::uint32_t current,
                                  std::uint32_t stepLevel, std::uint32_t stepRank);

private:
    void FindWidgets();

    platform::rx::CompositeDisposable _dis;
    // One per fund cell: its rank and level watch while bought and unclaimed.
    std::vector<std::shared_ptr<platform::rx::SerialDisposable>> _levelWatches;
};

class ActivityInviteFriendLogic : public UI::MenuBase {
public:
    enum class TabType { FirstCharge = 0, InviteFriend = 1, GrowthFoundation = 2 };
    struct Tab2Layer {
        platform::WeakRef<platform::ui::UiToggle> Tab;
        platform::WeakRef<platform::GameObject> Layer;
        std::int32_t Param = -1;
    };

    ActivityInviteFriendLogic() = default;
    ActivityInviteFriendLogic(const ActivityInviteFriendLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(ActivityInviteFriendLogic)

    std::vector<Tab2Layer> _tab2Layer;
    platform::WeakRef<platform::ui::UiGrid> _tabGrid;
    platform::WeakRef<platform::GameObject> _taskTab;
    platform::WeakRef<platform::GameObject> _taskLayer;
    platform::WeakRef<platform::ui::UiToggle> _currentSelected;
};

}  // namespace Orvex::Activities
