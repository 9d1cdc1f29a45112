/*
 * Runs a festival menu from config lookups and the server-based clock. OnAwake resolves the
 * template parts and panels first, because Init and the refresh methods work on those cached
 * pointers. Init draws the raid and shop once, then a timer repeats both draws and tests the
 * festival window on each tick. When the window no longer holds, PopOutOfDateHint stops the timer
 * and closes the menu, after a notice if one can be shown. The closing paths meet in unpopMe,
 * which brings back the menus that Init hid.
 */
#include "features/activities/ActivityRaidMenuBase.h"

#include <string>
#include <utility>

#include "data/activities/ActivityConfigTable.h"
#include "data/activities/ActivityShopTable.h"
#include "features/progression/guide/StoryManager.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "state/local/LocalData.h"
#include "state/model/UserData.h"
#include "state/records/ActivityShopData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Activities {
namespace {

using platform::GameObject;

// Returns a raw row that belongs to the table, so the caller passes in the shared pointer that
// keeps the table alive while the row is used. A null result means there is no table or no row for
// this type; a non-null row therefore also guarantees a non-null table.
const Config::OneBigActivityConfig* FestivalRow(
    Config::ActivityType type, std::shared_ptr<const Config::ActivityConfigTable>& table) {
    table = Config::ActivityConfigTable::Instance();
    return table ? table->GetBigActivityConfig(type) : nullptr;
}

}  // namespace

// The function-local static is built on first call, so an installer may assign it during start-up
// without depending on initialization order. It stays an empty std::function until then.
ActivityRaidMenuBase::RaidPagesLayout& ActivityRaidMenuBase::RaidPages() {
    static RaidPagesLayout layout;
    return layout;
}

void ActivityRaidMenuBase::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    if (GameObject* grid = root->Find("tabs"))
        _tabGrid = grid->GetComponent<platform::ui::UiGrid>();
    _tabStory = UI::PartAt<UI::UITab>(root, "tabs/story");
    _tabRaid = UI::PartAt<UI::UITab>(root, "tabs/raid");
    _tabShop = UI::PartAt<UI::UITab>(root, "tabs/shop");
    // Each tab shows its page ("<tab>Page") alone; references are not carried over from the template.
    for (auto [tab, page] : {std::pair{_tabStory, "storyPage"}, std::pair{_tabRaid, "raidPage"},
                             std::pair{_tabShop, "shopPage"}}) {
        // A missing tab or page is skipped, so a template may lack either one without stopping the
        // others.
        if (GameObject* go = root->Find(page); tab != nullptr && go != nullptr) {
            tab->ModifyObject = true;
            tab->SetAttachedObject(go);
        }
    }
    _btnReturn = root->Find("btnReturn");
    // Child order matters here: ShowRaid compares a hint's position in this list with the index of
    // the current information window.
    if (GameObject* hints = root->Find("hints")) {
        for (int i = 0; i < hints->GetTransform()->ChildCount(); ++i)
            _hints.push_back(hints->GetTransform()->GetChild(i)->GetGameObject());
    }
    _raidBehaviours = root->GetComponentsInChildren<IActivityRaid>(true);
    // Only the first shop panel found is driven; with none, _shop stays null and ShowShop keeps
    // the shop tab hidden.
    const auto shops = root->GetComponentsInChildren<IActivityShop>(true);
    _shop = shops.empty() ? nullptr : shops.front();
}

bool ActivityRaidMenuBase::WindowHolds() const {
    std::shared_ptr<const Config::ActivityConfigTable> table;
    const auto* row = FestivalRow(_activityType, table);
    return row && table->ActivityTime(*row).IsTimeMatch(Flint::ClientTime::Now(),
                                                        Flint::ClientTime::ServerOpenTime);
}

platform::Routine ActivityRaidMenuBase::Init() {
    // The click handler and the timer can outlive the menu, so they hold this weak reference and
    // test it before use.
    platform::WeakRef<ActivityRaidMenuBase> self = this;
    if (_btnReturn)
        platform::ui::UiEventListener::ReplaceClick(_btnReturn, [self] {
            if (self)
                self->unpopMe();
        });
    // Menus of this class are exempt, otherwise this one would hide itself. RevertAllMenus in
    // unpopMe is the counterpart.
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->HideAllMenusExceptWhen(
            [](UI::MenuBase* m) { return dynamic_cast<ActivityRaidMenuBase*>(m) != nullptr; });
    std::shared_ptr<const Config::ActivityConfigTable> table;
    const auto* row = FestivalRow(_activityType, table);
    if (row && WindowHolds()) {
        // Drawn at once so that the page is filled before the first timer tick.
        ShowRaid();
        ShowShop();
        _timer = platform::rx::Interval(1.0).Subscribe([self](std::int64_t) {
            if (!self)
                return;
            if (!self->WindowHolds())
                self->PopOutOfDateHint();
            // Tested again because PopOutOfDateHint may close the menu, and the object can be gone
            // when it returns.
            if (self) {
                self->ShowRaid();
                self->ShowShop();
            }
        });
        // Seen stories are keyed by story id, not by festival, so two festivals with the same
        // story id share one entry.
        const std::string story = std::to_string(row->storyid());
        auto& local = Data::LocalData::Instance();
        if (!local.ActivityStory().contains(story)) {
            if (auto* stories = Guide::StoryManager::Instance()) {
                stories->StartCoroutine(stories->ShowStoryDialog(
                    row->storyid(),
                    [story] {
                        // The flag is written and saved inside the callback, not when the dialog
                        // starts. The key is captured by value because this runs after Init's
                        // locals may be gone.
                        auto& seen = Data::LocalData::Instance();
                        seen.ActivityStory()[story] = true;
                        seen.Save();
                    },
                    true));
            }
        }
    } else {
        PopOutOfDateHint();
    }
    co_await UI::MenuBase::Init();
}

void ActivityRaidMenuBase::ShowRaid() {
    std::shared_ptr<const Config::ActivityConfigTable> table;
    const auto* row = FestivalRow(_activityType, table);
    if (!row || !GetGameObject())
        return;
    const platform::DateTime now = Flint::ClientTime::Now();
    const platform::DateTime open = Flint::ClientTime::ServerOpenTime;
    // Without a matching window the value stays 0, so the first hint is shown. With a matching
    // index of 2, only the third child is active; an index beyond the list hides them all.
    std::int32_t hint = 0;
    for (const auto& info : row->info()) {
        if (table->Time(info).IsTimeMatch(now, open)) {
            hint = info.index();
            break;
        }
    }
    for (std::size_t i = 0; i < _hints.size(); ++i) {
        if (_hints[i])
            _hints[i]->SetActive(static_cast<std::int32_t>(i) == hint);
    }
    // The first raid whose time matches wins, and -1 means none is open.
    int current = -1;
    for (int i = 0; i < row->raid_size(); ++i) {
        if (table->RaidTime(row->raid(i)).IsTimeMatch(now, open)) {
            current = i;
            break;
        }
    }
    bool matched = false;
    for (IActivityRaid* panel : _raidBehaviours) {
        if (!panel)
            continue;
        // Position and raid type must both agree, and only the first such panel starts. If raid 1
        // is open, a panel with Index 0 is cleared and the one with Index 1 is started, provided
        // its type fits.
        if (!matched && current >= 0 && panel->Index() == current &&
            panel->RaidType() == Config::ActivityConfigTable::RaidType(row->raid(current))) {
            // Reached on every tick while the raid stays open, so this relies on a started panel
            // ignoring the call.
            panel->Init(_activityType);
            matched = true;
        } else {
            panel->Clear();
        }
    }
    if (_tabRaid) {
        // The tab is switched before the grid is laid out, so that the layout reflects the new
        // visibility.
        _tabRaid->GetGameObject()->SetActive(matched);
        if (_tabGrid)
            _tabGrid->Reposition();
        _tabRaid->CheckThisGroup();
    }
}

void ActivityRaidMenuBase::ShowShop() {
    const auto shops = Config::ActivityShopTable::Instance();
    const auto* shop = shops ? shops->GetBigActivityConfig(_activityType) : nullptr;
    // GetMaxTurn gives -1 when no turn is open. Testing shop first also covers a missing table.
    const bool open = shop && shops->GetMaxTurn(*shop, Flint::ClientTime::Now(),
                                                Flint::ClientTime::ServerOpenTime) != -1;
    if (_shop) {
        if (open)
            _shop->Init(Data::UserData::Instance().GetActivityShopData(
                static_cast<std::uint32_t>(_activityType)));
        else
            _shop->Clear();
    }
    if (_tabShop) {
        _tabShop->GetGameObject()->SetActive(open && _shop != nullptr);
        if (_tabGrid)
            _tabGrid->Reposition();
        _tabShop->CheckThisGroup();
    }
}

void ActivityRaidMenuBase::PopOutOfDateHint() {
    // Set once and not cleared again, so later calls do nothing and a second notice cannot stack
    // on the first.
    if (_hintPoped)
        return;
    _hintPoped = true;
    _timer.Dispose();
    auto* main = UI::MainMenuUIGroupManager::Instance();
    // With no menu manager, or no notice created below, there is nothing to wait for and the menu
    // closes immediately.
    if (!main) {
        unpopMe();
        return;
    }
    UI::WhetherMenu* notice = main->popMenuImmediate<UI::WhetherMenu>("WhetherMenu", true);
    if (!notice) {
        unpopMe();
        return;
    }
    notice->ShowTitle(UI::TranslationManager::GetTransResultById(kOverText));
    // Runs on the main runner, not on the menu, and takes both references as parameters: these are
    // copied into the coroutine frame, while captures would die with the temporary lambda. Either
    // object may vanish during the wait, hence the weak references.
    platform::RoutineRunner::Main().StartCoroutine(
        [](platform::WeakRef<ActivityRaidMenuBase> menu,
           platform::WeakRef<UI::WhetherMenu> dialog) -> platform::Routine {
            if (dialog) {
                platform::Task<bool> closed = dialog->WaitForUnpop();
                co_await closed;
            }
            if (menu)
                menu->unpopMe();
        }(this, notice));
}

// Stops the timer first so that no tick redraws a closing menu, then restores the hidden menus
// before the base class closes this one.
void ActivityRaidMenuBase::unpopMe(bool cached) {
    _timer.Dispose();
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->RevertAllMenus();
    UI::MenuBase::unpopMe(cached);
}

// Covers destruction that did not pass through unpopMe.
void ActivityRaidMenuBase::OnDestroy() {
    _timer.Dispose();
}

}  // namespace Orvex::Activities
