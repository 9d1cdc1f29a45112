/*
 * Turns a skill's current state into a message: its effective id, its level and the child skills
 * its rune brings.
 */
#include "state/model/SkillChangeMessage.h"

#include <stdexcept>
#include <string>

#include "data/hero/SkillTable.h"
#include "state/model/SkillData.h"

namespace Orvex::Data {

MessageParamSkillData SkillChangeMessage(const std::shared_ptr<SkillData>& skill, int skillIndex,
                                         bool tower) {
    MessageParamSkillData message;
    message.skillIndex = skillIndex;
    message.IsTowerBuff = tower;
    // Without a skill, childSkills stays unset; a skill with rune 0 gets an empty set instead, so
    // the two cases remain distinct.
    if (!skill)
        return message;
    const std::uint32_t rune = skill->Rune()->Value();
    // A non-zero rune replaces the skill's own id: ID 100 with rune 205 sends 205.
    message.skillId = rune != 0 ? rune : skill->ID();
    message.skillLevel = static_cast<std::int32_t>(skill->Level()->Value());
    message.childSkills.emplace();
    if (rune == 0)
        return message;
    const auto table = Config::SkillTable::Instance();
    if (!table)
        throw std::logic_error("the skill (Skill) table is not loaded");
    for (std::uint32_t child : Config::SkillTable::GetContainerIds(table->GetSkillInfoById(rune))) {
        // A repeated child is not inserted again: children 7, 7 leave one entry for a tower
        // message and throw otherwise.
        if (!message.childSkills->emplace(child, 1u).second && !tower)
            throw std::invalid_argument("skill " + std::to_string(rune) + " lists child " +
                                        std::to_string(child) + " twice");
    }
    return message;
}

}  // namespace Orvex::Data
