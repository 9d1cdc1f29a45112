// The supporter's skills and attribute values, kept in step with its record (level, rank, supporter
// artifact, god word, talents) through the battle, and the level-suppression buff.
//
// Slots never move: 0 active, 1 passive, 2 the artifact's skill, 3 to 8 the talents in the order
// of PassiveSkills (null entries for the empty ones).
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/hero/BattlePointRules.h"
#include "data/hero/BuffData.h"
#include "data/hero/SkillTable.h"
#include "data/idle/TowerLoadedTable.h"
#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Transform.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {

namespace {

using Config::BattlePointRules;
using Config::SupportTable;
using Config::TowerLoadedTable;

// BuildSkills adds this many talent entries however many the record holds, which keeps the list at
// nine.
constexpr int TalentSlots = 6;  // slots 3 to 8
constexpr int FirstTalentSlot = 3;
constexpr float SkillInitCd = 5;

// Hands out a reference into the loaded table and catches nothing: an exception from the lookup
// reaches the caller. CheckPassiveSkill handles it itself, while BuildSkills and AddPersonSkill
// pass it on.
const Config::OneSupporter& Row(std::uint32_t id) {
    return TowerLoadedTable::Of<SupportTable>()->GetSupporterConfigById(id);
}

// The artifact's configured skill; 0 when it has none or its row is missing (logged).
std::uint32_t ArtifactSkill(const SupporterArtifactData& artifact) {
    try {
        return TowerLoadedTable::Of<Config::SupportArtifactTable>()
            ->GetSupporterArtifactConfig(artifact.EID())
            .skill();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return 0;
    }
}

// Talents pass no children (nullopt), while the levelled slots pass a map, which may be empty.
// Both kinds start with the same initial cooldown switched on.
std::shared_ptr<PersonSkillData> Entry(std::uint32_t id, std::int32_t level,
                                       std::optional<PersonSkillData::ChildSkills> children) {
    auto entry = std::make_shared<PersonSkillData>();
    entry->ID = id;
    entry->level = level;
    entry->childSkills = std::move(children);
    entry->InitCD = SkillInitCd;
    entry->ActiveInitCd = true;
    return entry;
}

// A levelled slot (0 to 2) with its container's children; a skill without a row stays empty.
std::shared_ptr<PersonSkillData> LevelledEntry(std::uint32_t id, std::uint32_t skillLevel) {
    // The lookup of the children doubles as the test that the skill has a row. A null result lets
    // BuildSkills keep the slot's place in the list, and makes the later updates leave the slot as
    // it is.
    try {
        return Entry(id, static_cast<std::int32_t>(skillLevel),
                     PlayerSupport::GetChildSkill(id, skillLevel));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return nullptr;
    }
}

// Answers by whether the lookup throws. It logs nothing, because BuildSkills gathers the rejected
// ids into one message.
bool KnownSkill(std::uint32_t id) {
    try {
        (void)TowerLoadedTable::Of<Config::SkillTable>()->GetSkillInfoById(id);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// Gives the skills in the container the level of the skill that holds them: children 7 and 9 of a
// level 3 skill become {7: 3, 9: 3}. An id listed twice ends up as one entry. An unknown skill
// throws, which LevelledEntry turns into an empty slot.
PersonSkillData::ChildSkills PlayerSupport::GetChildSkill(std::uint32_t skillId,
                                                          std::uint32_t skillLevel) {
    const auto& row = TowerLoadedTable::Of<Config::SkillTable>()->GetSkillInfoById(skillId);
    PersonSkillData::ChildSkills children;
    for (std::uint32_t child : Config::SkillTable::GetContainerIds(row))
        children[child] = skillLevel;
    return children;
}

std::shared_ptr<SkillList> PlayerSupport::BuildSkills(const SupporterData& data) {
    const auto& skill = Row(data.ID()).skill();
    const std::uint32_t skillLevel = data.SkillLevel()->Value();
    auto list = std::make_shared<SkillList>();
    // These stay null unless their conditions hold, and are added below either way, since a
    // position in the list is the slot number that ChangeSkill uses later.
    std::shared_ptr<PersonSkillData> active, passive, artifactSkill;
    if (data.ID() != 0) {
        if (skill.activeskill() != 0)
            active = LevelledEntry(skill.activeskill(), skillLevel);
        // The passive depends on both level and rank. While it is locked slot 1 holds null, and
        // CheckPassiveSkill fills it once a change of either unlocks it.
        if (skill.passiveskill() != 0 &&
            SupportTable::IsSkillUnlocked(data.Level()->Value(), data.Rank()->Value(), 1))
            passive = LevelledEntry(skill.passiveskill(), skillLevel);
        const auto& artifact = data.SupporterArtifact()->Value();
        if (artifact && artifact->EID() != 0 && artifact->ID() != 0) {
            if (const std::uint32_t id = ArtifactSkill(*artifact); id != 0)
                artifactSkill = LevelledEntry(id, skillLevel);
        }
    }
    list->Add(active);
    list->Add(passive);
    list->Add(artifactSkill);
    const auto& talents = data.PassiveSkills()->Items();
    if (talents.size() > TalentSlots)
        Flint::FlintLog::LogError("supporter " + std::to_string(data.ID()) + " has " +
                                  std::to_string(talents.size()) +
                                  " passive skills: the first six are used");
    // A repeated or unknown talent keeps its slot empty and the others are learned; one error
    // names them all. Zeros and ids below the talent range are empty slots by design.
    std::vector<std::uint32_t> learned;
    std::string skipped;
    // Runs over the slots, not the talents: with two talents in the record, the passes 2 to 5 see
    // id 0 and add null, which fills slots 5 to 8.
    for (int i = 0; i < TalentSlots; ++i) {
        const std::uint32_t id = i < static_cast<int>(talents.size()) ? talents[i] : 0;
        if (id == 0 || id < TALENT_SKILL_START) {
            list->Add(nullptr);
            continue;
        }
        // Compares with the learned talents, so the first of two equal ids wins. Talents A, A, B
        // give A in slot 3, nothing in slot 4 and B in slot 5. An unknown id isn't remembered, so
        // its second occurrence is reported as unknown again.
        const bool repeated = std::find(learned.begin(), learned.end(), id) != learned.end();
        if (repeated || !KnownSkill(id)) {
            skipped += (skipped.empty() ? "" : ", ") + std::to_string(id) +
                       (repeated ? " (repeated)" : " (unknown)");
            list->Add(nullptr);
            continue;
        }
        learned.push_back(id);
        list->Add(Entry(id, 1, std::nullopt));
    }
    if (!skipped.empty())
        Flint::FlintLog::LogError("supporter " + std::to_string(data.ID()) +
                                  " talents skipped: " + skipped);
    return list;
}

// Sets the supporter's actor up from its record. AttachPlayer, its InitData and _data must be in
// place before this call, or CalcBuffs returns early and the actor is initialised with attributes
// that were never computed here.
void PlayerSupport::AddPersonSkill(Player& owner, const SupporterData& data) {
    const auto& row = Row(data.ID());
    auto skills = BuildSkills(data);
    auto* attr = GetGameObject()->GetOrAddComponent<PersonAttribute>();
    // Kept because the reactions to later changes reach the attributes through _attr and do
    // nothing while it is empty.
    _attr = attr;
    // Comes before the actor's Init, so the attributes handed over there already hold their
    // values.
    CalcBuffs(*attr);
    auto* self = person();
    self->Init(attr, skills, false, false, false, 1, SupportTable::GetElementType(row));
    auto* animator = GetGameObject()->GetComponentInChildren<platform::Animator>(true);
    self->PlayerAnim = animator;
    self->ViewRootBone = animator != nullptr ? animator->GetTransform() : nullptr;
    (void)owner;
    // Comes last: the reactions wired here change the attributes and the skill slots, which have
    // to exist by then.
    WatchRecord(data);
}

// Ties the record's streams to the Update and On methods. Skip(1) drops the first value a stream
// delivers, because the present state has already gone into the skills and attributes. The
// artifact and the god word have levels of their own, so the current ones are also watched
// directly, and their watches are renewed when the object is exchanged.
void PlayerSupport::WatchRecord(const SupporterData& data) {
    if (const auto& artifact = data.SupporterArtifact()->Value())
        WatchArtifactLevel(artifact);
    data.SupporterArtifact()
        ->Skip(1)
        .Subscribe(
            [this](const std::shared_ptr<SupporterArtifactData>& a) { UpdateSupportArtifact(a); })
        .AddTo(_lifeSubs);
    SubscribeGodWord(data.GodWordId()->Value(), _supporterGodWordComp);
    data.GodWordId()
        ->Skip(1)
        .Subscribe([this](const std::shared_ptr<GodWordData>& word) { UpdateGodWord(word); })
        .AddTo(_lifeSubs);
    data.Level()
        ->Skip(1)
        .Subscribe([this](std::uint32_t level) { UpdateSupportLevel(level); })
        .AddTo(_lifeSubs);
    data.Rank()
        ->Skip(1)
        .Subscribe([this](std::uint32_t rank) { OnSupportRankChange(rank); })
        .AddTo(_lifeSubs);
    // The add and replace streams need no Skip: they report changes, and BuildSkills has placed
    // the talents that were there before.
    data.PassiveSkills()
        ->ObserveAdd()
        .Subscribe([this](const platform::rx::CollectionAddEvent<std::uint32_t>& e) {
            OnTalentSkillAdd(e.Value);
        })
        .AddTo(_lifeSubs);
    data.PassiveSkills()
        ->ObserveReplace()
        .Subscribe([this](const platform::rx::CollectionReplaceEvent<std::uint32_t>& e) {
            OnTalentSkillReplace(e.OldValue, e.NewValue, e.Index);
        })
        .AddTo(_lifeSubs);
}

void PlayerSupport::WatchArtifactLevel(const std::shared_ptr<SupporterArtifactData>& artifact) {
    // Ends the watch on the previous artifact, so that one which is no longer worn can't trigger a
    // recalculation.
    _subArtifact.Dispose();
    _subArtifact = artifact->Level()->Skip(1).Subscribe([this](std::uint32_t) {
        if (auto* attr = _attr.Get())
            CalcBuffs(*attr);
    });
}

// --- attribute values -------------------------------------------------------------------------

void PlayerSupport::AddOwnBuffs(std::vector<BuffData>& list) {
    // Used without a null check: CalcBuffs, which calls this, has already made sure of the owner,
    // its InitData and _data.
    auto* owner = AttachPlayer.Get();
    BattlePointRules::BuffDictionary buffs;
    try {
        // In the tower the values come from the supporter's id, rank and skill level alone;
        // elsewhere they come from the owner's user data.
        if (_isInTower)
            BattlePointRules::AddTowerSupporterBuffs(_data->ID(), _data->Rank()->Value(),
                                                     _data->SkillLevel()->Value(), &buffs);
        else
            BattlePointRules::AddSupporterBuffs(*owner->InitData, _data->ID(), &buffs);
    } catch (const std::exception& e) {
        // What the sources added before the fault stays; the rest of them is left out.
        Flint::FlintLog::LogError("supporter " + std::to_string(_data->ID()) +
                                  " buffs: " + e.what());
    }
    // Lies outside the try block, so the values gathered before an exception still reach the list.
    for (const auto& [id, value] : buffs)
        BattleServices::AddToBuff(list, id, value);
}

// Builds the buff list from the beginning on each call instead of applying a difference. The
// reactions can therefore call it after any change without knowing what the change was worth, and
// a repeated call doesn't add the sources to the list twice.
void PlayerSupport::CalcBuffs(PersonAttribute& personAttr) {
    auto* owner = AttachPlayer.Get();
    if (owner == nullptr || !owner->InitData || !_data)
        return;
    const UserData& player = *owner->InitData;
    // The owner's buffs, converted for a supporter, are the base; AddOwnBuffs then adds the
    // supporter's own to the same list.
    auto list =
        BattleServices::ConvertToSupportBuff(*player.AllBuff(), BattleServices::Flow().IsDuel());
    AddOwnBuffs(list);
    personAttr.Init(&list, *player.Level(), owner->GlobalHpAddRationForSupport,
                    owner->GlobalAttackRationForSupport, owner->GlobalAttackRationForSupport, true,
                    0, true);
    // The owner's maximum HP includes the sum of its supporters' MaxHp, so it has to be renewed
    // after Init has set the new values here.
    owner->AdjustMaxHP();
}

// --- reactions to the record ------------------------------------------------------------------

void PlayerSupport::ChangeSkill(std::uint32_t id, std::int32_t level, int slot,
                                std::optional<PersonSkillData::ChildSkills> child) {
    // Does nothing while the actor has no skills. Callers pass id 0 to leave a slot without a
    // skill.
    auto* self = person();
    if (self != nullptr && self->personSkill() != nullptr)
        self->personSkill()->OnSkillChange(id, level, slot, std::move(child));
}

void PlayerSupport::UpdateSupportLevel(std::uint32_t level) {
    if (auto* attr = _attr.Get())
        CalcBuffs(*attr);
    // The new level comes from the event and the rank from the record; OnSupportRankChange does it
    // the other way round.
    CheckPassiveSkill(level, _data->Rank()->Value());
}

void PlayerSupport::OnSupportRankChange(std::uint32_t rank) {
    if (auto* attr = _attr.Get())
        CalcBuffs(*attr);
    CheckPassiveSkill(_data->Level()->Value(), rank);
}

// Puts the passive into slot 1 once level and rank allow it. While it is locked the slot isn't
// touched. After the unlock, further level or rank changes send the same passive again with the
// current skill level.
void PlayerSupport::CheckPassiveSkill(std::uint32_t level, std::uint32_t rank) {
    if (!SupportTable::IsSkillUnlocked(level, rank, 1))
        return;
    std::uint32_t passive = 0;
    try {
        passive = Row(_data->ID()).skill().passiveskill();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return;
    }
    auto* self = person();
    if (passive == 0 || self == nullptr || self->personSkill() == nullptr)
        return;
    const std::uint32_t skillLevel = _data->SkillLevel()->Value();
    if (auto entry = LevelledEntry(passive, skillLevel))
        ChangeSkill(passive, entry->level, 1, std::move(entry->childSkills));
}

void PlayerSupport::UpdateSupportArtifact(const std::shared_ptr<SupporterArtifactData>& data) {
    if (auto* attr = _attr.Get())
        CalcBuffs(*attr);
    // Comes before the null check, so the old artifact's level is no longer watched even when
    // nothing replaces it.
    _subArtifact.Dispose();
    if (!data) {
        _subArtifact = {};
        ChangeSkill(0, 1, 2, std::nullopt);
        return;
    }
    WatchArtifactLevel(data);
    if (data->EID() == 0)
        return;
    if (const std::uint32_t skill = ArtifactSkill(*data); skill != 0) {
        const std::uint32_t skillLevel = _data->SkillLevel()->Value();
        if (auto entry = LevelledEntry(skill, skillLevel))
            ChangeSkill(skill, entry->level, 2, std::move(entry->childSkills));
    }
}

void PlayerSupport::UpdateGodWord(const std::shared_ptr<GodWordData>& data) {
    if (auto* attr = _attr.Get())
        CalcBuffs(*attr);
    // Clear ends the watch on the old word but leaves the container usable, so the new
    // subscription can go into it.
    _supporterGodWordComp.Clear();
    SubscribeGodWord(data, _supporterGodWordComp);
}

void PlayerSupport::SubscribeGodWord(const std::shared_ptr<GodWordData>& data,
                                     platform::rx::CompositeDisposable& compSubs) {
    if (!data)
        return;
    // The record's inserts are plain values without a change stream: its level is what is watched.
    data->Level()
        ->Skip(1)
        .Subscribe([this](std::uint32_t) {
            if (auto* attr = _attr.Get())
                CalcBuffs(*attr);
        })
        .AddTo(compSubs);
}

void PlayerSupport::OnTalentSkillAdd(std::uint32_t addId) {
    // Smaller ids count as empty slots, as in BuildSkills. For a real talent the count gives the
    // slot: the third one makes the count 3, and 3 + 3 - 1 is slot 5.
    if (addId < TALENT_SKILL_START)
        return;
    // The count already holds the new entry: position k lands in slot k + 3.
    ChangeSkill(addId, 1, _data->PassiveSkills()->Count() + FirstTalentSlot - 1, std::nullopt);
}

// A new talent overwrites the slot whatever was there. A talent replaced by an empty id clears it,
// and one empty id replacing another changes nothing. Index 2 is slot 5.
void PlayerSupport::OnTalentSkillReplace(std::uint32_t oldId, std::uint32_t newId, int index) {
    const bool wasTalent = oldId >= TALENT_SKILL_START;
    const bool isTalent = newId >= TALENT_SKILL_START;
    if (isTalent)
        ChangeSkill(newId, 1, index + FirstTalentSlot, std::nullopt);
    else if (wasTalent)
        ChangeSkill(0, 0, index + FirstTalentSlot, std::nullopt);
}

// --- level suppression ------------------------------------------------------------------------

void PlayerSupport::SetLevelSuppressBuff(float hurtReduce, float attAddRatio) {
    // Takes the old values out first, so a second call replaces the buff instead of adding to it:
    // 0.2 followed by 0.3 leaves 0.3, not 0.5. Without attributes nothing is added and the flag
    // stays false.
    RemoveLevelSuppressBuff();
    auto* attr = _attr.Get();
    if (attr == nullptr)
        return;
    _isLevelSupressAdd = true;
    _hurtReduce = hurtReduce;
    _attAddRatio = attAddRatio;
    attr->AddBuffValue(120, hurtReduce);
    attr->AddBuffValue(101, attAddRatio);
}

void PlayerSupport::RemoveLevelSuppressBuff() {
    auto* attr = _attr.Get();
    if (!_isLevelSupressAdd || attr == nullptr)
        return;
    _isLevelSupressAdd = false;
    // Subtracts the remembered amounts, so other contributions to the same two values remain. The
    // flag keeps a second removal from subtracting again.
    attr->AddBuffValue(120, -_hurtReduce);
    attr->AddBuffValue(101, -_attAddRatio);
}

}  // namespace Orvex::Data
