// The skill-change message of a hero skill slot, as the player's and the tower character's stores
// publish it.
#pragma once

#include <memory>

#include "data/hero/MessageParamSkillData.h"

namespace Orvex::Data {

class SkillData;

// No skill: id and level 0, no child map. Else the rune when one is set (with its container skills
// as children at level 1), otherwise the skill itself with an empty child map. The tower's message
// keeps a child the rune lists twice once; the player's fails on it (std::invalid_argument). A rune
// needs the skill table (std::logic_error while it is not loaded).
MessageParamSkillData SkillChangeMessage(const std::shared_ptr<SkillData>& skill, int skillIndex,
                                         bool tower);

}  // namespace Orvex::Data
