#include "battle/skills/PersonSkill.h"

#include <exception>
#include <string>

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/IPersonSkills.h"
#include "framework/FlintLog.h"

namespace Orvex::Data {

PersonSkill::PersonSkill() = default;
PersonSkill::~PersonSkill() = default;

void PersonSkill::Init(const std::vector<SkillEntry>& skills, bool autoUse, bool showSkillRangle,
                       bool showSkillCast) {
    Dispose();
    _count = skills.size();
    if (!skills.empty())
        _skills =
            BattleServices::MakeSkills(*this, skills, autoUse, showSkillRangle, showSkillCast);
}

bool PersonSkill::UseSkill(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _count || !_skills)
        return false;
    return _skills->UseSkill(index);
}

void PersonSkill::Dispose() {
    if (_skills) {
        _skills->Dispose();
        _skills.reset();
    }
    _count = 0;
}

void PersonSkill::ResetAllSkill() {
    try {
        auto* person = GetComponent<Person>();
        if (person != nullptr)
            person->isInSkill = false;
        if (_skills)
            _skills->ResetAllSkill();
        if (person != nullptr)
            person->OnSkillExit.Invoke();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("ResetAllSkill Err:") + e.what());
    }
}

}  // namespace Orvex::Data
