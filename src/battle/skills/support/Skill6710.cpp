/*
 * Plays an effect where the target stands, waits, then deals one hit. UseSupportSkill starts
 * TakeDamageCor for the first strike; the coroutine starts itself once more for the second, with
 * `isFirst` false to end the chain. The link set up in Init supplies the second strike's values.
 */
#include "battle/skills/support/Skill6710.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSetUp.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

ORVEX_SKILL(6710, Skill6710)

void Skill6710::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
    SupportSetUp::Partner(
        owner, PASSIVE_ID, _cfgData->skillid(), 1,
        [this](const std::vector<float>& param) {
            // Each link builds a new object and swaps the pointer, so a strike holding the old one
            // keeps its values. `param` must have at least one entry.
            auto second = std::make_shared<SkillAttribute>();
            second->Init(_cfgData->cooldown(), param[0], _person->PersonAttr(), 0);
            _addtionAttr = std::move(second);
        },
        _Subs);
}

void Skill6710::UseSupportSkill(Person* target) {
    SkillBaseSupport::UseSupportSkill(target);
    if (target != nullptr)
        StartCoroutine(TakeDamageCor(target, true));
}

platform::Routine Skill6710::TakeDamageCor(platform::WeakRef<Person> target, bool isFirst) {
    // A later link does not change a strike already under way.
    const std::shared_ptr<const SkillAttribute> second = _addtionAttr;
    if (auto* aimed = target.Get())
        BattleServices::PlayEffectAtPos(isFirst ? effectPrefab() : std::string(SECOND_EFFECT),
                                        aimed->GetTransform()->Position(),
                                        platform::Quaternion::Identity(), 2, 1);
    co_await platform::WaitForSeconds(HIT_DELAY);
    // The hit follows the target itself, even if it has left the spot where the effect played.
    auto* aimed = target.Get();
    if (aimed == nullptr)
        co_return;
    bool isDie = false;
    const bool critical = SkillDamage::TakeDamageOne(
        _person, isFirst || second == nullptr ? _skillAttr : *second, aimed, isDie,
        _cfgData->skillid(), false, true, IsPhysicalHurt());
    // With a critical first hit at 0.3 s, the second effect shows at 0.7 s and its hit lands at
    // 1.0 s.
    if (!isFirst || second == nullptr || !critical || isDie)
        co_return;
    co_await platform::WaitForSeconds(SECOND_DELAY);
    if (target.Get() != nullptr)
        StartCoroutine(TakeDamageCor(target, false));
}

}  // namespace Orvex::Data
