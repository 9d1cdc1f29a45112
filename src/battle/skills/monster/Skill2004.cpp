// Monster passive 2004, regeneration: once a second from set-up the owner restores V[0][0] of its
// maximum HP, unless its HP restore is restricted.
#include "battle/skills/SkillRegistry.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "platform/engine/Routine.h"

namespace Orvex::Data {

class Skill2004 final : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _ration = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
        _cor = StartCoroutine(CorontineRestoreHp());
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        if (_cor.IsRunning())
            StopCoroutine(_cor);
    }

private:
    platform::Routine CorontineRestoreHp() {
        for (;;) {
            co_await platform::WaitForSeconds(1);
            if (auto* attr = _person->PersonAttr())
                _person->RestoreHpWithRestricted(_ration * attr->MaxHp, 0, _person);
        }
    }

    float _ration = 0;
    platform::Coroutine _cor;
};

ORVEX_SKILL(2004, Skill2004)

}  // namespace Orvex::Data
