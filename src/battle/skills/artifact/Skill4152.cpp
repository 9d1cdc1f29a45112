// At every use of the artifact skill the owner takes the row's first self status with
// [V[0][0], V[0][1]].
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

class Skill4152 final : public ArtifactPassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        ration = V(0, 0);
        duration = V(0, 1);
    }
    bool UseSkillS() override {
        GiveSelf({std::any(ration), std::any(duration)});
        return false;
    }

private:
    float duration = 0;
    float ration = 0;
};

ORVEX_SKILL(4152, Skill4152)

}  // namespace Orvex::Data
