// When the burst's status takes hold, the owner takes the row's first self status with
// [V[0][0], 10 s].
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

class Skill4001 final : public ArtifactPassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        cdReduceRation = V(0, 0);
        ArtifactSkills::OnDuration(
            owner, 4000,
            [this](bool isBegin) {
                if (isBegin)
                    GiveSelf({std::any(cdReduceRation), std::any(10.0f)});
            },
            _Subs);
    }

private:
    float cdReduceRation = 0;
};

ORVEX_SKILL(4001, Skill4001)

}  // namespace Orvex::Data
