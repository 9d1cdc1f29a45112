/*
 * The fan is built first, then rune messages from the bus change the ratio, the fan or the start
 * effect in place. In a use, the start runs the stored rune callback or else plays the skill's own
 * effect, the damage step is left to the base, and the exit publishes the fan as it then stands.
 */
#include "battle/skills/hero/Skill500.h"
#include "battle/skills/SkillRegistry.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillRange.h"

namespace Orvex::Data {

ORVEX_SKILL(500, Skill500)

void Skill500::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData) {
    // Built while cfgData is still held, as the base call moves it away, and before listening, as
    // a 1001 message writes through range.
    range = SkillRangeFan::FromArea(*owner, *cfgData);
    _skillRange = range;
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnChangeSkillRange(m); }, _Subs);
}

void Skill500::OnChangeSkillRange(const MessageParamSkillInterface& message) {
    switch (message.Id) {
        case 1000:
            if (HeroRuneLink::Carries(message, 1, 500))
                _skillAttr._SkillRatio.SetValue(message.param[0]);
            break;
        case 1001:
            if (HeroRuneLink::Carries(message, 2, 500)) {
                range->Radius = message.param[0];
                range->Degree = message.param[1];
                PlayEffectCallBack = message.CallBack;
            }
            break;
        case 1002:
            PlayEffectCallBack = message.CallBack;
            break;
        default:
            break;
    }
}

void Skill500::SkillBegineS() {
    if (PlayEffectCallBack) {
        PlayEffectCallBack(std::any{});
        return;
    }
    effect =
        BattleServices::PlayEffectAtPos(effectPrefab(), _person->cachedTransform(), 3, 1, false);
}

void Skill500::EnableDamageS() {
    SkillBase::EnableDamageS();
    ShakeCamera(nullptr);
}

void Skill500::SkillExitS() {
    SkillBase::SkillExitS();
    // Live values go out: after a 1001 message with {6, 120}, listeners get radius 6 and degree
    // 120.
    HeroRuneLink::Publish(_person, _cfgData->skillid(), {range->Radius, range->Degree}, {});
}

}  // namespace Orvex::Data
