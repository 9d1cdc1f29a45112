/*
 * Applies hero changes to the live UserData::Instance(), which is looked up again on every call.
 * Skills and runes are found by id in the player's own records and changed in place, or created
 * and added when a full set names an unknown id. The plain totals go straight into the matching
 * reactive value, replacing it rather than adding to it.
 */
#include "state/model/UserDataHeroSink.h"

#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {
namespace {

UserData& Player() {
    return UserData::Instance();
}

}  // namespace

bool UserDataHeroSink::HasSkill(std::uint32_t id) const {
    return Player().GetSkill(id) != nullptr;
}

std::vector<std::uint32_t> UserDataHeroSink::LearnedSkillIds() const {
    return Player().GetSkills();
}

void UserDataHeroSink::SetSkill(std::uint32_t id, std::uint32_t level, std::uint32_t rune) {
    auto skill = Player().GetSkill(id);
    // An id not yet learned gets a new record, which joins the list before its level and rune are
    // set. A known id keeps its record, so a slot holding that skill sees the new values too.
    if (!skill) {
        skill = std::make_shared<SkillData>();
        skill->SetID(id);
        Player().Skills()->Add(skill);
    }
    skill->Level()->SetValue(level);
    skill->Rune()->SetValue(rune);
}

void UserDataHeroSink::SetSkillLevel(std::uint32_t id, std::uint32_t level) {
    // Unlike SetSkill, this leaves the rune alone and never creates a record: an unknown id
    // changes nothing.
    if (auto skill = Player().GetSkill(id))
        skill->Level()->SetValue(level);
}

void UserDataHeroSink::RemoveSkill(std::uint32_t id) {
    if (auto skill = Player().GetSkill(id))
        Player().Skills()->Remove(skill);
}

void UserDataHeroSink::SetEquipedSkill(int slot, std::uint32_t id) {
    // Slots count from 1, so 0 and 4 are both ignored. Id 0 empties the slot, as does an id the
    // player hasn't learned, since GetSkill then yields null.
    if (slot < 1 || slot > 3)
        return;
    Player().Skill(slot)->SetValue(id == 0 ? nullptr : Player().GetSkill(id));
}

bool UserDataHeroSink::HasRune(std::uint32_t id) const {
    return Player().GetRune(id) != nullptr;
}

void UserDataHeroSink::SetRune(std::uint32_t id, bool isDone, const platform::DateTime& startTime) {
    auto rune = Player().GetRune(id);
    if (!rune) {
        rune = std::make_shared<RuneData>();
        rune->SetID(id);
        Player().Runes()->Add(rune);
    }
    rune->SetIsDone(isDone);
    rune->SetStartTime(startTime);
}

std::uint32_t UserDataHeroSink::ResearchingRune() const {
    const auto& rune = Player().ResearchingRune()->Value();
    return rune ? rune->ID() : 0;
}

void UserDataHeroSink::SetResearchingRune(std::uint32_t id) {
    Player().ResearchingRune()->SetValue(id == 0 ? nullptr : Player().GetRune(id));
}

void UserDataHeroSink::SetPageCount(std::int64_t value) {
    Player().Page()->SetValue(value);
}
void UserDataHeroSink::SetDiamond(std::int64_t value) {
    Player().Diamond()->SetValue(value);
}
void UserDataHeroSink::SetDiamondConsume(std::int64_t value) {
    Player().DiamondConsume()->SetValue(value);
}
void UserDataHeroSink::SetCoin(std::int64_t value) {
    Player().Coin()->SetValue(value);
}
std::uint32_t UserDataHeroSink::Level() const {
    return Player().Level()->Value();
}
void UserDataHeroSink::SetLevel(std::uint32_t value) {
    Player().Level()->SetValue(value);
}
std::int32_t UserDataHeroSink::InternalLevel() const {
    return Player().InternalLevel()->Value();
}
void UserDataHeroSink::SetInternalLevel(std::int32_t value) {
    Player().InternalLevel()->SetValue(value);
}
void UserDataHeroSink::SetExp(double value) {
    Player().Exp()->SetValue(value);
}
void UserDataHeroSink::SetCurrentLevel(std::uint32_t value) {
    Player().CurrentLevel()->SetValue(value);
}
void UserDataHeroSink::SetLastReport(const platform::DateTime& value) {
    Player().SetLastReport(value);
}
void UserDataHeroSink::SetGold(std::int64_t value) {
    Player().Gold()->SetValue(value);
}
void UserDataHeroSink::SetFloor(std::uint32_t value) {
    Player().Floor()->SetValue(value);
}

void UserDataHeroSink::ReplaceBattleConfig(const DbSimpleUserData& loadout) {
    auto& configs = *Player().BattleConfig();
    for (int i = 0; i < configs.Count(); ++i) {
        // Only the first loadout with a matching id is replaced, at the same position; an unknown
        // id adds nothing. The entry becomes a new copy, so code still holding the old pointer
        // keeps the old contents.
        if (configs[i] && configs[i]->id() == loadout.id()) {
            configs.Set(i, std::make_shared<DbSimpleUserData>(loadout));
            return;
        }
    }
}

}  // namespace Orvex::Data
