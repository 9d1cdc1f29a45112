// The skill owner of an actor: builds the actor's skills through the installed skill area, starts
// them by slot and resets them at death. With no skills it needs nothing installed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/FlintBehaviour.h"

namespace Orvex::Data {

class IPersonSkills;

// One skill slot of an actor: the skill id and its initial cool-down in seconds.
struct SkillEntry {
    std::uint32_t skillId = 0;
    float initialCd = 0;
};

class PersonSkill final : public Flint::FlintBehaviour {
public:
    PersonSkill();
    ~PersonSkill() override;

    void Init(const std::vector<SkillEntry>& skills, bool autoUse, bool showSkillRangle,
              bool showSkillCast);
    bool UseSkill(int index);
    void Dispose();
    // Clears the actor's isInSkill, resets every skill and raises the actor's OnSkillExit.
    void ResetAllSkill();
    std::size_t SkillCount() const { return _count; }

    std::function<void()> OnSkillBegine;
    std::function<void()> OnSkillEnableDemage;
    std::function<void()> OnSkillEnd;
    std::function<void()> OnSkillExit;

private:
    std::unique_ptr<IPersonSkills> _skills;
    std::size_t _count = 0;
};

}  // namespace Orvex::Data
