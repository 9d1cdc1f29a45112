// Strike at the target's feet: the look where the target stands, then 0.3 s later one hit on it.
// Once the passive 6720 has linked, a critical first strike that leaves its target alive is
// followed 0.4 s later by a second strike of the passive's ratio, which never leads to a third.
#pragma once

#include <memory>
#include <string>

#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillBaseSupport.h"

namespace Orvex::Data {

class Skill6710 final : public SkillBaseSupport {
public:
    static constexpr std::uint32_t PASSIVE_ID = 6720;
    static constexpr const char* SECOND_EFFECT = "Client/Characters/skilleffect_6720";
    static constexpr float HIT_DELAY = 0.3f;
    static constexpr float SECOND_DELAY = 0.4f;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void UseSupportSkill(Person* target) override;

    // The second strike's values; none until the passive links.
    const SkillAttribute* SecondAttr() const { return _addtionAttr.get(); }

private:
    platform::Routine TakeDamageCor(platform::WeakRef<Person> target, bool isFirst);

    std::shared_ptr<SkillAttribute> _addtionAttr;
};

}  // namespace Orvex::Data
