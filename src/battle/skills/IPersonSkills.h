// The skills of one actor as the skill area builds them behind `PersonSkill`, one per slot of the
// actor's skill list: cast, reset, woken, rebuilt slot by slot as the list changes, and read for
// their cool-downs.
#pragma once

#include <memory>
#include <optional>

namespace Orvex::Data {

struct PersonSkillData;

// A slot's cool-down counter as automatic casting reads it.
struct SkillCoolDown {
    float CD = 0;              // seconds left
    int CurrentSaveCount = 0;  // saved charges
};

class IPersonSkills {
public:
    virtual ~IPersonSkills() = default;
    // Asks the skill in slot `index` to start; false when the slot is out of range, empty or
    // refuses. Publishes MessageParamUseSkillSuccess or MessageParamUseSkillFailed for a skill.
    virtual bool UseSkill(int index) = 0;
    // Resets every skill to its idle state.
    virtual void ResetAllSkill() = 0;
    // Ends the skills' watches and destroys them.
    virtual void Dispose() = 0;
    // Starts the initial cool-downs of a sleeping actor's skills.
    virtual void AwakeAllSkills() = 0;
    // The list's entry at `index` was replaced (an ID 0 entry empties the slot).
    virtual void ChangeSkill(const std::shared_ptr<PersonSkillData>& entry, int index) = 0;
    // An entry was appended to the list (an ID 0 entry adds no slot).
    virtual void AddSkill(const std::shared_ptr<PersonSkillData>& entry) = 0;
    // The number of skill slots, empty ones included.
    virtual int SkillCount() const = 0;
    // The cool-down of slot `index`; none for an empty slot or a skill without one.
    virtual std::optional<SkillCoolDown> CurrentCd(int index) const = 0;
};

}  // namespace Orvex::Data
