// At every strike of the combo the owner takes the row's first self status with [critical chance
// V[0][1], critical damage V[0][2], V[0][0] hits].
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

class Skill4054 final : public ArtifactPassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        durationAtkCount = static_cast<std::int32_t>(V(0, 0));
        critAddRation = V(0, 1);
        critDamageAddRation = V(0, 2);
    }
    bool UseSkillS() override {
        GiveSelf(
            {std::any(critAddRation), std::any(critDamageAddRation), std::any(durationAtkCount)});
        return false;
    }

private:
    float critAddRation = 0;
    float critDamageAddRation = 0;
    std::int32_t durationAtkCount = 0;
};

ORVEX_SKILL(4054, Skill4054)

}  // namespace Orvex::Data
