/*
 * Fills one cell of the task list, either from a daily task or from a growth line, and handles its
 * button. Each Init clears the other kind's record, and a click reads that state: isGoto chooses
 * between opening a menu and claiming, and the record that is set chooses the claim request. Awake
 * finds the parts that both Inits fill, so it has to come first. A daily cell follows its value
 * until the task can be claimed, while a growth cell is filled again after a successful claim to
 * show where the line stands.
 */
#include "features/progression/tasks/DailyTaskItem.h"

#include <algorithm>
#include <any>
#include <limits>
#include <string>

#include "Messages/BlessMsg.pb.h"
#include "Messages/TaskRewardMsg.pb.h"
#include "DataStructs/UserData.pb.h"
#include "data/core/ItemTable.h"
#include "data/progression/DailyTaskConfigTable.h"
#include "data/progression/GrowthTaskConfigTable.h"
#include "data/progression/MenuRouteTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "features/progression/tasks/TaskSeams.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/RestException.h"
#include "platform/engine/Task.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/GrowthData.h"
#include "state/records/TaskData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/localization/UIStyleForOX.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemInfoLogic.h"
#include "ui/widgets/KZExtensions.h"
#include "features/progression/tasks/TaskRequests.h"
#include "ui/widgets/CaptionLooks.h"

namespace Orvex::Tasks {
namespace {

using platform::GameObject;
using UI::TranslationManager;
using UI::UIStyleType;

constexpr const char* kClaimBackground = "btn_x68_2";

const Config::DailyTaskConfigTable& DailyTable() {
    const auto table = Config::DailyTaskConfigTable::Instance();
    if (!table)
        throw std::logic_error("the daily task (DailyTaskConfig) table is not loaded");
    return *table;
}
const Config::GrowthTaskConfigTable& GrowthTable() {
    const auto table = Config::GrowthTaskConfigTable::Instance();
    if (!table)
        throw std::logic_error("the growth task (GrowthTaskConfig) table is not loaded");
    return *table;
}

bool Unlocked(std::uint32_t system) {
    // System 0 stands for no lock and skips the lookup.
    return system == 0 || Config::SystemUnlockConfigTable::IsSystemUnlocked(
                              Data::UserData::Instance().SystemUnlock()->Value(),
                              Config::SystemUnlockConfigTable::IdToUnlockType(system));
}

void SetBar(platform::ui::UiProgressBar* bar, double value, double max) {
    // A max of 0 or less gives a full bar instead of a division by zero, and the ratio is held
    // within 0 to 1: 3 of 4 gives 0.75, 7 of 5 gives 1. The parameters are doubles, so whole
    // counts do not divide down to 0.
    if (bar != nullptr)
        bar->SetValue(max > 0 ? static_cast<float>(std::clamp(value / max, 0.0, 1.0)) : 1.0f);
}

std::string Get() {
    return TranslationManager::GetTransResultById(DailyTaskItem::kGetText);
}

}  // namespace

void DailyTaskItem::Awake() {
    GameObject* root = GetGameObject();
    Icon = UI::PartAt<platform::ui::UiSprite>(root, "Icon");
    Name = UI::PartAt<platform::ui::UiLabel>(root, "Name");
    ActiveAdd = UI::PartAt<platform::ui::UiLabel>(root, "ActiveAdd");
    RewardPref = UI::ChildAt(root, "RewardPref");
    RewardGrid = UI::PartAt<platform::ui::UiGrid>(root, "RewardGrid");
    BtnGoto = UI::ChildAt(root, "BtnGoto");
    ProgressBar = UI::PartAt<platform::ui::UiProgressBar>(root, "ProgressBar");
}

void DailyTaskItem::Start() {
    // RewardPref is only the pattern FillRewards clones from, so it stays hidden.
    UI::Show(RewardPref, false);
    if (BtnGoto == nullptr)
        return;
    platform::WeakRef<DailyTaskItem> self = this;
    // Subscribed in Start rather than in Init, so refilling does not stack click handlers; the
    // handler reads the state of the latest fill.
    platform::ui::UiEventListener::Get(BtnGoto)->onClick.Subscribe([self](GameObject*) {
        if (self)
            self->OnBtnGotoClick();
    });
}

void DailyTaskItem::OnDestroy() {
    _dailyTaskDis.Dispose();
    if (_growthTaskDis)
        _growthTaskDis->Dispose();
}

void DailyTaskItem::SetButtonText(std::int32_t textId) {
    if (_btnGotoText != nullptr)
        _btnGotoText->SetText(TranslationManager::GetTransResultById(textId));
}

void DailyTaskItem::SetButtonStyle(UIStyleType style) {
    _buttonStyle = style;
    if (_btnGotoText != nullptr)
        UI::UIStyleForOX::Instance().ApplyTo(*_btnGotoText, style);
}

void DailyTaskItem::ShowInfoOnPress(std::uint32_t itemId) {
    _infoItem = itemId;
    if (Icon == nullptr)
        return;
    platform::WeakRef<DailyTaskItem> self = this;
    // The latest fill's item is the one shown.
    platform::ui::UiEventListener::Get(Icon->GetGameObject())
        ->onPress.Replace([self](GameObject* icon, bool) {
            if (self)
                UI::ItemInfoLogic::ShowItemInfo(icon, self->_infoItem);
        });
}

// Reuses the grid's children as a pool. With 3 held and 2 rewards, two are refilled and the third
// is hidden; with 1 held and 3 rewards, two are cloned. Hidden entries are kept for a later,
// longer list, which is why a shown entry is activated again.
void DailyTaskItem::FillRewards(const Rewards& rewards) {
    if (RewardGrid == nullptr || RewardPref == nullptr)
        return;
    GameObject* grid = RewardGrid->GetGameObject();
    const int shown = static_cast<int>(rewards.size());
    // Counted before the loop, since each clone added below raises the child count.
    const int held = grid->GetTransform()->ChildCount();
    for (int j = 0; j < std::max(shown, held); ++j) {
        if (j >= shown) {
            grid->GetTransform()->GetChild(j)->GetGameObject()->SetActive(false);
            continue;
        }
        GameObject* entry = j < held ? grid->GetTransform()->GetChild(j)->GetGameObject()
                                     : Flint::FlintExtensions::Clone(RewardPref);
        entry->SetActive(true);
        entry->SetName(std::to_string(rewards[static_cast<std::size_t>(j)].first));
        if (auto* label = entry->GetComponentInChildren<platform::ui::UiLabel>(true))
            label->SetText("x" + std::to_string(static_cast<std::uint32_t>(
                                     rewards[static_cast<std::size_t>(j)].second)));
        UI::Show(UI::ChildAt(entry, "rewardPref0"), false);
        Flint::FlintExtensions::setParent(entry, grid->GetTransform(), 1.0f);
    }
    RewardGrid->Reposition();
}

// ---- Daily cells ----

void DailyTaskItem::Init(std::shared_ptr<Data::TaskData> data) {
    // Ends the watch on the previous record first, so a late change there cannot repaint the cell
    // with the new row.
    _dailyTaskDis.SetDisposable(platform::rx::Disposable());
    _following = false;
    _taskData = std::move(data);
    GrowthData = nullptr;
    _btnGotoText = UI::PartAt<platform::ui::UiLabel>(BtnGoto, "txt");
    _btnGotoBg = UI::ChildAt(BtnGoto, "bg");
    // The finish sign is looked up beside the button, not under it, so it can be seen while the
    // button is hidden.
    _Finish = BtnGoto != nullptr && BtnGoto->GetTransform()->Parent() != nullptr
                  ? UI::ChildAt(BtnGoto->GetTransform()->Parent()->GetGameObject(), "finish")
                  : nullptr;
    const Config::DailyTaskConfigTable& table = DailyTable();
    _oneDailyTaskConfig = &table.GetDailyTask(_taskData->ID());
    const Config::OneDailyTaskConfig& row = *_oneDailyTaskConfig;

    if (row.reward_size() > 0) {
        UI::KZExtensions::SetSpriteName(Icon, row.reward(0).itemid());
        ShowInfoOnPress(row.reward(0).itemid());
    }
    if (Name != nullptr)
        Name->SetText(table.GetDescription(row));
    ActiveCount = row.active();
    if (ActiveAdd != nullptr)
        ActiveAdd->SetText(TranslationManager::Format(
            "{0} + {1}", TranslationManager::GetTransResultById(kActiveText), ActiveCount));
    Rewards rewards;
    for (const auto& item : row.reward())
        rewards.emplace_back(item.itemid(), item.itemcount());
    FillRewards(rewards);

    UI::Show(BtnGoto, true);
    if (_taskData->Reward()->Value()) {
        UI::Show(BtnGoto, false);
        UI::Show(_btnGotoBg, false);
        UI::Show(_Finish, true);
        UI::Show(ProgressBar, false);
        SetButtonText(kDoneText);
        UI::Show(UI::ChildAt(GetGameObject(), "mask"), true);
        return;
    }
    UI::Show(ProgressBar, true);
    // Raised before subscribing because the handler can run inside Subscribe with the present
    // value. If the task already has its count, say 5 of 5, OnDailyValue lowers the flag before
    // the watch is stored, and the check after it disposes the watch instead of keeping it.
    _following = true;
    platform::WeakRef<DailyTaskItem> self = this;
    platform::rx::Disposable watch = _taskData->Value()->Subscribe([self](std::int32_t v) {
        if (self)
            self->OnDailyValue(v);
    });
    if (_following)
        _dailyTaskDis.SetDisposable(watch);
    else
        watch.Dispose();
}

void DailyTaskItem::OnDailyValue(std::int32_t v) {
    const Config::OneDailyTaskConfig& row = *_oneDailyTaskConfig;
    const std::int32_t count = row.count();
    SetBar(ProgressBar, std::min(v, count), count);
    if (v < count) {
        // The coloured look needs both a menu to go to and an open system. The caption depends on
        // the menu alone, so a locked task with a menu is grey but still has the go text.
        if (row.guidetomenu() != 0 && Unlocked(row.system())) {
            UI::ColourBigButton(BtnGoto);
            SetButtonStyle(UIStyleType::NormalButtonText);
        } else {
            UI::GreyButton(BtnGoto);
            SetButtonStyle(UIStyleType::GrayButtonLabel);
        }
        isGoto = true;
        SetButtonText(row.guidetomenu() != 0 ? kGoText : kNotDoneText);
        UI::Show(_btnGotoBg, true);
        UI::Show(_Finish, false);
        return;
    }
    UI::Show(BtnGoto, true);
    UI::ColourBigButton(BtnGoto);
    if (auto* bg = _btnGotoBg ? _btnGotoBg->GetComponent<platform::ui::UiSprite>() : nullptr)
        bg->SetSpriteName(kClaimBackground);
    UI::Show(_btnGotoBg, true);
    UI::Show(_Finish, false);
    isGoto = false;
    SetButtonText(kClaimText);
    SetButtonStyle(UIStyleType::NormalButtonText);
    // Claimable from here on: later values change nothing on the cell.
    _following = false;
    // Drops the stored watch when a later change reached the count; on a call from inside
    // Subscribe none is stored yet, and Init takes care of it by the lowered flag.
    _dailyTaskDis.SetDisposable(platform::rx::Disposable());
}

void DailyTaskItem::OnBtnGotoClick() {
    if (!isGoto) {
        // At most one of the two records is set, since each Init nulls the other; with neither set
        // the click does nothing.
        if (_taskData)
            ClaimDaily();
        else if (GrowthData)
            ClaimGrowth();
        return;
    }
    GoTo();
}

void DailyTaskItem::GoTo() {
    // Growth cells have no daily row, so they stop here, as do daily tasks without a menu.
    if (_oneDailyTaskConfig == nullptr || _oneDailyTaskConfig->guidetomenu() == 0)
        return;
    const std::uint32_t route = _oneDailyTaskConfig->guidetomenu();
    UI::UIManager* base = UI::UIManager::BaseInstance();
    if (base == nullptr) {
        Flint::FlintLog::LogError("daily task route " + std::to_string(route) +
                                  ": no menu manager");
        return;
    }
    std::string menu;
    UI::MenuBase::Param param;
    // These two routes bypass the route table: both open the same menu and differ only in the
    // parameter, 3 for the castle route and 2 for the smithy route.
    if (route == kBuildingRouteCastle || route == kBuildingRouteSmithy) {
        menu = "BuildingUpgradeMenu";
        param.emplace_back(route == kBuildingRouteCastle ? 3u : 2u);
    } else {
        const auto routes = Config::MenuRouteTable::Instance();
        const Config::OneMenu* row = routes ? routes->GetMenuConfigById(route) : nullptr;
        if (row == nullptr) {
            Flint::FlintLog::LogError("daily task route " + std::to_string(route) +
                                      " has no menu route");
            return;
        }
        menu = row->menu();
    }
    // The coroutine runs on the menu manager, not on this cell, whose own screen closes in the
    // next step.
    base->StartCoroutine(base->popMenuAsync<UI::MenuBase>(menu, {}, true, std::move(param)));
    if (auto* screen = GetGameObject()->GetComponentInParent<UI::MenuBase>())
        screen->unpopMe();
}

platform::Task<void> DailyTaskItem::ClaimDaily() {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr) {
        Flint::FlintLog::LogError("daily task claim: the request client is not running");
        co_return;
    }
    // The cell may be gone when the reply comes, so the code after the await goes through this
    // weak reference; the task id is read before it.
    platform::WeakRef<DailyTaskItem> self = this;
    Message::TaskRewardMsg reply;
    try {
        reply = co_await Tasks::DailyTaskComplete(*rest, _taskData->ID());
    } catch (const Net::RestException&) {
        co_return;  // the request client logged it and offered the retry
    }
    if (!reply.success())  // the request showed the refusal
        co_return;
    // The popup needs nothing from the cell and comes before the check on self, so a granted
    // reward is shown even if the list was closed meanwhile.
    UI::KZExtensions::PopReward(
        Get(), std::vector<Data::ItemProto>(reply.rewards().begin(), reply.rewards().end()));
    if (!self)
        co_return;
    // Puts the finished look on the cell directly, without a new Init, and calls the listener last
    // so that it finds the cell up to date.
    UI::Show(self->ProgressBar, false);
    UI::Show(self->BtnGoto, false);
    UI::Show(self->_Finish, true);
    UI::Show(UI::ChildAt(self->GetGameObject(), "mask"), true);
    if (self->OnRewardGet)
        self->OnRewardGet(self.Get());
}

// ---- Growth cells ----

std::int32_t DailyTaskItem::GetCurrentGrowth(const Data::GrowthData& data) {
    // A failed lookup is logged and counts as 0 progress, so it does not stop the cell's fill.
    // With a target of 10 the line then reads as 0 of 10.
    try {
        return GrowthTable().GetCurrentGrowth(data.ID(), Data::UserData::Instance());
    } catch (const std::exception& e) {
        platform::EngineLog::Error(std::string("growth line ") + std::to_string(data.ID()) + ": " +
                                   e.what());
        return 0;
    }
}

std::int32_t DailyTaskItem::GetGrowthTaskTarget(const Data::GrowthData& data) {
    // The claimed count goes in to pick the step to reach. Unlike the progress above, a failure
    // here is not caught and reaches the caller.
    return GrowthTable().GetGrowthTaskTarget(data.ID(), data.Reward()->Value());
}

bool DailyTaskItem::IsGrowthTaskComplete(const Data::GrowthData& data) {
    return GetCurrentGrowth(data) >= GetGrowthTaskTarget(data);
}

void DailyTaskItem::Init(std::shared_ptr<Data::GrowthData> data) {
    if (_growthTaskDis)
        _growthTaskDis->Dispose();
    // A disposed group would dispose whatever is added to it, so each fill gets a new one.
    _growthTaskDis = std::make_shared<platform::rx::CompositeDisposable>();
    GrowthData = std::move(data);
    _taskData = nullptr;
    _oneDailyTaskConfig = nullptr;
    _btnGotoText = UI::PartAt<platform::ui::UiLabel>(BtnGoto, "txt");
    const Config::GrowthTaskConfigTable& table = GrowthTable();
    _oneGrowthTaskConfig = &table.GetGrowthTaskConfig(GrowthData->ID());
    const Config::OneGrowthTaskConfig& row = *_oneGrowthTaskConfig;
    // Without this stop the last-step index below would be -1.
    if (row.growthtask_size() == 0)
        throw std::out_of_range("growth line " + std::to_string(GrowthData->ID()) +
                                " has no steps");
    GameObject* redPoint = UI::ChildAt(BtnGoto, "redPoint");
    UI::Show(redPoint, false);

    const std::int32_t claimed = GrowthData->Reward()->Value();
    const bool stepsLeft = claimed >= 0 && claimed < row.growthtask_size();
    // The claimed count doubles as the index of the next step. With 4 steps, 2 claimed shows index
    // 2, the third; 4 claimed leaves none, so the last step, index 3, stays on show as done. A
    // negative count is treated as done as well.
    const auto& step = row.growthtask(stepsLeft ? claimed : row.growthtask_size() - 1);
    if (stepsLeft) {
        UI::Show(UI::ChildAt(GetGameObject(), "mask"), false);
        const std::int32_t measure = GetCurrentGrowth(*GrowthData);
        const std::int32_t target = GetGrowthTaskTarget(*GrowthData);
        if (measure < target) {
            UI::Show(BtnGoto, false);
            if (step.param() == 0) {
                UI::Show(ProgressBar, false);
            } else {
                UI::Show(ProgressBar, true);
                platform::WeakRef<DailyTaskItem> self = this;
                // The handler is stored by the record's own Reward cell, so holding the record
                // strongly there would keep it alive through itself; a weak pointer avoids that
                // loop.
                std::weak_ptr<Data::GrowthData> line = GrowthData;
                _growthTaskDis->Add(GrowthData->Reward()->Subscribe([self, line](std::int32_t) {
                    const auto held = line.lock();
                    if (self && held)
                        SetBar(self->ProgressBar, GetCurrentGrowth(*held),
                               GetGrowthTaskTarget(*held));
                }));
            }
            const std::uint32_t id = GrowthData->ID();
            if (id == 14 || id == 15) {
                if (auto counter = TaskSeams::ChatSendCountOf(id == 14 ? 1 : 2)) {
                    platform::WeakRef<DailyTaskItem> self = this;
                    _growthTaskDis->Add(counter->Subscribe([self](std::int32_t sent) {
                        if (!self || sent <= 0)
                            return;
                        UI::Show(self->BtnGoto, true);
                        UI::Show(self->ProgressBar, false);
                    }));
                }
            }
        } else {
            SetButtonText(kClaimText);
            isGoto = false;
            UI::Show(BtnGoto, true);
            UI::Show(ProgressBar, false);
            UI::Show(redPoint, true);
        }
    } else {
        UI::Show(BtnGoto, true);
        UI::GreyButton(BtnGoto);
        SetButtonText(kDoneText);
        SetButtonStyle(UIStyleType::GrayButtonLabel);
        UI::Show(ProgressBar, false);
        UI::Show(UI::ChildAt(GetGameObject(), "mask"), true);
    }

    if (Name != nullptr)
        Name->SetText(table.GetDescription(step));
    if (Icon != nullptr) {
        const auto items = Config::ItemTable::Instance();
        // Looked up first, so an unknown item is logged and the icon keeps its sprite.
        if (items && items->Contents().Find(step.itemid()) != nullptr)
            Icon->SetSpriteName(items->GetItemById(step.itemid()).ani());
        else
            Flint::FlintLog::LogError("growth line " + std::to_string(GrowthData->ID()) +
                                      ": no item " + std::to_string(step.itemid()));
    }
    ShowInfoOnPress(step.itemid());
    FillRewards({{step.itemid(), step.num()}});
}

platform::Task<void> DailyTaskItem::ClaimGrowth() {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr) {
        Flint::FlintLog::LogError("growth claim: the request client is not running");
        co_return;
    }
    platform::WeakRef<DailyTaskItem> self = this;
    const std::uint32_t line = GrowthData->ID();
    Message::BlessMsg reply;
    try {
        reply = co_await Tasks::GrowthTaskComplete(*rest, line);
    } catch (const Net::RestException&) {
        co_return;  // the request client logged it and offered the retry
    }
    if (!reply.success())  // the request has shown the refusal
        co_return;
    // A success without items skips the popup but still refreshes the cell.
    if (reply.items_size() > 0)
        UI::KZExtensions::PopReward(
            Get(), std::vector<Data::ItemProto>(reply.items().begin(), reply.items().end()));
    if (!self)
        co_return;
    // Filling again from the same record reads its claimed count anew: if that went from 1 to 2,
    // the cell moves to the step at index 2. The argument is a copy of the pointer, so the record
    // stays alive while Init replaces the member.
    self->Init(self->GrowthData);
    if (self->OnRewardGet)
        self->OnRewardGet(self.Get());
}

}  // namespace Orvex::Tasks
