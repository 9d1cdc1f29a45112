// Team passive 9340: each critical skill hit of the owner puts the row's enemy status, [ratio,
// duration], on the target.
#include "battle/actors/Person.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9340 final : public CriticalStatusPassive {
protected:
    void Attach() override {
        auto* skills = _person->personSkill();
        if (skills == nullptr)
            return;
        _critical.Attach(*skills, skills->OnCalcCritcal,
                         [this](Person* target, bool critical, std::uint32_t) {
                             if (critical && target != nullptr)
                                 Put(*target, SkillLevel::EnemyStatus(*_cfgData, 0));
                             return critical;
                         });
    }
    void Detach() override { _critical.Detach(); }

private:
    HeldHandler<PersonSkill, bool(Person*, bool, std::uint32_t)> _critical;
};

ORVEX_SKILL(9340, Skill9340)

}  // namespace Orvex::Data
