// Blinding burst: its look shows over the supporter while it casts; then one area hit on the
// enemies within the circle around it, and the row's blinding status on each of them, [misses,
// seconds], under which their next normal attacks miss.
#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSetUp.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

class Skill6800 final : public SkillBaseSupport {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _missCount = static_cast<std::int32_t>(V(0, 1));
        _missDuration = V(0, 2);
        _range = SupportSetUp::Circle(*_person, *_cfgData);
        _skillRange = _range;
    }
    void UseSupportSkillPre(Person*) override {
        BattleServices::PlayEffectAtParent(effectPrefab(), _person->GetTransform(), 2.5f,
                                           platform::Vector3::Zero(), 1);
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        const std::uint32_t blind = SkillLevel::EnemyStatus(*_cfgData, 0);
        for (auto* enemy : SupportSkills::AreaHit(*_person, _range, _skillAttr, _cfgData->skillid(),
                                                  IsPhysicalHurt()))
            enemy->TryAddEffect(blind, {std::any(_missCount), std::any(_missDuration)});
    }
    void SkillDestroy() override {
        SkillBaseSupport::SkillDestroy();
        _range = nullptr;
    }

    std::int32_t _missCount = 0;
    float _missDuration = 0;

private:
    SkillRangeCircle* _range = nullptr;
};

ORVEX_SKILL(6800, Skill6800)

}  // namespace Orvex::Data
