/*
 * Fills one cell from an id that may name a skill or a rune, decided by which unlock table knows
 * it. SetDescription comes first: it stores the id through the base class, picks the related skill
 * and sets the mask, button and research markers from the player's data. UpdateDescription,
 * UpdateCost and UpdateProgress then refresh parts of the cell from that stored state. While the
 * cell's rune is being researched, a one-second timer keeps calling SetTimeCounter until the cell
 * is described again or destroyed.
 */
#include "features/hero/RuneBox.h"

#include <cmath>
#include <string>

#include "Configs/RuneUnlock.pb.h"
#include "Configs/Skill.pb.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/hero/SkillTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "framework/ClientTime.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/RuneData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/KZExtensions.h"

namespace Orvex::Hero {
namespace {

using Config::RuneUnlockTable;
using UI::TranslationManager;

std::shared_ptr<const RuneUnlockTable> Runes() {
    return RuneUnlockTable::Instance();
}

int CeilF(double value) {
    return static_cast<int>(std::ceil(static_cast<float>(value)));
}

}  // namespace

void RuneDetailRow::CopyRefs(const RuneDetailRow& other) {
    ORVEX_HERO_COPY_REF(Runes);
    ORVEX_HERO_COPY_REF(Arrow);
    ORVEX_HERO_COPY_REF(RuneDescription);
}

// Lists the Ref fields of this class, with those of the base handled by SkillBox::CopyRefs. The
// colours and the run-time state (selection, progress, timer) are not in the list.
void RuneBox::CopyRefs(const RuneBox& other) {
    SkillBox::CopyRefs(other);
    ORVEX_HERO_COPY_REF(SelectedFrame);
    ORVEX_HERO_COPY_REF(Mask);
    ORVEX_HERO_COPY_REF(ProgressContainer);
    ORVEX_HERO_COPY_REF(RedPoint);
    ORVEX_HERO_COPY_REF(RuneProgress);
    ORVEX_HERO_COPY_REF(relatedSkillName);
    ORVEX_HERO_COPY_REF(hasValue);
    ORVEX_HERO_COPY_REF(noValue);
    ORVEX_HERO_COPY_REF(researchingGo);
    ORVEX_HERO_COPY_REF(toResearchGo);
    ORVEX_HERO_COPY_REF(haveGo);
    ORVEX_HERO_COPY_REF(cost);
    ORVEX_HERO_COPY_REF(researchTime);
    ORVEX_HERO_COPY_REF(leftTime);
    ORVEX_HERO_COPY_REF(timeBar);
    ORVEX_HERO_COPY_REF(UnlockHint);
}

std::string RuneBox::TimeSpanToText(const platform::TimeSpan& span) {
    const int days = static_cast<int>(span.TotalDays());
    if (days != 0) {
        const int h = CeilF(span.TotalHours() - 24.0 * days);
        // Rounding up can yield a full 24 hours, so the excess carries into the days: 47.5 hours
        // gives days 1 and h 24, shown as 2 and 0.
        return TranslationManager::FormatById(kDaysText, days + h / 24, h % 24);
    }
    if (const int hours = span.Hours(); hours != 0) {
        const int m = CeilF(span.TotalMinutes() - 60.0 * hours);
        // Same carry for minutes: 1 hour 59.5 minutes gives m 60, shown as 2 and 0.
        return TranslationManager::FormatById(kHoursText, hours + m / 60, m % 60);
    }
    if (const int minutes = span.Minutes(); minutes != 0) {
        const int s = CeilF(span.TotalSeconds() - 60.0 * minutes);
        return TranslationManager::FormatById(kMinutesText, minutes + s / 60, s % 60);
    }
    return std::to_string(span.Seconds()) + TranslationManager::GetTransResultById(kSecondsText);
}

void RuneBox::Show(const Ref<platform::GameObject>& part, bool shown) const {
    if (auto* go = Part(part))
        go->SetActive(shown);
}

void RuneBox::SetFigure(const Ref<platform::ui::UiLabel>& label, const std::string& text) const {
    SetText(label, text);
    if (auto* figure = Part(label))
        if (platform::GameObject* caption = figure->GetGameObject()->Find("Caption"))
            caption->SetActive(!text.empty());
}

void RuneBox::SetButtonEnabled(bool enabled) const {
    if (auto* button = Part(Button))
        button->SetIsEnabled(enabled);
}

// A true result also means the rune table exists. UpdateDescription and UpdateCost rely on this
// when they dereference their table pointer afterwards.
bool RuneBox::IsRune() const {
    const auto runes = Runes();
    return runes && runes->IsRuneId(_skillId);
}

void RuneBox::SetDescription(std::uint32_t id, Action clickAction, std::uint32_t level) {
    // The base gets an empty action because the click handler is attached further down. This call
    // must stay first, since it sets _skillId, which UpdateCost reads.
    SkillBox::SetDescription(id, Action{}, level);
    // A cell can be reused for another id, so the old countdown stops here and restarts only in
    // the researching branch.
    timeCounter.Dispose();
    const auto runes = Runes();
    const auto skills = Config::SkillUnlockTable::Instance();
    // The skill table is asked first, so an id known to both tables is treated as a skill. A skill
    // is its own related skill, while a rune takes it from its unlock row.
    if (skills && skills->IsSkillId(id)) {
        SetRelatedSkillId(id);
    } else if (runes && runes->IsRuneId(id)) {
        const auto& row = runes->GetOneRuneUnlockById(id);
        SetRelatedSkillId(RuneUnlockTable::GetRelatedSkill(row));
        SetFigure(researchTime, TranslationManager::FormatById(
                                    kResearchTimeText, RuneUnlockTable::GetResearchTime(row)));
        UpdateCost();
    }
    const auto table = Config::SkillTable::Instance();
    const Config::OneSkill* related = ShownSkillRow(relatedSkillId);
    SetText(
        relatedSkillName,
        platform::SafeFormat("{0}", related && table ? table->GetName(*related) : std::string()));
    // Without an action, any click handler set earlier stays in place.
    if (auto* button = Part(Button); button && clickAction) {
        platform::ui::UiEventListener::Get(button->GetGameObject())
            ->onClick.Replace(
                [action = std::move(clickAction)](platform::GameObject*) { action(); });
    }
    Data::UserData& user = Data::UserData::Instance();
    if (user.GetSkill(id)) {
        Show(Mask, false);
        SetButtonEnabled(true);
        return;
    }
    // Three cases follow: a finished rune, one present but unfinished, and one the player lacks.
    // Only the first is unmasked and clickable here.
    const auto rune = user.GetRune(id);
    if (rune && rune->IsDone()) {
        Show(Mask, false);
        SetButtonEnabled(true);
        Show(haveGo, true);
        Show(researchingGo, false);
        Show(toResearchGo, false);
    } else if (rune) {
        Show(Mask, true);
        SetButtonEnabled(false);
        // An unfinished rune gets the countdown only if it is the one currently being researched.
        if (user.ResearchingRune()->Value() == rune) {
            Show(haveGo, false);
            Show(toResearchGo, false);
            Show(researchingGo, true);
            // Writes the time at once, because the first tick arrives a second later.
            SetTimeCounter();
            // The timer holds only a weak reference, so a tick after the cell is gone does
            // nothing.
            platform::WeakRef<RuneBox> self = this;
            timeCounter = platform::rx::Interval(1.0).Subscribe([self](std::int64_t) {
                if (self)
                    self->SetTimeCounter();
            });
        }
    } else {
        Show(Mask, true);
        SetButtonEnabled(false);
        Show(haveGo, false);
        Show(researchingGo, false);
        Show(toResearchGo, true);
    }
}

// Recounts the stars for a skill, or decides the lock of a rune from its unlock condition.
// SetDescription writes the same mask and button, so the later call wins: a rune in research is
// masked there and unmasked here.
void RuneBox::UpdateDescription() {
    const auto runes = Runes();
    if (!IsRune()) {
        const auto skills = Config::SkillUnlockTable::Instance();
        if (skills && skills->IsSkillId(_skillId))
            UpdateProgress();
        return;
    }
    unlockCfg = &runes->GetOneRuneUnlockById(_skillId);
    bool met = UnlockMet(RuneUnlockTable::GetUnlockId(*unlockCfg),
                         RuneUnlockTable::GetUnlockValue(*unlockCfg));
    // Having the rune at all, finished or not, overrides the condition and hides the hint.
    if (Data::UserData::Instance().GetRune(_skillId)) {
        Show(Mask, false);
        if (auto* hint = Part(UnlockHint))
            hint->GetGameObject()->SetActive(false);
        met = true;
    } else {
        Show(Mask, !met);
        if (auto* hint = Part(UnlockHint)) {
            hint->GetGameObject()->SetActive(!met);
            hint->SetText(TranslationManager::FormatById(
                kUnlockHintText, RuneUnlockTable::GetUnlockValue(*unlockCfg)));
        }
    }
    SetButtonEnabled(met);
}

void RuneBox::SetSelected(bool value) {
    if (value == selected)
        return;
    selected = value;
    Show(SelectedFrame, value);
}

// Stars beyond the skill's rune count are hidden: with 3 runes and 5 stars, indices 0 to 2 show.
// Setting the same skill again changes nothing.
void RuneBox::SetRelatedSkillId(std::uint32_t value) {
    if (value == relatedSkillId)
        return;
    relatedSkillId = value;
    const auto runes = Runes();
    const std::size_t count = runes ? runes->GetRunesBySkillId(value).size() : 0;
    for (std::size_t i = 0; i < RuneProgress.size(); ++i)
        if (auto* star = Part(RuneProgress[i]))
            star->GetGameObject()->SetActive(i < count);
    if (count > 0)
        UpdateProgress();
    Show(RedPoint, false);
}

// Counts the runes the player has for the related skill. IsDone is not asked, so a rune still in
// research counts too.
void RuneBox::UpdateProgress() {
    const auto runes = Runes();
    if (!runes)
        return;
    int held = 0;
    const Data::UserData& user = Data::UserData::Instance();
    for (const auto* row : runes->GetRunesBySkillId(relatedSkillId))
        if (user.GetRune(RuneUnlockTable::GetRuneID(*row)))
            ++held;
    SetProgress(held);
}

// progress starts at -1, so even a first value of 0 paints the stars. With 2, indices 0 and 1 get
// imgStar_1 and the others imgStar_2.
void RuneBox::SetProgress(int value) {
    if (value == progress)
        return;
    progress = value;
    for (std::size_t i = 0; i < RuneProgress.size(); ++i)
        if (auto* star = Part(RuneProgress[i]))
            star->SetSpriteName(static_cast<int>(i) < progress ? "imgStar_1" : "imgStar_2");
}

// The value is the amount that UpdateCost compares with the research price.
void RuneBox::SetPage(std::int64_t value) {
    page = value;
    UpdateCost();
    Show(RedPoint, false);
}

void RuneBox::UpdateCost() {
    const auto runes = Runes();
    if (!IsRune() || !Part(cost))
        return;
    const std::int64_t price =
        RuneUnlockTable::GetResearchCost(runes->GetOneRuneUnlockById(_skillId));
    // Having exactly the price is enough: for a price of 10, an amount of 10 uses the normal
    // colour and 9 the insufficient one.
    SetFigure(cost,
              platform::SafeFormat(
                  "{0}x{1}", UI::KZExtensions::Color2String(page < price ? insufficient : normal),
                  price));
}

void RuneBox::SetTimeCounter() {
    const auto runes = Runes();
    // Works from the rune being researched, not from _skillId, and returns when none is running.
    const auto& running = Data::UserData::Instance().ResearchingRune()->Value();
    if (!running || !runes || !runes->IsRuneId(running->ID()))
        return;
    const platform::TimeSpan duration = platform::TimeSpan::FromHours(
        RuneUnlockTable::GetResearchTime(runes->GetOneRuneUnlockById(running->ID())));
    const platform::TimeSpan left = running->StartTime() + duration - Flint::ClientTime::Now();
    SetFigure(leftTime, TimeSpanToText(left));
    // The bar shows the elapsed share: 2 hours with 1.5 left gives 1 - 5400 / 7200 = 0.25. The
    // duration test avoids dividing by zero.
    if (auto* bar = Part(timeBar); bar && duration.TotalSeconds() > 0)
        bar->SetValue(static_cast<float>(1.0 - left.TotalSeconds() / duration.TotalSeconds()));
}

void RuneBox::ShowValue(bool has) {
    Show(hasValue, has);
    Show(noValue, !has);
}

void RuneBox::OnDestroy() {
    timeCounter.Dispose();
    SkillBox::OnDestroy();
}

}  // namespace Orvex::Hero
