/*
 * Builds the pool selection menu card by card and runs the countdowns on the cards. Init wires the
 * return button and the grid's order, then hands a weak reference to InitSelector, which filters
 * the card templates by enabled pool, sorts them and places them with pauses. Each placed card
 * gets its own Init, which sets up the confirm button, the red point and, on timed pools, a
 * countdown target. The base class does the ticking in CountDownTo, while the subclasses format
 * the span in ShowLeftTime.
 */
#include "features/shop/draw/SelectDrawPoolMenu.h"

#include <algorithm>
#include <any>

#include "data/shop/DrawPoolRules.h"
#include "data/shop/DrawPoolTimeLimitTable.h"
#include "features/shop/draw/DrawMenuLogic.h"
#include "features/shop/draw/DrawResources.h"
#include "framework/ClientTime.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/DestroyTrigger.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuSeams.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Draw {
namespace {

constexpr const char* kDrawMenu = "LuckyDrawMenu";

// Gives null for a null transform and for an object without a card component, so callers have to
// check.
const IDrawSelect* CardOf(const platform::Transform* t) {
    return t ? t->GetGameObject()->GetComponent<IDrawSelect>() : nullptr;
}

}  // namespace

// --- cards -----------------------------------------------------------------------------------------

void DrawPoolSelector::Init(SelectDrawPoolMenu* menu) {
    platform::WeakRef<SelectDrawPoolMenu> owner = menu;
    // The click handler keeps a copy of the pool id and a weak menu reference. It never touches
    // the card, which may go away together with the menu that the click closes.
    const std::uint32_t pool = _poolId;
    platform::GameObject* confirm = GetGameObject()->Find(DrawSelectParts::Confirm);
    if (auto* button = confirm ? confirm->GetComponent<platform::ui::UiButton>() : nullptr) {
        button->SetOnClick([owner, pool] {
            if (SelectDrawPoolMenu* m = owner.Get())
                m->unpopMe();
            auto* main = UI::MainMenuUIGroupManager::Instance();
            if (!main)
                return;
            UI::MenuBase::Param param;
            // Tested at the click and not when the card is made, because the pool may close in
            // between; the draw menu then gets an empty parameter list.
            if (DrawMenuLogic::PoolEnabled(pool))
                param.emplace_back(pool);
            main->popMenu<UI::MenuBase>(kDrawMenu, {}, true, std::move(param));
        });
    }
    // The count is taken once, when the card is set up; nothing in the card refreshes it
    // afterwards.
    const std::int64_t count = DrawMenuLogic::CalculateRedPointCount(_poolId);
    UI::Show(GetGameObject()->Find(DrawSelectParts::RedPoint), count > 0);
    platform::GameObject* label = GetGameObject()->Find(DrawSelectParts::RedPointCount);
    if (auto* l = label ? label->GetComponent<platform::ui::UiLabel>() : nullptr)
        l->SetText(std::to_string(count));
}

void DrawPoolSelector::SetTimer(const std::string& text) const {
    platform::GameObject* go = GetGameObject()->Find(DrawSelectParts::Timer);
    if (auto* label = go ? go->GetComponent<platform::ui::UiLabel>() : nullptr)
        label->SetText(text);
}

void DrawPoolSelector::CountDownTo(platform::DateTime target) {
    const platform::TimeSpan left = target - Flint::ClientTime::Now();
    ShowLeftTime(left);
    // The time is shown before this test, so a target already in the past still gets its text, but
    // no timer is started for it.
    if (left.TotalSeconds() <= 0)
        return;
    platform::WeakRef<DrawPoolSelector> self = this;
    // The subscription is tied to the card and goes on past the target; later ticks pass a
    // negative span, which the timed cards show as 00:00:00.
    platform::rx::Interval(1.0)
        .Subscribe([self, target](std::int64_t) {
            // The span is computed from the clock on each tick instead of counting down by one, so
            // late or missed ticks do not add up to an error.
            if (DrawPoolSelector* card = self.Get())
                card->ShowLeftTime(target - Flint::ClientTime::Now());
        })
        .AddTo(this);
}

void FirstPoolSelector::Init(SelectDrawPoolMenu* menu) {
    DrawPoolSelector::Init(menu);
    CountDownTo(Data::UserData::Instance().DrawUnlockTime().AddDays(1));
}

void FirstPoolSelector::ShowLeftTime(platform::TimeSpan left) {
    if (left.TotalSeconds() < 0) {
        SetTimer("00:00:00");
        return;
    }
    SetTimer(platform::Format("{0}:{1}:{2}", left.Hours(), left.Minutes(), left.Seconds()));
}

void ActivityPoolSelector::Init(SelectDrawPoolMenu* menu) {
    DrawPoolSelector::Init(menu);
    const platform::DateTime open = Flint::ClientTime::ServerOpenTime;
    // The cast drops the part of a day, and days - days % 7 is the start of the running period. At
    // 9.5 days after the opening this gives 9 - 2 + 7 = 14, so the countdown ends on day 14. At
    // exactly 7 days the result is 14 as well, because a new period has just begun.
    const int days = static_cast<int>((Flint::ClientTime::Now() - open).TotalDays());
    CountDownTo(open.AddDays(days - days % 7 + 7));
}

void ActivityPoolSelector::ShowLeftTime(platform::TimeSpan left) {
    if (left.TotalSeconds() < 0) {
        SetTimer("00:00:00");
        return;
    }
    SetTimer(platform::Format("{0}:{1}:{2}:{3}", left.Days(), left.Hours(), left.Minutes(),
                              left.Seconds()));
}

void ActivityRaidPoolSelector::Init(SelectDrawPoolMenu* menu) {
    // Calling ActivityPoolSelector::Init here would start a second countdown that writes to the
    // same label.
    DrawPoolSelector::Init(menu);  // the weekly period is not this card's
    const auto limits = Config::DrawPoolTimeLimitTable::Instance();
    const auto* row = limits ? limits->GetPoolLimitConfig(PoolId()) : nullptr;
    // Without a table or a row for this pool the timer label keeps the text it has in the
    // template.
    if (!row)
        return;
    CountDownTo(limits->PoolTime(*row).GetEndTime(Flint::ClientTime::ServerOpenTime));
}

// --- menu ------------------------------------------------------------------------------------------

int SelectDrawPoolMenu::CustomSort(const platform::Transform* x, const platform::Transform* y) {
    // A transform without a card counts as key 0. The keys are compared and not subtracted, so
    // distant values cannot overflow; keys 3 and 5 give -1.
    const IDrawSelect* a = CardOf(x);
    const IDrawSelect* b = CardOf(y);
    const std::int32_t ka = a ? a->GetSortOrder() : 0;
    const std::int32_t kb = b ? b->GetSortOrder() : 0;
    return ka < kb ? -1 : ka > kb ? 1 : 0;
}

platform::Routine SelectDrawPoolMenu::Init() {
    platform::WeakRef<SelectDrawPoolMenu> self = this;
    platform::GameObject* back = GetGameObject()->Find(DrawSelectParts::Return);
    if (auto* button = back ? back->GetComponent<platform::ui::UiButton>() : nullptr) {
        button->SetOnClick([self] {
            if (SelectDrawPoolMenu* m = self.Get())
                m->unpopMe();
        });
    }
    platform::GameObject* gridGo = GetGameObject()->Find(DrawSelectParts::Grid);
    if (auto* grid = gridGo ? gridGo->GetComponent<platform::ui::UiGrid>() : nullptr) {
        grid->SetSorting(platform::ui::UiGrid::Sorting::Custom);
        // The grid callback returns a bool, so the three-way result is reduced to "comes before";
        // equal cards give false both ways round, as a strict ordering requires.
        grid->OnCustomSort = [](const platform::Transform* a, const platform::Transform* b) {
            return CustomSort(a, b) < 0;
        };
    }
    // The menu is not active yet while it opens: the staged creation runs on the main runner.
    platform::RoutineRunner::Main().StartCoroutine(InitSelector(self));
    co_await UI::MenuBase::Init();
}

// Static, with the weak reference taken by value: the routine runs on the main runner and can
// outlive the menu, so it owns its reference and asks it again after each pause.
platform::Routine SelectDrawPoolMenu::InitSelector(platform::WeakRef<SelectDrawPoolMenu> self) {
    if (SelectDrawPoolMenu* menu = self.Get())
        co_await platform::WaitForSeconds(menu->_firstInterval);
    SelectDrawPoolMenu* opened = self.Get();
    if (!opened)
        co_return;
    // Holds shared ownership of the chosen prefabs, so the loop below can go on over the pauses
    // whatever happens to the menu's own list.
    std::vector<std::shared_ptr<platform::Prefab>> cards;
    for (const auto& prefab : opened->_selectPoolPrefabs) {
        const IDrawSelect* card =
            prefab && prefab->Root() ? prefab->Root()->GetComponent<IDrawSelect>() : nullptr;
        if (card && DrawMenuLogic::PoolEnabled(card->PoolId()))
            cards.push_back(prefab);
    }
    // The filter above lets in only prefabs with a card component, which is why the comparator
    // uses it without a check.
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
        return a->Root()->template GetComponent<IDrawSelect>()->GetSortOrder() <
               b->Root()->template GetComponent<IDrawSelect>()->GetSortOrder();
    });
    for (const auto& prefab : cards) {
        SelectDrawPoolMenu* menu = self.Get();
        if (!menu)
            co_return;
        platform::GameObject* gridGo = menu->GetGameObject()->Find(DrawSelectParts::Grid);
        if (!gridGo)
            co_return;
        platform::GameObject* placed = prefab->Instantiate(gridGo);
        auto* card = placed->GetComponent<IDrawSelect>();
        card->Init(menu);
        // The grid is laid out after every card, so a new one takes its place before the pause and
        // not at the end of the whole sequence.
        if (auto* grid = gridGo->GetComponent<platform::ui::UiGrid>())
            grid->Reposition();
        // The guide check runs once the main pool's card is in place. The hook is optional, and it
        // is not called from here when that pool is not enabled.
        if (card->PoolId() == DrawPoolRules::MainPool) {
            if (const auto& resume = UI::MenuSeams::Current().CheckUnfinishedGuide)
                resume();
        }
        co_await platform::WaitForSeconds(menu->_interval);
    }
}

// Nothing is cached: each call reads the grid's children again, skips those without a card, and
// gives an empty list when there is no grid.
std::vector<IDrawSelect*> SelectDrawPoolMenu::Cards() const {
    std::vector<IDrawSelect*> cards;
    platform::GameObject* gridGo = GetGameObject()->Find(DrawSelectParts::Grid);
    if (!gridGo)
        return cards;
    for (platform::Transform* child : gridGo->GetTransform()->Children()) {
        if (auto* card = child->GetGameObject()->GetComponent<IDrawSelect>())
            cards.push_back(card);
    }
    return cards;
}

}  // namespace Orvex::Draw
