// The artifact burst: magic damage to every enemy in the circle around the owner, the effect and a
// status on the owner, whose taking hold is announced as 4000's lasting state (never ended). The
// owner does not stop for it.
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/PersonSkillData.h"
#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

class Skill4000 final : public SkillBase {
public:
    std::string effectPrefab() const override {
        return "Client/Characters/skilleffect_4000_explode";
    }
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill500;
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        const bool activeInitCd = skillData->ActiveInitCd;
        const float before = _skillCd->CD.Value();
        _skillRange = SkillRangeCircle::FromArea(*owner, *cfgData);
        SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
        // Without an active initial cool-down the record stays as made.
        if (!activeInitCd)
            _skillCd->CD.SetValue(before);
        _skillData.reset();
        duration = V(0, 1);
        addRationSp = V(0, 2);
    }
    void OnCasting() override {}
    void Used() override {
        SkillBase::Used();
        if (_person->TryAddEffect(SkillLevel::SelfStatus(*_cfgData, 0),
                                  {std::any(addRationSp), std::any(duration)}))
            ArtifactSkills::PublishDuration(_person, 4000, true);
        SendSkillMsgManual::SendMsgDelayFrameCount(1, this);
        ArtifactSkills::Strike(*_person, _skillRange, _skillAttr, _cfgData->skillid(), false);
        ArtifactSkills::PlayAt(*_person, effectPrefab(), 3);
        ShakeCamera(nullptr);
        PlaySound();
    }
    void SkillBegineS() override {}
    void EnableDamageS() override {}
    void SkillExitS() override { StopDelayExit(); }

    float addRationSp = 0;
    float duration = 0;
};

ORVEX_SKILL(4000, Skill4000)

}  // namespace Orvex::Data
