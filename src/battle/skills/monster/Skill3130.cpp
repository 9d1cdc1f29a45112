/*
 * Used does all the work at once: it asks for the skill message one frame ahead, starts the heal
 * on the monster itself and attaches the effect, sized by the monster's view scale.
 */
#include "battle/skills/monster/Skill3130.h"
#include "battle/skills/SkillRegistry.h"

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SendSkillMsgManual.h"

namespace Orvex::Data {

ORVEX_SKILL(3130, Skill3130)

void Skill3130::Used() {
    SkillBase::Used();
    SendSkillMsgManual::SendMsgDelayFrameCount(1, this);
    _person->RestoreHp(_skillAttr.SkillRestoreHp, 1.5f, _person);
    BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 2,
                                       platform::Vector3::Zero(), _person->ViewScale());
}

void Skill3130::OnCasting() {
    SkillBase::OnCasting();
    ShowFloatingInfo();
}

}  // namespace Orvex::Data
