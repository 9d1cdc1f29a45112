/*
 * Fills a menu with one tab per day, lists the chosen day's tasks as rows, and sends the claim
 * when a row's button is pressed. OnAwake collects the widgets, then Init opens tabs by days since
 * registration and selects the first. SelectTab leads to OnTabChanged, which rebuilds the rows,
 * with IsTaskComplete supplying their state and row names carrying their order. _go2Index leads
 * from a row back to its task in the table, which OnBtnGetClicked needs for the request. Update
 * counts the remaining time down once a second and closes the menu when it runs out.
 */
#include "features/activities/ActivitySevenDaysCarnivalLogic.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>
#include <utility>

#include "Messages/BlessMsg.pb.h"
#include "data/activities/FestivalRewardTable.h"
#include "data/core/ItemTable.h"
#include "features/activities/ActivityRequests.h"
#include "features/activities/ActivityWidgets.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemInfoLogic.h"
#include "ui/widgets/UITab.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "state/model/BossFightData.h"
#include "state/model/UserData.h"

namespace Orvex::Activities {

namespace {

using platform::GameObject;

constexpr std::int32_t kClaimTextId = 10294;      // "领取"
constexpr std::int32_t kClaimedTextId = 10300;    // "已领取"
constexpr std::int32_t kFailedTextId = 10326;     // "七日狂欢奖励领取失败"
constexpr std::int32_t kRemainingTextId = 10327;  // "{0:D2}天 {1:D2}:{2:D2}:{3:D2}"
constexpr std::int32_t kReceivedTitleId = 10184;  // "获得"
constexpr std::int32_t kDayTabTextId = 10322;     // "第{0}天"
// 7 * 24 * 3600 = 604800 seconds, counted from the moment of registration and not from its
// midnight.
constexpr std::int64_t kEventSeconds = 7 * 24 * 3600;

std::string Text(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

// Shared by OnTabChanged and the claim reply, so a row claimed just now looks the same as one
// built already claimed.
void GreyClaimed(GameObject* row) {
    GameObject* btn = row->Find("btnGo");
    UI::SetTextAt(btn, "txt", Text(kClaimedTextId));
    UI::ShowAt(btn, "redPoint", false);
    UI::ShowAt(row, "mask", true);
    UI::GreyButton(btn);
}

// One task's standing while OnTabChanged sorts the rows. index keeps the task's place in the
// table, which sorting would otherwise lose. For a claimed task current and total stay 0, so
// claimed has to be tested before they are used.
struct TaskState {
    std::int32_t index = 0;
    bool claimed = false;
    bool complete = false;
    std::int32_t current = 0;
    std::int32_t total = 0;
    // The leading digit of the row's name: 1 for a target reached, 3 for one still short, 5 for
    // claimed. A task at 2 of 4 gives 3, one at 4 of 4 gives 1, so rows ready to claim come first.
    std::int32_t Group() const { return claimed ? 5 : (current < total ? 3 : 1); }
    float Ratio() const {
        return claimed ? 0.f : static_cast<float>(current) / static_cast<float>(total);
    }
};

}  // namespace

std::string ActivitySevenDaysCarnivalLogic::RemainingText(std::int64_t seconds) {
    // Past the end of the event the difference turns negative; clamping shows zeros instead of
    // negative parts.
    seconds = std::max<std::int64_t>(seconds, 0);
    // Each part is cut down to its own unit, days excepted. 93784 seconds give 1 day, 26 % 24 = 2
    // hours, 1563 % 60 = 3 minutes and 4 seconds, shown as 01, 02, 03 and 04.
    const std::int64_t parts[] = {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60,
                                  seconds % 60};
    std::string text = Text(kRemainingTextId);
    for (int i = 0; i < 4; ++i) {
        char two[24];
        std::snprintf(two, sizeof two, "%02lld", static_cast<long long>(parts[i]));
        // A translation may write the hole as {0:D2} or plain {0}, and both get two digits. The
        // inserted text has no braces, so it cannot form the hole again and the search ends.
        for (const std::string& hole :
             {"{" + std::to_string(i) + ":D2}", "{" + std::to_string(i) + "}"}) {
            for (std::size_t at = text.find(hole); at != std::string::npos; at = text.find(hole))
                text.replace(at, hole.size(), two);
        }
    }
    return text;
}

std::int32_t ActivitySevenDaysCarnivalLogic::DaysSinceRegistration() {
    // Dropping the time of day makes this count midnights, not spans of 24 hours: a player
    // registered at 23:50 is on day 1 twenty minutes later.
    const platform::DateTime registered = Data::UserData::Instance().RegisterTime().Date();
    return static_cast<std::int32_t>((Flint::ClientTime::Today() - registered).TotalDays());
}

// Reads the player's present value and the task's target, then compares them; what is measured
// depends on the day. Both outputs are zeroed first, so the early returns never leave a caller's
// old numbers in place.
bool ActivitySevenDaysCarnivalLogic::IsTaskComplete(std::int32_t key, std::int32_t index,
                                                    std::int32_t& current, std::int32_t& total) {
    current = 0;
    total = 0;
    // Day `key` opens key - 1 days after registration: day 3 needs 2. Day 7 skips the wait. Init
    // unlocks tabs by the same rule, so a change here has to be made there too.
    if (DaysSinceRegistration() < key - 1 && key != 7)
        return false;
    const auto table = Config::FestivalRewardTable::Instance();
    const auto* day = table ? table->Contents().Find(key) : nullptr;
    if (!day || index < 0 || index >= day->value().festival_size()) {
        Flint::FlintLog::LogError("seven-day carnival: no task " + std::to_string(index) +
                                  " on day " + std::to_string(key));
        return false;
    }
    const std::int32_t param = day->value().festival(index).param();
    const Data::UserData& user = Data::UserData::Instance();
    switch (key) {
        case 1:
            // One is taken off the stored floor before comparing: with the value at 11 the task
            // counts 10. The cast comes first, so a stored 0 gives -1 instead of wrapping round.
            current = static_cast<std::int32_t>(user.Floor()->Value()) - 1;
            total = param;
            break;
        case 2:
            current = static_cast<std::int32_t>(user.CurrentLevel()->Value());
            total = param;
            break;
        case 3: {
            // Counts the pieces of equipment at or above the level in param, and the target is the
            // number of pieces. Levels 5, 8 and 10 against a param of 8 give 2 of 3, not complete.
            const auto levels = user.GetAllEquipUpgradeLevels();
            for (const auto level : levels) {
                // A negative param would become a huge number in the unsigned comparison and match
                // nothing, so it is taken here as a level that is always met.
                if (param < 0 || level >= static_cast<std::uint32_t>(param))
                    ++current;
            }
            total = static_cast<std::int32_t>(levels.size());
            break;
        }
        case 4:
            current = user.GetTotalDuelWinCount();
            total = param;
            break;
        case 5: {
            // Param packs a boss and its step: (boss - 1) * 3 + step.
            const auto packed = static_cast<std::uint32_t>(param - 1);
            // A param of 5 unpacks as 4: boss 4 / 3 + 1 = 2, and further down the target step 4 %
            // 3 + 1 = 2.
            const std::uint32_t boss = packed / 3 + 1;
            // A boss with no record leaves current at 0. The target is at least 1, so the task
            // then stays incomplete.
            if (const auto* held = user.BossFightData()->Contents()->Find(boss); held && *held)
                current = (*held)->Value();
            total = static_cast<std::int32_t>(packed % 3) + 1;
            break;
        }
        case 6:
            current = user.Supporters()->Count();
            total = param;
            break;
        case 7:
            // Day 7 counts the rewards already claimed on all days, one bit per task: masks 0b101
            // and 0b001 give 3. Claiming elsewhere in the menu therefore moves these tasks
            // forward.
            for (const std::int32_t mask : user.SevenDaysCarnivalRewardGet())
                current += std::popcount(static_cast<std::uint32_t>(mask));
            total = param;
            break;
        default:
            return false;
    }
    return current >= total;
}

}  // namespace Orvex::Activities

namespace Orvex::Activities {

void ActivitySevenDaysCarnivalLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    if (GameObject* tabs = root->Find("tabs")) {
        // Child order matters: Init takes a tab's position as its day, while SelectTab reads the
        // day from the tab's name, so the two must agree.
        for (int i = 0; i < tabs->GetTransform()->ChildCount(); ++i)
            _tabs.emplace_back(tabs->GetTransform()->GetChild(i)->GetGameObject());
    }
    if (GameObject* grid = root->Find("sv/grid")) {
        _grid = grid->GetComponent<platform::ui::UiGrid>();
        // The rows' names decide their place on screen, so OnTabChanged and the claim reply order
        // rows by naming them.
        if (_grid)
            _grid->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
    }
    _pref = root->Find("pref");
    _remainningTime = root->Find("remainningTime");
    // Starts at 1 because the first tab is the one Init selects.
    for (std::size_t i = 1; i < _tabs.size(); ++i)
        UI::ShowAt(_tabs[i].Get(), "arrow", false);
    // The template itself stays hidden, which is why each copy made from it is switched on by
    // hand.
    if (_pref)
        _pref->SetActive(false);
}

platform::Routine ActivitySevenDaysCarnivalLogic::Init() {
    co_await UI::MenuBase::Init();
    const std::int32_t since = DaysSinceRegistration();
    platform::WeakRef<ActivitySevenDaysCarnivalLogic> self = this;
    auto& conditions = Data::UserData::Instance().AllSevenDaysCarnivalCondition();
    for (std::size_t i = 0; i < _tabs.size(); ++i) {
        GameObject* tab = _tabs[i].Get();
        if (!tab)
            continue;
        // Two days after registration, tabs 0, 1 and 2 are open, and so is the last one.
        const bool open = static_cast<std::int32_t>(i) <= since || i + 1 == _tabs.size();
        UI::SetTextAt(tab, "txt", UI::TranslationManager::FormatById(kDayTabTextId, i + 1));
        if (auto* collider = tab->GetComponent<platform::ui::UiCollider>())
            collider->SetEnabled(open);
        UI::ShowAt(tab, "lock", !open);
        if (auto* uiTab = tab->GetComponent<UI::UITab>()) {
            platform::WeakRef<GameObject> weak = tab;
            // The tab dies with the menu, and with it its handler.
            (void)uiTab->OnValueChange.Subscribe([self, weak](bool on) {
                if (on && self && weak)
                    self->SelectTab(weak.Get());
            });
        }
        // Conditions are keyed by day from 1, tabs by position from 0. A day without a condition
        // gets no subscription.
        if (const auto flag = conditions.find(static_cast<std::int32_t>(i) + 1);
            flag != conditions.end() && flag->second) {
            platform::WeakRef<GameObject> dot = tab->Find("redPoint");
            // The source belongs to the player's data and can outlive the menu, so the
            // subscription goes into _watches for OnDestroy to end.
            _watches.Add(flag->second->Subscribe([dot](bool lit) {
                if (dot)
                    dot->SetActive(lit);
            }));
        }
    }
    if (!_tabs.empty() && _tabs[0]) {
        if (auto* first = _tabs[0]->GetComponent<UI::UITab>())
            first->SetActive(true);
        // If switching the tab on has already run its handler, SelectTab finds the same tab and
        // returns; if not, this call fills the list.
        SelectTab(_tabs[0].Get());
    }
    // Set before the count, because CountRemainningTime clears it again when the event is over.
    // The other way round, a finished event would go on ticking.
    _ticking = true;
    _lastTick = {};
    CountRemainningTime();
}

// Moves the arrow from the old tab to the new and rebuilds the list. Selecting the current tab
// again does nothing, which spares a rebuild.
void ActivitySevenDaysCarnivalLogic::SelectTab(GameObject* tab) {
    if (_currentSelected.Get() == tab)
        return;
    if (_currentSelected)
        UI::ShowAt(_currentSelected.Get(), "arrow", false);
    _currentSelected = tab;
    UI::ShowAt(tab, "arrow", true);
    // The name must be a number from 0, since std::stoi throws on anything else; "2" leads to day
    // 3.
    OnTabChanged(std::stoi(tab->Name()));
}

void ActivitySevenDaysCarnivalLogic::OnTabChanged(std::int32_t index) {
    if (!_grid || !_pref)
        return;
    platform::Transform* grid = _grid->GetTransform();
    // Runs backwards so that removing a child does not shift those still to be visited.
    for (int i = grid->ChildCount() - 1; i >= 0; --i)
        GameObject::DestroyImmediate(grid->GetChild(i)->GetGameObject());
    // The keys are pointers to the rows just destroyed, and a new row could be given the same
    // address.
    _go2Index.clear();
    const auto table = Config::FestivalRewardTable::Instance();
    const auto* day = table ? table->Contents().Find(index + 1) : nullptr;
    if (!day) {
        Flint::FlintLog::LogError("seven-day carnival: no day " + std::to_string(index + 1));
        return;
    }
    const auto& masks = Data::UserData::Instance().SevenDaysCarnivalRewardGet();
    // Bit i stands for task i of this day: a mask of 5 means tasks 0 and 2 are claimed. A day the
    // list does not reach counts as nothing claimed.
    const std::uint32_t mask = static_cast<std::size_t>(index) < masks.size()
                                   ? static_cast<std::uint32_t>(masks[index])
                                   : 0;
    std::vector<TaskState> states;
    for (int i = 0; i < day->value().festival_size(); ++i) {
        TaskState state;
        state.index = i;
        if ((mask & (1u << i)) != 0)
            state.claimed = true;
        else
            state.complete = IsTaskComplete(index + 1, i, state.current, state.total);
        states.push_back(state);
    }
    // The ratio is sorted first and the group second. As the second sort is stable, rows of one
    // group keep their ratio order, so among unfinished tasks 3 of 4 stands before 1 of 4.
    std::stable_sort(states.begin(), states.end(),
                     [](const TaskState& a, const TaskState& b) { return a.Ratio() > b.Ratio(); });
    std::stable_sort(states.begin(), states.end(),
                     [](const TaskState& a, const TaskState& b) { return a.Group() < b.Group(); });
    const auto items = Config::ItemTable::Instance();
    std::map<std::int32_t, std::int32_t> positions;
    platform::WeakRef<ActivitySevenDaysCarnivalLogic> self = this;
    for (const TaskState& state : states) {
        const auto& task = day->value().festival(state.index);
        GameObject* row = GameObject::Instantiate(_pref.Get(), grid->GetGameObject());
        // Group and place form a four-digit name, such as 1000, 3000 and 3001. Equal length makes
        // alphabetical order match numeric order, which holds up to 1000 rows in a group.
        row->SetName(std::to_string(state.Group() * 1000 + positions[state.Group()]++));
        row->SetActive(true);
        _go2Index[row] = state.index;
        const std::uint32_t item = task.reward().item();
        const auto* itemRow = items ? items->Contents().Find(item) : nullptr;
        if (GameObject* icon = row->Find("iconbg/icon")) {
            if (auto* sprite = icon->GetComponent<platform::ui::UiSprite>(); sprite && itemRow)
                sprite->SetSpriteName(Config::ItemTable::GetAni(itemRow->value()));
            platform::WeakRef<GameObject> at = icon;
            platform::ui::UiEventListener::ReplaceClick(icon, [at, item] {
                if (at)
                    UI::ItemInfoLogic::ShowItemInfo(at.Get(), item);
            });
        }
        UI::SetTextAt(row, "name", table->GetDescription(task));
        // The amount goes on "rewardPref" itself and the item's name on its child "num".
        UI::SetTextAt(row, "rewardPref", "x" + std::to_string(task.reward().num()));
        if (itemRow)
            UI::SetTextAt(row, "rewardPref/num", items->GetName(itemRow->value()));
        GameObject* btn = row->Find("btnGo");
        UI::ShowAt(row, "btnGo", true);
        UI::ShowAt(row, "progress", false);
        UI::ShowAt(btn, "redPoint", false);
        if (btn) {
            platform::WeakRef<GameObject> weak = btn;
            platform::ui::UiEventListener::ReplaceClick(btn, [self, weak] {
                if (self && weak)
                    self->OnBtnGetClicked(weak.Get());
            });
        }
        if (state.claimed) {
            GreyClaimed(row);
        } else if (state.complete) {
            UI::SetTextAt(btn, "txt", Text(kClaimTextId));
            UI::ColourBigButton(btn);
            UI::ShowAt(btn, "redPoint", true);
        } else {
            UI::ShowAt(row, "btnGo", false);
            if (GameObject* progress = row->Find("progress")) {
                progress->SetActive(true);
                // A total of 0 has no ratio, so the bar is set to empty; 3 of 4 gives 0.75.
                if (auto* bar = progress->GetComponent<platform::ui::UiProgressBar>())
                    bar->SetValue(state.total > 0 ? static_cast<float>(state.current) /
                                                        static_cast<float>(state.total)
                                                  : 0.f);
                UI::SetTextAt(progress, "txt",
                              std::to_string(state.current) + "/" + std::to_string(state.total));
            }
        }
    }
    // Has to follow the naming of the rows, as the grid sorts by name.
    _grid->Reposition();
}

std::vector<GameObject*> ActivitySevenDaysCarnivalLogic::Rows() const {
    std::vector<GameObject*> rows;
    if (!_grid)
        return rows;
    platform::Transform* grid = _grid->GetTransform();
    for (int i = 0; i < grid->ChildCount(); ++i)
        rows.push_back(grid->GetChild(i)->GetGameObject());
    // Child order is the order of creation and does not follow a row renamed after a claim, so the
    // names are sorted as the grid does.
    std::sort(rows.begin(), rows.end(),
              [](GameObject* a, GameObject* b) { return a->Name() < b->Name(); });
    return rows;
}

void ActivitySevenDaysCarnivalLogic::OnBtnGetClicked(GameObject* btn) {
    if (!btn || !_currentSelected)
        return;
    GameObject* row = btn->GetTransform()->Parent()->GetGameObject();
    // Rows are shown sorted, so a row's position says nothing about its task; the map gives the
    // index the request needs.
    const auto found = _go2Index.find(row);
    if (found == _go2Index.end())
        return;
    const std::int32_t key = std::stoi(_currentSelected->Name()) + 1;
    auto* rest = Net::OXRestClient::Instance();
    if (!rest) {
        Flint::FlintLog::LogError("seven-day carnival: no request client");
        return;
    }
    platform::WeakRef<ActivitySevenDaysCarnivalLogic> self = this;
    platform::WeakRef<GameObject> weakRow = row;
    Activities::GetReward_SevenDayCarnival(
        *rest, key, found->second,
        [self, weakRow, key](const Message::BlessMsg& reply,
                             const std::vector<Data::ItemProto>& rewards) {
            Flint::FlintLog::Log(std::string("七日狂欢奖励领取") +
                                 (reply.success() ? "成功" : "失败"));
            if (!reply.success()) {
                Data::StateTargets::Current().PopFloatingBar(Text(kFailedTextId));
                return;
            }
            if (self && weakRow) {
                GreyClaimed(weakRow.Get());
                const auto& masks = Data::UserData::Instance().SevenDaysCarnivalRewardGet();
                const int bits = static_cast<std::size_t>(key - 1) < masks.size()
                                     ? std::popcount(static_cast<std::uint32_t>(masks[key - 1]))
                                     : 0;
                // Moves the row behind those claimed earlier. With two claimed rows named 5000 and
                // 5001, a mask now holding three bits gives 5003.
                weakRow->SetName(std::to_string(FINISH + bits));
                if (self->_grid)
                    self->_grid->Reposition();
            }
            UI::KZExtensions::PopReward(Text(kReceivedTitleId), rewards);
        });
}

void ActivitySevenDaysCarnivalLogic::Update() {
    // _ticking is false until Init has finished, so nothing is counted before the tabs are ready.
    if (_ticking && (Flint::ClientTime::Now() - _lastTick).TotalSeconds() >= 1.0)
        CountRemainningTime();
}

void ActivitySevenDaysCarnivalLogic::CountRemainningTime() {
    const platform::DateTime now = Flint::ClientTime::Now();
    _lastTick = now;
    const auto left =
        kEventSeconds -
        static_cast<std::int64_t>((now - Data::UserData::Instance().RegisterTime()).TotalSeconds());
    if (auto* label =
            _remainningTime ? _remainningTime->GetComponent<platform::ui::UiLabel>() : nullptr)
        label->SetText(RemainingText(left));
    if (left <= 0) {
        // Stopping the ticks keeps Update from calling unpopMe again.
        _ticking = false;
        unpopMe();
    }
}

void ActivitySevenDaysCarnivalLogic::OnDestroy() {
    _watches.Dispose();
    UI::MenuBase::OnDestroy();
}

void ActivitySevenDaysCarnivalLogic::OnBtnClick(GameObject* btn) {
    if (btn && btn->Name() == "btnClose")
        unpopMe();
}

}  // namespace Orvex::Activities
