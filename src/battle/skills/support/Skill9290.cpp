// Team passive 9290: the damage the owner deals to Light and Dark targets rises by a share.
#include "battle/actors/Person.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9290 final : public SkillBasePassiveSupport {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        if (!TeamPassives::Values(*_cfgData, _levelIndex, 1, values))
            return;
        _addRatio = values[0];
        _hook.Attach(*_person, [this](float damage, Person* target) {
            return target != nullptr && Raises(*target) ? damage * (1 + _addRatio) : damage;
        });
    }
    void SkillDestroy() override {
        SkillBasePassiveSupport::SkillDestroy();
        _hook.Detach();
    }

    float _addRatio = 0;

private:
    bool Raises(const Person& target) const {
        return target.Element() == Config::ElementType::Light ||
               target.Element() == Config::ElementType::Dark;
    }

    OutgoingDamageHook _hook;
};

ORVEX_SKILL(9290, Skill9290)

}  // namespace Orvex::Data
