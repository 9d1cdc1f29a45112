/*
 * A stun count from the fan becomes a timed attack bonus on the owner. ParentCallBack clears the
 * previous bonus, adds the new one and starts the countdown; expiry, SkillDestroy and the
 * destructor take it back through RemoveStatus. _isStatusAdded guards that method, so whichever
 * end comes first does the work.
 */
#include "battle/skills/support/Skill6280.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

ORVEX_SKILL(6280, Skill6280)

namespace {
constexpr std::uint32_t ATTACK_RATIO = 101;
}

Skill6280::~Skill6280() {
    RemoveStatus();
}

void Skill6280::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseRune::Init(owner, std::move(cfgData), std::move(skillData));
    _addAtt = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    _duration = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
}

void Skill6280::ParentCallBack(const std::any& obj) {
    std::int32_t stunned = 0;
    if (!HeroRuneLink::CountArgument(obj, _cfgData->skillid(), stunned) || stunned < 1)
        return;
    RemoveStatus();
    // A countdown left over from the earlier bonus would remove the new one too soon.
    StopCoroutine(_cor);
    _effect = BattleServices::PlayEffectAtParent(EFFECT, _person->GetTransform(), 0, {}, 1);
    _isStatusAdded = true;
    // With 3 stunned and _addAtt 0.1 the bonus is 0.3. The product is stored because RemoveStatus
    // must subtract this same value, whatever the count of a later cast.
    _addedAttValue = static_cast<float>(stunned) * _addAtt;
    _boosted = _person;
    _person->PersonAttr()->AddBuffValue(ATTACK_RATIO, _addedAttValue);
    _cor = StartCoroutine(CountDownRemove());
}

platform::Routine Skill6280::CountDownRemove() {
    co_await platform::WaitForSeconds(_duration);
    RemoveStatus();
}

void Skill6280::RemoveStatus() {
    if (!_isStatusAdded)
        return;
    _isStatusAdded = false;
    // The boosted person may already be gone; the effect is still destroyed below.
    if (auto* person = _boosted.Get(); person != nullptr && person->PersonAttr() != nullptr)
        person->PersonAttr()->AddBuffValue(ATTACK_RATIO, -_addedAttValue);
    if (auto* effect = _effect.Get())
        BattleServices::DestroyEffect(effect);
    _effect = nullptr;
}

void Skill6280::SkillDestroy() {
    SkillBaseRune::SkillDestroy();
    RemoveStatus();
    StopCoroutine(_cor);
}

}  // namespace Orvex::Data
