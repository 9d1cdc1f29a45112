// Rune 1060 of hero skill 512: the struck target is offered the rune row's first enemy status with
// (V[0][0], V[0][1]), also when the strike killed it (admission decides). A callback with anything
// but an actor does nothing.
#include <any>

#include "battle/actors/Person.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1060 final : public SkillBaseRune {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseRune::Init(owner, std::move(cfgData), std::move(skillData));
        _ration = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
        _time = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
    }
    void ParentCallBack(const std::any& obj) override {
        Person* const* target = std::any_cast<Person*>(&obj);
        if (target == nullptr || *target == nullptr)
            return;
        (*target)->TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0),
                                {std::any(_ration), std::any(_time)});
    }

private:
    float _ration = 0;
    float _time = 0;
};

ORVEX_SKILL(1060, Skill1060)

}  // namespace Orvex::Data
