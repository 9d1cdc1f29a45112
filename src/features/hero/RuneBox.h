// RuneBox: a cell of a skill or a rune. For a skill: the skill with its rune stars (how many of its
// runes the player has). For a rune: its research cost and duration, a mask until its unlock
// condition holds and a state marker (to research, researching with its countdown, held).
// RuneDetailRow: a row of such cells under the selected skill slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/hero/SkillBox.h"
#include "platform/base/TimeSpan.h"
#include "platform/rx/Disposable.h"

namespace platform::ui {
class UiProgressBar;
}
namespace Orvex::Config {
class OneRuneUnlock;
}

namespace Orvex::Hero {

class RuneBox : public SkillBox {
public:
    static constexpr std::int32_t kResearchTimeText = 10795;
    static constexpr std::int32_t kUnlockHintText = 10796;
    static constexpr std::int32_t kDaysText = 10757;
    static constexpr std::int32_t kHoursText = 10758;
    static constexpr std::int32_t kMinutesText = 10759;
    static constexpr std::int32_t kSecondsText = 10586;

    RuneBox() = default;
    RuneBox(const RuneBox& other) = default;
    ORVEX_HERO_CLONABLE(RuneBox)
    void CopyRefs(const RuneBox& other);

    using SkillBox::SetDescription;
    void SetDescription(std::uint32_t id, Action clickAction, std::uint32_t level) override;
    void UpdateDescription();
    void UpdateProgress();
    void UpdateCost();
    void SetTimeCounter();
    void ShowValue(bool hasValue);
    bool VerifyRedPoint() const { return false; }

    bool Selected() const { return selected; }
    void SetSelected(bool value);
    int Progress() const { return progress; }
    void SetProgress(int value);
    std::uint32_t RelatedSkillId() const { return relatedSkillId; }
    void SetRelatedSkillId(std::uint32_t value);
    void SetPage(std::int64_t value);

    // The remaining time as text: days and hours, hours and minutes, minutes and seconds, or
    // seconds, the smaller unit rounded up.
    static std::string TimeSpanToText(const platform::TimeSpan& span);

    Ref<platform::GameObject> SelectedFrame;
    Ref<platform::GameObject> Mask;
    Ref<platform::GameObject> ProgressContainer;
    Ref<platform::GameObject> RedPoint;
    std::vector<Ref<platform::ui::UiSprite>> RuneProgress;
    Ref<platform::ui::UiLabel> relatedSkillName;
    Ref<platform::GameObject> hasValue;
    Ref<platform::GameObject> noValue;
    Ref<platform::GameObject> researchingGo;
    Ref<platform::GameObject> toResearchGo;
    Ref<platform::GameObject> haveGo;
    Ref<platform::ui::UiLabel> cost;
    Ref<platform::ui::UiLabel> researchTime;
    Ref<platform::ui::UiLabel> leftTime;
    platform::Color normal{1, 1, 1, 1};
    platform::Color insufficient{1, 0, 0, 1};
    Ref<platform::ui::UiProgressBar> timeBar;
    Ref<platform::ui::UiLabel> UnlockHint;

    void OnDestroy() override;

private:
    void Show(const Ref<platform::GameObject>& part, bool shown) const;
    // Writes a research figure and shows its caption (a child "Caption") while it has a text.
    void SetFigure(const Ref<platform::ui::UiLabel>& label, const std::string& text) const;
    void SetButtonEnabled(bool enabled) const;
    bool IsRune() const;

    bool selected = false;
    int progress = -1;
    std::uint32_t relatedSkillId = 0;
    std::int64_t page = 0;
    platform::rx::Disposable timeCounter;
    const Config::OneRuneUnlock* unlockCfg = nullptr;
};

class RuneDetailRow : public Flint::FlintBehaviour {
public:
    RuneDetailRow() = default;
    RuneDetailRow(const RuneDetailRow& other) = default;
    ORVEX_HERO_CLONABLE(RuneDetailRow)
    void CopyRefs(const RuneDetailRow& other);

    std::vector<platform::ui::ChildRef<RuneBox>> Runes;
    platform::ui::ChildRef<platform::GameObject> Arrow;
    platform::ui::ChildRef<platform::ui::UiLabel> RuneDescription;

    RuneBox* Rune(std::size_t i) const {
        return i < Runes.size() ? Runes[i].Get(GetGameObject()) : nullptr;
    }
};

}  // namespace Orvex::Hero
