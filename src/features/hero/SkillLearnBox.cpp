/*
 * Draws a skill cell in one of two states, learn or upgrade. SetDescription stores the two
 * callbacks, draws the skill through SkillBox and ends in UpgradeDescription, which picks the
 * state from the player's record: a level above 0 means upgrade. The learn state is drawn once
 * from the unlock row, while the upgrade state subscribes to the skill's and the library's levels
 * and redraws through LevelDisplay. sd and upgradeConfig carry the state between the methods, so
 * they must be set before SetCanUnlock or SetPage asks VerifyButton about the button.
 */
#include "features/hero/SkillLearnBox.h"

#include <string>

#include "Configs/Skill.pb.h"
#include "Configs/SkillUnlock.pb.h"
#include "data/core/SystemLimitManager.h"
#include "data/hero/SkillTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "state/model/SkillData.h"
#include "state/model/UserData.h"
#include "state/records/BuildingData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Hero {
namespace {

// Null when the table is not there or does not know the id. The pointer refers to the table's own
// row, which the box keeps without owning it.
const Config::OneSkillUnlock* LearningRow(std::uint32_t id) {
    const auto table = Config::SkillUnlockTable::Instance();
    return table && table->IsSkillId(id) ? &table->GetOneSkillUnlockConfigById(id) : nullptr;
}

// Empty for unlock id 0, which stands for no condition. A failed look-up also gives an empty text,
// so the rest of the cell is still drawn.
std::string ConditionText(std::uint32_t unlockId, std::uint32_t value) {
    const auto conditions = Config::UnlockConditionsTable::Instance();
    if (unlockId == 0 || !conditions)
        return {};
    try {
        return conditions->GetUnlockDescription(unlockId, static_cast<std::int64_t>(value));
    } catch (const std::exception&) {
        return {};
    }
}

// A player without a library record counts as library level 0.
std::uint32_t LevelOf(const std::shared_ptr<Data::BuildingData>& library) {
    return library ? library->Level()->Value() : 0;
}

}  // namespace

void SkillLearnBox::CopyRefs(const SkillLearnBox& other) {
    SkillBox::CopyRefs(other);
    ORVEX_HERO_COPY_REF(HideWhenUnlock);
    ORVEX_HERO_COPY_REF(HideWhenLock);
    ORVEX_HERO_COPY_REF(HideWhenFullLevel);
    ORVEX_HERO_COPY_REF(LearnCost);
    ORVEX_HERO_COPY_REF(UnlockHint);
    ORVEX_HERO_COPY_REF(FullLevelLabel);
    ORVEX_HERO_COPY_REF(btnLabels);
    ORVEX_HERO_COPY_REF(RedPoint);
}

std::shared_ptr<Data::BuildingData> SkillLearnBox::Library() {
    for (const auto& building : *Data::UserData::Instance().Buildings())
        if (building && building->ID() == kLibrary)
            return building;
    return nullptr;
}

void SkillLearnBox::Show(const Ref<platform::GameObject>& part, bool shown) const {
    if (auto* go = Part(part))
        go->SetActive(shown);
}

void SkillLearnBox::ShowLabel(const Ref<platform::ui::UiLabel>& part, bool shown) const {
    if (auto* label = Part(part))
        label->GetGameObject()->SetActive(shown);
}

void SkillLearnBox::SetButtonLabels(std::int32_t textId) const {
    const std::string text = UI::TranslationManager::GetTransResultById(textId);
    for (const auto& label : btnLabels)
        SetText(label, text);
}

// Replace, not Subscribe: the box is redrawn many times, and added handlers would run one callback
// several times per click. An empty action leaves a handler that does nothing.
void SkillLearnBox::ReplaceClick(std::function<void()> action) const {
    auto* button = Part(Button);
    if (!button)
        return;
    platform::ui::UiEventListener::Get(button->GetGameObject())
        ->onClick.Replace([action = std::move(action)](platform::GameObject*) {
            if (action)
                action();
        });
}

void SkillLearnBox::SetDescription(std::uint32_t id, IdAction learnCallback,
                                   IdAction upgradeCallback) {
    buttonLearnCallback = std::move(learnCallback);
    buttonUpgradeCallback = std::move(upgradeCallback);
    // The empty action is only a placeholder: UpgradeDescription installs the click that fits the
    // state, so it has to run after this call.
    SkillBox::SetDescription(id, Action{}, 1);
    UpgradeDescription(Data::UserData::Instance().GetSkill(id));
}

void SkillLearnBox::UpgradeDescription(std::uint32_t id) {
    UpgradeDescription(Data::UserData::Instance().GetSkill(id));
}

void SkillLearnBox::UpgradeDescription() {
    if (_skillId != 0)
        UpgradeDescription(_skillId);
}

void SkillLearnBox::UpgradeDescription(const std::shared_ptr<Data::SkillData>& skill) {
    // Ends the previous level watch before either state is set up. Otherwise a later level change
    // could redraw an upgrade form over the learn state, or run LevelDisplay twice.
    levelDis.Dispose();
    platform::WeakRef<SkillLearnBox> self = this;
    if (skill && skill->Level()->Value() > 0) {
        // The record may be of another skill than the one shown. The box is redrawn first because
        // the cost row below is looked up by _skillId.
        if (skill->ID() != _skillId)
            SkillBox::SetDescription(skill->ID(), Action{}, 1);
        sd = skill;
        SetButtonLabels(kUpgradeText);
        unlockConfig = nullptr;
        upgradeConfig = LearningRow(_skillId);
        if (buttonUpgradeCallback) {
            ReplaceClick([self] {
                if (self && self->buttonUpgradeCallback)
                    self->buttonUpgradeCallback(self->_skillId);
            });
        }
        // Both streams are mapped to a dummy 0 because only the fact of a change matters:
        // LevelDisplay reads the current levels itself. Without a library record only the skill's
        // level is watched.
        auto levels = skill->Level()->Select([](std::uint32_t) { return 0; });
        if (auto library = Library())
            levels = levels.Merge(library->Level()->Select([](std::uint32_t) { return 0; }));
        levelDis = levels.Subscribe([self](int) {
            if (self)
                self->LevelDisplay();
        });
        return;
    }
    sd = nullptr;
    SetButtonLabels(kLearnText);
    // Cleared before SetCanUnlock runs: VerifyButton answers true without an upgrade row, and a
    // row left from the upgrade state would make it judge by level and cap instead.
    upgradeConfig = nullptr;
    unlockConfig = LearningRow(_skillId);
    if (!unlockConfig) {
        SetText(UnlockHint, "");
        SetText(LearnCost, "");
        ReplaceClick({});
        SetCanUnlock(false);
        return;
    }
    SetCanUnlock(UnlockMet(unlockConfig->unlockid(), unlockConfig->unlockvalue()));
    SetText(UnlockHint, ConditionText(unlockConfig->unlockid(), unlockConfig->unlockvalue()));
    SetText(LearnCost, std::to_string(unlockConfig->unlockcost()));
    SetPage(page);
    ReplaceClick([self] {
        if (self && self->buttonLearnCallback)
            self->buttonLearnCallback(self->_skillId);
    });
}

void SkillLearnBox::LevelDisplay() {
    const auto table = Config::SkillTable::Instance();
    if (!sd || !table)
        return;
    const Config::OneSkill* row = ShownSkillRow(sd->ID());
    const std::string name = row ? table->GetName(*row) : std::string();
    const std::uint32_t level = sd->Level()->Value();
    // The level under the icon is the learnt one, as the heading's: the description was first
    // drawn for level 1.
    SetText(SkillLevel, platform::SafeFormat("Lv.{0}", level));
    const auto library = Library();
    const std::uint32_t cap =
        Config::SystemLimitManager::GetMaxUpgradeLevelByBuildingLevel(kLibrary, LevelOf(library));
    // Entry level - 1 holds the cost of leaving that level, so with 4 entries level 4 reads index
    // 3 and level 5 has none. The test for level 1 keeps the unsigned subtraction from wrapping at
    // 0.
    const bool costed =
        upgradeConfig && level >= 1 && static_cast<int>(level) <= upgradeConfig->upgradecost_size();
    if (level < cap && costed) {
        SetCanUnlock(true);
        SetText(UnlockHint, "");
        SetText(SkillName, platform::SafeFormat("{0} Lv.{1}→Lv.{2}", name, level, level + 1));
        if (row)
            SetLevelUpDescription(row, level, level + 1);
        ShowLabel(FullLevelLabel, false);
        Show(HideWhenFullLevel, true);
        // The capped form below deactivates the button, so it has to be switched on again when a
        // higher library level lifts the cap.
        if (auto* button = Part(Button))
            button->GetGameObject()->SetActive(true);
        SetText(LearnCost, std::to_string(upgradeConfig->upgradecost(static_cast<int>(level - 1))));
        SetPage(page);
        return;
    }
    SetText(SkillName, platform::SafeFormat("{0} Lv.{1}", name, level));
    if (row)
        SetText(SkillDescription, table->GetDescription(*row, level, 1));
    if (auto* button = Part(Button))
        button->GetGameObject()->SetActive(false);
    ShowLabel(FullLevelLabel, true);
    Show(HideWhenFullLevel, false);
    if (level < cap)
        return;  // no cost entry for this level: the label keeps its text
    // The cap at the library's highest level. If the library is at level 4 with cap 20 and this
    // value is 50, a skill at 20 gets the text naming library level 5; a skill at 50 gets the
    // final text.
    const std::uint32_t absolute = Config::SystemLimitManager::GetMaxUpgradeLevelByBuildingLevel(
        kLibrary, Config::SystemLimitManager::GetMaxBuildingLevel(kLibrary));
    SetText(FullLevelLabel,
            level < absolute
                ? UI::TranslationManager::FormatById(kNextLibraryLevelText, LevelOf(library) + 1)
                : UI::TranslationManager::GetTransResultById(kAbsoluteCapText));
}

void SkillLearnBox::SetCanUnlock(bool value) {
    canUnlock = value;
    Show(HideWhenLock, value);
    Show(HideWhenUnlock, !value);
    if (auto* button = Part(Button))
        button->SetIsEnabled(VerifyButton());
    Show(RedPoint, VerifyRedPoint());
}

void SkillLearnBox::SetPage(std::int64_t value) {
    page = value;
    if (auto* button = Part(Button))
        button->SetIsEnabled(VerifyButton());
}

// True without an upgrade row. Otherwise the level needs a cost entry and must be below the
// library's cap: with 4 entries and cap 4, level 3 passes and level 4 does not. A look-up that
// throws disables the button.
bool SkillLearnBox::VerifyButton() const {
    if (!upgradeConfig)
        return true;
    if (!sd)
        return false;
    try {
        const std::uint32_t level = sd->Level()->Value();
        const std::uint32_t cap = Config::SystemLimitManager::GetMaxUpgradeLevelByBuildingLevel(
            kLibrary, LevelOf(Library()));
        return static_cast<int>(level) <= upgradeConfig->upgradecost_size() && level < cap;
    } catch (const std::exception&) {
        return false;
    }
}

// Needs both the raised Skill_New flag and this skill in the list for the library's current level.
// A skill listed for level 2 therefore shows no point once the library is at level 3, unless that
// list has it too.
bool SkillLearnBox::VerifyRedPoint() const {
    const auto& points = Data::UserData::Instance().RedPointSubjects();
    const auto flag = points.find(Data::RedPointCondition::Skill_New);
    if (flag == points.end() || !flag->second || !flag->second->Value())
        return false;
    const auto table = Config::SkillUnlockTable::Instance();
    if (!table)
        return false;
    for (std::uint32_t id : table->GetSkillsOfLibraryLevel(LevelOf(Library())))
        if (id == _skillId)
            return true;
    return false;
}

void SkillLearnBox::OnDestroy() {
    // Dropped before the base class tears down, so no level change reaches the box from here on.
    levelDis.Dispose();
    SkillBox::OnDestroy();
}

}  // namespace Orvex::Hero
