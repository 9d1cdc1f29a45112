/*
 * Drives the launch event page, where a day tab and one of three views (milestones, ranking,
 * petals) together decide what is drawn. Toggle changes reach OnDayTab and OnViewTab, which store
 * the selected indices and then call InitScrollView or InitRank; those get the day's reply through
 * GetRankData and draw it in a callback. `_rankMsg` holds one reply per day and is shared by the
 * milestone view, the ranking view and PlayerState. Day indices start at 0, while table keys and
 * requests start at 1, hence the many `+ 1`. A one-second timer moves the open day and the
 * countdown.
 */
#include "features/activities/ActivityBeginning7Days.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "Configs/GameStartActivity.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "data/activities/GameStartActivityTable.h"
#include "data/core/ItemTable.h"
#include "data/core/MapEntries.h"
#include "data/social/RankingRules.h"
#include "features/activities/ActivityRequests.h"
#include "features/activities/ActivityWidgets.h"
#include "features/social/friends/FriendInfoMenuLogic.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitUntil.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "state/model/UserData.h"
#include "state/records/ActivityPointData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Activities {

namespace {

using Config::GameStartActivityTable;
using platform::GameObject;

constexpr std::int32_t kFirstHelpTextId = 10283;  // 10283 to 10289, one per day
constexpr std::int32_t kMilestoneTextId = 10290;  // "今日里程碑"
constexpr std::int32_t kRankingTextId = 10291;    // "今日榜单"
constexpr std::int32_t kDayTabTextId = 10292;     // "开服第{0}天"
constexpr std::int32_t kPetalTextId = 10293;      // "获得{0}个勇者花瓣"
constexpr std::int32_t kMyRankTextId = 10295;     // "我的排名"
constexpr std::int32_t kUnrankedTextId = 10296;   // "未上榜"
constexpr std::int32_t kRankNTextId = 10882;      // "第{0}名"

std::string Text(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

// Used to show or hide a label together with the object that frames it; null at any step gives
// null.
GameObject* Parent(GameObject* go) {
    platform::Transform* parent = go ? go->GetTransform()->Parent() : nullptr;
    return parent ? parent->GetGameObject() : nullptr;
}

// Callers keep the returned pointer for as long as they use entries, because GetConfig hands out
// references into the table. A missing table is logged here, so they need only test for null.
std::shared_ptr<const GameStartActivityTable> Table() {
    auto table = GameStartActivityTable::Instance();
    if (!table)
        Flint::FlintLog::LogError(
            "ActivityBeginning7Days: the launch activity table is not loaded");
    return table;
}

// The item's picture on `sprite` (the amount beside it is that item's); nothing for an unknown id.
void ShowItemPicture(GameObject* sprite, std::uint32_t item) {
    auto* face = sprite ? sprite->GetComponent<platform::ui::UiSprite>() : nullptr;
    const auto items = Config::ItemTable::Instance();
    const auto* row = items && face ? items->Contents().Find(item) : nullptr;
    if (row)
        face->SetSpriteName(Config::ItemTable::GetAni(row->value()));
}

GameObject* NewRow(GameObject* pref, GameObject* grid) {
    GameObject* row = GameObject::Instantiate(pref);
    // `false` keeps the copy's local values instead of its world placement; position and scale are
    // then set outright, so the row does not depend on where the template stood.
    row->GetTransform()->SetParent(grid->GetTransform(), false);
    row->GetTransform()->SetLocalPosition({0, 0, 0});
    row->GetTransform()->SetLocalScale({1, 1, 1});
    // The templates are hidden in OnAwake, so a copy has to be switched on.
    row->SetActive(true);
    return row;
}

// The player's score in a day's reply: the server keys the scores by rank, so it is the one at
// SelfRank; none while unranked.
std::optional<std::int32_t> OwnScore(const Message::TopTwentyMsg& msg) {
    // Rank 0 means unranked. A rank whose score is not in the reply gives none as well, and
    // PlayerState then falls back to a description.
    if (msg.selfrank() == 0)
        return std::nullopt;
    const auto* entry =
        Data::MapEntries::Find(msg.rankingscore(), static_cast<std::uint32_t>(msg.selfrank()));
    return entry ? std::optional<std::int32_t>(entry->value()) : std::nullopt;
}

}  // namespace

// ---- the row --------------------------------------------------------------------------------------

void ActivityBeginning7DaysRankItem::FindWidgets() {
    // Both Start and Init come through here, and Init may run first on a fresh row, so the lookup
    // is done by whichever is earlier and skipped afterwards.
    if (_found)
        return;
    _found = true;
    GameObject* root = GetGameObject();
    // The pointer argument is never read; its type alone tells the lambda which component to
    // fetch.
    auto widget = [root]<class T>(const char* name, T*) -> T* {
        GameObject* go = root->Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    };
    _avatar = widget("avatar", static_cast<platform::ui::UiSprite*>(nullptr));
    _rankIcon = widget("rankIcon", static_cast<platform::ui::UiSprite*>(nullptr));
    _rank = widget("rank", static_cast<platform::ui::UiLabel*>(nullptr));
    _name = widget("name", static_cast<platform::ui::UiLabel*>(nullptr));
    _rewardNum = widget("rewardNum", static_cast<platform::ui::UiLabel*>(nullptr));
    _score = widget("score", static_cast<platform::ui::UiLabel*>(nullptr));
    _btnDetail = root->Find("btnDetail");
}

void ActivityBeginning7DaysRankItem::Start() {
    FindWidgets();
    if (!_btnDetail)
        return;
    platform::WeakRef<ActivityBeginning7DaysRankItem> self = this;
    platform::ui::UiEventListener::ReplaceClick(_btnDetail.Get(), [self] {
        auto* base = UI::UIManager::BaseInstance();
        if (!self || !base)
            return;
        // Read at click time rather than when the handler is set, because ShowRanking reuses rows
        // for other players. The id is then copied, so the popup's callback does not need the row.
        const std::uint32_t id = self->_data.id();
        base->popMenu<Friends::FriendInfoMenuLogic>("FriendInfo",
                                                    [id](Friends::FriendInfoMenuLogic* card) {
                                                        if (card)
                                                            card->Init(id, 0);
                                                    });
    });
}

// Draws one of three layouts. With `left`, the state text goes to the rank label and the score is
// blank. Otherwise a row with a name label shows name, score and reward, and a row without one
// shows "my rank" plus the state text in the score label. `rankType` is the day number starting at
// 1, not the day index.
void ActivityBeginning7DaysRankItem::Init(std::int32_t rankType, std::int32_t rank,
                                          const Data::SimpleUserData& data, std::int32_t score,
                                          ActivityBeginning7Days* parent, bool left) {
    FindWidgets();
    _data = data;
    _parent = parent;
    if (_avatar)
        _avatar->SetSpriteName(data.avatar());
    // Ranks 1 to 3 get no number, and neither does 0; rank 4 shows "4". The crown icon below is
    // decided separately by HasCrown.
    UI::SetText(_rank.Get(), rank > 3 ? std::to_string(rank) : std::string());
    if (_rankIcon)
        _rankIcon->SetSpriteName(Data::RankingRules::HasCrown(rank)
                                     ? platform::SafeFormat("ranking_{0}", rank)
                                     : std::string());
    platform::WeakRef<ActivityBeginning7DaysRankItem> self = this;
    if (left) {
        UI::SetText(_score.Get(), std::string());
        // The text may come after a server wait, so the callback holds the row weakly and tests it
        // again.
        if (parent)
            parent->StartCoroutine(parent->GetPlayerState([self](std::string text) {
                if (self)
                    UI::SetText(self->_rank.Get(), text);
            }));
        return;
    }
    if (_name) {
        // Player names are free text; escaping keeps markup in a name from being interpreted by
        // the label.
        _name->SetText(UI::NewUIText::EscapeMarkup(data.name()));
        const auto table = Table();
        if (!table)
            return;
        // GetConfig reports a missing day by throwing. The error is logged and the row keeps what
        // was set so far, so one bad entry does not stop the rest of the list.
        try {
            const auto& entry = table->GetConfig(rankType);
            UI::SetText(_score.Get(), platform::SafeFormat(
                                          ActivityBeginning7Days::GetTranslation(entry.playernum()),
                                          UI::MenuBaseExtensions::ToFormattedString(score)));
            // A rank past the day's reward list has no reward to draw.
            if (rank >= 1 && rank <= entry.reward_size()) {
                // Ranks start at 1 and the reward list at 0: rank 1 reads reward 0.
                const auto& reward = entry.reward(rank - 1);
                Show4TypeReward(static_cast<std::int32_t>(reward.rewardtype()), reward.rewardid(),
                                reward.count(), GetGameObject()->Find("reward"));
            }
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("ActivityBeginning7Days: ") + e.what());
        }
        return;
    }
    // Replaces the number set earlier: rank 5 uses the "rank N" text with 5, and rank 0 uses the
    // unranked text.
    UI::SetText(_rank.Get(), Text(kMyRankTextId) + ":" +
                                 (rank != 0 ? UI::TranslationManager::FormatById(kRankNTextId, rank)
                                            : Text(kUnrankedTextId)));
    if (parent)
        parent->StartCoroutine(parent->GetPlayerState([self](std::string text) {
            if (self)
                UI::SetText(self->_score.Get(), text);
        }));
}

void ActivityBeginning7DaysRankItem::Show4TypeReward(std::int32_t itemType, std::uint32_t itemId,
                                                     std::int64_t num, GameObject* slot) {
    ShowType4Reward(itemType, itemId, num, slot, false);
}

}  // namespace Orvex::Activities

// ---- the menu -------------------------------------------------------------------------------------

namespace Orvex::Activities {

namespace {

using Config::GameStartActivityTable;
using platform::GameObject;

std::string Figure(std::int32_t value) {
    return UI::MenuBaseExtensions::ToFormattedFigure(value);
}

// The player's value on a list; a measure whose tables are missing counts 0 (logged).
std::int32_t Progress(const GameStartActivityTable& table,
                      const Config::GameStartActivityEntry& e) {
    try {
        return table.GetCurrentProgress(e, Data::UserData::Instance());
    } catch (const std::exception& error) {
        Flint::FlintLog::LogError(std::string("ActivityBeginning7Days: ") + error.what());
        return 0;
    }
}

// Tabs carry their index as their name, so "3" gives 3. A name that does not start with a number
// gives -1, which the callers treat as no selection.
std::int32_t NameIndex(const GameObject* go) {
    try {
        return std::stoi(go->Name());
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace

// The ids are consecutive, so position equals day index: day index 3 reads id 10286.
std::vector<std::string> ActivityBeginning7Days::HELPMSG() {
    std::vector<std::string> texts;
    for (std::int32_t id = kFirstHelpTextId; id < kFirstHelpTextId + 7; ++id)
        texts.push_back(Text(id));
    return texts;
}

std::string ActivityBeginning7Days::GetTranslation(const std::string& term) {
    return UI::TranslationManager::GetTermTranslation(term);
}

// Counts calendar days from the opening date and moves on one day at the close hour. Opened on
// Monday, a Wednesday before the close hour gives 2 and ends that same day; from the close hour on
// it gives 3 and ends on Thursday. The hour at which the server opened plays no part. `endTime`
// may be null.
std::int32_t ActivityBeginning7Days::OpenIndex(platform::DateTime now, platform::DateTime open,
                                               platform::DateTime* endTime) {
    // Both sides are cut to their dates first, so an opening late in the evening still counts the
    // next morning as one day later.
    const auto days = static_cast<std::int32_t>((now.Date() - open.Date()).TotalDays());
    const bool closed = now.Hour() >= kCloseHour;
    if (endTime)
        *endTime = now.Date().AddDays(closed ? 1 : 0).AddHours(kCloseHour);
    return closed ? days + 1 : days;
}

std::string ActivityBeginning7Days::CountdownText(platform::TimeSpan left) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", left.Hours(), left.Minutes(),
                  left.Seconds());
    return text;
}

// Appends to the lists, so it must run once per page. A part that is not found is still stored as
// null, which keeps index i meaning the same view in `_tabs`, `_sv`, `_grids` and `_prefs`.
void ActivityBeginning7Days::FindWidgets() {
    GameObject* root = GetGameObject();
    auto label = [root](const char* path) -> platform::ui::UiLabel* {
        GameObject* go = root->Find(path);
        return go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
    };
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        _tabs.emplace_back(root->Find("tabs/" + n));
        _sv.emplace_back(root->Find("sv" + n));
        GameObject* grid = root->Find("sv" + n + "/grid");
        _grids.emplace_back(grid ? grid->GetComponent<platform::ui::UiGrid>() : nullptr);
        // View 1 has no row template here, since ranking rows are copied from `_rankPref`.
        _prefs.emplace_back(i == 1 ? nullptr : root->Find("pref" + n));
    }
    _flowerCount = label("flower/count");
    if (GameObject* tabs = root->Find("dayTabs"))
        _tabGrid = tabs->GetComponent<platform::ui::UiGrid>();
    _tabPref = root->Find("dayPref");
    if (GameObject* pref = root->Find("rankPref"))
        _rankPref = pref->GetComponent<ActivityBeginning7DaysRankItem>();
    if (GameObject* own = root->Find("rankSelf"))
        _rankSelf = own->GetComponent<ActivityBeginning7DaysRankItem>();
    _target = label("target");
    _targetRewardNum = label("targetRewardNum");
    _title = label("title");
    _remainningTime = label("time/remainningTime");
    _tipHelp = label("help/tip");
    _tipNotOpen = root->Find("tipNotOpen");
    _tipNoOneInRank = root->Find("tipNoOneInRank");
    _helpLayer = root->Find("help");
    _btnHelp = root->Find("btnHelp");
}

void ActivityBeginning7Days::OnAwake() {
    UI::IDailyLoginMenu::OnAwake();
    if (auto* base = UI::UIManager::BaseInstance())
        base->HideAllMenusExcept<ActivityBeginning7Days>();
    FindWidgets();
    const auto table = Table();
    // One empty slot per table entry; null means the day's reply is not here yet. This must come
    // before InitRankTabs, which makes one tab per slot. Without a table there are no slots and so
    // no day tabs.
    _rankMsg.assign(table ? table->Contents().size() : 0, nullptr);
    UI::Show(_tabPref.Get(), false);
    if (_rankPref)
        UI::Show(_rankPref->GetGameObject(), false);
    for (const auto& pref : _prefs)
        UI::Show(pref.Get(), false);
    InitRankTabs();
    InitRankItems();
    CheckOpenTab();
    platform::WeakRef<ActivityBeginning7Days> self = this;
    // Called even though CheckOpenTab can do it, because that path marks the tabs only when the
    // index changes; an index equal to the starting value would leave the new tabs unmarked.
    SetOpenTab();
    _watches.Add(platform::rx::Timer(0.0, 1.0).Subscribe([self](std::int64_t) {
        if (self)
            self->Tick();
    }));
    if (_btnHelp)
        platform::ui::UiEventListener::ReplaceClick(_btnHelp.Get(), [self] {
            if (!self)
                return;
            UI::Show(self->_helpLayer.Get(), true);
            const auto texts = HELPMSG();
            // With no day selected, or a day beyond the seven texts, the layer opens with the tip
            // it already had.
            if (self->_currentTabIndex >= 0 &&
                static_cast<std::size_t>(self->_currentTabIndex) < texts.size())
                UI::SetText(self->_tipHelp.Get(), texts[self->_currentTabIndex]);
        });
    for (const char* closing : {"btnClose", "mask"}) {
        if (GameObject* close = _helpLayer ? _helpLayer->Find(closing) : nullptr)
            platform::ui::UiEventListener::ReplaceClick(close, [self] {
                if (self)
                    UI::Show(self->_helpLayer.Get(), false);
            });
    }
    // Capped for the lookup below: when the open index is 9, tab "6" is the one selected.
    if (_currentOpenTabIndex > 6)
        SetCurrentOpenTabIndex(6);
    if (_tabGrid) {
        if (GameObject* tab = _tabGrid->GetGameObject()->Find(std::to_string(_currentOpenTabIndex)))
            if (auto* toggle = tab->GetComponent<platform::ui::UiToggle>())
                toggle->SetValue(true);
    }
}

void ActivityBeginning7Days::OnDestroy() {
    // Ends the timer and the item watches before the base class tears down the menu.
    _watches.Dispose();
    UI::IDailyLoginMenu::OnDestroy();
}

void ActivityBeginning7Days::unpopMe(bool cached) {
    UI::IDailyLoginMenu::unpopMe(cached);
    // Undoes the HideAllMenusExcept call made in OnAwake; the two belong together.
    if (auto* base = UI::UIManager::BaseInstance())
        base->RevertAllMenus();
}

void ActivityBeginning7Days::InitRankTabs() {
    if (!_tabGrid || !_tabPref)
        return;
    platform::WeakRef<ActivityBeginning7Days> self = this;
    for (std::size_t i = 0; i < _rankMsg.size(); ++i) {
        GameObject* tab = NewRow(_tabPref.Get(), _tabGrid->GetGameObject());
        // The name is the link back from a tab to its day: NameIndex, SetOpenTab and the selection
        // in OnAwake all rely on it. The caption counts from 1, so tab "0" reads as day 1.
        tab->SetName(std::to_string(i));
        const std::string caption =
            UI::TranslationManager::FormatById(kDayTabTextId, static_cast<std::int32_t>(i) + 1);
        UI::SetTextAt(tab, "normal/Label", caption);
        UI::SetTextAt(tab, "selected/Label", caption);
        if (auto* toggle = tab->GetComponent<platform::ui::UiToggle>())
            toggle->OnChange.Add([self] {
                if (self)
                    self->OnDayTab();
            });
    }
    _tabGrid->Reposition();
    for (const auto& tab : _tabs) {
        if (auto* toggle = tab ? tab->GetComponent<platform::ui::UiToggle>() : nullptr)
            toggle->OnChange.Add([self] {
                if (self)
                    self->OnViewTab();
            });
    }
}

// Makes a fixed pool of rows once; ShowRanking later fills and hides them instead of creating rows
// per reply.
void ActivityBeginning7Days::InitRankItems() {
    if (!_rankPref || _grids.size() < 2 || !_grids[1])
        return;
    GameObject* grid = _grids[1]->GetGameObject();
    const float h = _grids[1]->CellHeight();
    for (int i = 0; i < kRankRows; ++i) {
        GameObject* row = NewRow(_rankPref->GetGameObject(), grid);
        row->SetName(std::to_string(i));
        // Placed by hand, without the grid's Reposition: with a cell height of 80, row 3 sits at y
        // = -240.
        row->GetTransform()->SetLocalPosition({0, -h * static_cast<float>(i), 0});
        _rankItems.emplace_back(row->GetComponent<ActivityBeginning7DaysRankItem>());
    }
}

void ActivityBeginning7Days::CheckOpenTab() {
    SetCurrentOpenTabIndex(
        OpenIndex(Flint::ClientTime::Now(), Flint::ClientTime::ServerOpenTime, &_endTime));
}

// The timer calls this every second through CheckOpenTab, so the tabs are marked again only when
// the day really changes.
void ActivityBeginning7Days::SetCurrentOpenTabIndex(std::int32_t index) {
    if (index == _currentOpenTabIndex)
        return;
    _currentOpenTabIndex = index;
    SetOpenTab();
}

void ActivityBeginning7Days::SetOpenTab() {
    if (!_tabGrid)
        return;
    platform::Transform* grid = _tabGrid->GetTransform();
    for (int i = 0; i < grid->ChildCount(); ++i) {
        GameObject* tab = _tabGrid->GetGameObject()->Find(std::to_string(i));
        // With open index 2, tabs 0 and 1 are expired, tab 2 has neither mark and tab 3 onward has
        // not started. A negative index, before the opening date, marks every tab as not started.
        UI::ShowAt(tab, "expired", i < _currentOpenTabIndex);
        UI::ShowAt(tab, "notStart", i > _currentOpenTabIndex);
    }
}

void ActivityBeginning7Days::Tick() {
    // Comes first because it also renews `_endTime`; the countdown would otherwise run against the
    // previous day's end right after the close hour.
    CheckOpenTab();
    UI::SetText(_remainningTime.Get(), CountdownText(_endTime - Flint::ClientTime::Now()));
}

void ActivityBeginning7Days::OnDayTab() {
    auto* active = platform::ui::UiToggle::GetActiveToggle(kDayGroup);
    // Change events can arrive without a new selection, for instance from the tab being switched
    // off, so a tab that is already the last selected one is ignored.
    if (!active || active->GetGameObject() == _lastSelectedTab.Get())
        return;
    if (_lastSelectedTab) {
        UI::ShowAt(_lastSelectedTab.Get(), "normal", true);
        UI::ShowAt(_lastSelectedTab.Get(), "selected", false);
    }
    const std::int32_t index = NameIndex(active->GetGameObject());
    _lastSelectedTab = active->GetGameObject();
    UI::ShowAt(_lastSelectedTab.Get(), "normal", false);
    UI::ShowAt(_lastSelectedTab.Get(), "selected", true);
    // The index is stored before ShowHeadline runs, because the headline and the PlayerState
    // routine it starts both read `_currentTabIndex`.
    if (index != _currentTabIndex) {
        _currentTabIndex = index;
        if (index != -1)
            ShowHeadline();
    }
    // For the ranking view only the data has to change, as OnViewTab has already made that view
    // visible.
    if (_currentSvIndex == TAB_RANK)
        InitRank(_currentTabIndex);
    else
        InitScrollView(_currentSvIndex);
}

void ActivityBeginning7Days::ShowHeadline() {
    const std::int32_t a = _currentTabIndex;
    // The countdown belongs to the open day, so its whole frame is hidden for other days.
    UI::Show(_remainningTime ? Parent(_remainningTime->GetGameObject()) : nullptr,
             a == _currentOpenTabIndex);
    const auto table = Table();
    if (!table)
        return;
    try {
        const auto& entry = table->GetConfig(a + 1);
        // The headline uses the day's first milestone only; the full list is drawn by
        // ShowMilestones.
        const auto& first = entry.dailytarget(0);
        UI::SetText(_target.Get(), Text(kMilestoneTextId) + ": " + table->Description(first));
        UI::SetText(_targetRewardNum.Get(), first.targetreward_size() > 0
                                                ? std::to_string(first.targetreward(0).num())
                                                : std::string());
        if (first.targetreward_size() > 0)
            ShowItemPicture(GetGameObject()->Find("targetRewardIcon"),
                            first.targetreward(0).item());
        UI::SetText(_title.Get(), Text(kRankingTextId) + ": " + GetTranslation(entry.list()));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("ActivityBeginning7Days: ") + e.what());
        return;
    }
    platform::WeakRef<ActivityBeginning7Days> self = this;
    // Started after the label is set, since the callback appends to the text it finds there: a
    // target of "A" and a state of "B" become "A (B)". An empty state adds no brackets.
    StartCoroutine(GetPlayerState([self](std::string text) {
        if (self && self->_target && !text.empty())
            self->_target->SetText(self->_target->Text() + " (" + text + ")");
    }));
}

void ActivityBeginning7Days::OnViewTab() {
    auto* active = platform::ui::UiToggle::GetActiveToggle(kViewGroup);
    // A view toggle's name is its view index, so an event for the view already shown is dropped.
    if (!active || active->GetGameObject()->Name() == std::to_string(_currentSvIndex))
        return;
    _currentSvIndex = NameIndex(active->GetGameObject());
    // Until a day is selected only the view index is remembered; OnDayTab draws that view once a
    // day is chosen.
    if (_currentTabIndex < 0)
        return;
    // Must come before InitRank: this shows the player's own row for the ranking view, and
    // InitRank hides it again if the day has not opened.
    InitScrollView(_currentSvIndex);
    if (_currentSvIndex == TAB_RANK) {
        InitRank(_currentTabIndex);
    } else {
        UI::Show(_tipNoOneInRank.Get(), false);
        UI::Show(_tipNotOpen.Get(), false);
    }
}

void ActivityBeginning7Days::InitScrollView(std::int32_t index) {
    for (std::size_t i = 0; i < _sv.size(); ++i)
        UI::Show(_sv[i].Get(), static_cast<std::int32_t>(i) == index);
    // On the milestone view this row is hidden at first and shown again by ShowMilestones, once
    // the reply is there to fill it.
    if (_rankSelf)
        UI::Show(_rankSelf->GetGameObject(), index == TAB_RANK);
    UI::Show(_flowerCount ? Parent(_flowerCount->GetGameObject()) : nullptr, index == TAB_FLOWER);
    if (index == TAB_MILESTONE) {
        // The day is copied for the callback, because the reply may come after another tab has
        // been selected.
        const std::int32_t day = _currentTabIndex;
        platform::WeakRef<ActivityBeginning7Days> self = this;
        GetRankData(day, [self, day](const Message::TopTwentyMsg& msg) {
            if (self)
                self->ShowMilestones(day, msg);
        });
        return;
    }
    // The empty grid is the sign that the petals are not built yet. BuildPetals also adds watches,
    // so running it for a filled grid would double both rows and watches.
    if (index == TAB_FLOWER && _grids[2] && _grids[2]->GetTransform()->ChildCount() == 0)
        BuildPetals();
}

void ActivityBeginning7Days::InitRank(std::int32_t tabIndex) {
    // A day ahead of the open one sends no request and shows only the "not open" tip. With open
    // index 2, day 2 is fetched and day 3 stops here.
    if (tabIndex > _currentOpenTabIndex) {
        for (const auto& item : _rankItems)
            if (item)
                UI::Show(item->GetGameObject(), false);
        if (_rankSelf)
            UI::Show(_rankSelf->GetGameObject(), false);
        UI::Show(_tipNoOneInRank.Get(), false);
        UI::Show(_tipNotOpen.Get(), true);
        return;
    }
    if (_rankSelf)
        UI::Show(_rankSelf->GetGameObject(), true);
    UI::Show(_tipNotOpen.Get(), false);
    platform::WeakRef<ActivityBeginning7Days> self = this;
    GetRankData(tabIndex, [self, tabIndex](const Message::TopTwentyMsg& msg) {
        if (self)
            self->ShowRanking(tabIndex, msg);
    });
}

// Fills the row pool in reply order and draws the player's own row from the list if they are on
// it. Otherwise that row is built from local user data, the reply's self rank and the current
// progress.
void ActivityBeginning7Days::ShowRanking(std::int32_t day, const Message::TopTwentyMsg& msg) {
    const auto rows = Data::RankingRules::ActivityRows(msg);
    if (!rows)
        return;  // logged; what was drawn stays
    Data::UserData& user = Data::UserData::Instance();
    const std::uint32_t own = user.ID()->Value();
    bool ownShown = false;
    std::size_t i = 0;
    // Bounded by both sizes, and `i` is kept for the loop that hides leftovers: a reply with 5
    // rows fills items 0 to 4 and hides the rest of the pool.
    for (; i < rows->size() && i < _rankItems.size(); ++i) {
        const auto& row = (*rows)[i];
        const auto rank = static_cast<std::int32_t>(row.Position);
        if (auto* item = _rankItems[i].Get()) {
            item->Init(day + 1, rank, *row.Player, row.Score, this, false);
            UI::Show(item->GetGameObject(), true);
        }
        if (row.Player->id() == own && _rankSelf) {
            _rankSelf->Init(day + 1, rank, *row.Player, row.Score, this, false);
            ownShown = true;
        }
    }
    for (; i < _rankItems.size(); ++i)
        if (_rankItems[i])
            UI::Show(_rankItems[i]->GetGameObject(), false);
    if (!ownShown && _rankSelf) {
        // Stays 0 when the table or the day's entry is missing, so the own row is still drawn.
        std::int32_t value = 0;
        if (const auto table = Table()) {
            try {
                value = Progress(*table, table->GetConfig(day + 1));
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("ActivityBeginning7Days: ") + e.what());
            }
        }
        _rankSelf->Init(day + 1, msg.selfrank(), user.ToSimpleData(), value, this, false);
    }
    UI::Show(_tipNoOneInRank.Get(), msg.rankingdata().empty());
    if (_sv.size() > 1 && _sv[1])
        if (auto* view = _sv[1]->GetComponent<platform::ui::UiScrollView>())
            view->ResetPosition();
}

void ActivityBeginning7Days::ShowMilestones(std::int32_t day, const Message::TopTwentyMsg& msg) {
    const auto table = Table();
    if (!table || !_grids[0] || !_prefs[0])
        return;
    const Config::GameStartActivityEntry* entry = nullptr;
    try {
        entry = &table->GetConfig(day + 1);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("ActivityBeginning7Days: ") + e.what());
        return;
    }
    platform::Transform* grid = _grids[0]->GetTransform();
    const int count = entry->dailytarget_size();
    for (int i = 0; i < count; ++i) {
        const auto& target = entry->dailytarget(i);
        // Existing rows are reused and only the shortfall is created: with 3 rows in the grid and
        // 5 milestones, rows 0 to 2 are refilled and two are added.
        GameObject* row = i < grid->ChildCount() ? grid->GetChild(i)->GetGameObject()
                                                 : NewRow(_prefs[0].Get(), grid->GetGameObject());
        row->SetName(std::to_string(i));
        row->SetActive(true);
        UI::SetTextAt(row, "name", table->Description(target));
        if (target.targetreward_size() > 0)
            ShowType4Reward(1, target.targetreward(0).item(), target.targetreward(0).num(),
                            row->Find("reward"));
        // Reached or not is judged from the reply's special count, with the day passed along, and
        // not from the progress computed locally for the own row below.
        UI::ShowAt(row, "finish",
                   Data::RankingRules::TargetReached(static_cast<std::uint32_t>(day + 1),
                                                     msg.specialcount(), target.targetnum()));
    }
    // A day with fewer milestones than an earlier one leaves no rows of that day behind.
    for (int i = count; i < grid->ChildCount(); ++i)
        grid->GetChild(i)->GetGameObject()->SetActive(false);
    _grids[0]->Reposition();
    if (_rankSelf) {
        UI::Show(_rankSelf->GetGameObject(), true);
        Data::UserData& user = Data::UserData::Instance();
        // The final `true` picks the layout with the state text in the rank label and a blank
        // score.
        _rankSelf->Init(day + 1, msg.selfrank(), user.ToSimpleData(), Progress(*table, *entry),
                        this, true);
    }
}

// Builds one row per reward of the petal track and leaves their state to ShowPetalRow, which the
// watches added here call.
void ActivityBeginning7Days::BuildPetals() {
    GameObject* grid = _grids[2] ? _grids[2]->GetGameObject() : nullptr;
    if (!grid || !_prefs[2])
        return;
    _grids[2]->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
    ShowItemPicture(GetGameObject()->Find("flower/icon"), kPetalItem);
    Data::UserData& user = Data::UserData::Instance();
    platform::WeakRef<ActivityBeginning7Days> self = this;
    // Set up ahead of the track checks, so the counter works even when there is no track to list.
    _watches.Add(user.GetItemCountObservable(kPetalItem).Subscribe([self](std::int64_t n) {
        if (self)
            UI::SetText(self->_flowerCount.Get(), std::to_string(n));
    }));
    const auto table = Config::GameStartActivityPointTable::Instance();
    const auto claims = user.ActivityBeginning7DaysData();
    if (!table || table->Contents().empty() || !claims) {
        Flint::FlintLog::LogError("ActivityBeginning7Days: no petal track");
        return;
    }
    // The first table entry is the whole track; later entries are not read.
    const auto& track = table->Contents().EntryAt(0).value();
    for (int i = 0; i < track.reward_size(); ++i) {
        const auto& reward = track.reward(i);
        GameObject* row = NewRow(_prefs[2].Get(), grid);
        UI::SetTextAt(row, "name",
                      UI::TranslationManager::FormatById(kPetalTextId, reward.point()));
        ActivityBeginning7DaysRankItem::Show4TypeReward(
            static_cast<std::int32_t>(reward.itemtype()), reward.item(), reward.num(), row);
        if (GameObject* btn = row->Find("btnGet"))
            platform::ui::UiEventListener::ReplaceClick(btn, [i] {
                if (auto* rest = Net::OXRestClient::Instance())
                    Activities::GetReward_ActivityBeginning7Day(*rest, i, {});
            });
        platform::WeakRef<GameObject> held = row;
        // One handler serves both the claim flag and the petal count, hence the `auto` parameter.
        // The value passed in is ignored, as ShowPetalRow reads both states afresh.
        auto redraw = [self, held, i](auto) {
            if (self && held)
                self->ShowPetalRow(i, held.Get());
        };
        const auto& claimed = claims->IsRewardGet();
        // A reward without a claim flag gets only the petal count watch, and ShowPetalRow treats
        // it as not taken.
        if (const auto flag = claimed.find(i); flag != claimed.end() && flag->second)
            _watches.Add(flag->second->Subscribe(redraw));
        _watches.Add(user.GetItemCountObservable(kPetalItem).Subscribe(redraw));
    }
    _grids[2]->Reposition();
}

void ActivityBeginning7Days::ShowPetalRow(std::int32_t index, GameObject* row) {
    const auto table = Config::GameStartActivityPointTable::Instance();
    Data::UserData& user = Data::UserData::Instance();
    const auto claims = user.ActivityBeginning7DaysData();
    if (!table || table->Contents().empty() || !claims)
        return;
    const auto& track = table->Contents().EntryAt(0).value();
    if (index >= track.reward_size())
        return;
    const auto& claimed = claims->IsRewardGet();
    const auto flag = claimed.find(index);
    const bool taken = flag != claimed.end() && flag->second && flag->second->Value();
    // The threshold is inclusive: for a reward at 30 petals, 30 reaches it and 29 does not.
    const bool reached = user.GetItemCount(kPetalItem) >= track.reward(index).point();
    ShowTierRow(row, index, taken, reached);
    // Only a row that can be claimed now gets the big button; taken and unreached rows keep what
    // ShowTierRow gave them.
    if (!taken && reached)
        UI::BeBigBtn(row->Find("btnGet"));
    if (_grids[2])
        _grids[2]->Reposition();
}

// Calls back at once when the day's reply is held, and otherwise after a fetch, so callers must be
// ready for both. Once held, a reply is used for the rest of the page's life. An index out of
// range is logged and the callback is not run.
void ActivityBeginning7Days::GetRankData(
    std::int32_t index, std::function<void(const Message::TopTwentyMsg&)> callback) {
    if (index < 0 || static_cast<std::size_t>(index) >= _rankMsg.size()) {
        Flint::FlintLog::LogError("ActivityBeginning7Days: no ranking for day index " +
                                  std::to_string(index));
        return;
    }
    if (_rankMsg[index]) {
        // A second owner keeps the message alive during the callback, whatever happens to the slot
        // meanwhile.
        const auto held = _rankMsg[index];
        callback(*held);
        return;
    }
    StartCoroutine(FetchRank(index, std::move(callback)));
}

// The callback is taken by value because the routine suspends; a reference could outlive the
// caller's object.
platform::Routine ActivityBeginning7Days::FetchRank(
    std::int32_t index, std::function<void(const Message::TopTwentyMsg&)> callback) {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest) {
        Flint::FlintLog::LogError("ActivityBeginning7Days: no request client");
        co_return;
    }
    platform::Task<Message::TopTwentyMsg> sent = Activities::GetActivityTopTwenty(*rest, index + 1);
    auto reply = std::make_shared<Message::TopTwentyMsg>(co_await std::move(sent));
    // Stored before the callback runs, which also releases a PlayerState routine waiting for this
    // day.
    _rankMsg[index] = reply;
    if (callback)
        callback(*reply);
}

platform::Routine ActivityBeginning7Days::GetPlayerState(
    std::function<void(std::string)> callback) {
    return PlayerState(false, std::move(callback));
}

platform::Routine ActivityBeginning7Days::GetPlayerStateWithEmpty(
    std::function<void(std::string)> callback) {
    return PlayerState(true, std::move(callback));
}

// Without a request client the routine ends and the callback is not run.
platform::Routine ActivityBeginning7Days::GetPlayerDualRank(
    std::function<void(std::int32_t)> callback) {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        co_return;
    platform::Task<std::int32_t> sent = GetSelfDuelRank(*rest);
    const std::int32_t rank = co_await std::move(sent);
    if (callback)
        callback(rank);
}

// Produces the short state text beside a target or rank. For the open day, or with no day
// selected, it compares live progress with the day's minimum; for another day it uses that day's
// reply. An empty text means there is nothing left to reach, and it is still passed on so that a
// label can be cleared. The early exits skip the callback, leaving labels as they are.
platform::Routine ActivityBeginning7Days::PlayerState(bool withEmpty,
                                                      std::function<void(std::string)> callback) {
    const auto table = Table();
    if (!table)
        co_return;
    Data::UserData& user = Data::UserData::Instance();
    const auto describe = [&](const Config::GameStartActivityEntry& e) -> std::string {
        try {
            // The two variants differ in which table description is used; a failure in either is
            // logged and becomes an empty text.
            return withEmpty ? table->GetPlayerDescriptionWithEmpty(e, user, Figure)
                             : table->GetPlayerDescription(e, user, Figure);
        } catch (const std::exception& error) {
            Flint::FlintLog::LogError(std::string("ActivityBeginning7Days: ") + error.what());
            return {};
        }
    };
    std::string text;
    if (_currentTabIndex == -1 || _currentTabIndex == _currentOpenTabIndex) {
        const Config::GameStartActivityEntry* e = nullptr;
        try {
            e = &table->GetConfig(static_cast<Config::RankListType>(_currentOpenTabIndex + 1));
        } catch (const std::exception& error) {
            Flint::FlintLog::LogError(std::string("ActivityBeginning7Days: ") + error.what());
            co_return;
        }
        // Duel standing comes from the server and not from local progress, so this branch has its
        // own request. The `withEmpty` variant skips it and goes by Progress.
        if (!withEmpty && table->RankType(*e) == Config::RankListType::Duel) {
            // Asked again on every run: the duel rank changes while the page is open.
            auto* rest = Net::OXRestClient::Instance();
            if (!rest)
                co_return;
            platform::Task<std::int32_t> sent = GetSelfDuelRank(*rest);
            const std::int32_t rank = co_await std::move(sent);
            // Text appears only below the minimum: with a minimum of 100, a value of 99 is shown
            // and 100 leaves the text empty.
            if (rank < table->MinPoint(*e))
                text = UI::TranslationManager::Format(e->playernum(), Figure(rank));
        } else if (Progress(*table, *e) < table->MinPoint(*e)) {
            text = describe(*e);
        }
    } else {
        const std::int32_t day = _currentTabIndex;
        if (day < 0 || static_cast<std::size_t>(day) >= _rankMsg.size())
            co_return;
        // A fetch that failed leaves this waiting while the page lives.
        auto arrived = [this, day] { return _rankMsg[day] != nullptr; };
        // Nothing is requested here; the wait ends when FetchRank has stored the reply that one of
        // the views asked for.
        co_await platform::WaitUntil(arrived);
        const auto msg = _rankMsg[day];
        try {
            const auto& e = table->GetConfig(day + 1);
            // The score in the reply comes first, as it belongs to that day; without one the
            // player's description from the table stands in.
            if (const auto score = OwnScore(*msg))
                text = UI::TranslationManager::Format(GetTranslation(e.playernum()), *score);
            else
                text = describe(e);
        } catch (const std::exception& error) {
            Flint::FlintLog::LogError(std::string("ActivityBeginning7Days: ") + error.what());
            co_return;
        }
    }
    if (callback)
        callback(text);
}

}  // namespace Orvex::Activities
