// Rune 1065 of hero skill 513: at the flurry's exit the hero's attack-speed ratio (buff 159) rises
// by V[0][0] for 6 s; a call while the boost runs neither stacks nor extends it. Reset and
// SkillDestroy end a running boost at once.
#include <any>

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

class Skill1065 final : public SkillBaseRune {
public:
    static constexpr std::uint32_t ATTACK_SPEED_BUFF = 159;
    static constexpr float DURATION = 6;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseRune::Init(owner, std::move(cfgData), std::move(skillData));
        _ration = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    }
    void ParentCallBack(const std::any&) override {
        if (!added)
            StartCoroutine(addEffect());
    }
    void Reset() override {
        SkillBaseRune::Reset();
        remove();
    }
    void SkillDestroy() override {
        SkillBaseRune::SkillDestroy();
        remove();
    }

private:
    platform::Routine addEffect() {
        added = true;
        if (auto* attr = _person->PersonAttr())
            attr->AddBuffValue(ATTACK_SPEED_BUFF, _ration);
        co_await platform::WaitForSeconds(DURATION);
        remove();
    }
    void remove() {
        if (!added)
            return;
        if (auto* attr = _person->PersonAttr())
            attr->AddBuffValue(ATTACK_SPEED_BUFF, -_ration);
        added = false;
    }

    float _ration = 0;
    bool added = false;
};

ORVEX_SKILL(1065, Skill1065)

}  // namespace Orvex::Data
