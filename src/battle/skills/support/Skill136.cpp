// Supporter passive 136: a fixed amount on the owner's buff 136 from set-up on. Nothing takes it
// back; it stays as long as the actor lives.
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill136 final : public SkillBasePassiveSupport {
public:
    static constexpr std::uint32_t BUFF = 136;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        if (!TeamPassives::Values(*_cfgData, _levelIndex, 1, values))
            return;
        _addAttackRatio = values[0];
        if (auto* attr = _person->PersonAttr())
            attr->AddBuffValue(BUFF, _addAttackRatio);
    }

    float _addAttackRatio = 0;
};

ORVEX_SKILL(136, Skill136)

}  // namespace Orvex::Data
