// The combo's first strike: an animated physical hit on the enemies in the fan in front of the
// owner, each struck enemy taking the row's first enemy status [owner, V[0][2], V[0][1]]. Its own
// cool-down starts at the use; without an exit from the animation the strike ends after 15 s.
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/artifact/ArtifactSkills.h"
#include "platform/engine/Animator.h"

namespace Orvex::Data {

class Skill4050 final : public SkillBase {
public:
    static constexpr float EXIT_SECONDS = 15;

    std::int32_t AnimationStateName() const override { return 4050; }
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill4050;
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        _skillRange = SkillRangeFan::FromArea(*owner, *cfgData);
        SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
        addAttackDurationBase = V(0, 1);
        addAttackRationBase = V(0, 2);
        ArtifactSkills::CollectCallBacks(owner, 4052, OnSkillUse, _Subs);
    }
    void Used() override {
        const bool free = _person->PersonAttr() != nullptr && _person->PersonAttr()->NotColddown();
        _skillCd->SkillUsed(free ? 0 : _skillAttr.SkillCD());
        if (auto* animator = _person->PlayerAnim) {
            animator->SetInteger("SkillID", AnimationStateName());
            animator->Play("skill" + std::to_string(AnimationStateName()));
        }
        _corExit = StartCoroutine(DelayExit(EXIT_SECONDS));
        ArtifactSkills::CallAll(OnSkillUse, {});
    }
    void SkillBegineS() override { ArtifactSkills::PlayAt(*_person, effectPrefab(), 2); }
    void EnableDamageS() override {
        ShakeCamera(nullptr);
        const auto struck =
            ArtifactSkills::Strike(*_person, _skillRange, _skillAttr, _cfgData->skillid(), true);
        if (struck.empty())
            return;
        ArtifactSkills::GiveAll(
            struck, SkillLevel::EnemyStatus(*_cfgData, 0),
            {std::any(_person), std::any(addAttackRationBase), std::any(addAttackDurationBase)});
    }

    float addAttackRationBase = 0;
    float addAttackDurationBase = 0;
    std::vector<RuneCallBack> OnSkillUse;
};

ORVEX_SKILL(4050, Skill4050)

}  // namespace Orvex::Data
