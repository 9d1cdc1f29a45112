// Monster skill 3040, the barrage: V[0][1] blasts, each aimed where the owner's target stands and
// landing V[0][2] whole seconds later in a circle of A[0] (magic damage), the whole barrage one
// long cast with its bar, broken off by a control when the row is interruptible. A blast whose
// aiming finds no target is skipped but counted, so the barrage ends on time. The monster shows
// its body, weapon and hand looks meanwhile.
#pragma once

#include "battle/skills/SkillBase.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "platform/engine/Coroutine.h"

namespace Orvex::Data {

class SkillRangeCircle;

class Skill3040 : public SkillBase {
public:
    std::string AnimationName() const override { return "cast1-2"; }
    void Used() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void OnCasting() override;
    bool BreakDown() override;
    void SkillBegineS() override {}
    void EnableDamageS() override {}
    void SkillExitS() override;
    void SkillDestroy() override;
    void Reset() override;

    int Blasts() const { return _blasts; }
    int Skipped() const { return _skipped; }
    platform::GameObject* Marker() const { return _targetTrans.Get(); }

private:
    platform::Routine durationEffect();
    void AimAtTarget(Person& target);

    int maxCount = 0;
    float interval = 0;
    SkillRangeCircle* _range = nullptr;
    platform::WeakRef<platform::GameObject> _targetTrans;
    platform::Coroutine _cor;
    ChannelLooks _looks;
    int _blasts = 0, _skipped = 0;  // of the current barrage
};

}  // namespace Orvex::Data
