// Monster skill 3140: a "SpecialAttack" sweep over a fan of A[0] and A[1] degrees (physical) that
// knocks every target away in the ground plane at 24 per second for V[0][1] / 24 s (a target on
// the monster gets a zero velocity).
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

class Skill3140 final : public SkillBase {
public:
    static constexpr float HIT_BACK_VEL = 24;

    std::string effectPrefab() const override {
        return "Client/Monsters/Effect/Monster12SpecialAttack";
    }
    std::string AnimationName() const override { return "SpecialAttack"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
        _fan = SkillRangeFan::FromArea(*owner, *_cfgData);
        _skillRange = _fan;
        _hitBackDis = V(0, 1);
    }
    void OnCasting() override {
        SkillBase::OnCasting();
        ShowFloatingInfo();
    }
    void EnableDamageS() override {
        const auto targets = StrikeArea(*_person, *_fan, _skillAttr, _cfgData->skillid(), true);
        const auto from = _person->GetTransform()->Position();
        for (auto* target : targets) {
            auto away = target->GetTransform()->Position() - from;
            away.y = 0;
            target->TryAddEffect(
                SkillLevel::EnemyStatus(*_cfgData, 0),
                {std::any(away.Normalized() * HIT_BACK_VEL), std::any(_hitBackDis / HIT_BACK_VEL)});
            ShakeCamera(target);
        }
    }

private:
    SkillRangeFan* _fan = nullptr;
    float _hitBackDis = 0;
};

ORVEX_SKILL(3140, Skill3140)

}  // namespace Orvex::Data
