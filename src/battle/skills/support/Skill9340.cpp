// Team passive 9340: each critical skill hit of the owner puts the row's enemy status, [ratio,
// duration], on the target.
#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9340 final : public SkillBasePassiveSupport {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        auto* skills = _person->personSkill();
        if (!TeamPassives::Values(*_cfgData, _levelIndex, 2, values) || skills == nullptr)
            return;
        _addRatio = values[0];
        _duration = values[1];
        _critical.Attach(*skills, skills->OnCalcCritcal,
                         [this](Person* target, bool critical, std::uint32_t) {
                             if (critical && target != nullptr)
                                 target->TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0),
                                                      {_addRatio, _duration});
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
    HeldHandler<PersonSkill, bool(Person*, bool, std::uint32_t)> _critical;
};

ORVEX_SKILL(9340, Skill9340)

}  // namespace Orvex::Data
