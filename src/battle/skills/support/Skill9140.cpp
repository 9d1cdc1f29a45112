// Team passive 9140: each critical skill hit of the owner puts the row's status, [ratio, duration],
// on every mage in the line-up, the owner too when it is one.
#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"
#include "battle/team/PlayerSupport.h"

namespace Orvex::Data {

class Skill9140 final : public SkillBasePassiveSupport {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        auto* skills = _person->personSkill();
        if (!TeamPassives::Values(*_cfgData, _levelIndex, 2, values) || skills == nullptr)
            return;
        _addRatio = values[0];
        _duration = values[1];
        _critical.Attach(*skills, skills->OnCalcCritcal,
                         [this](Person*, bool critical, std::uint32_t) {
                             if (critical)
                                 FeedMages();
                             return critical;
                         });
    }
    void SkillDestroy() override {
        SkillBasePassiveSupport::SkillDestroy();
        _critical.Detach();
    }

    float _addRatio = 0;
    float _duration = 0;

private:
    void FeedMages() {
        auto* player = TeamPassives::TeamOf(_support);
        if (player == nullptr)
            return;
        const std::uint32_t status = SkillLevel::SelfStatus(*_cfgData, 0);
        for (auto* member : TeamPassives::Members(*player)) {
            if (member->GetCareer() == Config::SupporterCareer::Mage)
                member->person()->TryAddEffect(status, {_addRatio, _duration});
        }
    }

    HeldHandler<PersonSkill, bool(Person*, bool, std::uint32_t)> _critical;
};

ORVEX_SKILL(9140, Skill9140)

}  // namespace Orvex::Data
