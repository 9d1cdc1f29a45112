// The healing field: for `duraion` seconds a field 3 units in front of the owner pulses every
// `_takeDamageInteval` seconds, striking the owner's target wherever it stands and healing the
// weakest ally inside `radius`. A lasting state with its cancel (ArtifactLasting): the field holds
// the charge, and with 4253 present its remaining share shows in BoradCD and a refused slot-3 use
// after the first second ends it. 4251 adds pulses; 4252 and 4254 follow its start and end.
#pragma once

#include <cstdint>
#include <string>

#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/artifact/ArtifactSkills.h"
#include "platform/base/Vector3.h"

namespace Orvex::Data {

struct MessageParamSkillInterface;

class Skill4250 final : public SkillBase {
public:
    static constexpr const char* HEAL_EFFECT = "Client/Characters/skilleffect_4250_2";
    static constexpr const char* HIT_EFFECT_1 = "Client/Characters/skilleffect_4250_3";
    static constexpr const char* HIT_EFFECT_2 = "Client/Characters/skilleffect_4250_4";
    static constexpr float FORWROD_DIS = 3.0f;

    ~Skill4250() override;

    void Used() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void SkillBegineS() override {}
    void EnableDamageS() override {}
    void SkillExitS() override;
    void SkillDestroy() override;
    void Reset() override;

    // One pulse at `center`: the strike, then the heal.
    void TakeOneEffect(const platform::Vector3& center);
    void SpawnOne(Person* target, const platform::Vector3& center);
    // The point a field placed now would have as its centre.
    static platform::Vector3 CenterBefore(Person& owner);

    float duraion = 0;
    float radius = 0;

private:
    platform::Routine AddEffect();
    void OnLevelUpChangeSkill(const MessageParamSkillInterface& message);
    void OnUseSkillFailed();
    void StopSounds();

    float _takeDamageInteval = 0;
    float _srDamage = 0;
    float _srRestore = 0;
    SkillAttribute _restoreAttr;
    SendSkillMsgManual _skillMsg;
    float _attAddration = 0;
    float _attAddDuration = 0;
    float _status4253 = 0;
    bool _is4253Added = false;
    bool _interrupt = false;
    ArtifactLasting _lasting;
};

}  // namespace Orvex::Data
