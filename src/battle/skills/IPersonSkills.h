// The skills of one actor as the skill area builds them behind `PersonSkill`.
#pragma once

namespace Orvex::Data {

class IPersonSkills {
public:
    virtual ~IPersonSkills() = default;
    // Asks the skill in slot `index` to start; false when the slot is out of range or refuses.
    virtual bool UseSkill(int index) = 0;
    // Resets every skill to its idle state.
    virtual void ResetAllSkill() = 0;
    // Ends the skills' watches and destroys them.
    virtual void Dispose() = 0;
};

}  // namespace Orvex::Data
