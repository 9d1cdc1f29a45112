// Team passive 9300: the damage the owner deals to Fire, Water and Wood targets rises by a share.
#include "battle/actors/Person.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9300 final : public SkillBasePassiveSupport {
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
        const auto element = target.Element();
        return element == Config::ElementType::Fire || element == Config::ElementType::Water ||
               element == Config::ElementType::Wood;
    }

    OutgoingDamageHook _hook;
};

ORVEX_SKILL(9300, Skill9300)

}  // namespace Orvex::Data
