/*
 * Builds the reward list and the two task lists of the point event and keeps their rows in step
 * with the player's state. The shared work sits in a template over the base class, so one body
 * serves a page inside a host menu and a menu of its own. Waking finds the widgets, starting hides
 * the layers and templates and subscribes, and selecting a tab fills its grid the first time. From
 * then on the subscriptions held in _watches redraw single rows, with weak references guarding
 * page and row, until StopPage disposes them. The standalone menu adds a countdown that ends by
 * leaving just the reward tab.
 */
#include "features/activities/ActivityPointPages.h"

#include <string>

#include "data/activities/ActivityPointTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "features/activities/ActivityRequests.h"
#include "features/activities/ActivityWidgets.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiToggle.h"
#include "state/model/UserData.h"
#include "state/records/ActivityPointData.h"
#include "state/records/PointTaskData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Activities {

namespace {

using platform::GameObject;

constexpr std::int32_t kThresholdTextId = 10320;  // "夏日祭印花奖励"
constexpr std::int32_t kGainTextId = 10321;       // "获得{0}夏日祭印花"
constexpr std::int32_t kCountdownTextId = 10319;  // "{0}天{1}时{2}分"
// Base of the reward rows' names. The grid sorts by name as text, so a shared four-digit form
// keeps table order: steps 2 and 10 become "3002" and "3010", while a bare "10" would sort before
// "2".
constexpr int kRewardBelow = 3000;

// Accepts a null object or one without a label and does nothing, so callers can pass the result of
// Find straight in.
void SetText(GameObject* go, const std::string& text) {
    if (auto* label = go ? go->GetComponent<platform::ui::UiLabel>() : nullptr)
        label->SetText(text);
}

void Reposition(GameObject* grid) {
    if (auto* layout = grid ? grid->GetComponent<platform::ui::UiGrid>() : nullptr)
        layout->Reposition();
}

// Checks for row 1 before handing out the table's config, and returns null after logging when it
// is absent. Callers fetch the pointer anew for each use and do not keep it.
const Config::ActivityPointConfig* PointConfig() {
    const auto table = Config::ActivityPointTable::Instance();
    if (!table || !table->Contents().Contains(1u)) {
        Flint::FlintLog::LogError("ActivityPoint: no ActivityPoint row");
        return nullptr;
    }
    return &table->Config();
}

// Both pref and grid must be non-null. The row is activated explicitly because StartPage hides the
// templates it is cloned from, and its local position and scale are reset after parenting so that
// the grid alone decides where it goes.
GameObject* NewRow(GameObject* pref, GameObject* grid, const std::string& name) {
    GameObject* row = GameObject::Instantiate(pref);
    row->SetName(name);
    row->SetActive(true);
    row->GetTransform()->SetParent(grid->GetTransform(), false);
    row->GetTransform()->SetLocalPosition({0, 0, 0});
    row->GetTransform()->SetLocalScale({1, 1, 1});
    return row;
}

}  // namespace

bool ActivityPoint2MenuLayer::IsFinished(const Config::ActivityPointTask& cfg,
                                         std::int32_t progress) {
    // The kind follows from the id, as the table's preparation derives it.
    const auto type =
        Config::ActivityPointTable::PointTypeOf(cfg.id(), Config::ActivityPointType::Melt);
    // For a duel a lower number is better and 0 means no rank yet: with missionparam 10, ranks 1
    // to 10 finish the task, 0 and 11 do not. For the other kinds 10 and anything above it finish.
    if (type == Config::ActivityPointType::Duel)
        return progress != 0 && progress <= cfg.missionparam();
    return progress >= cfg.missionparam();
}

template <class Base>
void ActivityPointPage<Base>::FindWidgets() {
    GameObject* root = this->GetGameObject();
    // Fills a field only while it is empty, so a reference that is already set wins over the
    // lookup by name.
    auto find = [root](platform::WeakRef<GameObject>& field, const char* name) {
        if (!field)
            field = root->Find(name);
    };
    // A tab that is not found still takes its place in the list, so index 0 stays the reward tab,
    // as Expire expects. Users of the list check each entry before touching it.
    if (_tabs.empty()) {
        for (const char* tab : {"tabs/0", "tabs/1", "tabs/2"})
            _tabs.emplace_back(root->Find(tab));
    }
    find(_currentPoint, "currentPoint");
    find(_rewardLayer, "rewardLayer");
    find(_gotoLayer1, "gotoLayer1");
    find(_gotoLayer2, "gotoLayer2");
    find(_rewardGrid, "rewardLayer/grid");
    find(_gotoGrid1, "gotoLayer1/grid");
    find(_gotoGrid2, "gotoLayer2/grid");
    find(_rewardPref, "rewardLayer/pref");
    find(_gotoPref1, "gotoLayer1/pref");
    find(_gotoPref2, "gotoLayer2/pref");
}

template <class Base>
void ActivityPointPage<Base>::StartPage() {
    // Has to run before Subscribe, whose closing OnTab call shows the selected tab's layer again.
    for (auto* hidden :
         {&_rewardLayer, &_rewardPref, &_gotoLayer1, &_gotoLayer2, &_gotoPref1, &_gotoPref2})
        UI::Show(hidden->Get(), false);
    if (auto* rest = Net::OXRestClient::Instance())
        Activities::RefreshActivityPointState(
            *rest, static_cast<std::int32_t>(Config::ActivityPointType::Greet));
    Subscribe();
}

template <class Base>
void ActivityPointPage<Base>::Subscribe() {
    platform::WeakRef<ActivityPointPage> self = this;
    for (const auto& tab : _tabs) {
        auto* toggle = tab ? tab->GetComponent<platform::ui::UiToggle>() : nullptr;
        if (toggle)
            toggle->OnChange.Add([self] {
                if (self)
                    self->OnTab();
            });
    }
    // Shows the tab that is already selected, without waiting for a first toggle change.
    OnTab();
    _watches.Add(Data::UserData::Instance()
                     .GetItemCountObservable(kPointItem)
                     .Subscribe([self](std::int64_t balance) {
                         if (self)
                             SetText(self->_currentPoint.Get(), std::to_string(balance));
                     }));
}

// Looks up the group's active toggle instead of being told which one fired. Repeated calls do no
// harm, because the Init methods fill a grid only while it has no children. With no active toggle
// the layers stay as they are.
template <class Base>
void ActivityPointPage<Base>::OnTab() {
    const auto* active = platform::ui::UiToggle::GetActiveToggle(kTabGroup);
    if (!active)
        return;
    int tab = -1;
    try {
        // The tab's object name is its number, as in "tabs/1". A name that is no number makes stoi
        // throw, and the page then stays as it is.
        tab = std::stoi(active->GetGameObject()->Name());
    } catch (const std::exception&) {
        return;
    }
    if (tab == 0)
        InitRewardLayer();
    else if (tab == 1)
        InitGotoLayer(_gotoGrid1.Get(), _gotoPref1.Get(), 1);
    else if (tab == 2)
        InitGotoLayer(_gotoGrid2.Get(), _gotoPref2.Get(), 2);
}

template <class Base>
void ActivityPointPage<Base>::InitRewardLayer() {
    UI::Show(_rewardLayer.Get(), true);
    UI::Show(_gotoLayer1.Get(), false);
    UI::Show(_gotoLayer2.Get(), false);
    GameObject* grid = _rewardGrid.Get();
    // Rows are built once; later visits only switch the layers. When the config or the claim
    // record is missing, the grid stays empty, so the next visit to the tab tries again.
    if (!grid || !_rewardPref || grid->GetTransform()->ChildCount() > 0)
        return;
    const auto* config = PointConfig();
    if (!config)
        return;
    if (auto* layout = grid->GetComponent<platform::ui::UiGrid>())
        layout->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
    Data::UserData& user = Data::UserData::Instance();
    const auto claims = user.ActivityPointData();
    if (!claims) {
        Flint::FlintLog::LogError("ActivityPoint: no claim record");
        return;
    }
    platform::WeakRef<ActivityPointPage> self = this;
    for (int i = 0; i < config->rewards_size(); ++i) {
        const auto& step = config->rewards(i);
        GameObject* row = NewRow(_rewardPref.Get(), grid, std::to_string(kRewardBelow + i));
        SetText(row->Find("name"),
                std::to_string(step.point()) +
                    UI::TranslationManager::GetTransResultById(kThresholdTextId));
        // FashionClick is answered by the concrete page: true inside a host menu, false in the
        // standalone menu.
        ShowType4Reward(step.itemtype(), step.item(), step.num(), row, FashionClick());
        if (GameObject* btn = row->Find("btnGet")) {
            // The click sends the step's index and changes nothing on the row itself; the row is
            // redrawn when its claim flag or the point balance reports a change.
            platform::ui::UiEventListener::ReplaceClick(btn, [i] {
                if (auto* rest = Net::OXRestClient::Instance())
                    Activities::GetReward_ActivityPoint(*rest, i, {});
            });
        }
        platform::WeakRef<GameObject> held = row;
        const auto index = static_cast<std::size_t>(i);
        // Takes its argument as auto because it serves two streams of different types, the claim
        // flag and the balance. It ignores the value and lets ShowRewardRow read both from the
        // player state, so either one can trigger a full redraw.
        auto redraw = [self, held, index](auto) {
            if (self && held)
                self->ShowRewardRow(index, held.Get());
        };
        const auto& claimed = claims->IsRewardGet();
        if (const auto flag = claimed.find(i); flag != claimed.end() && flag->second)
            _watches.Add(flag->second->Subscribe(redraw));
        _watches.Add(user.GetItemCountObservable(kPointItem).Subscribe(redraw));
    }
    Reposition(grid);
}

template <class Base>
void ActivityPointPage<Base>::ShowRewardRow(std::size_t index, GameObject* row) {
    // Runs long after the row was built, so config, index and claim record are checked again.
    const auto* config = PointConfig();
    if (!config || index >= static_cast<std::size_t>(config->rewards_size()))
        return;
    Data::UserData& user = Data::UserData::Instance();
    const auto i = static_cast<int>(index);
    const auto claims = user.ActivityPointData();
    if (!claims)
        return;
    const auto& claimed = claims->IsRewardGet();
    const auto flag = claimed.find(i);
    // A step without a flag, or with a null one, counts as not taken.
    const bool taken = flag != claimed.end() && flag->second && flag->second->Value();
    // Reaching the threshold exactly is enough: a step of 50 points is open at a balance of 50 and
    // closed at 49.
    ShowTierRow(row, i, taken, user.GetItemCount(kPointItem) >= config->rewards(i).point());
    Reposition(_rewardGrid.Get());
}

template <class Base>
void ActivityPointPage<Base>::InitGotoLayer(GameObject* grid, GameObject* pref, std::int32_t type) {
    UI::Show(_rewardLayer.Get(), false);
    // The grid passed in decides which task layer shows. A null grid leaves both hidden, and the
    // next check then returns.
    UI::Show(_gotoLayer1.Get(), grid && grid == _gotoGrid1.Get());
    UI::Show(_gotoLayer2.Get(), grid && grid == _gotoGrid2.Get());
    if (!grid || !pref || grid->GetTransform()->ChildCount() > 0)
        return;
    const auto* config = PointConfig();
    if (!config)
        return;
    if (auto* layout = grid->GetComponent<platform::ui::UiGrid>())
        layout->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
    int k = 0;
    for (const auto& task : config->gain()) {
        // The type is 1 or 2, the same number as the tab that asked for the list.
        if (task.type() != type)
            continue;
        // k counts just the rows of this list, so names run 1000, 1001, 1002 without gaps.
        // OnProgressUpdate adds 1000 for a finished task, which puts it behind the open ones in
        // the alphabetic grid.
        GameObject* row = NewRow(pref, grid, std::to_string(1000 + k++));
        SetText(row->Find("name"),
                UI::TranslationManager::Format(
                    UI::TranslationManager::GetTermTranslation(task.des()), task.missionparam()));
        SetText(row->Find("jifen"), UI::TranslationManager::FormatById(kGainTextId, task.param()));
        WatchTask(task.id(), row);
        CheckSystemUnlock(task, row->Find("btnGoto"));
        const std::uint32_t id = task.id();
        platform::WeakRef<ActivityPointPage> self = this;
        if (GameObject* btn = row->Find("btnGoto")) {
            // Captures the id and looks the task up again at click time. A finished task ignores
            // the click; one without a record counts as unfinished and goes on to its link.
            platform::ui::UiEventListener::ReplaceClick(btn, [self, id] {
                const auto table = Config::ActivityPointTable::Instance();
                if (!self || !table)
                    return;
                const auto& cfg = table->GetPointTask(id);
                if (const auto record = Data::UserData::Instance().GetPointTask(id);
                    record && ActivityPoint2MenuLayer::IsFinished(cfg, record->Progress()->Value()))
                    return;
                self->Goto(cfg.link());
            });
        }
    }
    // Laid out after the loop, since rows may already have been renamed as finished while they
    // were being set up.
    Reposition(grid);
}

// Connects a row to its task's progress in one of two ways. With a record present it subscribes at
// once; without one it draws the row at progress 0 and waits for a record with this id to be
// added, then subscribes through the same observe function.
template <class Base>
void ActivityPointPage<Base>::WatchTask(std::uint32_t id, GameObject* row) {
    platform::WeakRef<ActivityPointPage> self = this;
    platform::WeakRef<GameObject> held = row;
    // Copied into the add subscription below, so it can run after WatchTask has returned. That is
    // why it holds the page and the row weakly and tests both before adding to _watches.
    auto observe = [self, held, id](const std::shared_ptr<Data::PointTaskData>& record) {
        if (!self || !held)
            return;
        self->_watches.Add(record->Progress()->Subscribe([self, held, id](std::int32_t p) {
            const auto table = Config::ActivityPointTable::Instance();
            if (!self || !held || !table)
                return;
            const auto& cfg = table->GetPointTask(id);
            self->OnProgressUpdate(p, cfg, held.Get());
            CheckSystemUnlock(cfg, held->Find("btnGoto"));
        }));
    };
    Data::UserData& user = Data::UserData::Instance();
    if (const auto record = user.GetPointTask(id)) {
        observe(record);
        return;
    }
    const auto table = Config::ActivityPointTable::Instance();
    OnProgressUpdate(0, table->GetPointTask(id), row);
    _watches.Add(user.PointTasks()->ObserveAdd().Subscribe(
        [observe,
         id](const platform::rx::CollectionAddEvent<std::shared_ptr<Data::PointTaskData>>& added) {
            if (added.Value && added.Value->Id() == id)
                observe(added.Value);
        }));
}

// Redraws a task row. With a target of 5 and progress 3 the bar stands at 0.6 and the label reads
// "3/5". An open task shows the bar with either the jump button or, when its link is 0, the
// processing mark; a finished one shows the mask and the finish mark instead.
template <class Base>
void ActivityPointPage<Base>::OnProgressUpdate(std::int32_t progress,
                                               const Config::ActivityPointTask& cfg,
                                               GameObject* row) {
    const bool finished = ActivityPoint2MenuLayer::IsFinished(cfg, progress);
    GameObject* bar = row->Find("progress");
    if (auto* progressBar = bar ? bar->GetComponent<platform::ui::UiProgressBar>() : nullptr) {
        // A target of 0 or less gives a full bar and avoids a division by zero. The casts keep the
        // fraction, which integer division would drop.
        progressBar->SetValue(cfg.missionparam() > 0 ? static_cast<float>(progress) /
                                                           static_cast<float>(cfg.missionparam())
                                                     : 1.0f);
    }
    if (bar)
        SetText(bar->Find("Label"),
                std::to_string(progress) + "/" + std::to_string(cfg.missionparam()));
    UI::Show(bar, !finished);
    UI::Show(row->Find("mask"), finished);
    UI::Show(row->Find("btnGoto"), !finished && cfg.link() != 0);
    UI::Show(row->Find("processing"), !finished && cfg.link() == 0);
    UI::Show(row->Find("finish"), finished);
    if (!finished)
        return;
    // Never lowered: a duel rank that falls back leaves the row where it went.
    try {
        // Row "1002" becomes "2002" and so sorts behind the open rows that start at 1000. A name
        // that is no number is kept, and the grids are still laid out below.
        row->SetName(std::to_string(std::stoi(row->Name()) + 1000));
    } catch (const std::exception&) {
    }
    RepositionTasks();
}

template <class Base>
void ActivityPointPage<Base>::RepositionTasks() {
    // The caller knows only its row, not which list holds it, so both grids are laid out; a
    // missing one is skipped.
    Reposition(_gotoGrid1.Get());
    Reposition(_gotoGrid2.Get());
}

template <class Base>
void ActivityPointPage<Base>::CheckSystemUnlock(const Config::ActivityPointTask& onecfg,
                                                GameObject* btnGoto) {
    // System 0 means the task depends on no system, and the button keeps its look.
    if (onecfg.system() == 0 || !btnGoto)
        return;
    bool open = false;
    try {
        const auto flag = Config::SystemUnlockConfigTable::IdToUnlockType(onecfg.system());
        open = Config::SystemUnlockConfigTable::CanUnlockSystem(flag, Data::UserData::Instance());
    } catch (const std::exception& e) {
        // A missing table or row leaves the button as the template made it.
        Flint::FlintLog::LogError(std::string("ActivityPoint: ") + e.what());
        return;
    }
    open ? UI::ColourButton(btnGoto) : UI::GreyButton(btnGoto);
}

template <class Base>
void ActivityPointPage<Base>::StopPage() {
    // Ends the balance, claim and task subscriptions. The tab and click handlers are not held
    // here; those that use the page test a weak reference to it instead.
    _watches.Dispose();
}

// The template's bodies live in this source file, so each base that a page derives from needs its
// instantiation here; a page on another base would fail to link without one.
template class ActivityPointPage<Flint::FlintBehaviour>;
template class ActivityPointPage<UI::MenuBase>;

// ---- the page inside a host menu ------------------------------------------------------------------

void ActivityPointMenuLayer::Awake() {
    FindWidgets();
}

void ActivityPointMenuLayer::Start() {
    StartPage();
}

void ActivityPointMenuLayer::OnDestroy() {
    StopPage();
}

void ActivityPointMenuLayer::Goto(std::uint32_t link) {
    // Without a menu among the parents the jump does nothing.
    if (auto* host = GetGameObject()->GetComponentInParent<UI::MenuBase>())
        host->GotoMenu(link);
}

// ---- the menu of its own ------------------------------------------------------------------------

void ActivityPoint2MenuLayer::OnAwake() {
    UI::MenuBase::OnAwake();
    FindWidgets();
    if (!_remainningTime)
        _remainningTime = GetGameObject()->Find("remainningTime");
    if (!_btnClose)
        _btnClose = GetGameObject()->Find("btnClose");
}

void ActivityPoint2MenuLayer::onStart() {
    UI::MenuBase::onStart();
    StartPage();
    // Comes after StartPage because the event may already be over: Expire then switches to the
    // reward tab, and the toggle handlers that change the layer with it are added in StartPage.
    StartCountdown();
    platform::WeakRef<ActivityPoint2MenuLayer> self = this;
    if (_btnClose)
        platform::ui::UiEventListener::ReplaceClick(_btnClose.Get(), [self] {
            if (self)
                self->unpopMe();
        });
}

void ActivityPoint2MenuLayer::StartCountdown() {
    // The period belongs to the character, not to a calendar date: one created on the 1st at 10:00
    // sees the event end on the 8th at 10:00.
    const platform::DateTime end = Data::UserData::Instance().RegisterTime().AddDays(7);
    if (Flint::ClientTime::Now() >= end) {
        Expire();
        return;
    }
    platform::WeakRef<ActivityPoint2MenuLayer> self = this;
    // A delay of 0.0 asks for the first tick at once, so the time text does not wait a full
    // period.
    _countdown.SetDisposable(platform::rx::Timer(0.0, 1.0).Subscribe([self, end](std::int64_t) {
        if (!self)
            return;
        const platform::TimeSpan left = end - Flint::ClientTime::Now();
        // Only a negative rest expires the page here, so a tick exactly at the end still prints
        // zeros and the following one closes the event. Disposing the countdown stops further
        // ticks.
        if (left.TotalSeconds() < 0) {
            self->Expire();
            self->_countdown.Dispose();
            return;
        }
        SetText(self->_remainningTime.Get(),
                UI::TranslationManager::FormatById(kCountdownTextId, left.Days(), left.Hours(),
                                                   left.Minutes()));
    }));
}

// Leaves the reward tab in place, so the thresholds can still be viewed after the tasks have
// closed. Tab 0 is selected before the others are hidden; otherwise a task list could stay open
// with its tab gone.
void ActivityPoint2MenuLayer::Expire() {
    UI::Show(_remainningTime.Get(), false);
    if (!_tabs.empty() && _tabs[0]) {
        if (auto* toggle = _tabs[0]->GetComponent<platform::ui::UiToggle>())
            toggle->Set(true);
    }
    for (std::size_t i = 1; i < _tabs.size() && i < 3; ++i)
        UI::Show(_tabs[i].Get(), false);
}

void ActivityPoint2MenuLayer::OnDestroy() {
    // The countdown and the subscriptions stop before the base menu is torn down, so neither calls
    // back into a half-destroyed page.
    _countdown.Dispose();
    StopPage();
    UI::MenuBase::OnDestroy();
}

}  // namespace Orvex::Activities
