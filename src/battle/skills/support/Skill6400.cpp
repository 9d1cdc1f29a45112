// Cool-down passive of the heals 6090 and 6091: hands them the share of their cool-down they refund
// after healing a badly hurt ally. Without either heal on the actor nothing listens.
#include "Configs/Skill.pb.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class Skill6400 final : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _subRatio = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        HeroRuneLink::Publish(_person, _cfgData->skillid(), {_subRatio}, {});
    }

    float _subRatio = 0;
};

ORVEX_SKILL(6400, Skill6400)

}  // namespace Orvex::Data
