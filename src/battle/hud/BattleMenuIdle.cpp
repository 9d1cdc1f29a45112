// The idle loop's share of the battle HUD: the gold and exp rates with their flight at each floor,
// the fast battle (price question, purchase, request, payout screen and buff countdown) and the
// smart-idle switch.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/HudHubPages.h"
#include "battle/hud/Flights.h"
#include "battle/hud/UIShowSidePanels.h"
#include "battle/idle/OfflineRewardMenu.h"
#include "battle/team/Player.h"
#include "data/idle/OnHookCalculater.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/shop/TicketConfigTable.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/local/LocalSettings.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "battle/idle/IdleRequests.h"

namespace Orvex::Data {

using Config::SystemUnlockConfigTable;
using platform::GameObject;

namespace {

// The fast-battle title's highlight.
constexpr platform::Color kFastBattleYellow{1.0f, 0.85f, 0.2f, 1.0f};

void IdleLog(const std::string& text) {
    Flint::FlintLog::Log("BattleMenu: " + text, Flint::FlintLogType::UI);
}

// A null object, or one without a UiButton, is skipped, so a layout that lacks one of these parts
// still gets the rest of its buttons wired.
void IdleOnClick(GameObject* go, std::function<void()> click) {
    if (go == nullptr)
        return;
    if (auto* button = go->GetComponent<platform::ui::UiButton>())
        button->SetOnClick(std::move(click));
}

// Computed afresh from the user's record at each call, nothing is kept. Both callers run it and
// ExpRateText inside a try block, since a failed calculation must cost only the rates and not the
// whole HUD.
std::string GoldRateText() {
    return UI::MenuBaseExtensions::ToFormattedString(
               OnHookCalculater::GetBaseGoldReward(UserData::Instance())) +
           "/m";
}

std::string ExpRateText() {
    return UI::MenuBaseExtensions::ToFormattedString(
               OnHookCalculater::GetBaseExpReward(UserData::Instance())) +
           "/m";
}

// Three conditions together: level 2 or higher, a game manager present, and the main Ulmarch mode.
// At level 1 the rates stay hidden even in Ulmarch; without a manager the null test comes before
// CurrentMode() is read.
bool RatesShown() {
    GameManager* manager = GameManager::Instance();
    return UserData::Instance().Level()->Value() >= 2 && manager != nullptr &&
           manager->CurrentMode() == GameMode::Ulmarch;
}

}  // namespace

// The paths in these accessors must match the names Layout gives the parts; renaming a part there
// means renaming it here as well.
platform::GameObject* BattleMenuLogic::BtnOpenSmartOnHook() const {
    return _btnOpenSmart.Get(GetGameObject(), "SmartOnHook/BtnOpen");
}

platform::GameObject* BattleMenuLogic::BtnCloseSmartOnHook() const {
    return _btnCloseSmart.Get(GetGameObject(), "SmartOnHook/BtnClose");
}

// Looked up from the fast-battle button and not from the HUD's root, because the button is lent to
// the button layer and carries its Buff child along with it.
platform::GameObject* BattleMenuLogic::FastBattleBuffGo() const {
    return _fastBattleBuffGo.Get(BtnFastBattle(), "Buff");
}

platform::ui::UiLabel* BattleMenuLogic::FastBattleTimer() const {
    return _fastBattleTimer.Get(BtnFastBattle(), "Buff/Timer");
}

platform::GameObject* BattleMenuLogic::GoldGo() const {
    return _gold.Get(GetGameObject(), "Rates/Gold");
}

platform::GameObject* BattleMenuLogic::ExpGo() const {
    return _exp.Get(GetGameObject(), "Rates/Exp");
}

platform::ui::UiLabel* BattleMenuLogic::GoldPerMinute() const {
    return _goldPerMinute.Get(GetGameObject(), "Rates/Gold/Label");
}

platform::ui::UiLabel* BattleMenuLogic::ExpPerMinute() const {
    return _expPerMinute.Get(GetGameObject(), "Rates/Exp/Label");
}

// Parent of the background and of both flying numbers: while it is hidden none of them can be
// seen, whatever their own active state.
platform::GameObject* BattleMenuLogic::FlyGoldAndExpAnim() const {
    return _flyAnim.Get(GetGameObject(), "Rates/Fly");
}

platform::GameObject* BattleMenuLogic::FlyGoldAndExpAnimBG() const {
    return _flyAnimBG.Get(GetGameObject(), "Rates/Fly/BG");
}

FlyPerGot* BattleMenuLogic::FlyGoldPerMinute() const {
    return _flyGold.Get(GetGameObject(), "Rates/Fly/Gold");
}

FlyPerGot* BattleMenuLogic::FlyExpPerMinute() const {
    return _flyExp.Get(GetGameObject(), "Rates/Fly/Exp");
}

// The handlers hold only a weak reference, so a click that arrives after the HUD is destroyed does
// nothing.
void BattleMenuLogic::WireIdleButtons() {
    platform::WeakRef<BattleMenuLogic> self = this;
    IdleOnClick(BtnFastBattle(), [self] {
        if (self)
            self->OnFastBattleClicked();
    });
    IdleOnClick(BtnOpenSmartOnHook(), [self] {
        if (self)
            self->SetSmartOnHook(true);
    });
    IdleOnClick(BtnCloseSmartOnHook(), [self] {
        if (self)
            self->SetSmartOnHook(false);
    });
}

void BattleMenuLogic::InitIdleRates() {
    auto& user = UserData::Instance();
    if (user.Level()->Value() >= 2) {
        try {
            // Both texts are made before either label is touched: if one calculation throws,
            // neither label changes and the HUD never shows one fresh rate beside an old one.
            const std::string gold = GoldRateText();
            const std::string exp = ExpRateText();
            UI::SetText(GoldPerMinute(), gold);
            UI::SetText(ExpPerMinute(), exp);
            if (FlyPerGot* fly = FlyGoldPerMinute())
                fly->SetToTarget(gold);
            if (FlyPerGot* fly = FlyExpPerMinute())
                fly->SetToTarget(exp);
        } catch (const std::exception& e) {
            IdleLog(std::string("no idle rates: ") + e.what());
        }
    }
    platform::WeakRef<BattleMenuLogic> self = this;
    // Reaching level 2 is what first brings the rates up, so the level is watched for as long as
    // the HUD lives and not just read once here.
    _sub.Add(user.Level()->Subscribe([self](std::uint32_t) {
        if (self)
            self->RefreshRatesShown();
    }));
    // Smart idle's button is one of the unlockable systems: redrawn with each unlock.
    _sub.Add(user.SystemUnlock()->Subscribe([self](std::int64_t) {
        if (self)
            self->ShowSmartOnHook(LocalSettings::Instance().SmartOnHook());
    }));
    // Mode and floor can be watched only through a manager that already exists, so it has to be
    // there before the HUD awakes.
    if (GameManager* manager = GameManager::Instance()) {
        _sub.Add(manager->CurrentMode_.Subscribe([self](GameMode) {
            if (self)
                self->RefreshRatesShown();
        }));
        // Skipping the latest value keeps the flight from playing for the floor that is already
        // current when the HUD awakes; only later floor values start it.
        _sub.Add(
            manager->ShowCurrentFloor.SkipLatestValueOnSubscribe().Subscribe([self](std::int32_t) {
                if (!self)
                    return;
                // The same limit as in RatesShown, written the other way round: level 1 hides the
                // flight, level 2 lets it start.
                if (UserData::Instance().Level()->Value() <= 1) {
                    UI::Show(self->FlyGoldAndExpAnim(), false);
                    return;
                }
                // Run by the game manager and not by the HUD, so the HUD's own state does not stop
                // it. That is why RateFlight takes a weak reference and tests it again after its
                // wait.
                if (GameManager* game = GameManager::Instance())
                    game->StartCoroutine(RateFlight(self));
            }));
    }
}

void BattleMenuLogic::RefreshRatesShown() {
    const bool shown = RatesShown();
    UI::Show(GoldGo(), shown);
    UI::Show(ExpGo(), shown);
}

// Sets both holders directly and bypasses RatesShown. The choice lasts until the next level or
// mode change, when RefreshRatesShown applies the rule again, or until a flight lands and shows
// its holder.
void BattleMenuLogic::ShowExpAndGoldLabel(bool show) {
    UI::Show(GoldGo(), show);
    UI::Show(ExpGo(), show);
}

// Shows the flying numbers at their start, waits RateFlightDelay, then writes the new rates into
// the labels and sends each number towards its holder. The callback of each flight does the
// cleaning up.
platform::Routine BattleMenuLogic::RateFlight(platform::WeakRef<BattleMenuLogic> self) {
    if (!self)
        co_return;
    UI::Show(self->FlyGoldAndExpAnim(), true);
    UI::Show(self->FlyGoldAndExpAnimBG(), true);
    for (FlyPerGot* fly : {self->FlyGoldPerMinute(), self->FlyExpPerMinute()}) {
        if (fly != nullptr) {
            // The previous flight switched this object off when it landed, so it has to be
            // switched on again for the next one.
            fly->GetGameObject()->SetActive(true);
            fly->Reset();
        }
    }
    // The HUD can be destroyed during this wait, so `self` is tested again before any of its parts
    // is used.
    co_await platform::WaitForSeconds{RateFlightDelay};
    if (!self)
        co_return;
    UI::Show(self->FlyGoldAndExpAnimBG(), false);
    std::string gold, exp;
    // The rates are read after the wait, so they match the record at take-off and not at the floor
    // change. On failure the whole flight is hidden, because no callback will come to hide it.
    try {
        gold = GoldRateText();
        exp = ExpRateText();
    } catch (const std::exception& e) {
        IdleLog(std::string("no idle rates: ") + e.what());
        UI::Show(self->FlyGoldAndExpAnim(), false);
        co_return;
    }
    // Holds raw pointers and a reference to the local `gold` or `exp`. That holds only because the
    // loop below never suspends; a co_await inside it would need weak references instead.
    struct Rate {
        platform::ui::UiLabel* label;
        FlyPerGot* fly;
        GameObject* holder;
        const std::string& text;
    };
    for (const Rate& rate :
         {Rate{self->GoldPerMinute(), self->FlyGoldPerMinute(), self->GoldGo(), gold},
          Rate{self->ExpPerMinute(), self->FlyExpPerMinute(), self->ExpGo(), exp}}) {
        UI::SetText(rate.label, rate.text);
        // A rate without its flying number still has its label brought up to date; only the flight
        // and its callback are left out.
        if (rate.fly == nullptr)
            continue;
        platform::WeakRef<FlyPerGot> fly = rate.fly;
        platform::WeakRef<GameObject> holder = rate.holder;
        // The callback can outlive this routine, so it captures weak references and no locals.
        // Number, holder and HUD are tested one by one, as each may be gone while the others
        // remain.
        rate.fly->Fly(rate.text, [self, fly, holder] {
            if (fly)
                fly->GetGameObject()->SetActive(false);
            if (holder)
                holder->SetActive(true);
            if (self)
                UI::Show(self->FlyGoldAndExpAnim(), false);
        });
    }
}

// Runs the purchase in stages: daily limit, price, question, payment, request. Each stage can end
// it, and nothing is paid before the player agrees. After each co_await `self` is tested, because
// the HUD may have been destroyed in the meantime.
platform::Task<void> BattleMenuLogic::OnFastBattleClicked() {
    platform::WeakRef<BattleMenuLogic> self = this;
    HideFastBattleTip();
    if (_isFastBattleMax) {
        UI::KZExtensions::PopFloatingBar(
            UI::TranslationManager::GetTransResultById(FastBattleUsedUpText));
        co_return;
    }
    auto& user = UserData::Instance();
    // The daily count picks the price and the chances left, while the total count fills the title
    // and marks the very first fast battle.
    const std::int32_t daily = user.DailyFastBattleCount()->Value();
    const std::int32_t total = user.TotalFastBattleCount()->Value();
    // The total is clamped so the title never reads above MaxTotalFastBattles. The last number is
    // what remains today: with 5 chances and 2 used it reads 3.
    std::string title = UI::TranslationManager::FormatById(
        FastBattleTitleText, UI::KZExtensions::Color2String(kFastBattleYellow),
        std::clamp(total, 0, MaxTotalFastBattles), user.GetDailyFastBattleChance() - daily);
    Config::TicketConfigTable::Cost cost{0, 0};
    const auto tickets = Config::TicketConfigTable::Instance();
    // Purchases are counted from 1, so the next one is the daily count plus one: after 2 fast
    // battles today the price of purchase 3 is asked for. With no price the click ends here,
    // before any dialog opens.
    if (!tickets || !tickets->GetCostByIdAndTimes(user, Config::TicketType::FastBattle,
                                                  static_cast<std::uint32_t>(daily + 1), cost)) {
        IdleLog("no fast-battle price for purchase " + std::to_string(daily + 1));
        co_return;
    }
    // The first fast battle of all is free. Only the amount becomes zero; cost.first stays as
    // looked up, so the question and the payment take the same path as a paid one.
    if (total == 0) {
        cost.second = 0;
        title = UI::TranslationManager::GetTransResultById(FirstFastBattleTitleText);
    }
    UI::WhetherMenu* dialog =
        GroupController != nullptr
            ? GroupController->popMenuImmediate<UI::WhetherMenu>("WhetherMenu", true)
            : nullptr;
    if (dialog == nullptr) {
        IdleLog("no question dialog for the fast battle");
        co_return;
    }
    platform::Task<bool> answer = dialog->ShowSingleBuyAsync(title, cost);
    // The answer is awaited first and `self` tested second; the other order would miss a HUD
    // destroyed while the question was open.
    if (!co_await answer || !self)
        co_return;
    platform::Task<Net::OXRestClient*> paid =
        UI::MenuBaseExtensions::Purchase(self.Get(), cost.first, cost.second);
    // A null client means there is nothing to send the request with, so the fast battle is not
    // asked for.
    Net::OXRestClient* rest = co_await paid;
    if (!rest || !self)
        co_return;
    IdleRequests::RequestFastBattle(*rest, [self](const Message::ResponseMsg& reply) {
        if (self)
            self->OnFastBattleSucceed(reply);
    });
}

// Payout menu, hero's buff and countdown are independent steps: a missing menu or hero skips its
// own step, and the others still run.
void BattleMenuLogic::OnFastBattleSucceed(const Message::ResponseMsg& reply) {
    if (auto* group = UI::BattleMenuUIGroupManager::Instance()) {
        if (platform::Resources::IsRegistered(std::string("UI/") + OfflineRewardMenu::MenuName)) {
            if (auto* menu =
                    group->popMenuImmediate<OfflineRewardMenu>(OfflineRewardMenu::MenuName))
                menu->InitializeFastBattle(reply);
        } else {
            IdleLog(std::string("no menu ") + OfflineRewardMenu::MenuName);
        }
    }
    if (Player* hero = GetPlayer())
        if (Person* person = hero->person(); person != nullptr && person->PersonAttr() != nullptr)
            person->PersonAttr()->AddBuffForTime(
                FastBattleBuffId, static_cast<float>(FastBattleBuffSeconds), FastBattleBuffValue);
    // One routine serves all overlapping buffs, since a second one would count the shared time
    // down twice a second. With 40 seconds left, another fast battle makes it 40 +
    // FastBattleBuffSeconds.
    if (_buffTimerRunning) {
        _fastBattleBuffTime += FastBattleBuffSeconds;
    } else {
        _fastBattleBuffTime = FastBattleBuffSeconds;
        // Raised before the routine starts, because the routine itself lowers it at its end.
        _buffTimerRunning = true;
        // On the shared runner: the countdown goes on while the HUD is hidden.
        platform::RoutineRunner::Main().StartCoroutine(FastBattleBuffTimer(this));
    }
    if (UIShowDrug* drug = ShowDrug())
        drug->UseDrug();
}

platform::Routine BattleMenuLogic::FastBattleBuffTimer(platform::WeakRef<BattleMenuLogic> self) {
    if (!self)
        co_return;
    UI::Show(self->FastBattleBuffGo(), true);
    while (self) {
        // The test is below zero and not at zero, so 00:00 stays readable for a second. From 2 the
        // label reads 00:02, 00:01, 00:00, and the buff hides on the pass after that.
        if (self->_fastBattleBuffTime < 0) {
            UI::Show(self->FastBattleBuffGo(), false);
            // Lowered so that the next fast battle starts a new routine instead of adding time to
            // one that has ended.
            self->_buffTimerRunning = false;
            co_return;
        }
        // Minutes are not split into hours: 3725 seconds read 62:05.
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d", self->_fastBattleBuffTime / 60,
                      self->_fastBattleBuffTime % 60);
        UI::SetText(self->FastBattleTimer(), text);
        --self->_fastBattleBuffTime;
        co_await platform::WaitForSeconds{1};
    }
}

// While the system is locked both buttons are hidden; once unlocked exactly one shows, the one
// that leads to the opposite state.
void BattleMenuLogic::ShowSmartOnHook(bool on) {
    const bool unlocked = SystemUnlockConfigTable::IsSystemUnlocked(
        UserData::Instance().SystemUnlock()->Value(), Config::SystemUnlockType::SmartOnHookBtn);
    UI::Show(BtnOpenSmartOnHook(), unlocked && !on);
    UI::Show(BtnCloseSmartOnHook(), unlocked && on);
}

// Switching off is always allowed, switching on needs CanSmartOnHook(). When that is refused the
// setting stays as it was, and a dialog names the condition and offers the way to the month card.
void BattleMenuLogic::SetSmartOnHook(bool on) {
    LocalSettings& settings = LocalSettings::Instance();
    if (!on || UserData::Instance().CanSmartOnHook()) {
        // The save is a transaction with a flush to disk, in the battle: only for a new choice.
        const bool changed = settings.SmartOnHook() != on;
        // `changed` has to be worked out before this line, which overwrites the value it compares
        // with.
        settings.SetSmartOnHook(on);
        ShowSmartOnHook(on);
        if (GameManager* manager = GameManager::Instance())
            manager->OnSmartHookChange(on);
        if (changed)
            settings.Save();
        if (on)
            HideSmartTip();
        return;
    }
    // Stays empty when a table is missing, has no conditions or throws; the dialog then still
    // opens, only without the condition's text. Of several conditions just the first is described.
    std::string condition;
    try {
        const auto systems = SystemUnlockConfigTable::Instance();
        const auto conditions = Config::UnlockConditionsTable::Instance();
        if (systems && conditions) {
            // Asks for SmartOnHook, while the buttons' visibility depends on SmartOnHookBtn:
            // seeing the switch and being entitled to use it are separate entries.
            const auto& needs = systems->GetUnlockConditions(Config::SystemUnlockType::SmartOnHook);
            if (!needs.empty())
                condition =
                    conditions->GetUnlockDescription(needs.front().first, needs.front().second);
        }
    } catch (const std::exception& e) {
        IdleLog(std::string("smart idle's condition: ") + e.what());
    }
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    UI::WhetherMenu* dialog =
        group != nullptr ? group->popMenuImmediate<UI::WhetherMenu>("WhetherMenu", true) : nullptr;
    if (dialog == nullptr) {
        IdleLog("no question dialog for smart idle");
        return;
    }
    platform::WeakRef<BattleMenuLogic> self = this;
    platform::WeakRef<UI::WhetherMenu> asked = dialog;
    dialog->ShowTrueOrFalse(
        UI::TranslationManager::FormatById(SmartOnHookLockedText, condition),
        [self, asked] {
            // The dialog is closed before the HUD is tested, so it goes away even when the HUD no
            // longer exists.
            if (asked)
                asked->unpopMe(false);
            if (!self)
                return;
            // The month card opens the right: the town's activity hub on its card page.
            self->OnBtnCastleClicked(nullptr, [] {
                if (auto* main = UI::MainMenuUIGroupManager::Instance())
                    main->popMenu<UI::MenuBase>("NewActivityMenu2", [](UI::MenuBase* hub) {
                        if (hub != nullptr)
                            HudHubPages::ShowMonthCardPage(*hub);
                    });
                else
                    IdleLog("no main menu group for NewActivityMenu2");
            });
        },
        [asked] {
            // Declining only closes the dialog; the setting and the buttons were not touched on
            // this path.
            if (asked)
                asked->unpopMe(false);
        });
}

}  // namespace Orvex::Data
