// The button layer's offer buttons: one per running event of the activity table, the three activity
// hubs, the seven-day button with its expiry entries, the limited-gift, daily-gift and first-charge
// buttons, each with the flag, timer or record it follows.
#include <exception>
#include <string>

#include "app/AppManager.h"
#include "data/activities/ActivityConfigTable.h"
#include "data/activities/ActivityPointTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/shop/DailyGiftTable.h"
#include "features/activities/NewActivityMenuLogic.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/io/SafeName.h"
#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "state/model/UserData.h"
#include "state/records/GiftAvailability.h"
#include "state/records/LimitGiftData.h"
#include "state/records/OnsaleGiftData.h"
#include "ui/menu/MainMenuUIGroupManager.h"

namespace Orvex::Hub {
namespace {

using Config::SystemUnlockType;
using platform::GameObject;

// Both day limits are compared with fractional days, so 7.5 days is still below the first and
// already past the second.
constexpr double kSevenDayShownDays = 8;
constexpr double kSevenDayExpiryDays = 7;
constexpr double kLimitGiftTick = 1;
constexpr double kDailyGiftTick = 60;
constexpr const char* kExpiryRoutine = "CountActivityTime";

bool OfferFlag(std::int64_t flags, SystemUnlockType type) {
    return Config::SystemUnlockConfigTable::IsSystemUnlocked(flags, type);
}

// Reads the flags current at the time of the call, for callers such as timers and
// click-independent refreshes that have no emitted value at hand.
bool OfferFlag(SystemUnlockType type) {
    return OfferFlag(Data::UserData::Instance().SystemUnlock()->Value(), type);
}

// The result is fractional: 36 hours after opening gives 1.5. It is negative while the opening
// time still lies ahead.
double DaysSinceServerOpen() {
    return (Flint::ClientTime::Now() - Flint::ClientTime::ServerOpenTime).TotalDays();
}

void OpenInMainGroup(const std::string& name) {
    if (auto* main = UI::MainMenuUIGroupManager::Instance())
        main->popMenu(name, true);
    else
        Flint::FlintLog::LogError("AllButtonMenu: no main-menu group to open " + name);
}

// Seconds from now until `at`, never negative.
double SecondsUntil(platform::DateTime at) {
    const double s = (at - Flint::ClientTime::Now()).TotalSeconds();
    return s > 0 ? s : 0;
}

}  // namespace

void AllButtonMenuLogic::InitOffers() {
    platform::WeakRef<AllButtonMenuLogic> self(this);
    // Unlike Bind, this passes the button object to the handler, which the seven-day handler needs
    // for its red point. The button is held weakly, so a handler may receive null.
    const auto on = [self](void (AllButtonMenuLogic::*click)(GameObject*), const char* path) {
        AllButtonMenuLogic* me = self.Get();
        GameObject* o = me ? me->Child(path) : nullptr;
        if (o == nullptr)
            return;
        platform::WeakRef<GameObject> button(o);
        platform::ui::UiEventListener::Get(o)->onClick.Subscribe(
            [self, click, button](GameObject*) {
                if (AllButtonMenuLogic* m = self.Get())
                    (m->*click)(button.Get());
            });
    };
    // Applied once here and again in the unlock subscription below, since that one would otherwise
    // switch the button back on with the activity flag.
    if (Activities::NewActivityMenuLogic::IsHidden("btnactivity1"))
        SetActive(BtnActivityNew, false);
    on(&AllButtonMenuLogic::OnOnLineRewardClicked, BtnOnLineReward);
    on(&AllButtonMenuLogic::OnBtnDailyGiftClicked, BtnDailyGift);
    on(&AllButtonMenuLogic::OnActivityClicked, BtnActivity);
    on(&AllButtonMenuLogic::OnActivityNewClicked, BtnActivityNew);
    on(&AllButtonMenuLogic::OnActivity2Clicked, BtnActivity2);
    on(&AllButtonMenuLogic::OnSevenCarnivalClicked, BtnSevenCarnival);
    Bind(BtnLimitGift, [] { OpenInMainGroup("LimitGiftMenu"); });

    LoadActivityBtn();

    Data::UserData& user = Data::UserData::Instance();
    // Each change of the unlock flags re-evaluates the offers. The flag is a necessary condition
    // for these buttons; time windows, records and gift lists can still hide them.
    user.SystemUnlock()
        ->Subscribe([self](std::int64_t flags) {
            AllButtonMenuLogic* me = self.Get();
            if (me == nullptr)
                return;
            me->ShowSevenCarnival(flags);
            const bool activity = OfferFlag(flags, SystemUnlockType::Activity);
            me->SetActive(BtnActivity, activity);
            me->SetActive(BtnActivityNew,
                          activity && !Activities::NewActivityMenuLogic::IsHidden("btnactivity1"));
            me->RefreshLimitGift();
            me->SetActive(ActivityRaidParent, OfferFlag(flags, SystemUnlockType::ChineseValentine));
            me->SetActive(BtnDailyGift, OfferFlag(flags, SystemUnlockType::DailyGift));
            // Must follow the line above: the flag alone would show the button, and this call then
            // narrows it down to days on which the table entry is valid.
            me->RefreshDailyGift();
            me->UpdateOnlineRewardBtn();
        })
        .AddTo(this);
    // Fills the expiry list, so it has to come before StartExpiryCheck at the end of this method,
    // which returns at once on an empty list.
    AddSevenDayExpiry();
    // The emitted value is ignored, so the same lambda serves an integer and a boolean stream. The
    // recharge total merely triggers a new look at the reward record.
    const auto online = [self](auto) {
        if (AllButtonMenuLogic* me = self.Get())
            me->UpdateOnlineRewardBtn();
    };
    user.TotalRecharge()->Subscribe(online).AddTo(this);
    user.FirstChargeRewardGet()->Subscribe(online).AddTo(this);
    RefreshLimitGift();
    // The one-second timer stops once no offer is left, so a newly added gift has to start it
    // again through RefreshLimitGift.
    user.LimitGifts()
        ->ObserveAdd()
        .Subscribe([self](const auto&) {
            if (AllButtonMenuLogic* me = self.Get())
                me->RefreshLimitGift();
        })
        .AddTo(this);
    // The layer is active before its creation fills the list, so the check starts here as well as
    // on every later activation.
    StartExpiryCheck();
}

// --- events of the activity table ------------------------------------------------------------------

void AllButtonMenuLogic::LoadActivityBtn() {
    // The outer handler covers a missing table, while the inner one keeps a faulty row from
    // stopping the rows after it. A row whose window has already ended matches neither branch and
    // gets no button.
    try {
        const auto table = Config::ActivityConfigTable::Instance();
        if (!table)
            throw std::runtime_error("the activity table is not loaded");
        platform::WeakRef<AllButtonMenuLogic> self(this);
        const platform::DateTime open = Flint::ClientTime::ServerOpenTime;
        for (const auto& e : table->Contents()) {
            try {
                const std::uint32_t id = e.key();
                const Config::OneBigActivityConfig* row = &e.value();
                const Config::ActivityTimeHelper& window = table->ActivityTime(*row);
                const platform::DateTime now = Flint::ClientTime::Now();
                if (window.GetStartTime(open) > now) {
                    // An event starting in 90 seconds gets a 90-second timer. Only the id is
                    // captured, not the row pointer, which would dangle if the table were replaced
                    // during the wait.
                    platform::rx::TimerRealtime(SecondsUntil(window.GetStartTime(open)))
                        .Subscribe([self, id](std::int64_t) {
                            // The row is looked up again: the table may have been published anew.
                            AllButtonMenuLogic* me = self.Get();
                            const auto current = Config::ActivityConfigTable::Instance();
                            const auto* entry = current ? current->Contents().Find(id) : nullptr;
                            if (me != nullptr && entry != nullptr)
                                me->ShowActivity(id, entry->value());
                        })
                        .AddTo(this);
                } else if (window.IsTimeMatch(now, open)) {
                    ShowActivity(id, *row);
                }
            } catch (const std::exception& ex) {
                Flint::FlintLog::LogError(ex.what());
            }
        }
    } catch (const std::exception& ex) {
        Flint::FlintLog::LogError(ex.what());
    }
}

void AllButtonMenuLogic::ShowActivity(std::uint32_t id, const Config::OneBigActivityConfig& cfg) {
    try {
        // Everything is derived from the id: event 12 loads PrefabsForUI/ActivityButton12 and its
        // click opens BigActivityMenu12.
        const std::string key = std::to_string(id);
        const std::string menu = "BigActivityMenu" + key;
        const std::string resource = "ActivityButton" + key;
        // The names become a resource path and a menu name.
        if (!platform::SafeName::IsPlainName(resource) || !platform::SafeName::IsPlainName(menu)) {
            Flint::FlintLog::LogError("AllButtonMenu: event button name refused: " + key);
            return;
        }
        // A layout without this container shows no event buttons, and that is not treated as an
        // error; a missing prefab is thrown and logged below.
        GameObject* parent = Child(ActivityRaidParent);
        if (parent == nullptr)
            return;
        const auto prefab = platform::Resources::Load<platform::Prefab>("PrefabsForUI/" + resource);
        if (!prefab)
            throw std::runtime_error("AllButtonMenu: no event button PrefabsForUI/" + resource);
        GameObject* button = prefab->Instantiate(parent);
        button->GetTransform()->SetLocalScale({1, 1, 1});
        button->GetTransform()->SetLocalPosition({1, 1, 1});
        // A parent laid out as a grid places the buttons side by side.
        if (auto* grid = parent->GetComponent<platform::ui::UiGrid>())
            grid->RepositionNow = true;
        platform::ui::UiEventListener::Get(button)->onClick.Subscribe(
            [menu](GameObject*) { OpenInMainGroup(menu); });
        const auto table = Config::ActivityConfigTable::Instance();
        if (!table)
            return;
        // The end time is worked out now, so the timer needs neither cfg nor the table later and a
        // republished table does not affect it. If the end has already passed, SecondsUntil gives
        // 0 and the timer is due immediately.
        const platform::DateTime end =
            table->ActivityTime(cfg).GetEndTime(Flint::ClientTime::ServerOpenTime);
        platform::WeakRef<GameObject> shown(button);
        platform::rx::TimerRealtime(SecondsUntil(end))
            .Subscribe([shown](std::int64_t) {
                if (GameObject* b = shown.Get()) {
                    // The button is hidden, not destroyed, and the grid is asked to close the gap.
                    // The parent is taken from the button itself, since it may have changed or
                    // gone by then.
                    b->SetActive(false);
                    platform::Transform* parent = b->GetTransform()->Parent();
                    if (auto* grid =
                            parent ? parent->GetComponent<platform::ui::UiGrid>() : nullptr)
                        grid->RepositionNow = true;
                }
            })
            .AddTo(this);
    } catch (const std::exception& ex) {
        Flint::FlintLog::LogError(ex.what());
    }
}

// --- activity hubs ---------------------------------------------------------------------------------

void AllButtonMenuLogic::OpenDifferentServerActivity(const std::string& name) {
    // A login server name of "S1" turns "NewActivityMenu" into the resource "NewActivityMenuS1".
    // Without a server name, or with one that is not a plain name, the common menu opens, so a
    // click still leads somewhere.
    const auto& params = App::AppManager::LoginMsgExtraParams;
    const auto it = params.find(SERVERNAME);
    if (it == params.end() || it->second.empty()) {
        OpenInMainGroup(name);
        return;
    }
    const std::string resource = name + it->second;
    // The login's server name becomes part of a resource name.
    if (!platform::SafeName::IsPlainName(it->second) ||
        !platform::SafeName::IsPlainName(resource)) {
        Flint::FlintLog::LogError("AllButtonMenu: server name refused for " + name + ": " +
                                  it->second);
        OpenInMainGroup(name);
        return;
    }
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (main == nullptr) {
        Flint::FlintLog::LogError("AllButtonMenu: no main-menu group to open " + resource);
        return;
    }
    // The opened object is renamed to the common name, so it is called the same whichever server
    // variant was loaded. The callback allows for a null menu.
    main->popMenu<UI::MenuBase>(
        resource,
        [name](UI::MenuBase* menu) {
            if (menu != nullptr)
                menu->GetGameObject()->SetName(name);
        },
        true);
}

void AllButtonMenuLogic::OnActivityClicked(GameObject*) {
    // Has to run before the menu is opened; it resets the town's strip and does nothing when the
    // town is not shown.
    BeforeOpenMenu();
    OpenDifferentServerActivity("NewActivityMenu");
}

void AllButtonMenuLogic::OnActivityNewClicked(GameObject*) {
    BeforeOpenMenu();
    OpenDifferentServerActivity("NewActivityMenu1");
}

void AllButtonMenuLogic::OnActivity2Clicked(GameObject*) {
    BeforeOpenMenu();
    OpenDifferentServerActivity("NewActivityMenu2");
}

// --- seven days ------------------------------------------------------------------------------------

void AllButtonMenuLogic::ShowSevenCarnival(std::int64_t flags) {
    // The unlock flag comes first, then an age limit: in the Tovrik layout it counts from the
    // player's registration and also needs an activity-point table with a positive end day,
    // otherwise it counts from the server's opening. Age 7.9 days passes and 8.0 does not. This is
    // evaluated when the flags change; hiding as time passes is left to the expiry list.
    bool shown = OfferFlag(flags, SystemUnlockType::SevenCarnival);
    if (shown && IsTovrik()) {
        const Data::UserData& user = Data::UserData::Instance();
        const auto points = Config::ActivityPointTable::Instance();
        shown = (Flint::ClientTime::Now() - user.RegisterTime()).TotalDays() < kSevenDayShownDays &&
                points && points->EndDayTime() > 0;
    } else if (shown) {
        shown = DaysSinceServerOpen() < kSevenDayShownDays;
    }
    SetActive(BtnSevenCarnival, shown);
}

void AllButtonMenuLogic::AddSevenDayExpiry() {
    const auto recalculate = [] { Data::UserData::Instance().RecalculateSevenDaysCarnival(); };
    platform::TimeSpan span = platform::TimeSpan::FromDays(kSevenDayExpiryDays);
    // The expiry routine measures every span from the server's opening, so a limit based on
    // registration has to be converted. A player registered 3 days after opening gets 3 + 8 = 11
    // days, which is 8 days after registration.
    if (IsTovrik())
        span = Data::UserData::Instance().RegisterTime() +
               platform::TimeSpan::FromDays(kSevenDayShownDays) - Flint::ClientTime::ServerOpenTime;
    // If the layout has no such button the target is empty, but the entry still runs its
    // recalculation when the span is reached.
    _expireCheck.push_back({span, Child(BtnSevenCarnival), recalculate});
}

void AllButtonMenuLogic::OnSevenCarnivalClicked(GameObject* btn) {
    BeforeOpenMenu();
    const auto& params = App::AppManager::LoginMsgExtraParams;
    const auto it = params.find(BEGINNING7DAY);
    // The button comes from a weak reference and may be null, and the red point is optional in the
    // layout, so both are checked.
    const auto hideRedPoint = [btn] {
        if (btn == nullptr)
            return;
        if (platform::Transform* red = btn->GetTransform()->Find("rewardCanGetRedPoint"))
            red->GetGameObject()->SetActive(false);
    };
    // A missing parameter counts as the ordinary seven-day menu. For the activity-point menu the
    // red point is left as it is, and any other value opens nothing.
    if (it == params.end() || it->second == ACTIVITYBEGINNING7DAYS) {
        OpenInMainGroup(ACTIVITYBEGINNING7DAYS);
        hideRedPoint();
    } else if (it->second == ACTIVITYPOINT2) {
        OpenInMainGroup(ACTIVITYPOINT2);
    }
}

// --- expiry list -----------------------------------------------------------------------------------

bool AllButtonMenuLogic::IsActivityExpired(std::string_view name, GameObject* child) {
    static constexpr std::string_view kNames[] = {
        "main_activity2", "main_activity3", "main_activity4", "main_activity5",
        "main_activity6", "main_activity7", "main_activity8"};
    int index = -1;
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
        if (kNames[i] == name)
            index = i;
    // Index 1 is "main_activity3", which expires once the first-charge reward has been taken.
    // Index 3, "main_activity5", expires by server age. The other listed names, and unknown ones
    // at index -1, do not expire.
    if (index == 1)
        return Data::UserData::Instance().FirstChargeRewardGet()->Value();
    if (index != 3)
        return false;
    // At 7.0 days or more the answer is immediate and no entry is made. At 6.5 days the child is
    // still valid, so it is queued for hiding when day 7 is reached.
    if (DaysSinceServerOpen() >= kSevenDayExpiryDays)
        return true;
    _expireCheck.push_back({platform::TimeSpan::FromDays(kSevenDayExpiryDays), child,
                            [] { Data::UserData::Instance().RecalculateSevenDaysCarnival(); }});
    return false;
}

void AllButtonMenuLogic::StartExpiryCheck() {
    // An inactive object is turned away here; OnEnable calls this again on the next activation.
    if (_expireCheck.empty() || !GetGameObject()->ActiveInHierarchy())
        return;
    // Called from both InitOffers and OnEnable, so a routine already running under this name is
    // stopped first; otherwise two would walk the same list.
    StopCoroutine(kExpiryRoutine);
    StartCoroutine(kExpiryRoutine, CountActivityTime());
}

platform::Routine AllButtonMenuLogic::CountActivityTime() {
    // The first pass runs before any waiting, so entries already due go at once. The routine ends
    // when the list is empty and then needs StartExpiryCheck to run again; entries added while it
    // is waiting are seen on the next pass.
    while (!_expireCheck.empty()) {
        const double days = DaysSinceServerOpen();
        // Runs backwards so that erasing entry i does not shift those still to be visited. The
        // decrement inside the test lets the unsigned index reach 0 without wrapping. With spans
        // of 7 and 11 days at day 7.2, the first entry goes and the second stays.
        for (std::size_t i = _expireCheck.size(); i-- > 0;) {
            if (days < _expireCheck[i].Span.TotalDays())
                continue;
            // The entry is moved out and erased before its action runs, so each fires once, and an
            // action that adds to the list cannot invalidate the entry in use.
            ExpiryEntry entry = std::move(_expireCheck[i]);
            _expireCheck.erase(_expireCheck.begin() + static_cast<std::ptrdiff_t>(i));
            if (GameObject* target = entry.Target.Get())
                target->SetActive(false);
            if (entry.Action)
                entry.Action();
        }
        co_await platform::WaitForSecondsRealtime{1};
    }
}

// --- limited gift ----------------------------------------------------------------------------------

bool AllButtonMenuLogic::HasLimitGiftOffer() {
    Data::UserData& user = Data::UserData::Instance();
    const auto gifts = user.LimitGifts();
    for (int i = 0; gifts && i < gifts->Count(); ++i)
        if (const auto& gift = (*gifts)[i]; gift && Data::GiftAvailability::Available(*gift))
            return true;
    const auto sets = user.OnsaleGifts();
    for (int i = 0; sets && i < sets->Count(); ++i) {
        if (!(*sets)[i])
            continue;
        for (const auto& entry : (*sets)[i]->Gifts())
            if (entry && Data::GiftAvailability::Available(*entry))
                return true;
    }
    return false;
}

void AllButtonMenuLogic::RefreshLimitGift() {
    // Replacing the disposable cancels the running timer first, so the hidden case leaves none
    // ticking and the shown case starts from a single new one.
    _limitGiftTimer.SetDisposable(platform::rx::Disposable());
    if (!HasLimitGiftOffer() || !OfferFlag(SystemUnlockType::Activity)) {
        SetActive(BtnLimitGift, false);
        return;
    }
    SetActive(BtnLimitGift, true);
    StartTimer();
}

void AllButtonMenuLogic::StartTimer() {
    platform::WeakRef<AllButtonMenuLogic> self(this);
    _limitGiftTimer.SetDisposable(
        platform::rx::IntervalRealtime(kLimitGiftTick).Subscribe([self](std::int64_t) {
            AllButtonMenuLogic* me = self.Get();
            if (me == nullptr)
                return;
            // The offer is checked again on each tick because availability can change without any
            // notification from the lists.
            if (HasLimitGiftOffer()) {
                me->SetActive(BtnLimitGift, true);
                return;
            }
            me->SetActive(BtnLimitGift, false);
            // Stops the timer from within its own callback, so it is kept as the last step. The
            // button then stays hidden until RefreshLimitGift runs again, on a new gift or a
            // change of the unlock flags.
            me->_limitGiftTimer.SetDisposable(platform::rx::Disposable());
        }));
}

// --- daily gift ------------------------------------------------------------------------------------

void AllButtonMenuLogic::RefreshDailyGift() {
    // The old timer is cancelled before the flag is tested; otherwise its next check could show
    // the button again although the offer is locked.
    _dailyGiftTimer.SetDisposable(platform::rx::Disposable());
    if (!OfferFlag(SystemUnlockType::DailyGift)) {
        SetActive(BtnDailyGift, false);
        return;
    }
    platform::WeakRef<AllButtonMenuLogic> self(this);
    const auto check = [self](std::int64_t) {
        AllButtonMenuLogic* me = self.Get();
        if (me == nullptr)
            return;
        // Failures are caught inside the check, so a table that is not loaded hides the button for
        // now while the interval goes on and can show it later.
        try {
            const auto table = Config::DailyGiftTable::Instance();
            if (!table)
                throw std::runtime_error("the DailyGift table is not loaded");
            const platform::DateTime now = Flint::ClientTime::Now();
            const platform::DateTime open = Flint::ClientTime::ServerOpenTime;
            // Days are counted from midnight of the opening date, starting at 1. With an opening
            // at 18:00, 02:00 the next morning is 26 hours after that midnight; 1.08 is cut to 1,
            // giving day 2 although only 8 hours have passed since opening.
            const auto day = static_cast<std::int32_t>((now - open.Date()).TotalDays()) + 1;
            const Config::DailyGiftEntry& entry = table->GetDailyGiftEntryByDay(day);
            me->SetActive(BtnDailyGift, table->IsValid(entry, now, open));
        } catch (const std::exception& ex) {
            Flint::FlintLog::LogError(std::string("AllButtonMenu: daily gift: ") + ex.what());
            me->SetActive(BtnDailyGift, false);
        }
    };
    // The interval's first tick comes a full period later, so one check runs directly to set the
    // button at once.
    check(0);
    _dailyGiftTimer.SetDisposable(platform::rx::IntervalRealtime(kDailyGiftTick).Subscribe(check));
}

void AllButtonMenuLogic::OnBtnDailyGiftClicked(GameObject*) {
    BeforeOpenMenu();
    OpenInMainGroup("DailyGiftMenu");
}

// --- first charge ----------------------------------------------------------------------------------

void AllButtonMenuLogic::UpdateOnlineRewardBtn() {
    // Needs the activity flag and a first-charge reward not yet taken, so taking the reward hides
    // the button through the subscription in InitOffers.
    SetActive(BtnOnLineReward, OfferFlag(SystemUnlockType::Activity) &&
                                   !Data::UserData::Instance().FirstChargeRewardGet()->Value());
}

void AllButtonMenuLogic::OnOnLineRewardClicked(GameObject*) {
    BeforeOpenMenu();
    OpenInMainGroup("FirstCharge");
}

}  // namespace Orvex::Hub
