/*
 * Builds the daily task screen from widgets found by path and ties it to the player's records.
 * OnAwake resolves the widgets and hides the two cell templates; onStart relies on them, sets up
 * the point bar and then fills the lists, dropping the daily half while that system is locked.
 * List order lives in the cell names: both grids sort alphabetically, so a four-digit name places
 * a cell, and a claim only renames its cell and repositions the grid. The bar is redrawn from
 * UserData when one of its two values reports, so the claim's reply handler does not touch it.
 */
#include "features/progression/tasks/DailyTaskMenuLogic.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "Messages/CommonMsg.pb.h"
#include "data/progression/DailyTaskConfigTable.h"
#include "data/progression/GrowthTaskConfigTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "features/progression/tasks/DailyTaskItem.h"
#include "features/progression/tasks/GrowthLines.h"
#include "features/progression/tasks/TaskSeams.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "state/model/UserData.h"
#include "state/records/GrowthData.h"
#include "state/records/TaskData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/UITab.h"
#include "features/progression/tasks/TaskRequests.h"
#include "ui/widgets/CaptionLooks.h"

namespace Orvex::Tasks {
namespace {

using platform::GameObject;
using UI::TranslationManager;

// The levels 1 to N in key order, with the table that holds them.
struct ActiveLevels {
    // Held for as long as Rows is used: the row pointers point into this table, so the shared
    // pointer keeps them valid even if the table instance is replaced meanwhile.
    std::shared_ptr<const Config::ActiveRewardTable> Table = Config::ActiveRewardTable::Instance();
    std::vector<const Config::OneActiveRewardConfig*> Rows;

    // Keys are tried from 1 upward until one is missing, so a gap ends the list: keys 1, 2 and 4
    // give two levels. Without a table the loop does not start and the list is empty.
    ActiveLevels() {
        for (std::uint32_t k = 1; Table; ++k) {
            const auto* row = Table->Contents().Find(k);
            if (row == nullptr)
                break;
            Rows.push_back(&row->value());
        }
    }
    std::size_t size() const { return Rows.size(); }
    // Zero-based and unchecked: level k sits at index k - 1, and the caller must compare with
    // size() first.
    const Config::OneActiveRewardConfig* operator[](std::size_t i) const { return Rows[i]; }
};

// Children without a DailyTaskItem are skipped, and a null grid gives an empty list, which is what
// the daily list returns once its layer has been removed.
std::vector<DailyTaskItem*> CellsOf(const platform::ui::UiGrid* grid) {
    std::vector<DailyTaskItem*> cells;
    if (grid == nullptr)
        return cells;
    for (platform::Transform* t : grid->GetChildList()) {
        if (auto* cell = t->GetGameObject()->GetComponent<DailyTaskItem>())
            cells.push_back(cell);
    }
    return cells;
}

// The templates are hidden in OnAwake, so the copy has to be switched on here. The name is the
// cell's sort key in the grid; the caller calls Reposition once after adding its cells.
GameObject* Clone(GameObject* templ, platform::ui::UiGrid* grid, const std::string& name) {
    GameObject* cell = Flint::FlintExtensions::Clone(templ);
    cell->SetActive(true);
    cell->SetName(name);
    Flint::FlintExtensions::setParent(cell, grid->GetTransform(), 1.0f);
    return cell;
}

}  // namespace

void DailyTaskMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    BtnTabs = {UI::PartAt<platform::ui::UiToggle>(root, "Tabs/TabDaily"),
               UI::PartAt<platform::ui::UiToggle>(root, "Tabs/TabGrowth")};
    DailyTab = UI::PartAt<UI::UITab>(root, "Tabs/TabDaily");
    GrowthTab = UI::PartAt<UI::UITab>(root, "Tabs/TabGrowth");
    _gridTab = UI::PartAt<platform::ui::UiGrid>(root, "Tabs");
    DailyLayer = UI::ChildAt(root, "DailyLayer");
    GrowthLayer = UI::ChildAt(root, "GrowthLayer");
    SvDaily = UI::PartAt<platform::ui::UiScrollView>(root, "DailyLayer/SvDaily");
    SvGrowth = UI::PartAt<platform::ui::UiScrollView>(root, "GrowthLayer/SvGrowth");
    DailyPref = UI::ChildAt(root, "DailyLayer/DailyPref");
    GrowthPref = UI::ChildAt(root, "GrowthLayer/GrowthPref");
    // Index 0 holds the total and box k sits at index k, which the bar code relies on. The search
    // stops at the first missing number, so the boxes must be named Box1, Box2 and so on without a
    // gap.
    ActiveRewards.clear();
    ActiveRewards.push_back(UI::ChildAt(root, "ActiveBar/Total"));
    for (int k = 1;
         GameObject* box = UI::ChildAt(root, ("ActiveBar/Box" + std::to_string(k)).c_str()); ++k)
        ActiveRewards.push_back(box);
    ActiveProgressBar = UI::PartAt<platform::ui::UiProgressBar>(root, "ActiveBar/Progress");
    BtnGetActive = UI::ChildAt(root, "ActiveBar/btnGetActive");
    _btnGetActiveSprite =
        BtnGetActive ? BtnGetActive->GetComponent<platform::ui::UiSprite>() : nullptr;
    // Each tab is given its own layer as the attached object and shares one group id with the
    // other. A tab that was not found is skipped.
    for (auto [tab, layer] : {std::pair{DailyTab, DailyLayer}, std::pair{GrowthTab, GrowthLayer}}) {
        if (tab == nullptr)
            continue;
        tab->SetGroupId(kTabGroup);
        tab->ModifyObject = true;
        tab->SetAttachedObject(layer);
        tab->TabButton = tab->GetGameObject()->GetComponent<platform::ui::UiButton>();
    }
    UI::Show(DailyPref, false);
    UI::Show(GrowthPref, false);
    _gridDaily = SvDaily
                     ? SvDaily->GetGameObject()->GetComponentInChildren<platform::ui::UiGrid>(true)
                     : nullptr;
    _gridGrowth =
        SvGrowth ? SvGrowth->GetGameObject()->GetComponentInChildren<platform::ui::UiGrid>(true)
                 : nullptr;
    // Alphabetic sorting is what makes the cell names work as positions. The names have four
    // digits, so text order equals number order: 1002 comes before 1010, and 1010 before 2000.
    for (platform::ui::UiGrid* grid : {_gridDaily, _gridGrowth}) {
        if (grid != nullptr)
            grid->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
    }
}

void DailyTaskMenuLogic::onStart() {
    UI::MenuBase::onStart();
    getactivetxt = UI::PartAt<platform::ui::UiLabel>(BtnGetActive, "txt");
    SetupActiveBar();
    // With the daily system unlocked both lists are built and the guide is triggered; the code
    // after this block handles the locked case, where only the growth half remains.
    if (Config::SystemUnlockConfigTable::IsSystemUnlocked(
            Data::UserData::Instance().SystemUnlock()->Value(),
            Config::SystemUnlockType::DailyTask)) {
        BuildDailyList();
        BuildGrowthList();
        TaskSeams::TriggerGuideOf(kGuide);
        return;
    }
    // The tab is destroyed at once rather than later, so that the Reposition below no longer
    // counts it and the growth tab closes the gap.
    if (DailyTab != nullptr)
        GameObject::DestroyImmediate(DailyTab->GetGameObject());
    DailyTab = nullptr;
    if (DailyLayer != nullptr)
        GameObject::DestroyImmediate(DailyLayer);
    // The pointers into the destroyed layer are cleared with it, because DailyCells and
    // OnDailyRewardGet test _gridDaily for null before they use it.
    DailyLayer = nullptr;
    SvDaily = nullptr;
    _gridDaily = nullptr;
    DailyPref = nullptr;
    if (_gridTab != nullptr)
        _gridTab->Reposition();
    BuildGrowthList();
    if (GrowthTab != nullptr)
        GrowthTab->SetState(true, false);
}

// Ends the subscription made in SetupActiveBar, so that later changes to the player's points no
// longer reach this screen.
void DailyTaskMenuLogic::OnDestroy() {
    _barWatch.Dispose();
}

// Buttons are told apart by object name, so renaming one in the layout silently disconnects it
// here. The base class sees the click first, even when the button is null or unnamed.
void DailyTaskMenuLogic::OnBtnClick(GameObject* btn) {
    UI::MenuBase::OnBtnClick(btn);
    if (btn == nullptr || btn->Name().empty())
        return;
    if (btn->Name() == "btnGetActive")
        ClaimActiveReward();
    else if (btn->Name() == "btnClose")
        unpopMe();
}

// ---- Active-point bar ----

void DailyTaskMenuLogic::SetupActiveBar() {
    // One entry more than the number of levels is needed, because index 0 is the total. With too
    // few boxes the error is logged and the boxes that exist are still filled.
    const ActiveLevels levels;
    if (ActiveRewards.size() < levels.size() + 1)
        Flint::FlintLog::LogError("DailyTaskMenu: " + std::to_string(ActiveRewards.size() - 1) +
                                  " reward boxes for " + std::to_string(levels.size()) +
                                  " active-point levels");
    // Boxes beyond the configured levels are hidden: with five boxes and three levels, boxes 4 and
    // 5 disappear. The others get their level's point threshold as text, which is written only
    // here.
    for (std::size_t k = 1; k < ActiveRewards.size(); ++k) {
        UI::Show(ActiveRewards[k], k <= levels.size());
        if (k > levels.size())
            continue;
        if (auto* label = UI::PartAt<platform::ui::UiLabel>(ActiveRewards[k], "active"))
            label->SetText(std::to_string(levels[k - 1]->active()));
    }
    Data::UserData& user = Data::UserData::Instance();
    platform::WeakRef<DailyTaskMenuLogic> self = this;
    // An earlier subscription is dropped first, so that running the setup again would not refresh
    // the bar twice for each change.
    _barWatch.Dispose();
    // The two streams carry different meanings, points and claimed levels, so the merged value is
    // ignored and RefreshActiveBar reads both afresh. The weak reference turns a late callback
    // into a no-op once the screen is gone.
    _barWatch = user.DailyTaskTotalActive()
                    ->Merge(*user.DailyTaskRewardGet())
                    .Subscribe([self](std::uint32_t) {
                        if (self)
                            self->RefreshActiveBar();
                    });
}

void DailyTaskMenuLogic::RefreshActiveBar() {
    Data::UserData& user = Data::UserData::Instance();
    const std::uint32_t total = user.DailyTaskTotalActive()->Value();
    const std::uint32_t claimed = user.DailyTaskRewardGet()->Value();
    const ActiveLevels levels;
    if (auto* label = UI::PartAt<platform::ui::UiLabel>(ActiveRewards[0], "active"))
        label->SetText(std::to_string(total));
    // The fill is the share of _totalActive, capped at full: 60 of 100 points give 0.6, and 120
    // points give 1.0 rather than 1.2.
    if (ActiveProgressBar != nullptr)
        ActiveProgressBar->SetValue(
            std::min(1.0f, static_cast<float>(total) / static_cast<float>(_totalActive)));
    for (std::size_t k = 1; k < ActiveRewards.size() && k <= levels.size(); ++k) {
        GameObject* box = ActiveRewards[k];
        const Config::OneActiveRewardConfig& level = *levels[k - 1];
        // A box pictures only the first reward of its level, even if the level has several.
        if (auto* cell = box->GetComponent<UI::ItemBox>(); cell && level.reward_size() > 0)
            cell->SetDescription(level.reward(0).itemid(),
                                 static_cast<std::int64_t>(level.reward(0).itemcount()));
        // The claimed value works as the number of the highest level taken, so boxes up to it are
        // finished. With 2 claimed and 70 points, boxes 1 and 2 show the finish mark, and box 3
        // lights up if its threshold is 70 or less.
        if (k <= claimed) {
            UI::Show(UI::ChildAt(box, "Light2"), false);
            UI::Show(UI::ChildAt(box, "finish"), true);
        } else {
            UI::ColourBigButton(box);
            UI::Show(UI::ChildAt(box, "Light2"), total >= level.active());
            UI::Show(UI::ChildAt(box, "finish"), false);
        }
    }
    if (BtnGetActive == nullptr)
        return;
    // Levels are claimed in order. Since the rows are zero-based, index claimed is the next level:
    // with 2 claimed it reads level 3. The size test must come first, because once the last level
    // is claimed that index lies past the end.
    const bool claimable = claimed < levels.size() && total >= levels[claimed]->active();
    if (claimable) {
        UI::ColourBigButton(BtnGetActive);
    } else {
        UI::GreyButton(BtnGetActive);
    }
    if (_btnGetActiveSprite != nullptr)
        _btnGetActiveSprite->SetColor(claimable ? kClaimable : kNotClaimable);
}

// The request names no level, so which one is paid is settled by the reply. The handler captures
// nothing from the screen and can therefore run after it has closed.
void DailyTaskMenuLogic::ClaimActiveReward() {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr) {
        Flint::FlintLog::LogError("active-point claim: the request client is not running");
        return;
    }
    Tasks::DailyTaskActiveReward(
        *rest, [](const Message::CommonMsg& reply, const Tasks::ItemPairs& rewards) {
            if (!reply.success()) {
                UI::KZExtensions::PopFloatingBar(
                    TranslationManager::GetTransResultById(kActiveFailedText));
                return;
            }
            UI::KZExtensions::PopReward(
                TranslationManager::GetTransResultById(DailyTaskItem::kGetText), rewards);
        });
}

// ---- Daily list ----

void DailyTaskMenuLogic::BuildDailyList() {
    // A grid that already has children is left alone, so a second call adds no duplicates. The
    // growth list differs: it is emptied and rebuilt.
    if (_gridDaily == nullptr || DailyPref == nullptr ||
        _gridDaily->GetTransform()->ChildCount() > 0)
        return;
    const auto table = Config::DailyTaskConfigTable::Instance();
    if (!table) {
        Flint::FlintLog::LogError(
            "DailyTaskMenu: the daily task (DailyTaskConfig) table is not loaded");
        return;
    }
    // Row points into the table, so the entries must not outlive the local table pointer, which
    // lives to the end of this method.
    struct Entry {
        std::shared_ptr<Data::TaskData> Task;
        const Config::OneDailyTaskConfig* Row;
        double Ratio;
    };
    std::vector<Entry> entries;
    for (const auto& task : *Data::UserData::Instance().DailyTasks()) {
        if (!task)
            continue;
        // The division is done in doubles, so a zero count does not trap: 0 of 0 gives NaN, which
        // HigherRatio puts last, while 3 of 0 gives infinity and comes first.
        try {
            const Config::OneDailyTaskConfig& row = table->GetDailyTask(task->ID());
            entries.push_back(
                {task, &row,
                 static_cast<double>(task->Value()->Value()) / static_cast<double>(row.count())});
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());  // that task gets no cell
        }
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return HigherRatio(a.Ratio, b.Ratio); });
    // The claimed flag is tested first, because a claimed task usually still meets its count and
    // would otherwise return to the claimable group. Unclaimed, 5 of 5 is group 1 and 3 of 5 is
    // group 2.
    const auto groupOf = [](const Entry& e) {
        if (e.Task->Reward()->Value())
            return 3;
        return e.Task->Value()->Value() >= e.Row->count() ? 1 : 2;
    };
    // One pass per group over the sorted entries keeps the ratio order inside each group. The
    // index grows only when a cell is made, so locked tasks leave no gap: the second visible cell
    // in progress is named 2001. It must stay below 1000 to remain in its group's range.
    for (int group = 1; group <= 3; ++group) {
        int i = 0;
        for (const Entry& e : entries) {
            if (groupOf(e) != group)
                continue;
            if (e.Row->system() != 0 &&
                !Config::SystemUnlockConfigTable::IsSystemUnlocked(
                    Data::UserData::Instance().SystemUnlock()->Value(),
                    Config::SystemUnlockConfigTable::IdToUnlockType(e.Row->system()))) {
                Flint::FlintLog::Log(std::to_string(e.Row->system()) +
                                     TranslationManager::GetTransResultById(kLockedLogText));
                continue;
            }
            GameObject* cell = Clone(DailyPref, _gridDaily, std::to_string(group * 1000 + i));
            auto* item = cell->GetComponent<DailyTaskItem>();
            item->Init(e.Task);
            // The cell keeps this callback, so it holds the screen weakly and does nothing once
            // the screen is gone.
            platform::WeakRef<DailyTaskMenuLogic> self = this;
            item->OnRewardGet = [self](DailyTaskItem* claimed) {
                if (self)
                    self->OnDailyRewardGet(claimed);
            };
            ++i;
        }
    }
    _gridDaily->Reposition();
}

// The claimed cell moves behind the names given at build time: with three claimed records it
// becomes 5003, after the whole 3000 range. Counting the claimed records lets later claims follow
// earlier ones.
void DailyTaskMenuLogic::OnDailyRewardGet(DailyTaskItem* cell) {
    int claimed = 0;
    for (const auto& task : *Data::UserData::Instance().DailyTasks())
        claimed += task && task->Reward()->Value() ? 1 : 0;
    cell->GetGameObject()->SetName(std::to_string(5000 + claimed));
    if (_gridDaily != nullptr)
        _gridDaily->Reposition();
}

// ---- Growth list ----

void DailyTaskMenuLogic::BuildGrowthList() {
    if (_gridGrowth == nullptr || GrowthPref == nullptr)
        return;
    // Old cells are destroyed from the last index down, since removing a child shifts the ones
    // after it. They go at once, so the Reposition at the end sees only the new cells.
    platform::Transform* grid = _gridGrowth->GetTransform();
    for (int k = grid->ChildCount() - 1; k >= 0; --k)
        GameObject::DestroyImmediate(grid->GetChild(k)->GetGameObject());
    const auto table = Config::GrowthTaskConfigTable::Instance();
    if (!table) {
        Flint::FlintLog::LogError(
            "DailyTaskMenu: the growth task (GrowthTaskConfig) table is not loaded");
        return;
    }
    const bool inviteCodes = TaskSeams::InviteCodeEnabled();
    int group = 0;
    int i = 0;
    for (const GrowthLineEntry& e : OrderedGrowthLines(*table)) {
        // The index restarts whenever the group changes, which needs the lines to arrive with
        // equal groups together, as OrderedGrowthLines returns them.
        if (e.Group != group) {
            group = e.Group;
            i = 0;
        }
        if (e.Line->ID() == 13 && !inviteCodes)
            continue;
        GameObject* cell = Clone(GrowthPref, _gridGrowth, std::to_string(group * 1000 + i));
        auto* item = cell->GetComponent<DailyTaskItem>();
        item->Init(e.Line);
        platform::WeakRef<DailyTaskMenuLogic> self = this;
        item->OnRewardGet = [self](DailyTaskItem* claimed) {
            if (self)
                self->OnGrowthRewardGet(claimed);
        };
        ++i;
    }
    _gridGrowth->Reposition();
}

// A growth line may have a further step after a claim, so its group is worked out again: the cell
// can stay claimable, go back to in progress or end among the finished ones.
void DailyTaskMenuLogic::OnGrowthRewardGet(DailyTaskItem* cell) {
    cell->GetGameObject()->SetName(GrowthCellName(*cell->Growth()));
    if (_gridGrowth != nullptr)
        _gridGrowth->Reposition();
}

std::vector<DailyTaskItem*> DailyTaskMenuLogic::DailyCells() const {
    return CellsOf(_gridDaily);
}
std::vector<DailyTaskItem*> DailyTaskMenuLogic::GrowthCells() const {
    return CellsOf(_gridGrowth);
}

}  // namespace Orvex::Tasks
