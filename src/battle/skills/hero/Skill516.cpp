/*
 * Applies a status to the hero in a single call to Used, with no targets and no damage dealt here.
 * Init caches the two values handed to that status, and Used also runs the rune callback and
 * schedules the end of the use.
 */
#include "battle/skills/hero/Skill516.h"
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/SkillLevel.h"

namespace Orvex::Data {

ORVEX_SKILL(516, Skill516)

void Skill516::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData) {
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    // The base's clamped row: a level past the rows reads the last one, not beyond it.
    _addAttRatio = V(0, 0);
    _duration = V(0, 1);
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnChangeSkillRune(m); }, _Subs);
}

void Skill516::OnChangeSkillRune(const MessageParamSkillInterface& message) {
    if (message.Id == 1080 || message.Id == 1081 || message.Id == 1082)
        _useSkillCallBack = message.CallBack;
}

void Skill516::Used() {
    SkillBase::Used();
    // The two values travel as floats in this order, ratio then duration; whoever unpacks the
    // std::any must ask for float.
    _person->TryAddEffect(SkillLevel::SelfStatus(*_cfgData, 0),
                          {std::any(_addAttRatio), std::any(_duration)});
    if (_useSkillCallBack)
        _useSkillCallBack(std::any{});
    // The effect's 3 s are fixed and do not follow _duration.
    BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), EFFECT_SECONDS,
                                       platform::Vector3::Zero(), 1);
    SendSkillMsgManual::SendMsgDelayFrameCount(1, this);
}

}  // namespace Orvex::Data
