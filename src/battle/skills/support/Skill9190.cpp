// Team passive 9190: each critical normal hit of the owner puts the row's enemy status, [ratio,
// duration], on the target.
#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9190 final : public SkillBasePassiveSupport {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        auto* attack = _person->personAtk();
        if (!TeamPassives::Values(*_cfgData, _levelIndex, 2, values) || attack == nullptr)
            return;
        _addRatio = values[0];
        _duration = values[1];
        _critical.Attach(*attack, attack->OnCalcCritcal, [this](Person* target, bool critical) {
            if (critical && target != nullptr)
                target->TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0), {_addRatio, _duration});
            return critical;
        });
    }
    void SkillDestroy() override {
        SkillBasePassiveSupport::SkillDestroy();
        _critical.Detach();
    }

    float _addRatio = 0;
    float _duration = 0;

private:
    HeldHandler<PersonAttack, bool(Person*, bool)> _critical;
};

ORVEX_SKILL(9190, Skill9190)

}  // namespace Orvex::Data
