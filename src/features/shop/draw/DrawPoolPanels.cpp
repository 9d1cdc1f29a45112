/*
 * Drives the pool panels, from a button click through the question and the payment to the draw
 * menu, which sends the request and plays the reveal. A panel hides itself, and the menu's arrows
 * and buttons with it, before a draw starts, and the paths that give up after hiding must show it
 * again. The flows that wait for the player run outside the panel and hold it weakly, since it may
 * be gone when an answer comes. The raid pool puts tickets in front of the diamond flow, and the
 * friend pool skips the question and draws on free draws or coins.
 */
#include "features/shop/draw/DrawPoolPanels.h"

#include "data/core/ConfigsExtensions.h"
#include "data/shop/DrawPoolRules.h"
#include "data/shop/DrawPoolTimeLimitTable.h"
#include "features/shop/draw/DrawMenuLogic.h"
#include "features/shop/draw/DrawResources.h"
#include "features/shop/draw/DrawSeams.h"
#include "framework/ClientTime.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/rx/DestroyTrigger.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Draw {
namespace {

using Config::ConfigsExtensions;
using Data::UserData;
using UI::TranslationManager;

// Translation ids. The two questions are formatted with the diamond cost and kSummons with the
// number of draws; the other three are fetched without arguments.
constexpr std::int32_t kTenQuestion = 10874;
constexpr std::int32_t kSingleQuestion = 10876;
constexpr std::int32_t kSummons = 10877;
constexpr std::int32_t kFreeSummons = 10878;
constexpr std::int32_t kNoPoints = 10879;
constexpr std::int32_t kExpired = 10331;

// A missing button, or one without a UiButton, is passed over silently, so a layout may lack the
// part.
void Bind(platform::GameObject* button, std::function<void()> click) {
    if (auto* b = button ? button->GetComponent<platform::ui::UiButton>() : nullptr)
        b->SetOnClick(std::move(click));
}

void ShowMenuParts(DrawMenuLogic* menu, bool shown) {
    if (!menu)
        return;
    UI::Show(menu->BtnInfo(), shown);
    UI::Show(menu->BtnReturn(), shown);
    UI::Show(menu->ArrowContainer(), shown);
}

}  // namespace

// --- base panel ------------------------------------------------------------------------------------

NormalDrawUI::NormalDrawUI(const NormalDrawUI& other)
    : Flint::FlintBehaviour(other),
      IDrawUI(other),
      _poolId(other._poolId),
      _singleDrawCost(other._singleDrawCost),
      _tenDrawCost(other._tenDrawCost) {}

void NormalDrawUI::Init(DrawMenuLogic* menu) {
    // The click handlers live in the buttons, so they capture the panel weakly and look the button
    // up again at click time instead of keeping a pointer to it.
    platform::WeakRef<NormalDrawUI> self = this;
    Bind(Part(DrawPanelParts::SingleDraw), [self] {
        if (NormalDrawUI* p = self.Get())
            p->OnSingleDrawClick(p->Part(DrawPanelParts::SingleDraw));
    });
    Bind(Part(DrawPanelParts::TenDraw), [self] {
        if (NormalDrawUI* p = self.Get())
            p->OnTenconsecutivelyDrawClick(p->Part(DrawPanelParts::TenDraw));
    });
    _menu = menu;
}

void NormalDrawUI::SetActive(bool active) {
    const bool arOpen = DrawSeams::Ar().IsOpen();
    // While AR is open the argument has no effect: SetActive(false) leaves the panel on, and
    // SetActive(true) does not bring back the menu's arrows and buttons.
    GetGameObject()->SetActive(arOpen || active);
    ShowMenuParts(Menu(), !arOpen && active);
}

void NormalDrawUI::SetExpireTime(platform::DateTime dueTime) {
    // Emptied, not disposed: a disposed slot would end every later ticker at once.
    _timeDis.SetDisposable(platform::rx::Disposable::Empty());
    // Writes the text at once, because the ticker below first fires after a full second. A time
    // already due gets this one text and no ticker.
    ShowLeftTime(dueTime - Flint::ClientTime::Now());
    if (dueTime <= Flint::ClientTime::Now())
        return;
    platform::WeakRef<NormalDrawUI> self = this;
    // Setting the slot replaces the ticker of an earlier call, so two due times never write the
    // label in turn. Each tick subtracts the clock from the due time instead of counting down, so
    // a late tick causes no drift.
    _timeDis.SetDisposable(platform::rx::Interval(1.0)
                               .Subscribe([self, dueTime](std::int64_t) {
                                   if (NormalDrawUI* p = self.Get())
                                       p->ShowLeftTime(dueTime - Flint::ClientTime::Now());
                               })
                               .AddTo(this));
}

void NormalDrawUI::ShowLeftTime(platform::TimeSpan left) {
    platform::ui::UiLabel* timer = LabelOf(DrawPanelParts::Timer);
    // Ticks after the due time land here and hold the text at zero. A span of exactly zero still
    // goes through ShowCountDown.
    if (left.TotalSeconds() < 0) {
        if (timer)
            timer->SetText("00:00:00");
        return;
    }
    UI::MenuBaseExtensions::ShowCountDown(left, timer);
}

void NormalDrawUI::OnSingleDrawClick(platform::GameObject*) {
    Run(AskAndDraw(this, false, _singleDrawCost));
}

void NormalDrawUI::OnTenconsecutivelyDrawClick(platform::GameObject*) {
    Run(AskAndDraw(this, true, _tenDrawCost));
}

platform::GameObject* NormalDrawUI::Part(const char* name) const {
    return GetGameObject()->Find(name);
}

platform::ui::UiLabel* NormalDrawUI::LabelOf(const char* name) const {
    platform::GameObject* go = Part(name);
    return go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
}

void NormalDrawUI::SetLabel(const char* name, const std::string& text) const {
    if (platform::ui::UiLabel* label = LabelOf(name))
        label->SetText(text);
}

// Expects the panel to be hidden already. If the menu or the client is missing no draw can start,
// so the panel is shown again; otherwise the menu takes over and brings the page back after the
// reveal.
void NormalDrawUI::Draw(bool ten) {
    DrawMenuLogic* menu = Menu();
    Net::OXRestClient* rest = Net::OXRestClient::Instance();
    if (!menu || !rest) {
        SetActive(true);
        return;
    }
    menu->ShowDrawCircle(
        ten ? DrawOperations::TenConsecutively(*rest) : DrawOperations::Single(*rest), PoolId());
}

// Started on the main runner, not on the panel, so the flow goes on while the panel is inactive.
// That is why the flows are given a WeakRef and not a plain pointer.
void NormalDrawUI::Run(platform::Routine flow) {
    platform::RoutineRunner::Main().StartCoroutine(std::move(flow));
}

// Hides the panel, asks whether to spend `cost`, and goes on to the payment on a yes. Both a
// question that cannot be opened and a no show the panel again. The weak reference is read afresh
// after the wait, since the panel can be destroyed while the question is open.
platform::Routine NormalDrawUI::AskAndDraw(platform::WeakRef<NormalDrawUI> self, bool ten,
                                           std::int32_t cost) {
    if (NormalDrawUI* panel = self.Get())
        panel->SetActive(false);
    auto* main = UI::MainMenuUIGroupManager::Instance();
    auto* question = main ? main->popMenuImmediate<UI::WhetherMenu>("WhetherMenu") : nullptr;
    if (!question) {
        if (NormalDrawUI* panel = self.Get())
            panel->SetActive(true);
        co_return;
    }
    platform::Task<bool> asked = question->ShowTrueOrFalseAsync(
        TranslationManager::FormatById(ten ? kTenQuestion : kSingleQuestion, cost));
    const bool yes = co_await asked;
    if (!yes) {
        if (NormalDrawUI* panel = self.Get())
            panel->SetActive(true);
        co_return;
    }
    co_await BuyAndDraw(self, ten, cost);
}

platform::Routine NormalDrawUI::BuyAndDraw(platform::WeakRef<NormalDrawUI> self, bool ten,
                                           std::int32_t cost) {
    platform::Task<Net::OXRestClient*> paid =
        UI::MenuBaseExtensions::Purchase(nullptr, ConfigsExtensions::DIAMOND_ID, cost);
    // The awaited client pointer serves only as a yes or no here: non-null means the draw may go
    // on. Draw fetches the client itself.
    const bool enough = co_await paid;
    NormalDrawUI* panel = self.Get();
    if (!panel)
        co_return;
    if (enough) {
        panel->Draw(ten);
        co_return;
    }
    DrawMenuLogic* menu = panel->Menu();
    // Showing the panel also turns the menu's arrows and buttons back on, so it is done only while
    // no other menu of the main group lies over the draw menu.
    if (menu && menu->IsCurrent())
        panel->SetActive(true);
}

// --- friend pool -----------------------------------------------------------------------------------

FriendDrawUI::FriendDrawUI(const FriendDrawUI& other)
    : Flint::FlintBehaviour(other), IDrawUI(other), _poolId(other._poolId) {}

void FriendDrawUI::Init(DrawMenuLogic* menu) {
    platform::WeakRef<FriendDrawUI> self = this;
    platform::GameObject* button = GetGameObject()->Find(DrawPanelParts::Draw);
    Bind(button, [self, button] {
        if (FriendDrawUI* p = self.Get())
            p->OnDrawClicked(button);
    });
    CheckFluct();
    _menu = menu;
    UserData& user = UserData::Instance();
    // Coins and free draws both change what the labels say, so the two streams are merged into one
    // handler; Select widens the free count to the coins' type. The merged value does not tell
    // which of the two changed, so the handler ignores it and reads both again.
    user.GetItemCountObservable(ConfigsExtensions::FRIEND_COIN_ID)
        .Merge(user.DailyFreeFriendDrawCount()->Select(
            [](std::int32_t v) { return static_cast<std::int64_t>(v); }))
        .Subscribe([self](std::int64_t v) {
            if (FriendDrawUI* p = self.Get())
                p->OnFriendCoinCountChange(v);
        })
        .AddTo(this);
}

void FriendDrawUI::SetActive(bool active) {
    GetGameObject()->SetActive(active);
    ShowMenuParts(_menu.Get(), active);
}

void FriendDrawUI::CheckFluct() {
    UI::Show(GetGameObject()->Find(DrawPanelParts::FluctAd), false);
}

void FriendDrawUI::OnFriendCoinCountChange(std::int64_t) {
    const UserData& user = UserData::Instance();
    const std::int64_t points = user.GetItemCount(ConfigsExtensions::FRIEND_COIN_ID);
    auto label = [this](const char* name) {
        platform::GameObject* go = GetGameObject()->Find(name);
        return go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
    };
    auto set = [&](const char* name, const std::string& text) {
        if (auto* l = label(name))
            l->SetText(text);
    };
    set(DrawPanelParts::CoinCount, UI::MenuBaseExtensions::ToFormattedString(points));
    platform::GameObject* cost = GetGameObject()->Find(DrawPanelParts::Cost);
    // A free draw goes before coins: with one left, the coin cost is hidden and the fixed reward
    // text is shown, however many coins are held.
    if (user.DailyFreeFriendDrawCount()->Value() > 0) {
        set(DrawPanelParts::DrawCount, TranslationManager::GetTransResultById(kFreeSummons));
        UI::Show(cost, false);
        set(DrawPanelParts::RewardCount, "x150");
        return;
    }
    // The summon text, the cost and the reward are all worked out from this one number, so they
    // agree with each other.
    const std::int32_t draws = DrawPoolRules::FriendDraws(points);
    set(DrawPanelParts::DrawCount, TranslationManager::FormatById(kSummons, draws));
    // Needed because the free-draw branch may have hidden the cost earlier.
    UI::Show(cost, true);
    set(DrawPanelParts::Cost, std::to_string(draws * DrawPoolRules::FriendDrawPoints));
    set(DrawPanelParts::RewardCount,
        "x" + std::to_string(draws * DrawPoolRules::FriendRewardPerDraw));
}

void FriendDrawUI::OnDrawClicked(platform::GameObject*) {
    const UserData& user = UserData::Instance();
    // Either source is enough: one free draw with no coins passes, and so does the price of one
    // draw in coins with no free draw left.
    if (user.DailyFreeFriendDrawCount()->Value() <= 0 &&
        !user.HaveEnoughItem(ConfigsExtensions::FRIEND_COIN_ID, DrawPoolRules::FriendDrawPoints)) {
        UI::KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(kNoPoints));
        return;
    }
    DrawMenuLogic* menu = _menu.Get();
    Net::OXRestClient* rest = Net::OXRestClient::Instance();
    if (!menu || !rest)
        return;
    // Hidden only once the menu and the client are both known, so the return above leaves the
    // panel usable. The same single operation is sent for a free draw and for a coin draw.
    SetActive(false);
    menu->ShowDrawCircle(DrawOperations::Single(*rest), _poolId);
}

// --- activity raid pool ----------------------------------------------------------------------------

void ActivityRaidDrawUI::Init(DrawMenuLogic* menu) {
    // The base must run first: it binds the two draw buttons and stores the menu that later draws
    // need.
    NormalDrawUI::Init(menu);
    const auto limits = Config::DrawPoolTimeLimitTable::Instance();
    // A missing table also leaves `row` null, so `limits` is used only when it exists. Without a
    // row no due time is set and the timer label is left alone.
    if (const auto* row = limits ? limits->GetPoolLimitConfig(PoolId()) : nullptr)
        SetExpireTime(limits->PoolTime(*row).GetEndTime(Flint::ClientTime::ServerOpenTime));
    UserData& user = UserData::Instance();
    platform::WeakRef<ActivityRaidDrawUI> self = this;
    // Skip(1) drops the first value of the merged stream, whichever ticket it belongs to, so
    // ShowConsume first runs on the second. Nothing is lost by that, as it reads both counts
    // itself.
    user.GetItemCountObservable(_drawTicketId)
        .Merge(user.GetItemCountObservable(_tenDrawTicketId))
        .Skip(1)
        .Subscribe([self](std::int64_t v) {
            if (ActivityRaidDrawUI* p = self.Get())
                p->ShowConsume(v);
        })
        .AddTo(this);
}

void ActivityRaidDrawUI::ShowLeftTime(platform::TimeSpan left) {
    SetLabel(DrawPanelParts::Timer, DrawPoolRules::DaysText(left));
}

void ActivityRaidDrawUI::ShowConsume(std::int64_t) {
    const UserData& user = UserData::Instance();
    // Exactly one of the ticket and diamond parts is visible per button. The test on `held`
    // matches the one in OnDrawClick, so the button shows the way it will really pay: at 0 tickets
    // diamonds, at 1 the ticket.
    const auto show = [this](std::int64_t held, const char* count, const char* ticket,
                             const char* diamond) {
        SetLabel(count, DrawPoolRules::TicketText(held));
        UI::Show(Part(ticket), held > 0);
        UI::Show(Part(diamond), held <= 0);
    };
    show(user.GetItemCount(_drawTicketId), DrawPanelParts::TicketCount, DrawPanelParts::UseTicket,
         DrawPanelParts::UseDiamond);
    show(user.GetItemCount(_tenDrawTicketId), DrawPanelParts::TenTicketCount,
         DrawPanelParts::UseTenTicket, DrawPanelParts::UseTenDiamond);
}

bool ActivityRaidDrawUI::InsideWindow() const {
    const auto limits = Config::DrawPoolTimeLimitTable::Instance();
    const auto* row = limits ? limits->GetPoolLimitConfig(PoolId()) : nullptr;
    // A pool without a table or a row has no window and always passes. The time is checked again
    // at the click because the page can stay open past its end; a late click gets a floating
    // message and no draw.
    if (!row || limits->PoolTime(*row).IsTimeMatch(Flint::ClientTime::Now(),
                                                   Flint::ClientTime::ServerOpenTime))
        return true;
    UI::KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(kExpired));
    return false;
}

void ActivityRaidDrawUI::OnDrawClick(bool ten) {
    if (!InsideWindow())
        return;
    // Each button looks at its own ticket only: ten single tickets and no ten-draw ticket still
    // send a ten-draw down the diamond path.
    if (UserData::Instance().GetItemCount(ten ? _tenDrawTicketId : _drawTicketId) <= 0) {
        Run(AskAndDraw(this, ten, ten ? _tenDrawCost : _singleDrawCost));
        return;
    }
    // A ticket draw asks no question, so the hiding that AskAndDraw does on the other path has to
    // happen here before Draw.
    SetActive(false);
    Draw(ten);
}

void ActivityRaidDrawUI::OnSingleDrawClick(platform::GameObject*) {
    OnDrawClick(false);
}

void ActivityRaidDrawUI::OnTenconsecutivelyDrawClick(platform::GameObject*) {
    OnDrawClick(true);
}

// --- first special pool ----------------------------------------------------------------------------

void FirstSpecialDraw::Init(DrawMenuLogic* menu) {
    NormalDrawUI::Init(menu);
    // The same one-day span from the unlock that PoolEnabled tests, so the countdown ends when the
    // pool stops being offered, unless a ten-draw closes it sooner.
    SetExpireTime(UserData::Instance().DrawUnlockTime().AddDays(1));
}

}  // namespace Orvex::Draw
