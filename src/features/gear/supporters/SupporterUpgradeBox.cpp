/*
 * Draws two kinds of supporter card, one that follows its record and one that is drawn once per
 * call. The upgrade card finds its parts by name, then watches the record: a new level describes
 * the whole card again, new exp redraws the bar, marks and rank text, and a new rank replays the
 * effect. These watches are collected in `_dis`, which is cleared before new ones are added and
 * when the card ends. The unlock card adds no watch of its own; it looks up the player's
 * supporter, compares it with the requirement and colours the text.
 */
#include "features/gear/supporters/SupporterUpgradeBox.h"

#include <exception>

#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "state/model/UserData.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Supporters {

using Config::SupportUpgradeTable;

void SupporterUpgradeBox::Awake() {
    SupporterBoxBase::Awake();
    Bind();
}

void SupporterUpgradeBox::Bind() {
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _exp, "ExpLabel");
    UI::FindPart(root, _expBar, "ExpBar");
    UI::FindPart(root, _levelFull, "LevelFull");
    UI::FindPart(root, _levelNotFull, "LevelNotFull");
    UI::FindPart(root, _upgradeEffect, "UpgradeEffect");
}

void SupporterUpgradeBox::Init() {
    // A card can be described before it wakes, so SetDescription calls this when the flag is unset
    // instead of relying on Awake. Awake binds without setting the flag, so the first description
    // binds once more.
    Bind();
    _initialised = true;
}

void SupporterUpgradeBox::OnEnable() {
    SupporterBoxBase::OnEnable();
    // An effect still active when the card was hidden would otherwise appear again with it.
    SetActive(_upgradeEffect.Get(), false);
}

void SupporterUpgradeBox::OnDestroy() {
    _dis.Clear();
    SupporterBoxBase::OnDestroy();
}

SupporterUpgradeBox::~SupporterUpgradeBox() {
    _dis.Clear();
}

std::uint32_t SupporterUpgradeBox::EvolutionCap() const {
    const auto upgrade = SupportUpgradeTable::Instance();
    // Without a record or table the cap is 0. No unsigned exp is below 0, so the exp watch then
    // marks the card as full.
    if (!_sd || !upgrade)
        return 0;
    return upgrade->GetMaxExpWithoutUserLevel(static_cast<std::uint32_t>(Quality()),
                                              _sd->Level()->Value(), _sd->ID());
}

void SupporterUpgradeBox::SetDescription(SupporterRef sd, Click onButtonClick) {
    if (!_initialised)
        Init();
    _sd = sd;
    SupporterBoxBase::SetDescription(sd, onButtonClick);
    if (!sd)
        return;
    _dis.Clear();
    platform::WeakRef<SupporterUpgradeBox> self = this;
    // Skip(1) drops the current value delivered on subscribing; without it this method would call
    // itself endlessly. The callback describes the card again because the cap depends on the
    // level. That call clears `_dis`, ending the very watch that is running, and then subscribes
    // afresh.
    _dis.Add(sd->Level()->Skip(1).Subscribe([self, sd, onButtonClick](std::uint32_t) {
        if (self)
            self->SetDescription(sd, onButtonClick);
    }));
    if (_exp || _expBar || Part(Rank)) {
        // There is no Skip here: the value delivered on subscribing makes the first drawing. Rank
        // text is also refreshed from this watch, not from the rank watch below.
        _dis.Add(sd->Exp()->Subscribe([self](std::uint32_t exp) {
            if (!self || !self->_sd)
                return;
            // Reaching the cap counts as full: with a cap of 500, 499 shows the not-full mark and
            // 500 the full one.
            const bool below = exp < self->EvolutionCap();
            SetActive(self->_levelFull.Get(), !below);
            SetActive(self->_levelNotFull.Get(), below);
            const std::uint32_t rank = self->_sd->Rank()->Value();
            self->ShowExp(exp, rank);
            if (auto* label = self->Part(self->Rank))
                label->SetText(self->_rankPrefix + std::to_string(rank));
        }));
    }
    if (platform::GameObject* effect = _upgradeEffect.Get()) {
        SetActive(effect, false);
        platform::WeakRef<platform::GameObject> effectRef = effect;
        // Skip(1) keeps the effect from playing merely because a card is shown.
        _dis.Add(sd->Rank()->Skip(1).Subscribe([effectRef](std::uint32_t) {
            // Hiding and showing again replays the effect.
            SetActive(effectRef.Get(), false);
            SetActive(effectRef.Get(), true);
        }));
    }
}

void SupporterUpgradeBox::ShowExp(std::uint32_t exp, std::uint32_t rank) {
    const auto upgrade = SupportUpgradeTable::Instance();
    if (!_sd || !upgrade)
        return;
    const auto q = static_cast<std::uint32_t>(Quality());
    if (exp < EvolutionCap()) {
        const std::uint32_t within = upgrade->GetCurrentExpByTotalExp(q, exp);
        const std::uint32_t span = upgrade->GetNeededExpOfUpgrade(q, rank);
        if (auto* label = _exp.Get())
            label->SetText(platform::SafeFormat("{0}/{1}", within, span));
        // 30 exp within a span of 120 fills the bar to 0.25. A span of 0 shows a full bar instead
        // of dividing by zero.
        if (auto* bar = _expBar.Get())
            bar->SetValue(span ? static_cast<float>(within) / static_cast<float>(span) : 1.0f);
    } else {
        if (auto* label = _exp.Get())
            label->SetText(UI::TranslationManager::GetTransResultById(kExpFullTextId));
        if (auto* bar = _expBar.Get())
            bar->SetValue(1.0f);
    }
}

void SupporterUpgradeBox::SetExpFullHint(const std::string& hint) {
    // The hint lasts only until the next exp value or description redraws the label, so set it
    // after SetDescription.
    if (auto* label = _exp.Get())
        label->SetText(hint);
}

// ---- SupporterUnlockCondition ----

void SupporterUnlockCondition::Init(const platform::Color& insufficient,
                                    const platform::Color& normal) {
    _colorLevelNotEnough = insufficient;
    _colorNormal = normal;
}

bool SupporterUnlockCondition::Meets(const Data::SupporterData* owned, std::uint32_t neededLevel,
                                     std::uint32_t neededRank) {
    if (!owned)
        return false;
    const std::uint32_t level = owned->Level()->Value();
    // Rank counts only at an equal level. For level 3 rank 5, a supporter at level 4 rank 1
    // passes, while level 3 rank 4 and level 2 rank 9 fail.
    return level > neededLevel || (level == neededLevel && owned->Rank()->Value() >= neededRank);
}

bool SupporterUnlockCondition::SetDescription(std::uint32_t supporterId, std::uint32_t neededLevel,
                                              std::uint32_t neededRank) {
    UI::FindPart(GetGameObject(), LevelAndRank, "LevelAndRank");
    try {
        UseRow(supporterId);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("unlock condition: ") + e.what(),
                                  Flint::FlintLogType::UI);
        // A failed row lookup counts as not met, and the condition label keeps its earlier text
        // and colour.
        return false;
    }
    const SupporterRef owned = Data::UserData::Instance().GetSupporter(supporterId);
    SupporterBoxBase::SetDescription(owned, Click{});
    const bool met = Meets(owned.get(), neededLevel, neededRank);
    if (auto* label = LevelAndRank.Get()) {
        // The text states the requirement, not the supporter's progress; only the colour shows the
        // result. The result is returned even when the label is absent.
        label->SetText(
            UI::TranslationManager::FormatById(kConditionTextId, neededLevel, neededRank));
        label->SetColor(met ? _colorNormal : _colorLevelNotEnough);
    }
    return met;
}

}  // namespace Orvex::Supporters
