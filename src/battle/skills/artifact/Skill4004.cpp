// At every use of the artifact skill the owner takes the row's first self status with
// [V[0][0], V[0][1]].
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

class Skill4004 final : public ArtifactPassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        subSPAddRation = V(0, 0);
        subDuration = V(0, 1);
    }
    bool UseSkillS() override {
        GiveSelf({std::any(subSPAddRation), std::any(subDuration)});
        return false;
    }

private:
    float subSPAddRation = 0;
    float subDuration = 0;
};

ORVEX_SKILL(4004, Skill4004)

}  // namespace Orvex::Data
