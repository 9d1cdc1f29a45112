// One skill slot entry of an actor: the skill's config id and level, its initial cool-down, and for
// a container skill its child skills with their levels. An actor's slots are a reactive list of
// these (SkillList), with null entries for empty slots.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/rx/ReactiveCollection.h"

namespace Orvex::Data {

class ISkillData;

struct PersonSkillData {
    using ChildSkills = std::map<std::uint32_t, std::uint32_t>;  // child skill id -> level

    std::uint32_t ID = 0;
    std::int32_t level = 0;
    float InitCD = 0;                        // seconds
    bool ActiveInitCd = false;               // the initial cool-down runs from the set-up on
    std::int32_t SupportSkillIndex = 0;      // carried, never read by the battle
    std::optional<ChildSkills> childSkills;  // none for a skill without children

    // The entry of a learned hero skill: a rune set on it stands in with the rune row's skill id,
    // and a rune (set, or the skill itself) gives its container's children at the skill's level.
    // A missing rune or skill row throws the table's error.
    static std::shared_ptr<PersonSkillData> MakeSkillData(const ISkillData& data);
};

using SkillList = platform::rx::ReactiveCollection<std::shared_ptr<PersonSkillData>>;

}  // namespace Orvex::Data
