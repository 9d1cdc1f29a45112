/*
 * Runs the main pool's panel: ShowConsume turns the user's tickets, draw counts and the clock into
 * the displayed costs, and the click handlers choose how a draw is paid from the same data. Init
 * subscribes to the counts that matter, and any change leads to a full redraw, as do enabling the
 * panel and the end of the discount. Two serial slots hold the countdown and the activity watches,
 * so a redraw replaces them instead of adding more. Display and click handlers test free draw,
 * tickets and diamonds in the same order, which keeps the shown cost in step with the one used.
 */
#include "features/shop/draw/DrawUI.h"

#include "DataStructs/UserData.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/shop/DrawActivityTable.h"
#include "data/shop/DrawPoolRules.h"
#include "features/shop/draw/DrawPoolOffers.h"
#include "features/shop/draw/DrawResources.h"
#include "framework/ClientTime.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/DestroyTrigger.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Draw {
namespace {

using Config::ConfigsExtensions;
using Data::UserData;
using UI::TranslationManager;

constexpr std::int32_t kTenQuestion = 10874;
constexpr std::int32_t kTicketQuestion = 10875;
constexpr std::int32_t kSingleQuestion = 10876;

// Widens a count stream to the 64-bit values of the item count streams, since Merge needs one
// value type.
platform::rx::Observable<std::int64_t> Wide(const platform::rx::Observable<std::int32_t>& o) {
    return o.Select([](std::int32_t v) { return static_cast<std::int64_t>(v); });
}

// Null when there is no main menu manager, so the caller must be ready to go on without a dialog.
UI::WhetherMenu* Question() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    return main ? main->popMenuImmediate<UI::WhetherMenu>("WhetherMenu") : nullptr;
}

}  // namespace

// Copies the base alone: the flag and both slots start fresh, so a clone shares no subscription
// and needs its own Init.
DrawUI::DrawUI(const DrawUI& other) : NormalDrawUI(other) {}

void DrawUI::Init(DrawMenuLogic* menu) {
    NormalDrawUI::Init(menu);
    UserData& user = UserData::Instance();
    // The callbacks hold a weak reference, so a value arriving after the panel is gone is dropped.
    platform::WeakRef<DrawUI> self = this;
    // The five streams serve purely as a signal that something ShowConsume reads has changed. Skip
    // drops the first four values to arrive, whichever stream they come from; the first display
    // does not depend on them, as Init draws it itself below.
    Wide(*user.DailyFreeDrawCount())
        .Merge(Wide(*user.TotalTenConsecutivelyDrawCount()),
               user.GetItemCountObservable(ConfigsExtensions::TEN_DRAW_TICKET_ID),
               Wide(*user.TotalDrawCount()),
               user.GetItemCountObservable(ConfigsExtensions::DRAW_TICKET_ID))
        .Skip(4)
        .Subscribe([self](std::int64_t v) {
            if (DrawUI* p = self.Get())
                p->ShowConsume(v);
        })
        .AddTo(this);
    UI::Show(Part(DrawUIParts::ArOpenTip), false);
    UI::Show(Part(DrawUIParts::ArReadyTip), false);
    // No AR view here: both of its buttons stay hidden.
    UI::Show(Part(DrawUIParts::ArOpen), false);
    UI::Show(Part(DrawUIParts::ArClose), false);
    // OnEnable can run before Init; until this flag is set it must not draw a panel that has not
    // been set up.
    _initialized = true;
    ShowConsume(0);
}

void DrawUI::OnEnable() {
    NormalDrawUI::OnEnable();
    if (_initialized)
        ShowConsume(0);
}

// Draws the single-draw half first, then the ten-draw half. For a single draw exactly one of the
// free mark, the ticket row and the diamond row is on; for a ten-draw, either the ticket or the
// diamond row. Each run sets every one of these again, so it may be called at any time after Init.
void DrawUI::ShowConsume(std::int64_t) {
    UserData& user = UserData::Instance();
    const std::int64_t t1 = user.GetItemCount(ConfigsExtensions::DRAW_TICKET_ID);
    SetLabel(DrawPanelParts::TicketCount, DrawPoolRules::TicketText(t1));
    const bool free = user.TotalDrawCount()->Value() == 0;
    UI::Show(Part(DrawUIParts::FreeSingle), free);
    // The free mark takes the cost row's place: no ticket count beside it.
    UI::Show(Part(DrawPanelParts::TicketCount), !free);
    UI::Show(Part(DrawPanelParts::UseTicket), !free && t1 > 0);
    UI::Show(Part(DrawPanelParts::UseDiamond), !free && t1 <= 0);
    if (!free && t1 <= 0) {
        // The same test as in SingleDraw, so the label shows the price that the click will use: a
        // daily count of 1 with the month card gives the card price, a count of 0 the full one.
        const bool monthCard = user.DailyFreeDrawCount()->Value() > 0 && user.HaveMonthCard();
        SetLabel(DrawUIParts::DiamondCost,
                 std::to_string(monthCard ? DrawPoolRules::MonthCardSinglePrice
                                          : DrawPoolRules::SinglePrice));
    }
    ActivityRule();
    // The old countdown has to stop before the branch below, because the early return starts no
    // new one.
    _timer.SetDisposable(platform::rx::Disposable::Empty());  // emptied: the slot stays usable

    const std::int64_t t10 = user.GetItemCount(ConfigsExtensions::TEN_DRAW_TICKET_ID);
    SetLabel(DrawPanelParts::TenTicketCount, DrawPoolRules::TicketText(t10));
    UI::Show(Part(DrawPanelParts::UseTenTicket), t10 > 0);
    UI::Show(Part(DrawPanelParts::UseTenDiamond), t10 <= 0);
    const std::int32_t n = PoolTenDraws();
    const bool tap = DrawPoolRules::IsTovrik();
    const platform::DateTime now = Flint::ClientTime::Now();
    // A held ten-draw ticket hides even a running discount, since TenDraw would spend the ticket
    // and no diamonds.
    if (t10 > 0 || !DrawPoolRules::HaveDiscount(tap, n, user.DrawUnlockTime(), now)) {
        UI::Show(Part(DrawUIParts::Discount), false);
        if (t10 <= 0)
            ActivityRule();
        return;
    }
    UI::Show(Part(DrawUIParts::Discount), true);
    // ActivityRule above has just turned one of these two on; the discount takes its place.
    UI::Show(Part(DrawUIParts::ActivityProgress), false);
    UI::Show(Part(DrawUIParts::MonthCard), false);
    SetLabel(DrawUIParts::DiscountPrice, std::to_string(DrawPoolRules::GetCostByTime(n, tap)));
    const auto standard = Sprites(DrawUIParts::DiscountSprites);
    const auto tovrik = Sprites(DrawUIParts::DiscountSpritesTap);
    // Both sets are hidden first, so no sprite of an earlier count or of the other schedule stays
    // beside the new one.
    for (const auto* list : {&standard, &tovrik}) {
        for (platform::GameObject* go : *list)
            UI::Show(go, false);
    }
    const auto& shown = tap ? tovrik : standard;
    // The number of ten-draws made is the index: 0 shows the first child, 2 the third. A count
    // past the end shows no sprite.
    if (n >= 0 && static_cast<std::size_t>(n) < shown.size())
        UI::Show(shown[static_cast<std::size_t>(n)], true);

    const platform::DateTime end = DrawPoolRules::DiscountEnd(tap, user.DrawUnlockTime());
    ShowCountDown(end - now);
    platform::WeakRef<DrawUI> self = this;
    _timer.SetDisposable(platform::rx::Interval(1.0)
                             .Subscribe([self, end](std::int64_t) {
                                 DrawUI* p = self.Get();
                                 if (!p)
                                     return;
                                 // The remainder is worked out from the fixed end at each tick, so
                                 // late ticks do not add up to a drift. Once nothing is left, the
                                 // full redraw runs and its slot assignment drops this timer.
                                 const platform::TimeSpan left = end - Flint::ClientTime::Now();
                                 if (left.TotalSeconds() > 0)
                                     p->ShowCountDown(left);
                                 else
                                     p->ShowConsume(0);
                             })
                             .AddTo(this));
}

void DrawUI::ShowCountDown(platform::TimeSpan left) {
    UI::MenuBaseExtensions::ShowCountDown(left, LabelOf(DrawUIParts::DiscountTime));
}

void DrawUI::ActivityRule() {
    const auto activities = Config::DrawActivityTable::Instance();
    // A table that is not loaded counts as no activity, which leaves the month-card badge showing.
    if (activities && activities->GetDrawActivity(Flint::ClientTime::Now())) {
        InitActivityProgress();
        UI::Show(Part(DrawUIParts::ActivityProgress), true);
        UI::Show(Part(DrawUIParts::MonthCard), false);
        return;
    }
    UI::Show(Part(DrawUIParts::ActivityProgress), false);
    UI::Show(Part(DrawUIParts::MonthCard), true);
}

void DrawUI::InitActivityProgress() {
    UserData& user = UserData::Instance();
    platform::WeakRef<DrawUI> self = this;
    platform::rx::CompositeDisposable watches;
    user.HaveDrawTargetLegendInActivity()
        ->Subscribe([self](bool reached) {
            if (DrawUI* p = self.Get())
                UI::Show(p->Part(DrawUIParts::ActivityProgress), !reached);
        })
        .AddTo(watches);
    user.DrawCountBeforeLegendInActivity()
        ->Subscribe([self](std::int32_t count) {
            DrawUI* p = self.Get();
            if (!p)
                return;
            // A count of 50 out of 200 fills a quarter of the bar and reads "25%".
            const float part = static_cast<float>(count) / ActivityDraws;
            platform::GameObject* bar = p->Part(DrawUIParts::ActivityProgressBar);
            if (auto* progress = bar ? bar->GetComponent<platform::ui::UiProgressBar>() : nullptr)
                progress->SetValue(part);
            p->SetLabel(DrawUIParts::ActivityProgressLabel, platform::Format("{0:0%}", part));
        })
        .AddTo(watches);
    // Both watches go into the slot as one, so a repeated call from ActivityRule disposes the
    // earlier pair instead of piling up subscriptions.
    _activity.SetDisposable(watches.AsDisposable().AddTo(this));
}

std::int32_t DrawUI::PoolTenDraws() const {
    // Counts this pool's ten-draws, not the account total that Init watches; it selects the
    // discount sprite and the price.
    return UserData::Instance().GetDrawCountSafely(PoolId())->totaltenconsecutivelydrawcount();
}

// Keeps the order of the children, as ShowConsume uses the position as the count; a missing group
// gives an empty list.
std::vector<platform::GameObject*> DrawUI::Sprites(const char* group) const {
    std::vector<platform::GameObject*> sprites;
    if (platform::GameObject* root = Part(group)) {
        for (platform::Transform* child : root->GetTransform()->Children())
            sprites.push_back(child->GetGameObject());
    }
    return sprites;
}

void DrawUI::OnSingleDrawClick(platform::GameObject*) {
    SingleDraw();
}

void DrawUI::OnTenconsecutivelyDrawClick(platform::GameObject*) {
    TenDraw();
}

// Tries the free draw, then a ticket, then the month-card price, then the full price. The panel is
// switched off first, so a path that ends here without a draw must switch it on again, as the
// missing dialog and the "no" answer do.
void DrawUI::SingleDraw() {
    SetActive(false);
    UI::Show(Part(DrawUIParts::ArOpenTip), false);
    UI::Show(Part(DrawUIParts::ArReadyTip), false);
    UserData& user = UserData::Instance();
    if (user.TotalDrawCount()->Value() == 0) {
        Draw(false);
        return;
    }
    if (user.GetItemCount(ConfigsExtensions::DRAW_TICKET_ID) > 0) {
        UI::WhetherMenu* question = Question();
        if (!question) {
            SetActive(true);
            return;
        }
        // Either answer closes the dialog.
        platform::WeakRef<DrawUI> self = this;
        // The dialog may be gone by the time an answer comes, and so may the panel; each is
        // checked on its own, so the dialog still closes without the panel.
        platform::WeakRef<UI::WhetherMenu> dialog = question;
        auto answer = [self, dialog](bool yes) {
            if (UI::WhetherMenu* d = dialog.Get())
                d->unpopMe();
            if (DrawUI* p = self.Get())
                yes ? p->Draw(false) : p->SetActive(true);
        };
        question->ShowTrueOrFalse(
            TranslationManager::GetTransResultById(kTicketQuestion), [answer] { answer(true); },
            [answer] { answer(false); });
        return;
    }
    if (user.DailyFreeDrawCount()->Value() >= 1 && user.HaveMonthCard()) {
        Run(BuyAndDraw(this, false, DrawPoolRules::MonthCardSinglePrice));
        return;
    }
    Run(AskAndDraw(this, false, DrawPoolRules::SinglePrice));
}

void DrawUI::TenDraw() {
    SetActive(false);
    UserData& user = UserData::Instance();
    if (user.GetItemCount(ConfigsExtensions::TEN_DRAW_TICKET_ID) > 0) {
        Draw(true);
        return;
    }
    // The cost is computed at the click rather than taken from the label, so a discount that ran
    // out since the last redraw is judged by the current time.
    const std::int32_t cost = DrawPoolRules::TenDrawCost(
        PoolTenDraws(), DrawPoolRules::IsTovrik(), user.DrawUnlockTime(), Flint::ClientTime::Now());
    Run(AskAndDraw(this, true, cost));
}

}  // namespace Orvex::Draw
