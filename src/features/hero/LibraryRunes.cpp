// The library's rune page: page cells of the learned skills with runes, the runes of the selected
// skill, one research at a time with its countdown, and the early finish.
#include <algorithm>
#include <cmath>
#include <string>

#include "Configs/RuneUnlock.pb.h"
#include "data/hero/RuneResearchComplete.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/hero/LibraryMenuLogic.h"
#include "features/hero/RuneBox.h"
#include "framework/ClientTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "net/OXRestClient.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "state/model/SkillData.h"
#include "state/model/UserData.h"
#include "state/records/RuneData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/widgets/MultiPageView.h"
#include "ui/widgets/UITab.h"
#include "features/hero/HeroRequests.h"

namespace Orvex::Hero {
namespace {

using Config::RuneUnlockTable;
using Data::UserData;

constexpr std::int32_t kCoinsPerHalfHour = 30;

bool Met(const Config::OneRuneUnlock& row) {
    return UnlockMet(RuneUnlockTable::GetUnlockId(row), RuneUnlockTable::GetUnlockValue(row));
}

// The first rune of `skill` the player lacks whose condition holds, or 0.
std::uint32_t FirstOpenRune(std::uint32_t skill) {
    // The table can be absent, which counts here as no open rune.
    const auto runes = RuneUnlockTable::Instance();
    if (!runes)
        return 0;
    // Rows are tried in table order, and a locked rune does not block those after it: with the
    // first owned, the second locked and the third open, the third is returned.
    for (const auto* row : runes->GetRunesBySkillId(skill))
        if (!UserData::Instance().GetRune(RuneUnlockTable::GetRuneID(*row)) && Met(*row))
            return RuneUnlockTable::GetRuneID(*row);
    return 0;
}

// Takes null because the widget behind a reference may be missing; callers pass the result of Part
// straight in.
void Show(platform::ui::UiButton* button, bool shown) {
    if (button)
        button->GetGameObject()->SetActive(shown);
}

void OnClick(platform::GameObject* go, std::function<void()> action) {
    if (go)
        platform::ui::UiEventListener::ReplaceClick(go, std::move(action));
}

}  // namespace

std::string LibraryMenuLogic::TimeSpanToText(const platform::TimeSpan& span) {
    return RuneBox::TimeSpanToText(span);
}

// Doubling the hours gives half hours, and rounding up charges a started one in full. With 1 h 10
// min left, 2.33 becomes 3 and the cost is 90; with exactly 1 h it is 60.
std::int32_t LibraryMenuLogic::FinishCost(const platform::TimeSpan& left) {
    return kCoinsPerHalfHour *
           static_cast<std::int32_t>(std::ceil(static_cast<float>(2.0 * left.TotalHours())));
}

// Gives null for an index past the list as well as for a missing widget, so callers need just one
// test.
RuneBox* LibraryMenuLogic::ResearchCell(std::size_t i) const {
    return i < researchRuneBoxes.size() ? Part(researchRuneBoxes[i]) : nullptr;
}

RuneBox* LibraryMenuLogic::PageCell(std::uint32_t skillId) const {
    const auto found = showedSkillsWithRune.find(skillId);
    return found == showedSkillsWithRune.end() ? nullptr : found->second.Get();
}

// Wires the page in a fixed order: buttons, page cells, first selection, then the subscriptions.
// The cells have to exist before a skill is shown, since RefreshRuneUI finds its place in
// showedRuneIds and switches no page for a skill it can't find there.
void LibraryMenuLogic::InitRuneResearchFunction() {
    // The handlers hold the menu weakly and test it on each call, because the player store and the
    // message broker can outlive it.
    platform::WeakRef<LibraryMenuLogic> self = this;
    const auto button = [this](const Ref<platform::ui::UiButton>& ref) {
        platform::ui::UiButton* b = Part(ref);
        return b ? b->GetGameObject() : nullptr;
    };
    OnClick(button(btnArrowLeft), [self] {
        if (self)
            self->PageLeft();
    });
    OnClick(button(btnArrowRight), [self] {
        if (self)
            self->PageRight();
    });
    OnClick(Part(BtnRuneDetail), [self] {
        if (self)
            if (auto* menu = self->Part(self->CommonMenu))
                menu->SetActive(true);
    });
    OnClick(Part(CommonMenuCloseBtn), [self] {
        if (self)
            if (auto* menu = self->Part(self->CommonMenu))
                menu->SetActive(false);
    });
    OnClick(button(btnResearch), [self] {
        if (self)
            self->StartResearch();
    });
    OnClick(button(btnFinish), [self] {
        if (self)
            self->StartFinish();
    });
    InitPages();
    // The refresh keeps the selection but brings the arrows up to date. With the last of three
    // cells selected the right arrow is hidden; a fourth cell makes it appear.
    OnSkillAdd.Subscribe([self](int, const std::shared_ptr<Data::SkillData>& added) {
        if (!self || !added)
            return;
        self->InstantiateRuneBox(added->ID());
        if (auto* view = self->Part(self->RunePageView))
            view->Reposition();
        self->RefreshRuneUI(self->currentSelectedRune->Value());
    });
    ClearRuneResearch();
    // The value is the id of the selected skill, not of a rune. Clicks, arrows and drags only set
    // this property, and this subscription redraws the page, so a new way of selecting needs no
    // refresh of its own.
    currentSelectedRune
        ->Subscribe([self](std::uint32_t skill) {
            if (!self)
                return;
            self->RefreshRuneUI(skill);
            self->lastSelected = skill;
        })
        .AddTo(subscriptions);
    // The refresh comes first because it describes the rune cells anew; the page count is handed
    // to them after that.
    OnPageChange.Subscribe([self](std::int64_t pages) {
        if (!self)
            return;
        self->RefreshRuneUI(self->currentSelectedRune->Value());
        for (std::size_t i = 0; i < self->researchRuneBoxes.size(); ++i)
            if (RuneBox* cell = self->ResearchCell(i))
                cell->SetPage(pages);
    });
    UserData::Instance()
        .ResearchingRune()
        ->Subscribe([self](const std::shared_ptr<Data::RuneData>& running) {
            if (self)
                self->ResearchState(running);
        })
        .AddTo(subscriptions);
    // The finished rune may belong to a skill that is not on show. Its page cell is updated in any
    // case, while the rune cells are redrawn only if that skill is selected. Ending the timer
    // stops further cost updates.
    platform::rx::MessageBroker::Default()
        .Receive<Data::RuneResearchComplete>()
        .Subscribe([self](const Data::RuneResearchComplete& done) {
            if (!self)
                return;
            if (RuneBox* cell = self->PageCell(done.RelatedSkillId))
                cell->UpdateDescription();
            if (self->currentSelectedRune->Value() == done.RelatedSkillId)
                self->RefreshRuneUI(done.RelatedSkillId);
            self->timeCounter.Dispose();
        })
        .AddTo(subscriptions);
    if (TabFunction3)
        TabFunction3->OnValueChange.Subscribe([self](bool on) {
            // Only opening the tab switches the red point off; the event for leaving it arrives
            // with false and is ignored.
            if (on && self)
                self->SwitchOff(
                    static_cast<std::int32_t>(Data::RedPointCondition::Skill_RuneResearch), true);
        });
}

void LibraryMenuLogic::InitPages() {
    const auto runes = RuneUnlockTable::Instance();
    if (!runes)
        return;
    // Cells follow the order of the unlock table, not the order of learning, and skills the player
    // lacks are passed over. Those learned later are appended through OnSkillAdd.
    for (std::uint32_t skill : runes->GetAllSkills())
        if (UserData::Instance().GetSkill(skill))
            InstantiateRuneBox(skill);
    if (auto* view = Part(RunePageView))
        view->Reposition();
}

// Adds one cell to the page view and records it in both showedSkillsWithRune, for lookup by skill,
// and showedRuneIds, for its position. The two must change together.
void LibraryMenuLogic::InstantiateRuneBox(std::uint32_t skillId) {
    RuneBox* prefab = Part(RuneBoxPrefab);
    UI::MultiPageView* view = Part(RunePageView);
    // A skill that already has a cell is left alone. A second entry would shift the positions in
    // showedRuneIds against the cells in the view, and SwitchTo relies on them matching.
    if (!prefab || !view || showedSkillsWithRune.count(skillId))
        return;
    platform::GameObject* go = platform::GameObject::Instantiate(prefab->GetGameObject(), nullptr);
    go->SetName(std::to_string(skillId));
    go->SetActive(true);
    view->AddItem(go);
    auto* cell = go->GetComponent<RuneBox>();
    platform::WeakRef<LibraryMenuLogic> self = this;
    cell->SetDescription(
        skillId,
        [self, skillId] {
            if (self)
                self->currentSelectedRune->SetValue(skillId);
        },
        1);
    showedSkillsWithRune[skillId] = cell;
    // The map sorts by id, so this vector is what keeps the display order that the arrows and
    // drags count in.
    showedRuneIds.push_back(skillId);
    auto* listener = platform::ui::UiEventListener::Get(go);
    // Every cell reports its drags to the same dragDelta, so a swipe can begin on whichever cell
    // is under the finger.
    listener->onDrag.Subscribe([self](platform::GameObject* dragged, platform::Vector2 delta) {
        if (self)
            self->OnDrag(dragged, delta);
    });
    listener->onDragEnd.Subscribe([self](platform::GameObject* dragged) {
        if (self)
            self->OnDragEnd(dragged);
    });
}

// Chooses the skill to show, in this order: the skill of the running research, the first learned
// skill with an open rune, the first learned skill. If none applies the selection stays as it was.
void LibraryMenuLogic::ClearRuneResearch() {
    const auto& running = UserData::Instance().ResearchingRune()->Value();
    const auto runes = RuneUnlockTable::Instance();
    // From here canResearch() being false has to mean that a research is running, as its rune is
    // read without a further test.
    if (!canResearch()) {
        if (runes && runes->IsRuneId(running->ID()))
            currentSelectedRune->SetValue(
                RuneUnlockTable::GetRelatedSkill(runes->GetOneRuneUnlockById(running->ID())));
        return;
    }
    const auto& skills = *UserData::Instance().Skills();
    for (const auto& skill : skills)
        if (skill && FirstOpenRune(skill->ID()) != 0) {
            currentSelectedRune->SetValue(skill->ID());
            return;
        }
    if (skills.Count() > 0 && skills[0])
        currentSelectedRune->SetValue(skills[0]->ID());
}

// Redraws the page for one skill: arrows, selected cell, visible page and rune cells. It leaves
// currentSelectedRune alone, so the subscription on that property can call it without looping.
void LibraryMenuLogic::RefreshRuneUI(std::uint32_t skillId) {
    const auto found = std::find(showedRuneIds.begin(), showedRuneIds.end(), skillId);
    const int i =
        found == showedRuneIds.end() ? -1 : static_cast<int>(found - showedRuneIds.begin());
    const int n = static_cast<int>(showedRuneIds.size());
    // The arrows depend on the position of the cell, not of the page. With four cells, the first
    // shows only the right arrow, the last only the left, and those between show both.
    Show(Part(btnArrowLeft), i > 0);
    Show(Part(btnArrowRight), i < n - 1);
    // Clearing the old cell must come before marking the new one. On a refresh of the same skill
    // both are one cell, and the other order would leave it unselected.
    if (RuneBox* previous = PageCell(lastSelected))
        previous->SetSelected(false);
    if (RuneBox* current = PageCell(skillId))
        current->SetSelected(true);
    lastSelected = skillId;
    if (i >= 0)
        if (auto* view = Part(RunePageView))
            view->SwitchTo(i);
    const auto runes = RuneUnlockTable::Instance();
    const auto* list = runes ? &runes->GetRunesBySkillId(skillId) : nullptr;
    platform::WeakRef<LibraryMenuLogic> self = this;
    // The number of rune cells is fixed by the layout. With five cells and three runes the last
    // two are hidden; runes beyond the number of cells are not shown.
    for (std::size_t k = 0; k < researchRuneBoxes.size(); ++k) {
        RuneBox* cell = ResearchCell(k);
        if (!cell)
            continue;
        if (!list || k >= list->size()) {
            cell->GetGameObject()->SetActive(false);
            continue;
        }
        const Config::OneRuneUnlock& row = *(*list)[k];
        const std::uint32_t rune = RuneUnlockTable::GetRuneID(row);
        // Cells are reused for each skill, so the click handler is set anew and captures the rune
        // id by value.
        cell->SetDescription(
            rune,
            [self, rune] {
                // The conditions are tested at the click and not when the cell is drawn, since a
                // research may have started or the rune been gained in between.
                if (!self || !self->canResearch() || UserData::Instance().GetRune(rune))
                    return;
                const auto table = RuneUnlockTable::Instance();
                if (table && Met(table->GetOneRuneUnlockById(rune)))
                    self->ShowRuneResearch(rune);
            },
            1);
        cell->UpdateDescription();
        cell->GetGameObject()->SetActive(true);
    }
    // Preselects the rune to research next. An id of 0, when none is open, hides the research
    // button.
    ShowRuneResearch(FirstOpenRune(skillId));
}

void LibraryMenuLogic::ShowRuneResearch(std::uint32_t runeId) {
    // While a research runs, the buttons belong to ResearchState; without this return, browsing
    // skills would hide the finish button.
    if (!canResearch())
        return;
    Show(Part(btnFinish), false);
    Show(Part(btnResearch), runeId != 0);
    // In these cells SkillId() holds a rune id, the first argument RefreshRuneUI gave to
    // SetDescription. The test for 0 keeps a cell with id 0 from being marked when there is no
    // rune to choose.
    for (std::size_t k = 0; k < researchRuneBoxes.size(); ++k)
        if (RuneBox* cell = ResearchCell(k))
            cell->SetSelected(cell->SkillId() == runeId && runeId != 0);
}

// Follows the store's running rune. A rune with an id swaps the research button for the finish
// button and starts the countdown; null or id 0 goes back to choosing a skill.
void LibraryMenuLogic::ResearchState(const std::shared_ptr<Data::RuneData>& running) {
    const auto runes = RuneUnlockTable::Instance();
    if (running && running->ID() != 0) {
        Show(Part(btnResearch), false);
        Show(Part(btnFinish), true);
        for (std::size_t k = 0; k < researchRuneBoxes.size(); ++k)
            if (RuneBox* cell = ResearchCell(k))
                cell->SetSelected(false);
        // A rune the table doesn't know counts as 0 hours, which puts the target time at its start
        // time.
        const std::int32_t hours =
            runes && runes->IsRuneId(running->ID())
                ? RuneUnlockTable::GetResearchTime(runes->GetOneRuneUnlockById(running->ID()))
                : 0;
        researchTime = platform::TimeSpan::FromHours(hours);
        // Counting from the stored start keeps the countdown right when the menu is opened midway:
        // a start at 10:00 with 4 hours gives 14:00, so at 12:40 there are 1 h 20 min left.
        targetTime = running->StartTime() + researchTime;
        // Run once at once, so that the label and button don't wait a second for the first tick.
        SetTimeCounter();
        platform::WeakRef<LibraryMenuLogic> self = this;
        // The earlier timer goes first, so that a change of the running rune doesn't leave two
        // ticking.
        timeCounter.Dispose();
        timeCounter = platform::rx::Interval(1.0).Subscribe([self](std::int64_t) {
            if (self)
                self->SetTimeCounter();
        });
    } else {
        ClearRuneResearch();
    }
    RefreshSelect();
}

void LibraryMenuLogic::SetTimeCounter() {
    // The rest is taken from the clock on each tick instead of being counted down, so late or lost
    // ticks add no error.
    const platform::TimeSpan remaining = targetTime - Flint::ClientTime::Now();
    diamondCost = FinishCost(remaining);
    if (auto* label = Part(researchCostLabel))
        label->SetText(std::to_string(diamondCost));
    // Tested again on each tick, because the cost falls as time passes and the button may become
    // affordable.
    if (auto* finish = Part(btnFinish))
        finish->SetIsEnabled(UserData::Instance().Diamond()->Value() >= diamondCost);
}

// The chosen rune is stored nowhere but in the selected mark of its cell, so it is read back from
// there. With no cell marked the id stays 0 and nothing is paid.
void LibraryMenuLogic::StartResearch() {
    std::uint32_t rune = 0;
    for (std::size_t k = 0; k < researchRuneBoxes.size() && rune == 0; ++k)
        if (RuneBox* cell = ResearchCell(k); cell && cell->Selected())
            rune = cell->SkillId();
    const auto runes = RuneUnlockTable::Instance();
    if (rune == 0 || !runes || !runes->IsRuneId(rune))
        return;
    platform::RoutineRunner::Main().StartCoroutine(PayThenSend(
        this, kPageItem, RuneUnlockTable::GetResearchCost(runes->GetOneRuneUnlockById(rune)),
        [rune](Net::OXRestClient& rest) { Hero::RequestResearchRune(rest, rune); }));
}

void LibraryMenuLogic::StartFinish() {
    const auto& running = UserData::Instance().ResearchingRune()->Value();
    if (!running || running->ID() == 0)
        return;
    // The id is copied before the payment is awaited, so the request names the rune that was
    // running at the click even if the property changes meanwhile.
    const std::uint32_t rune = running->ID();
    // The button is enabled by diamonds while the payment asks for coins.
    platform::RoutineRunner::Main().StartCoroutine(
        PayThenSend(this, kCoinItem, diamondCost,
                    [rune](Net::OXRestClient& rest) { FinishRuneResearch(rest, rune); }));
}

// The arrows and drags share this step, so `entry` may return an index outside the list: the clamp
// brings it back to the first or last cell.
void LibraryMenuLogic::SelectOnPage(const std::function<int(int index, int perPage)>& entry) {
    // At least 1, because the entry functions divide by it.
    const int per = Part(RunePageView) ? std::max(1, Part(RunePageView)->ItemCountPerPage()) : 1;
    const int n = static_cast<int>(showedRuneIds.size());
    const auto found =
        std::find(showedRuneIds.begin(), showedRuneIds.end(), currentSelectedRune->Value());
    // A selected skill without a cell has no position to move from. The test for an empty list
    // also keeps the clamp's upper bound from becoming -1.
    if (n == 0 || found == showedRuneIds.end())
        return;
    const int i = static_cast<int>(found - showedRuneIds.begin());
    currentSelectedRune->SetValue(
        showedRuneIds[static_cast<std::size_t>(std::clamp(entry(i, per), 0, n - 1))]);
}

// Goes to the first cell of the previous page. With 3 a page, index 4 gives 3 * (1 - 1) = 0; on
// the first page the result is -3, which is clamped to 0.
void LibraryMenuLogic::PageLeft() {
    SelectOnPage([](int i, int per) { return per * (i / per - 1); });
}

// Goes to the first cell of the next page. With 7 cells and 3 a page, index 4 gives 6; from index
// 6 the result 9 is clamped to 6, so the selection stays.
void LibraryMenuLogic::PageRight() {
    SelectOnPage([](int i, int per) { return per * (i / per + 1); });
}

// A drag arrives as many small moves, and only their sum tells its direction at the end.
void LibraryMenuLogic::OnDrag(platform::GameObject*, platform::Vector2 delta) {
    dragDelta.x += delta.x;
    dragDelta.y += delta.y;
}

// A drag to the left goes to the next page, to the right to the previous one, none to the first
// cell of the page.
void LibraryMenuLogic::OnDragEnd(platform::GameObject*) {
    const float x = dragDelta.x;
    // Cleared for the next drag, which would otherwise start with the distance of this one.
    dragDelta = {};
    // Only the direction counts, not the length. From index 4 with 3 a page, a sum of -40 gives (1
    // + 1) * 3 = 6, one of 40 gives 0, and none gives 3.
    const int sign = x < 0 ? -1 : x > 0 ? 1 : 0;
    SelectOnPage([sign](int i, int per) { return (i / per - sign) * per; });
}

}  // namespace Orvex::Hero
