/*
 * Runs the treasure-map menu and its weekly task list. onStart looks up the board, wires the mask,
 * close button and tabs, and shows a waiting artifact once; from then on a tab change leads to
 * SwitchTab, which swaps the two layers. The task list builds its rows when it is first enabled,
 * then leaves them to subscriptions on each task's progress and reward state. The reward
 * subscription renames the row and lays out the grid again, so the object's name decides its
 * place.
 */
#include "battle/treasure_map/SearchMenuLogic.h"

#include <algorithm>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/treasure_map/SearchMapRequests.h"
#include "battle/treasure_map/TreasureMapLayer.h"
#include "data/activities/ActivityTimeTable.h"
#include "data/core/ItemTable.h"
#include "data/modes/SearchTaskTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiToggle.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/UIComponentExtensions.h"

namespace Orvex::Data {
namespace {

using UI::Show;

}  // namespace

// Ends the tab subscriptions together with the menu.
SearchMenuLogic::~SearchMenuLogic() {
    _subscriptions.Dispose();
}

void SearchMenuLogic::Open() {
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    // Tests both the group and the registered menu before opening, so a missing one ends in a log
    // line and not in a failed popMenu.
    if (group == nullptr || !platform::Resources::IsRegistered(std::string("UI/") + MenuName)) {
        Flint::FlintLog::Log(std::string("no menu ") + MenuName);
        return;
    }
    group->popMenu<SearchMenuLogic>(MenuName);
}

platform::ui::UiToggle* SearchMenuLogic::TabToggle(int index) const {
    return UI::PartAt<platform::ui::UiToggle>(GetGameObject(),
                                              ("Tabs/" + std::to_string(index)).c_str());
}

platform::GameObject* SearchMenuLogic::Layer(int index) const {
    return GetGameObject()->Find("Layers/Layer" + std::to_string(index));
}

platform::GameObject* SearchMenuLogic::DoubleReward() const {
    return GetGameObject()->Find("doubleReward");
}

void SearchMenuLogic::onStart() {
    // An unfinished guide is started each time the menu starts, before the widgets are wired.
    if (!BattleGuideSeam::GuideFinished(Guide))
        BattleGuideSeam::StartGuide(Guide);
    platform::GameObject* board = Layer(0);
    // Stays null when layer 0 or its component is missing, so each use of _board here tests it
    // first, and callers of Board() have to as well.
    _board = board ? board->GetComponent<TreasureMapLayer>() : nullptr;
    // The handlers below hold a weak reference and do nothing once the menu is gone.
    platform::WeakRef<SearchMenuLogic> self(this);
    platform::ui::UiEventListener::ReplaceClick(GetGameObject()->Find("mask"), [self] {
        if (self && self->_board)
            self->_board->CancelPropActive();
    });
    platform::ui::UiEventListener::ReplaceClick(GetGameObject()->Find("btnClose"), [self] {
        if (self)
            self->unpopMe();
    });
    for (int i = 0; i < 2; ++i) {
        platform::ui::UiToggle* toggle = TabToggle(i);
        if (toggle == nullptr)
            continue;
        // Both toggles must share the group, because SwitchTab asks that group which one is
        // active.
        toggle->Group = _tabGroup;
        // The bool is ignored. A tab change can notify from the toggle switched off as well as the
        // one switched on, and SwitchTab works out the result from the group each time.
        _subscriptions.Add(
            UI::UIComponentExtensions::OnValueChangedAsObservable(toggle).Subscribe([self](bool) {
                if (self)
                    self->SwitchTab();
            }));
    }
    const auto& map = UserData::Instance().SearchMapData();
    if (map && map->MonsterArtifactProto()) {
        // The id is copied out before the record is cleared, as the proto may not outlive the
        // clearing. Clearing happens even without a board, so a later opening does not show the
        // same artifact again.
        const std::uint32_t id = map->MonsterArtifactProto()->eid();
        map->SetMonsterArtifactProto(nullptr);
        if (_board != nullptr)
            _board->ShowArtifactReward(id);
    }
    if (platform::GameObject* marker = DoubleReward()) {
        const auto windows = Config::ActivityTimeTable::Instance();
        // Without an activity table the marker is hidden.
        Show(marker, windows && windows->IsActivityEnabled(
                                    Flint::ClientTime::ServerOpenTime, Flint::ClientTime::Now(),
                                    Config::ActivityTimeTable::ActivityTimeType::SearchMap));
    }
}

// Brings the layers and tab captions in line with the active toggle. Calling it again for the same
// tab changes nothing, so repeated notifications do no harm.
void SearchMenuLogic::SwitchTab() {
    platform::ui::UiToggle* active = platform::ui::UiToggle::GetActiveToggle(_tabGroup);
    if (active == nullptr)
        return;
    // The toggle's object name doubles as the layer index, matching the "Tabs/0" and "Tabs/1"
    // paths of TabToggle.
    const std::string& name = active->GetGameObject()->Name();
    if (name != "0" && name != "1")
        return;
    const int i = name == "0" ? 0 : 1;
    platform::GameObject* shown = Layer(i);
    // Returning here for a layer already shown also keeps a prop selection on the board, which the
    // lines below would cancel.
    if (shown == nullptr || shown->ActiveSelf())
        return;
    // Cancelled while the board is still shown: a hidden board keeps its selection.
    if (_board != nullptr)
        _board->CancelPropActive();
    shown->SetActive(true);
    // With two layers, 1 - i is the other one: tab "1" shows layer 1 and hides layer 0.
    Show(Layer(1 - i), false);
    // The active tab shows its "txt" child and the other tab its "Label" child, so exactly one
    // caption is meant for each state.
    for (int t = 0; t < 2; ++t) {
        platform::ui::UiToggle* tab = TabToggle(t);
        if (tab == nullptr)
            continue;
        Show(tab->GetGameObject()->Find("txt"), t == i);
        Show(tab->GetGameObject()->Find("Label"), t != i);
    }
}

platform::ui::UiGrid* SearchMenuDailyTask::Grid() const {
    return UI::PartAt<platform::ui::UiGrid>(GetGameObject(), "Grid");
}

void SearchMenuDailyTask::OnEnable() {
    // Switching tabs enables this list again and again; the flag keeps the rows from the first
    // time.
    if (_started)
        return;
    _started = true;
    if (platform::GameObject* pref = GetGameObject()->Find("TaskPref"))
        pref->SetActive(false);
    InitItems();
}

void SearchMenuDailyTask::OnDestroy() {
    _subscriptions.Clear();
}

void SearchMenuDailyTask::InitItems() {
    platform::ui::UiGrid* grid = Grid();
    platform::GameObject* pref = GetGameObject()->Find("TaskPref");
    // InitItems is public, so a grid that already has children is left alone; a second run would
    // double the rows.
    if (grid == nullptr || pref == nullptr || grid->GetTransform()->ChildCount() > 0)
        return;
    // Alphabetic sorting goes by object name, which the reward subscription below sets.
    grid->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
    const auto table = Config::SearchTaskTable::Instance();
    const auto items = Config::ItemTable::Instance();
    const auto& tasks = UserData::Instance().SearchMapWeekTask();
    if (!table || !tasks) {
        Flint::FlintLog::LogError("treasure map: no week-task table or record to list");
        return;
    }
    for (const auto& entry : table->Contents()) {
        const std::uint32_t key = entry.key();
        const Config::OneSearchTask& row = entry.value();
        const auto task = tasks->Find(key);
        if (!task) {
            // A table row the record lacks has no progress to show.
            Flint::FlintLog::LogError("treasure map: no week task " + std::to_string(key));
            continue;
        }
        // The template was deactivated in OnEnable, so each copy is switched on explicitly.
        platform::GameObject* go = Flint::FlintExtensions::Clone(pref);
        go->SetActive(true);
        Flint::FlintExtensions::setParent(go, grid->GetTransform(), 1);
        if (auto* desc = UI::PartAt<platform::ui::UiLabel>(go, "desc"))
            desc->SetText(UI::TranslationManager::Format(
                Flint::FlintExtensions::ToLocalization(row.taskdescription()), row.count()));
        if (auto* icon = UI::PartAt<UI::ItemBox>(go, "icon"))
            icon->SetDescription(row.itemid());
        if (auto* count = UI::PartAt<platform::ui::UiLabel>(go, "count"))
            count->SetText("x" + std::to_string(row.num()));
        // An item unknown to the table, or a missing table, gives an empty name instead of a
        // failed lookup.
        if (auto* name = UI::PartAt<platform::ui::UiLabel>(go, "count1"))
            name->SetText(items && items->ContainsItem(row.itemid())
                              ? items->GetItemById(row.itemid()).name()
                              : std::string());
        auto* bar = UI::PartAt<platform::ui::UiProgressBar>(go, "progress");
        const std::int32_t target = row.count();
        // The bar is null for a row without a "progress" part, and the update is then skipped.
        _subscriptions.Add(task->Progress()->Subscribe([bar, target](std::int32_t progress) {
            if (bar == nullptr)
                return;
            // The inner max keeps the upper bound at zero or more, which std::clamp needs.
            // Progress 7 of 5 shows "5/5" with a full bar, and 2 of 5 shows "2/5" at 0.4.
            const std::int32_t shown = std::clamp(progress, 0, std::max(target, 0));
            // A target of zero or less counts as complete, which also avoids dividing by zero.
            bar->SetValue(target > 0 ? static_cast<float>(shown) / static_cast<float>(target) : 1);
            if (auto* label = UI::PartAt<platform::ui::UiLabel>(bar->GetGameObject(), "Label"))
                label->SetText(std::to_string(shown) + "/" + std::to_string(target));
        }));
        // The click only sends the request. The row itself changes when the task's reward state
        // emits.
        platform::ui::UiEventListener::ReplaceClick(go->Find("btnGet"), [key] {
            if (auto* rest = Net::OXRestClient::Instance())
                SearchMapRequests::WeekTaskReward(*rest, key);
        });
        // The row is held weakly, as the subscription may outlive its object.
        platform::WeakRef<platform::GameObject> row_(go);
        const auto progress = task->Progress();
        _subscriptions.Add(task->RewardGet()->Subscribe([row_, grid, progress, target](bool got) {
            if (!row_)
                return;
            platform::GameObject* r = row_.Get();
            // Uses the raw progress, not the clamped one. With target 5 and nothing taken,
            // progress 5 gives Ready and progress 3 gives Running; a taken reward gives Taken
            // whatever the progress.
            const bool ready = !got && progress->Value() >= target;
            Show(r->Find("progress"), !got && !ready);
            Show(r->Find("btnGet"), ready);
            Show(r->Find("finish"), got);
            Show(r->Find("mask"), got);
            // The name has to be set before Reposition, which sorts by it.
            r->SetName(got ? Taken : ready ? Ready : Running);
            grid->Reposition();
        }));
    }
    grid->Reposition();
}

}  // namespace Orvex::Data
