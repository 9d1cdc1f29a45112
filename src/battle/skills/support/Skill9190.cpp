// Team passive 9190: each critical normal hit of the owner puts the row's enemy status, [ratio,
// duration], on the target.
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9190 final : public CriticalStatusPassive {
protected:
    void Attach() override {
        auto* attack = _person->personAtk();
        if (attack == nullptr)
            return;
        _critical.Attach(*attack, attack->OnCalcCritcal, [this](Person* target, bool critical) {
            if (critical && target != nullptr)
                Put(*target, SkillLevel::EnemyStatus(*_cfgData, 0));
            return critical;
        });
    }
    void Detach() override { _critical.Detach(); }

private:
    HeldHandler<PersonAttack, bool(Person*, bool)> _critical;
};

ORVEX_SKILL(9190, Skill9190)

}  // namespace Orvex::Data
