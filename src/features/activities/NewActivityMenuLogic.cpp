/*
 * Builds the activity hub's column of tabs with the pages behind them, then sorts, selects and
 * tears them down. Init finds the widgets, drops expired tabs, derives EntryIndex from the menu's
 * name and runs five builders, which add or show the tabs that run now, many of them filtered by
 * that index. Selecting a tab shows its page, and a page with a PrefabLoader gets its key through
 * that loader's callback. Handlers of the tabs sit in _tabHandlers until unpopMe, red-point
 * subscriptions in _subscriptions until OnDestroy. The hide list has to be set before Init, which
 * reads it while building.
 */
#include "features/activities/NewActivityMenuLogic.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Messages/LoginMsg.Proto.pb.h"
#include "data/activities/ActivityChargeTable.h"
#include "data/activities/ActivityConsumeTable.h"
#include "data/activities/ActivityTable.h"
#include "data/activities/TreasureTable.h"
#include "data/shop/DrawProbNewYearTable.h"
#include "data/shop/DrawTable.h"
#include "features/activities/ActivityKeyedPage.h"
#include "features/activities/ActivityTemplate1.h"
#include "features/activities/ActivityWindows.h"
#include "features/gear/supporters/ExchangeHeroMenu.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "platform/base/TimeSpan.h"
#include "framework/FlintLog.h"
#include "framework/PrefabLoader.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/rx/CombineLatest.h"
#include "platform/rx/Factories.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "state/model/BossFightData.h"
#include "state/model/UserData.h"
#include "state/records/GiftData.h"
#include "ui/widgets/RedPointHelper.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Activities {

namespace {

using platform::GameObject;
using platform::rx::Observable;

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 would be where char is signed.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Copies `templ` under `parent` after its children, placed at the origin and activated as asked.
GameObject* CopyUnder(const GameObject* templ, GameObject* parent, const std::string& name,
                      bool active) {
    GameObject* copy = GameObject::Instantiate(templ, parent);
    copy->SetName(name);
    copy->GetTransform()->SetLocalPosition({0, 0, 0});
    copy->GetTransform()->SetLocalScale({1, 1, 1});
    // The caller states the wanted state, since a template may itself be switched off, as the draw
    // tab's is.
    copy->SetActive(active);
    return copy;
}

// Walks the rows in table order; the tab ends active exactly when some row runs. With no rows the
// tab keeps its template state.
template <class Table>
void ShowWhileSomeRowRuns(GameObject* tab, const char* hideKey) {
    auto table = Table::Instance();
    // A null tab is accepted, so callers can pass the result of a failed lookup straight in.
    if (!tab || !table)
        return;
    const platform::DateTime now = Flint::ClientTime::Now();
    for (const auto& entry : table->Contents()) {
        const bool running =
            DatedWindowHolds(entry.value().starttime(), entry.value().endtime(), now);
        // A closed row switches the tab off and a later running one switches it on again. With
        // rows closed, running, closed the tab ends on; without the return the third row would
        // switch it off.
        tab->SetActive(running && !NewActivityMenuLogic::IsHidden(hideKey));
        if (running)
            return;
    }
}

// Whether the table says the inner activity is open now; a row whose times do not read is logged and
// counts as closed, so one bad row costs only its own tab.
template <class Table>
bool InnerOpen(const Table& table, std::uint32_t key, int index, platform::DateTime now) {
    try {
        return table.IsInnerActivityEnabled(key, index, now, Flint::ClientTime::ServerOpenTime);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError("activity " + std::to_string(key) + "_" + std::to_string(index) +
                                  ": " + e.what());
        return false;
    }
}

bool GiftBought(std::uint32_t id) {
    // A gift without a record counts as not bought, as does one whose bought time is still 0, so
    // its tab stays available.
    auto gift = Data::FindFirst(Data::UserData::Instance().Gifts(),
                                [id](const Data::GiftData& g) { return g.ID() == id; });
    return gift && gift->BoughtTime()->Value() != 0;
}

}  // namespace

void NewActivityMenuLogic::SetActivityToHide(const Message::LoginMsg& msg) {
    // Only the first entry under ACTIVITYTOHIDEKEY counts. Without one, the call after the loop
    // empties the list, so names hidden by an earlier message do not carry over.
    for (const auto& entry : msg.extraparam()) {
        if (entry.key() == ACTIVITYTOHIDEKEY) {
            SetActivityToHide(entry.value(), true);
            return;
        }
    }
    SetActivityToHide({}, false);
}

void NewActivityMenuLogic::SetActivityToHide(std::string_view value, bool present) {
    _activityToHide.clear();
    if (!present)
        return;
    const std::string lower = Lower(value);
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = lower.find(',', from);
        // On the last piece comma is npos, so comma - from exceeds what remains and substr runs to
        // the end. "Vow,draw_3" yields "vow" and "draw_3". Spaces are kept: "vow, draw" holds "
        // draw", which does not match a tab named draw.
        _activityToHide.push_back(lower.substr(from, comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
}

bool NewActivityMenuLogic::IsHidden(std::string_view name) {
    // The list is already in lower case, so only the name needs folding. The whole name has to
    // match: "activitySummer4" does not hide "activitySummer4_7".
    const std::string lower = Lower(name);
    return std::find(_activityToHide.begin(), _activityToHide.end(), lower) !=
           _activityToHide.end();
}

// Binds a tab's dot to its unclaimed steps through two groups of flags: what the server says can
// be claimed, and what the step's value has reached against the config target. Each group is
// folded into one signal, and the dot goes on when a signal reports that not all of its flags are
// off. The caller has to keep the returned subscription; BuildConfiguredTabs puts it into
// _subscriptions.
platform::rx::Disposable NewActivityMenuLogic::SubscribeActivityTemplateRedPoint(
    std::uint32_t id, std::int32_t activityIndex, const Data::ActivityData::OneActivity& data,
    GameObject* redPoint) {
    // Stays null when the table, the entry or the index is missing. The server flags still work
    // then; only the config targets are lost.
    const Config::OneActivity::InnerActivity* row = nullptr;
    if (auto table = Config::ActivityTable::Instance()) {
        if (const auto* entry = table->Contents().Find(id)) {
            if (activityIndex >= 0 && activityIndex < entry->value().repeatedactivities_size())
                row = &entry->value().repeatedactivities(activityIndex);
        }
    }
    std::vector<Observable<bool>> serverFlags;
    std::vector<Observable<bool>> reachedFlags;
    int i = 0;
    for (const auto& step : *data.Rewards()) {
        // Counted before any skip, so index stays the step's place in the config rewards: with
        // step 0 claimed, step 1 still reads rewards(1).
        const int index = i++;
        if (!step || step->RewardGot()->Value())
            continue;
        serverFlags.push_back(
            platform::rx::CombineLatest(Observable<bool>(*step->CanRewardGet()),
                                        Observable<bool>(*step->RewardGot()),
                                        [](bool can, bool got) { return !got && can; })
                .DistinctUntilChanged());
        // A step that can be claimed already is covered by its server flag and needs no target
        // check.
        if (step->CanRewardGet()->Value())
            continue;
        // A step without its config reward has no target to reach.
        const bool known = row != nullptr && index < row->rewards_size();
        // Copied out as a plain number, so the subscription keeps no pointer into the table.
        const std::int32_t param = known ? row->rewards(index).param() : 0;
        reachedFlags.push_back(
            platform::rx::CombineLatest(
                Observable<std::uint32_t>(*step->Val()), Observable<bool>(*step->RewardGot()),
                [known, param](std::uint32_t val, bool got) {
                    // A negative target counts as reached at any value. Widening to 64 bits keeps
                    // large values positive against the signed target: 3000000000 against 100 is
                    // reached.
                    return known && !got && (param < 0 || static_cast<std::int64_t>(val) >= param);
                })
                .DistinctUntilChanged());
    }
    // An aggregate over no steps never produces: the dot keeps its template state.
    std::vector<Observable<bool>> aggregates;
    if (!serverFlags.empty())
        aggregates.push_back(platform::rx::CombineLatestAllFalse(std::move(serverFlags)));
    if (!reachedFlags.empty())
        aggregates.push_back(platform::rx::CombineLatestAllFalse(std::move(reachedFlags)));
    if (aggregates.empty())
        return {};
    // Held weakly, because the subscription can outlast the dot it drives.
    platform::WeakRef<GameObject> dot = redPoint;
    return platform::rx::Merge(std::move(aggregates)).Subscribe([dot](bool allOff) {
        if (dot)
            dot->SetActive(!allOff);
    });
}

// Init passes the name of a tab's first child here, not the tab's own name. Names not listed do
// not expire.
bool NewActivityMenuLogic::IsActivityExpired(std::string_view name) {
    // Only the low four bits are compared: 0x16 gives 6 and keeps the tab, 0x17 gives 7 and drops
    // it.
    if (name == "main_activity1")
        return (Data::UserData::Instance().SevenDaysRewardGet()->Value() & 0xF) > 6;
    if (name == "main_activity3")
        return true;
    if (name == "exchangeHero")
        return !Supporters::ExchangeHeroMenu::AnyOfferAvailableNow();
    return false;
}

// Picks the looped row whose turn it is for one entry. Rows take turns by enterorder, each lasting
// its end minus its start, and only the first row's start is used as the offset from the server's
// opening. nullopt means no table, no readable looped row, or a moment before that first start.
std::optional<std::uint32_t> NewActivityMenuLogic::SummerLoopKey(std::int32_t entryIndex,
                                                                 platform::DateTime now,
                                                                 platform::DateTime serverOpen) {
    auto table = Config::ActivitySummerTable::Instance();
    if (!table)
        return std::nullopt;
    struct Row {
        std::uint32_t key;
        std::int32_t order;
        // Seconds, like the duration; start counts from the server's opening.
        double start;
        double duration;
    };
    std::vector<Row> rows;
    for (const auto& entry : table->Contents()) {
        const auto& row = entry.value();
        if (row.enter() != entryIndex || !row.isloop())
            continue;
        platform::TimeSpan start;
        platform::TimeSpan end;
        if (!platform::TimeSpan::TryParse(row.starttime(), start) ||
            !platform::TimeSpan::TryParse(row.endtime(), end)) {
            Flint::FlintLog::LogError("ActivitySummer " + std::to_string(entry.key()) +
                                      ": times do not read");
            // An unreadable row drops out of the cycle, which shortens the cycle for the remaining
            // rows.
            continue;
        }
        rows.push_back(
            {entry.key(), row.enterorder(), start.TotalSeconds(), (end - start).TotalSeconds()});
    }
    if (rows.empty())
        return std::nullopt;
    // Stable, so rows of equal order keep their table order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.order < b.order; });
    const platform::DateTime start = serverOpen.AddSeconds(rows.front().start);
    if (now < start)
        return std::nullopt;
    double cycle = 0;
    for (const Row& row : rows)
        cycle += row.duration;
    const double elapsed = (now - start).TotalSeconds();
    // With durations of 2 and 3 days, 7.5 days after the start gives 7.5 mod 5 = 2.5, which is
    // past the first row's 2 and within 5, so the second row is on. A cycle of zero skips fmod,
    // whose result would be NaN.
    const double t = cycle > 0 ? std::fmod(elapsed, cycle) : elapsed;
    double sum = 0;
    for (const Row& row : rows) {
        // The boundary belongs to the earlier row: at exactly 2 days in that example the first row
        // still holds.
        if (t <= sum + row.duration)
            return row.key;
        sum += row.duration;
    }
    // Reached when no row's span covers t, as with zero durations once the start has passed. The
    // caller then gets a key of 0, which is distinct from nullopt.
    return 0u;
}

// Turns the last digit of the menu's name into a one-based entry: no digit gives 1, a final 1
// gives 2, a final 2 gives 3. Only one digit is read, so a name ending in 12 also gives 3.
std::int32_t NewActivityMenuLogic::EntryIndexOf(std::string name) {
    // Each "Tovrik" is cut out first, so one that follows the digit does not cover it:
    // "Menu1Tovrik" becomes "Menu1" and gives 2.
    for (std::size_t at; (at = name.find("Tovrik")) != std::string::npos;)
        name.erase(at, 6);
    // The empty test has to come first, since back() on an empty string is undefined.
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.back())))
        return 1;
    return name.back() - '0' + 1;
}

// Looks the widgets up by path. Without the grid or "center" Init builds no tabs at all, and the
// other methods test the pointers they use.
void NewActivityMenuLogic::FindWidgets() {
    GameObject* root = GetGameObject();
    GameObject* grid = root->Find("scroll view/Grid");
    _activityGrid = grid ? grid->GetComponent<platform::ui::UiGrid>() : nullptr;
    btnReturn = root->Find("btnReturn");
    _btnArrowDown = root->Find("btnArrowDown");
    _center = root->Find("center");
    if (GameObject* month = root->Find("scroll view/Grid/monthcard"))
        monthCardTab = month->GetComponent<UI::UITab>();
    if (GameObject* season = root->Find("scroll view/Grid/seasoncard"))
        seasonCardTab = season->GetComponent<UI::UITab>();
    // Refilled from empty, so running this again does not list a sprite twice.
    _btnIcons.clear();
    if (GameObject* icons = root->Find("icons")) {
        for (int i = 0; i < icons->GetTransform()->ChildCount(); ++i) {
            if (auto* sprite = icons->GetTransform()
                                   ->GetChild(i)
                                   ->GetGameObject()
                                   ->GetComponent<platform::ui::UiSprite>())
                _btnIcons.push_back(sprite);
        }
    }
}

// The order of steps matters. EntryIndex is set before the builders filter by it, BuildFixedTabs
// attaches the page of activitySummer4 before BuildSummerTabs passes that attachment on to its
// copies, and the hide pass follows the builders so that it covers the tabs they made. The base
// Init is awaited last, with the tabs in place.
platform::Routine NewActivityMenuLogic::Init() {
    FindWidgets();
    if (btnReturn) {
        if (auto* button = btnReturn->GetComponent<platform::ui::UiButton>()) {
            platform::WeakRef<NewActivityMenuLogic> self = this;
            button->SetOnClick([self] {
                if (self)
                    self->OnBtnReturnClicked(self->btnReturn);
            });
        }
    }
    if (_activityGrid && _center) {
        platform::Transform* grid = _activityGrid->GetTransform();
        std::vector<GameObject*> expired;
        for (int i = 0; i < grid->ChildCount(); ++i) {
            platform::Transform* child = grid->GetChild(i);
            // A tab without children has no name to test and is kept.
            if (child->ChildCount() > 0 &&
                IsActivityExpired(child->GetChild(0)->GetGameObject()->Name()))
                expired.push_back(child->GetGameObject());
        }
        // Gathered first and destroyed afterwards, because destroying during the index walk would
        // shift the children under it. Being immediate, it also keeps the builders below from
        // finding these tabs.
        for (auto it = expired.rbegin(); it != expired.rend(); ++it)
            GameObject::DestroyImmediate(*it);
        _lastTab = nullptr;
        _isCustomSort = false;
        if (GameObject* column = grid->Parent() ? grid->Parent()->GetGameObject() : nullptr) {
            if (auto* scroll = column->GetComponent<platform::ui::UiScrollView>()) {
                platform::WeakRef<NewActivityMenuLogic> self = this;
                scroll->OnMomentumMove.Replace([self] {
                    if (self)
                        self->CheckArrow();
                });
            }
        }
        CheckArrow();
        EntryIndex = EntryIndexOf(GetGameObject()->Name());
        BuildConfiguredTabs();
        BuildChargeTabs();
        BuildFixedTabs();
        BuildSummerTabs();
        BuildDrawTabs();
        _activityGrid->SetSorting(platform::ui::UiGrid::Sorting::Custom);
        _activityGrid->OnCustomSort = [this](const platform::Transform* x,
                                             const platform::Transform* y) {
            return TabLess(x, y);
        };
        for (int i = 0; i < grid->ChildCount(); ++i) {
            GameObject* child = grid->GetChild(i)->GetGameObject();
            // This pass only switches off, so a tab that a builder has closed stays closed.
            if (IsHidden(child->Name()))
                child->SetActive(false);
        }
    }
    co_await UI::MenuBase::Init();
}

// Makes a tab and its hidden page from the templates named after templ: 2 copies the child "2" of
// the grid and the child "2" of _center. Returns null, with nothing made, when either is missing.
// A tab without a UITab is still returned, but has no handler and no attached page.
GameObject* NewActivityMenuLogic::AddActivityTab(
    std::uint32_t key, std::uint32_t type, std::uint32_t templ, std::int32_t index,
    const std::shared_ptr<Data::ActivityData::OneActivity>& data, const std::string& icon,
    const std::string& caption) {
    GameObject* gridObject = _activityGrid->GetGameObject();
    const std::string number = std::to_string(templ);
    GameObject* tabTemplate = gridObject->GetTransform()->Find(number)
                                  ? gridObject->GetTransform()->Find(number)->GetGameObject()
                                  : nullptr;
    GameObject* pageTemplate = _center->GetTransform()->Find(number)
                                   ? _center->GetTransform()->Find(number)->GetGameObject()
                                   : nullptr;
    if (!tabTemplate || !pageTemplate)
        return nullptr;
    // The name joins key and index, such as "12_0", which keeps the tabs of one activity apart and
    // is what the hide list has to contain to hide this tab.
    GameObject* tab =
        CopyUnder(tabTemplate, gridObject, std::to_string(key) + "_" + std::to_string(index), true);
    // The code-built tab templates carry a caption beside the icon: the inner activity's name.
    if (GameObject* txt = tab->Find("txt")) {
        if (auto* label = txt->GetComponent<platform::ui::UiLabel>())
            label->SetText(Flint::FlintExtensions::ToLocalization(caption));
    }
    // The config gives the object name of a child of "icons", while the tab takes over that
    // child's sprite name. An unknown icon is only logged, and the tab keeps its template's
    // picture.
    auto found = std::find_if(_btnIcons.begin(), _btnIcons.end(), [&](platform::ui::UiSprite* s) {
        return s->GetGameObject()->Name() == icon;
    });
    if (found != _btnIcons.end()) {
        for (const char* part : {"icon", "select"}) {
            if (GameObject* go = tab->Find(part)) {
                if (auto* sprite = go->GetComponent<platform::ui::UiSprite>())
                    sprite->SetSpriteName((*found)->SpriteName());
            }
        }
    } else {
        platform::EngineLog::Error(icon + "不存在");
    }
    GameObject* page = CopyUnder(pageTemplate, _center, number, false);
    // The page is made and initialised on the tab's first selection, when the loader first wakes;
    // the tab may show its page before its handlers run, so the loader gets its callback now.
    if (templ >= 1 && templ <= 4) {
        auto* loader = page->AddComponent<Flint::PrefabLoader>();
        loader->SetPref(
            platform::Resources::Load<platform::Prefab>("UI/ActivityTemplate" + number));
        // The callback holds its own shared pointer to the data, so the record stays alive until
        // the page is made, however late the tab is first selected.
        loader->Init([key, type, templ, index, data](GameObject* created) {
            if (auto* banner = created->GetComponent<ActivityTemplate1>())
                banner->Init(key, type, templ, index, data);
            else if (auto* list = created->GetComponent<ActivityTemplate2>())
                list->Init(key, type, templ, index, data);
        });
    }
    auto* uiTab = tab->GetComponent<UI::UITab>();
    if (!uiTab)
        return tab;
    platform::WeakRef<GameObject> layer = page;
    auto handler = [layer](bool selected) {
        if (layer)
            layer->SetActive(selected);
    };
    // Stored under the tab object, which is how unpopMe finds the handler to unsubscribe.
    _tabHandlers[tab] = uiTab->OnValueChange.Subscribe(handler);
    uiTab->SetAttachedObject(page);
    return tab;
}

// Adds a tab for each inner activity that has a config row, belongs to this entry, has a tab
// template and is open now. Inner activity i of a record is paired with repeatedactivities(i), so
// both lists have to keep the same order.
void NewActivityMenuLogic::BuildConfiguredTabs() {
    auto table = Config::ActivityTable::Instance();
    // A copy of the pointers, so that sorting by id does not reorder the list held by UserData.
    std::vector<std::shared_ptr<Data::ActivityData>> records(
        Data::UserData::Instance().ActivityDatas()->begin(),
        Data::UserData::Instance().ActivityDatas()->end());
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a->ID() < b->ID(); });
    const platform::DateTime now = Flint::ClientTime::Now();
    for (const auto& record : records) {
        if (!record)
            continue;
        const std::uint32_t key = record->ID();
        for (std::size_t i = 0; i < record->Activities().size(); ++i) {
            const auto* entry = table ? table->Contents().Find(key) : nullptr;
            if (!entry) {
                Flint::FlintLog::LogError("未找到key为" + std::to_string(key) + "的活动");
                continue;
            }
            const int index = static_cast<int>(i);
            // Inner activities beyond the configured ones have no row to read and are skipped.
            if (index >= entry->value().repeatedactivities_size())
                continue;
            const auto& inner = entry->value().repeatedactivities(index);
            if (inner.enter() != EntryIndex)
                continue;
            if (!_activityGrid->GetTransform()->Find(std::to_string(record->TemplateType())))
                continue;
            // Asked after the cheaper tests, so a row of another entry does not log its unreadable
            // times here.
            if (!InnerOpen(*table, key, index, now))
                continue;
            const auto& data = record->Activities()[i];
            GameObject* tab = AddActivityTab(key, record->Type(), record->TemplateType(), index,
                                             data, inner.buttonicon(), inner.name());
            if (tab && data) {
                // Only a tab whose template carries this dot is subscribed.
                if (GameObject* dot = tab->Find("redPoint/sprite"))
                    _subscriptions.Add(SubscribeActivityTemplateRedPoint(key, index, *data, dot));
            }
        }
    }
}

// Applies the same filters as BuildConfiguredTabs, but the records keep their own order, one
// without a config entry is passed over without a log, and the tabs get no dot subscription.
void NewActivityMenuLogic::BuildChargeTabs() {
    auto table = Config::ActivityChargeTable::Instance();
    if (!table)
        return;
    const platform::DateTime now = Flint::ClientTime::Now();
    for (const auto& record : *Data::UserData::Instance().ActivityChargeDatas()) {
        if (!record)
            continue;
        const std::uint32_t key = record->ID();
        const auto* entry = table->Contents().Find(key);
        if (!entry)
            continue;
        for (std::size_t i = 0; i < record->Activities().size(); ++i) {
            const int index = static_cast<int>(i);
            if (index >= entry->value().repeatedactivities_size())
                continue;
            const auto& inner = entry->value().repeatedactivities(index);
            if (inner.enter() != EntryIndex ||
                !_activityGrid->GetTransform()->Find(std::to_string(record->TemplateType())) ||
                !InnerOpen(*table, key, index, now))
                continue;
            AddActivityTab(key, record->Type(), record->TemplateType(), index,
                           record->Activities()[i], inner.buttonicon(), inner.name());
        }
    }
}

// Gives the tabs that are laid out in the grid their pages, then switches those that depend on a
// table, a pool or a gift. Tabs made by the earlier builders have a page attached already and are
// skipped.
void NewActivityMenuLogic::BuildFixedTabs() {
    platform::Transform* grid = _activityGrid->GetTransform();
    // A fixed tab's page is the page of the same name under "center" (a copied template keeps no
    // attachment of its own).
    for (int i = 0; i < grid->ChildCount(); ++i) {
        GameObject* child = grid->GetChild(i)->GetGameObject();
        auto* tab = child->GetComponent<UI::UITab>();
        if (!tab || tab->AttachedObject())
            continue;
        // The season tab shares the month tab's card page.
        const std::string pageName = child->Name() == "seasoncard" ? "monthcard" : child->Name();
        if (platform::Transform* page = _center->GetTransform()->Find(pageName))
            tab->SetAttachedObject(page->GetGameObject());
    }
    // Yields null for a tab that is not in the grid; each use below copes with that.
    auto child = [grid](const char* name) -> GameObject* {
        platform::Transform* t = grid->Find(name);
        return t ? t->GetGameObject() : nullptr;
    };
    ShowWhileSomeRowRuns<Config::ActivityTreasureTable>(child("activityTreasure"),
                                                        "activitytreasure");
    ShowWhileSomeRowRuns<Config::ActivityConsumeTable>(child("activityPoint"), "activitypoint");
    // The vow runs while its pool has grades.
    if (GameObject* vow = child("vow")) {
        const auto pool = Config::DrawProbNewYearTable::Instance();
        vow->SetActive(pool && !pool->Contents().empty() && !IsHidden("vow"));
    }
    // Gift 21 drives the tab "activity21", which is on until the gift is bought or the name is on
    // the hide list.
    for (std::uint32_t gift : {21u, 22u}) {
        const std::string name = "activity" + std::to_string(gift);
        if (GameObject* tab = child(name.c_str()))
            tab->SetActive(!IsHidden(name) && !GiftBought(gift));
    }
}

namespace {

// Whether a summer row that is not looped runs now: calendar ends for real-time rows, else spans
// after the server's opening; a row whose times do not read is logged and counts as closed.
bool SummerRowRuns(std::uint32_t key, const Config::OneActivityTreasure& row,
                   platform::DateTime now) {
    if (row.isrealtime())
        return DatedWindowHolds(row.startrealtime(), row.endrealtime(), now);
    platform::TimeSpan start;
    platform::TimeSpan end;
    if (!platform::TimeSpan::TryParse(row.starttime(), start) ||
        !platform::TimeSpan::TryParse(row.endtime(), end)) {
        Flint::FlintLog::LogError("ActivitySummer " + std::to_string(key) + ": times do not read");
        return false;
    }
    // The start is included and the end is not: a row from 1 day to 3 days is on at exactly one
    // day after the opening and off at exactly three.
    const platform::TimeSpan since = now - Flint::ClientTime::ServerOpenTime;
    return start <= since && since < end;
}

}  // namespace

// Hands a page its key and then shows it; summer and draw tabs call this when they are selected. A
// page without a loader is only shown.
void NewActivityMenuLogic::InitKeyedPage(std::uint32_t key, GameObject* page) {
    if (!page)
        return;
    auto handKey = [key](GameObject* created) {
        // A made page without an ActivityKeyedPage is left as it is and takes no key.
        if (auto* keyed = created ? created->GetComponent<ActivityKeyedPage>() : nullptr)
            keyed->SetKey(key);
    };
    if (auto* loader = page->GetComponent<Flint::PrefabLoader>()) {
        // The tab shows its page before its handlers run, and summer tabs share one page: a page
        // already made takes this tab's key, so every tab shows its own row.
        if (GameObject* made = loader->Loaded())
            handKey(made);
        else
            loader->Init(handKey);
    }
    // Comes last, so a page made earlier already holds the new key when it is shown here, and a
    // loader woken by this call already has its callback.
    page->SetActive(true);
}

// Handles two kinds of summer tab: one for each plain row that runs now, and a single one for the
// looped rows, whose key SummerLoopKey picks. The key is fixed when the tabs are built, so a turn
// that ends while the hub is open does not change the tab.
void NewActivityMenuLogic::BuildSummerTabs() {
    platform::Transform* grid = _activityGrid->GetTransform();
    auto table = Config::ActivitySummerTable::Instance();
    const platform::DateTime now = Flint::ClientTime::Now();
    auto keyedTab = [this](GameObject* tab, std::uint32_t key) {
        auto* uiTab = tab->GetComponent<UI::UITab>();
        if (!uiTab)
            return;
        // The page is read from the tab at the moment of selection, and the weak reference makes
        // an event after the tab's end do nothing.
        platform::WeakRef<UI::UITab> weak = uiTab;
        _tabHandlers[tab] = uiTab->OnValueChange.Subscribe([weak, key](bool selected) {
            if (selected && weak)
                InitKeyedPage(key, weak->AttachedObject());
        });
    };
    if (platform::Transform* found = grid->Find("activitySummer4")) {
        GameObject* templ = found->GetGameObject();
        struct Row {
            std::uint32_t key;
            std::int32_t order;
        };
        std::vector<Row> rows;
        if (table) {
            for (const auto& entry : table->Contents()) {
                const auto& row = entry.value();
                if (row.enter() == EntryIndex && !row.isloop() &&
                    SummerRowRuns(entry.key(), row, now))
                    rows.push_back({entry.key(), row.enterorder()});
            }
        }
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.order < b.order; });
        // With no running row the template is hidden; otherwise it serves as the first row's tab.
        templ->SetActive(!rows.empty());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string name = "activitySummer4_" + std::to_string(rows[i].key);
            // Running rows 7 and 9 turn the template itself into activitySummer4_7 and add one
            // copy, activitySummer4_9.
            GameObject* tab =
                i == 0 ? templ : CopyUnder(templ, _activityGrid->GetGameObject(), name, true);
            // A copy keeps the page its template was attached to.
            if (i > 0) {
                if (auto* copied = tab->GetComponent<UI::UITab>())
                    copied->SetAttachedObject(templ->GetComponent<UI::UITab>()->AttachedObject());
            }
            tab->SetName(name);
            tab->SetActive(true);
            keyedTab(tab, rows[i].key);
        }
    }
    if (platform::Transform* found = grid->Find("activitySummer4_Loop")) {
        GameObject* tab = found->GetGameObject();
        bool any = false;
        if (table) {
            // One looped row of this entry is enough to show the tab, even if its times do not
            // read, since only SummerLoopKey parses them.
            for (const auto& entry : table->Contents())
                any = any || (entry.value().enter() == EntryIndex && entry.value().isloop());
        }
        tab->SetActive(any);
        // Before the first row's start the tab shows without a page.
        if (auto key = SummerLoopKey(EntryIndex, now, Flint::ClientTime::ServerOpenTime))
            keyedTab(tab, *key);
    }
}

// Adds a tab with a page of its own for each draw that is open for this entry. The summer tabs
// share one page, while here every tab has a separate copy.
void NewActivityMenuLogic::BuildDrawTabs() {
    platform::Transform* grid = _activityGrid->GetTransform();
    platform::Transform* templ = grid->Find("draw");
    // Looked up once, before the loop puts copies of the same name under _center.
    platform::Transform* pageTempl = _center->GetTransform()->Find("draw");
    if (!templ)
        return;
    // Hidden before the remaining checks, so the bare template does not show as a tab even when
    // there is no table or page.
    templ->GetGameObject()->SetActive(false);
    auto table = Config::DrawTable::Instance();
    if (!table || !pageTempl)
        return;
    const platform::DateTime now = Flint::ClientTime::Now();
    for (const auto& entry : table->Contents()) {
        const std::uint32_t key = entry.key();
        if (entry.value().enter() != EntryIndex)
            continue;
        // Stays false when the table throws, so a bad row loses its own tab and the loop goes on
        // with the next.
        bool open = false;
        try {
            open = table->IsActivityEnabled(key, now, Flint::ClientTime::ServerOpenTime);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError("Draw " + std::to_string(key) + ": " + e.what());
        }
        if (!open)
            continue;
        // A fill from a record without draw counters leaves no holder: it is made here.
        auto& holder = Data::UserData::Instance().ActivityDrawData();
        if (!holder)
            holder = std::make_shared<Data::BossFightData>();
        auto& counters = *holder->Contents();
        // Only a missing counter is set to 0; one that is there already keeps its value.
        if (!counters.Find(key))
            counters.Set(key, Data::MakeReactive<std::int32_t>(0));
        GameObject* tab = CopyUnder(templ->GetGameObject(), _activityGrid->GetGameObject(),
                                    "draw_" + std::to_string(key), true);
        GameObject* page = CopyUnder(pageTempl->GetGameObject(), _center, "draw", false);
        auto* uiTab = tab->GetComponent<UI::UITab>();
        if (!uiTab)
            continue;
        platform::WeakRef<GameObject> layer = page;
        // InitKeyedPage activates the page itself, so only the deselect branch has to switch it
        // here.
        _tabHandlers[tab] = uiTab->OnValueChange.Subscribe([layer, key](bool enable) {
            if (!layer)
                return;
            if (enable)
                InitKeyedPage(key, layer.Get());
            else
                layer->SetActive(false);
        });
        uiTab->SetAttachedObject(page);
    }
}

// Runs a frame after a sort, scheduled by TabLess, and keeps the last tab of the grid's list for
// CheckArrow. The flag is cleared before the grid test, so the next sort can schedule this again
// in either case.
void NewActivityMenuLogic::RememberLastTab() {
    _isCustomSort = false;
    if (!_activityGrid)
        return;
    const auto tabs = _activityGrid->GetChildList();
    _lastTab = tabs.empty() ? nullptr
                            : tabs.back()->GetGameObject()->GetComponent<platform::ui::UiWidget>();
    CheckArrow();
}

// Shows the down arrow while the last tab lies outside the panel's view. It does nothing until
// RememberLastTab has stored a tab, and it runs again whenever the column scrolls.
void NewActivityMenuLogic::CheckArrow() {
    if (!_lastTab || !_btnArrowDown || !_activityGrid)
        return;
    platform::Transform* column = _activityGrid->GetTransform()->Parent();
    auto* panel = column ? column->GetGameObject()->GetComponent<platform::ui::UiPanel>() : nullptr;
    if (!panel)
        return;
    const bool visible = panel->IsVisible(*_lastTab.Get());
    // Equal values mean the arrow is in the wrong state: the tab visible with the arrow on, or out
    // of view with it off. In the other cases nothing is set, which spares repeated calls during
    // scrolling.
    if (visible == _btnArrowDown->ActiveSelf())
        _btnArrowDown->SetActive(!visible);
}

// Orders two tabs for the grid's custom sort. The answers have to stay consistent through a whole
// sort, so nothing called from here may change a sibling index, a dot or defaultTab.
bool NewActivityMenuLogic::TabLess(const platform::Transform* x,
                                   const platform::Transform* y) const {
    // A sort makes many comparisons, and the flag lets only the first of them start the coroutine
    // that calls RememberLastTab.
    if (!_isCustomSort && GetGameObject()->ActiveInHierarchy()) {
        _isCustomSort = true;
        auto* self = const_cast<NewActivityMenuLogic*>(this);
        // The weak reference is a parameter, not a capture: parameters are copied into the
        // coroutine's frame, while the lambda object is gone once this statement ends.
        self->StartCoroutine([](platform::WeakRef<NewActivityMenuLogic> hub) -> platform::Routine {
            co_await platform::NextFrame{};
            if (hub)
                hub->RememberLastTab();
        }(self));
    }
    const bool xMonth = x->GetGameObject()->Name() == "monthcard";
    const bool yMonth = y->GetGameObject()->Name() == "monthcard";
    // The month card leads until IsBuyFreeMonthCard is true, and after that only while it is the
    // default tab.
    const bool pinned =
        !Data::UserData::Instance().IsBuyFreeMonthCard()->Value() ||
        (defaultTab != nullptr && defaultTab->GetGameObject()->Name() == "monthcard");
    // Applies only when exactly one side is the month card. Answering true for both orders of an
    // equal pair would break the strict ordering a sort needs.
    if ((xMonth || yMonth) && xMonth != yMonth && pinned)
        return xMonth;
    // The default tab sorts first after a pinned month card; the rest by dot, then sibling order.
    auto score = [this](const platform::Transform* t) {
        // A dotted tab at sibling 7 scores -93 and goes before an undotted one at 0; the default
        // tab at 3 scores -9997. The dot's step holds while sibling indexes stay below 100: a
        // dotted tab at 120 scores 20 and falls behind an undotted one at 5.
        int s = t->GetSiblingIndex();
        if (defaultTab != nullptr && defaultTab->GetTransform() == t)
            s -= 10000;
        auto* helper = t->GetGameObject()->GetComponentInChildren<UI::RedPointHelper>(true);
        GameObject* dot = t->GetGameObject()->Find("redPoint/sprite");
        // A RedPointHelper decides alone when there is one; the dot object is read only for tabs
        // without it.
        if ((helper && helper->HasRedPoint()) || (!helper && dot && dot->ActiveSelf()))
            s -= 100;
        return s;
    };
    return score(x) < score(y);
}

// Keeps the order of the grid's child list, on which SelectOnShow relies to find the first tab.
std::vector<GameObject*> NewActivityMenuLogic::SortedTabs() const {
    std::vector<GameObject*> out;
    if (!_activityGrid)
        return out;
    for (platform::Transform* t : _activityGrid->GetChildList())
        out.push_back(t->GetGameObject());
    return out;
}

UI::UITab* NewActivityMenuLogic::SelectedTab() const {
    return UI::UITab::GetCurrentTab(kTabGroup);
}

// Each time the menu is enabled, the selection waits one frame and is dropped if the hub is gone
// by then.
void NewActivityMenuLogic::OnEnable() {
    UI::MenuBase::OnEnable();
    StartCoroutine([](platform::WeakRef<NewActivityMenuLogic> self) -> platform::Routine {
        co_await platform::NextFrame{};
        if (self)
            self->SelectOnShow();
    }(this));
}

// Selects defaultTab when it is set, otherwise the first tab in grid order that is active and has
// a UITab. With neither, nothing is selected.
void NewActivityMenuLogic::SelectOnShow() {
    if (!_activityGrid)
        return;
    // Has to come before the search below, because the layout decides which tab is first.
    _activityGrid->Reposition();
    UI::UITab* target = defaultTab;
    if (!target) {
        for (GameObject* tab : SortedTabs()) {
            if (tab->ActiveInHierarchy()) {
                target = tab->GetComponent<UI::UITab>();
                if (target)
                    break;
            }
        }
    }
    if (!target)
        return;
    // A tab chosen before its page was attached (the card hub opened on a card's page from the
    // market) is current already with its page still hidden: shown again, its page comes too.
    const GameObject* page = target->AttachedObject();
    target->SetState(true, target->Active() && page != nullptr && !page->ActiveSelf());
}

// FindWidgets has to have found the tab before this call. With a null tab defaultTab is null too,
// and SelectOnShow falls back to the first active tab. A set defaultTab also makes TabLess pin the
// month card at the front.
void NewActivityMenuLogic::ShowMonthCardMenu() {
    defaultTab = monthCardTab;
    if (defaultTab)
        defaultTab->SetActive(true);
}

// As the default, the season tab gets only the score bonus in TabLess, so a month card that is
// still pinned sorts ahead of it.
void NewActivityMenuLogic::ShowSeasonCardMenu() {
    defaultTab = seasonCardTab;
    if (defaultTab)
        defaultTab->SetActive(true);
}

void NewActivityMenuLogic::OnBtnReturnClicked(GameObject*) {
    unpopMe();
}

// Unsubscribes by walking the tabs still in the grid. The map's keys are only compared and not
// dereferenced, so an entry whose tab was destroyed earlier is simply dropped by the clear.
void NewActivityMenuLogic::unpopMe(bool cached) {
    if (_activityGrid) {
        platform::Transform* grid = _activityGrid->GetTransform();
        for (int i = 0; i < grid->ChildCount(); ++i) {
            GameObject* child = grid->GetChild(i)->GetGameObject();
            auto it = _tabHandlers.find(child);
            if (it == _tabHandlers.end())
                continue;
            if (auto* tab = child->GetComponent<UI::UITab>())
                tab->OnValueChange.Unsubscribe(it->second);
        }
    }
    _tabHandlers.clear();
    // Each opening builds its tabs afresh, so a closed hub is never kept for reuse.
    UI::MenuBase::unpopMe(false);
    (void)cached;
}

void NewActivityMenuLogic::OnDestroy() {
    // Ends the dot subscriptions before the base class tears the menu down.
    _subscriptions.Dispose();
    UI::MenuBase::OnDestroy();
}

}  // namespace Orvex::Activities
