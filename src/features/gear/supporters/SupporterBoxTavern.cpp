/*
 * Runs the tavern card of a supporter, owned or not: a description picks the look, binds the
 * record and, unless the card is static, watches its rank, skill level and level. Between them
 * these watches replay effects, refresh the combat power and the label of the main key, and mark
 * the sorter dirty when the value behind that key may have changed. Init belongs before the first
 * description, which compares the record's id with the current supporter stored there. The card
 * also notes which kinds of description it has had, and decides from that whether it can be parked
 * and reused.
 */
#include "features/gear/supporters/SupporterBoxTavern.h"

#include <algorithm>
#include <utility>

#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/hero/BattlePointRules.h"
#include "features/gear/supporters/SuperfluousSupporterBoxTavern.h"
#include "framework/ChildRefList.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "state/model/UserData.h"
#include "state/records/SuperfluousSupporterData.h"
#include "state/records/SupporterData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/RedPointHelper.h"
#include "ui/widgets/SorterAndFilter.h"

namespace Orvex::Supporters {
namespace {

using Config::BattlePointRules;
using Config::SupportTable;
using Data::SortType;
using Data::UserData;

constexpr std::int32_t kNewSupporterBase = 14300;  // Supporter_New1 is 14301
constexpr std::uint32_t kFullSkillLevel = 5;
// These are bits collected in _kinds. CanBeParked accepts 1 or 2 alone, so 3 (described both ways)
// or 5 (owned, and once refused) rules a card out.
constexpr std::uint8_t kDescribedOwned = 1;
constexpr std::uint8_t kDescribedNotOwned = 2;
constexpr std::uint8_t kDescribedKept = 4;  // a description the card refused

template <class K>
bool Shown(const std::map<K, bool>& filter, K value) {
    const auto it = filter.find(value);
    // A value the filter does not mention counts as shown, so an empty filter lets everything
    // through. With {3: false}, quality 3 is hidden and quality 4 passes.
    return it == filter.end() || it->second;
}

}  // namespace

bool PassesFilter(const Config::OneSupporter& row, const UI::IFilterable::QualityFilter& quality,
                  const UI::IFilterable::ElementFilter& element,
                  const UI::IFilterable::CareerFilter& career) {
    // All three filters have to agree; a single false hides the supporter.
    return Shown(quality, static_cast<std::uint32_t>(SupportTable::GetQuality(row))) &&
           Shown(element, SupportTable::GetElementType(row)) &&
           Shown(career, SupportTable::GetCareer(row));
}

void StackPanels(platform::GameObject* card, std::int32_t depth) {
    std::int32_t index = 0;
    // The true argument takes in inactive children, so a panel that is hidden now has its depth
    // when it appears later. With depth 10, three panels get 10, 11 and 12.
    for (auto* panel : card->GetComponentsInChildren<platform::ui::UiPanel>(true))
        panel->SetDepth(depth + index++);
}

// The record, the sorter and the watches are not in this list; a clone gets them through its own
// Init and SetDescription.
SupporterBoxTavern::SupporterBoxTavern(const SupporterBoxTavern& other)
    : TeamSupporterBox(other),
      _static(other._static),
      _canBeEmpty(other._canBeEmpty),
      _colorFull(other._colorFull),
      _colorNormal(other._colorNormal),
      _sortType(other._sortType) {
    const platform::GameObject* source = other.GetGameObject();
    _inBattleGo.CopyFrom(other._inBattleGo, source);
    _currentGo.CopyFrom(other._currentGo, source);
    _upgradeSkillEffect.CopyFrom(other._upgradeSkillEffect, source);
    _evolveEffect.CopyFrom(other._evolveEffect, source);
    _sortAttr.CopyFrom(other._sortAttr, source);
    _superfluous.CopyFrom(other._superfluous, source);
    _redPoint.CopyFrom(other._redPoint, source);
    _upgradeSkillEffects =
        Flint::ChildRefList<platform::GameObject>::Copy(other._upgradeSkillEffects, source);
}

SupporterBoxTavern::~SupporterBoxTavern() {
    EndRecordWatches();  // also for a box that never woke (no OnDestroy)
}

void SupporterBoxTavern::OnDestroy() {
    EndRecordWatches();
    TeamSupporterBox::OnDestroy();
}

void SupporterBoxTavern::OnEnable() {
    // From here on CanBeParked refuses the card.
    _shown = true;
    if (!_static)
        HideEffects();
}

void SupporterBoxTavern::Init(std::uint32_t currentSupporter, UI::SorterAndFilter* sorter,
                              std::int32_t depth) {
    _current = currentSupporter;
    _sorter = sorter;
    // Depth 0 means that the panels keep the depths of the layout.
    if (depth != 0)
        StackPanels(GetGameObject(), depth);
}

void SupporterBoxTavern::SetIsInBattle(bool inBattle) {
    _isInBattle = inBattle;
    SetActive(Part(_inBattleGo), inBattle);
}

// Several paths lead here, among them the destructor after OnDestroy, so this has to bear being
// run again when the watches have already ended.
void SupporterBoxTavern::EndRecordWatches() {
    _rankObserver.Dispose();
    _skillLevelObserver.Dispose();
    _evolveObserver.Dispose();
}

void SupporterBoxTavern::HideEffects() {
    SetActive(Part(_evolveEffect), false);
    SetActive(Part(_upgradeSkillEffect), false);
    for (auto* effect :
         Flint::ChildRefList<platform::GameObject>::Live(_upgradeSkillEffects, GetGameObject()))
        effect->SetActive(false);
}

void SupporterBoxTavern::Restart(platform::GameObject* effect) {
    if (!effect)
        return;
    // An effect that is still active has to go off first, since activating it again would not
    // replay it.
    effect->SetActive(false);
    effect->SetActive(true);
}

void SupporterBoxTavern::SetDescription(SupporterRef sd, Click onButtonClick) {
    TeamSupporterBox::SetDescription(sd, std::move(onButtonClick));
    if (sd && Id() != sd->ID()) {
        // Leaving here keeps the former record, sort keys and watches, so they still fit the look
        // on the card.
        _kinds |= kDescribedKept;
        return;  // the supporter table lacks it: the card kept its look
    }
    _kinds |= sd ? kDescribedOwned : kDescribedNotOwned;
    _sd = sd;
    // Quality and id are stored for GetSortOrder, which then needs no table lookup while sorting.
    // Both are 0 for a supporter not owned.
    _quality = sd ? Quality() : 0;
    _id = sd ? sd->ID() : 0;
    // The watches of the former record end for either kind of description; otherwise its changes
    // would still play effects on a card that now shows someone else.
    EndRecordWatches();
    if (sd) {
        const UserData& user = UserData::Instance();
        const auto team = user.GetSupportersInTeam();
        const auto assists = user.GetAssistSupporters();
        const std::uint32_t id = sd->ID();
        // Team members and assists alike count as in battle.
        SetIsInBattle(std::find(team.begin(), team.end(), id) != team.end() ||
                      std::find(assists.begin(), assists.end(), id) != assists.end());
        _isCurrent = _current == id;
        SetActive(Part(_currentGo), _isCurrent);
        if (!_static) {
            HideEffects();
            platform::WeakRef<SupporterBoxTavern> self = this;
            // Skip(1) drops the value delivered on subscribing, which the description has already
            // shown. Without it the skill and evolve effects would play each time a card is
            // described.
            _rankObserver = sd->Rank()->Skip(1).Subscribe([self](std::uint32_t) {
                if (self)
                    self->OnRankChange();
            });
            _skillLevelObserver = sd->SkillLevel()->Skip(1).Subscribe([self](std::uint32_t n) {
                if (self)
                    self->OnSkillLevelChange(n);
            });
            _evolveObserver = sd->Level()->Skip(1).Subscribe([self](std::uint32_t) {
                if (self)
                    self->Restart(self->Part(self->_evolveEffect));
            });
        }
        // If no surplus record has this id, the counter card gets none and hides itself.
        if (auto* copies = Part(_superfluous))
            copies->SetDescription(Data::FindFirst(user.SuperfluousSupporters(),
                                                   [id](const Data::SuperfluousSupporterData& s) {
                                                       return s.ID() == id;
                                                   }),
                                   Click{});
        // The power comes first because the label prints the stored _combatPoint when that is the
        // main key.
        CalculateCombatPoint();
        UpdateSortAttribute();
    } else {
        // A supporter not owned is in no line-up and no slot: its card shows neither mark.
        SetIsInBattle(false);
        _isCurrent = false;
        SetActive(Part(_currentGo), false);
    }
    // Where supporters not owned may be listed, their card still gets the backgrounds and the
    // figure of its row. The check of cfg() is needed because the quality in the picture names
    // comes from the row.
    if (!sd && _canBeEmpty && cfg()) {
        const std::string quality = std::to_string(Quality());
        ChangeBG(Part(_frameBG), "Frame_" + quality, false);
        ChangeBG(Part(_detailBG), "DetailBg_" + quality, false);
        LoadFigure();
        if (auto* copies = Part(_superfluous))
            copies->GetGameObject()->SetActive(false);
    }
    if (auto* dot = Part(_redPoint); dot && cfg()) {
        auto& conditions = dot->Conditions();
        // The condition is the base plus the supporter id, so id 12 gives 14312. Overwriting the
        // first entry instead of appending keeps a card described again from still reacting to the
        // former supporter; further entries stay.
        const auto condition = static_cast<Data::RedPointCondition>(kNewSupporterBase + Id());
        if (conditions.empty())
            conditions.push_back(condition);
        else
            conditions[0] = condition;
        dot->Register(false);
    }
}

bool SupporterBoxTavern::CanBeParked() const {
    // A shown card has woken its widgets and may have been tapped, scrolled or sorted; a card seen
    // both ways keeps parts of the not-owned look the owned description leaves alone.
    return !_shown && _isMatch && GetGameObject()->ActiveSelf() &&
           (_kinds == kDescribedOwned || _kinds == kDescribedNotOwned);
}

bool SupporterBoxTavern::CanReuseFor(bool owned) const {
    return CanBeParked() && _kinds == (owned ? kDescribedOwned : kDescribedNotOwned);
}

// Nothing is checked here, so CanBeParked has to be asked beforehand. The watches end first, so
// that no record change reaches a card whose description is being taken down.
void SupporterBoxTavern::Park() {
    EndRecordWatches();
    EndDescription();
    DropFigure();
    // A waiting card holds no subscription on the flags: the next description registers anew, as
    // on a fresh copy.
    if (auto* dot = Part(_redPoint))
        dot->Unregister();
}

void SupporterBoxTavern::CalculateCombatPoint() {
    if (!_sd)
        return;
    const UserData& user = UserData::Instance();
    BattlePointRules::BuffDictionary buffs;
    BattlePointRules::AddSupporterBuffs(user, _sd->ID(), &buffs);
    BattlePointRules::ProcessBuffs(&buffs);
    BattlePointRules::FilterBuffBySupport(buffs, _sd->ID());
    // The result is stored because both the label and the sort key read it. It depends on the
    // user's level as well as on the supporter.
    _combatPoint = BattlePointRules::Calculate(
        buffs, static_cast<std::int32_t>(user.Level()->Value()), nullptr);
}

std::string SupporterBoxTavern::CombatPointToString(std::uint32_t p) {
    // Integer division cuts off and does not round: 9999 stays "9999", 19999 becomes "19K",
    // 9999999 becomes "9999K" and 10000000 becomes "10M".
    if (p <= 9999)
        return std::to_string(p);
    if (p <= 9999999)
        return platform::SafeFormat("{0}K", p / 1000);
    return platform::SafeFormat("{0}M", p / 1000000);
}

void SupporterBoxTavern::UpdateSortAttribute() {
    auto* label = Part(_sortAttr);
    if (!label || !_sd)
        return;
    switch (_sortType) {
        case SortType::CombatPoint:
            label->SetText(UI::TranslationManager::FormatById(kCombatPointTextId,
                                                              CombatPointToString(_combatPoint)));
            label->SetColor(_colorNormal);
            break;
        case SortType::SkillLevel: {
            const std::uint32_t level = _sd->SkillLevel()->Value();
            label->SetText(UI::TranslationManager::FormatById(kSkillLevelTextId, level));
            label->SetColor(level == kFullSkillLevel ? _colorFull : _colorNormal);
            break;
        }
        case SortType::Rank: {
            const std::uint32_t rank = _sd->Rank()->Value();
            label->SetText("Lv." + std::to_string(rank));
            const auto ranks = Config::SupportUpgradeTable::Instance();
            // Without the upgrade table no rank counts as full, and the label takes the normal
            // colour.
            const bool full =
                ranks && rank == ranks->GetMaxRank(static_cast<std::uint32_t>(Quality()));
            label->SetColor(full ? _colorFull : _colorNormal);
            break;
        }
        // Other keys have no text of their own; the label keeps its last one.
        default:
            break;
    }
}

void SupporterBoxTavern::OnRankChange() {
    // The power is recomputed whatever the main key is, so it is current when the key later
    // switches to it. The label and the order depend on a rank change only under the two keys
    // tested below.
    CalculateCombatPoint();
    if (_sortType != SortType::CombatPoint && _sortType != SortType::Rank)
        return;
    UpdateSortAttribute();
    if (_sorter)
        _sorter->MarkDirty();
}

void SupporterBoxTavern::OnSkillLevelChange(std::uint32_t level) {
    // The sorter is marked only under this key, but the level text, the stars and the effects
    // below follow the new level under every key.
    if (_sortType == SortType::SkillLevel) {
        UpdateSortAttribute();
        if (_sorter)
            _sorter->MarkDirty();
    }
    if (auto* label = Part(_skillLevel))
        label->SetText("Lv." + std::to_string(level));
    UpdateStars(level);
    const auto effects =
        Flint::ChildRefList<platform::GameObject>::Live(_upgradeSkillEffects, GetGameObject());
    // Levels count from 1 and the list from 0, so reaching level 3 plays effects[2]. Level 0 and
    // levels beyond the list play no effect of their own; the general one below plays either way.
    if (level >= 1 && effects.size() >= level)
        Restart(effects[level - 1]);
    Restart(Part(_upgradeSkillEffect));
}

std::int32_t SupporterBoxTavern::GetSortOrder(SortType type) const {
    // Every key is 0 without a record, so sorting from the largest down puts supporters not owned
    // after the owned ones.
    if (!_sd)
        return 0;
    switch (type) {
        case SortType::Special:
            // Where supporters not owned may be listed, an owned one gets at least 1 to stay ahead
            // of their 0, and 2 when in battle. Otherwise the current supporter leads with 2,
            // those in battle follow with 1, and the rest have 0.
            if (_canBeEmpty)
                return _isInBattle ? 2 : 1;
            return _isCurrent ? 2 : _isInBattle ? 1 : 0;
        case SortType::Rank:
            return static_cast<std::int32_t>(_sd->Rank()->Value());
        case SortType::SkillLevel:
            return static_cast<std::int32_t>(_sd->SkillLevel()->Value());
        case SortType::CombatPoint:
            return static_cast<std::int32_t>(_combatPoint);
        case SortType::Quality:
            return _quality;
        case SortType::ID:
            return static_cast<std::int32_t>(_id);
        default:
            return 0;
    }
}

// The buffer has to hold `count` keys. The qualified call bypasses virtual dispatch, so a derived
// class that overrides GetSortOrder has to override this method too.
void SupporterBoxTavern::GetSortOrders(const SortType* types, std::size_t count,
                                       std::int32_t* keys) const {
    for (std::size_t i = 0; i < count; ++i)
        keys[i] = SupporterBoxTavern::GetSortOrder(types[i]);
}

void SupporterBoxTavern::SetMainSortType(SortType type) {
    // The key is stored even without a record, so the next owned description labels the card by
    // it.
    _sortType = type;
    if (_sd)
        UpdateSortAttribute();
}

void SupporterBoxTavern::ApplyFilter(const QualityFilter& quality, const ElementFilter& element,
                                     const CareerFilter& career) {
    // In a list without empty cards, a supporter in battle ignores the filter and keeps both its
    // visibility and _isMatch. With _canBeEmpty it is filtered like the others.
    if (_isInBattle && !_canBeEmpty)
        return;
    _isMatch = cfg() && PassesFilter(*cfg(), quality, element, career);
    GetGameObject()->SetActive(_isMatch);
}

}  // namespace Orvex::Supporters
