// When the burst's status takes hold, the owner takes the row's first self status with
// [critical chance V[0][0], critical damage V[0][1]].
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

class Skill4002 final : public ArtifactPassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        criticalRationAdd = V(0, 0);
        criticalDamageAdd = V(0, 1);
        ArtifactSkills::OnDuration(
            owner, 4000,
            [this](bool isBegin) {
                if (isBegin)
                    GiveSelf({std::any(criticalRationAdd), std::any(criticalDamageAdd)});
            },
            _Subs);
    }

private:
    float criticalRationAdd = 0;
    float criticalDamageAdd = 0;
};

ORVEX_SKILL(4002, Skill4002)

}  // namespace Orvex::Data
