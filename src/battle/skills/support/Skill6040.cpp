// Fire bullet: flames at the supporter's hands while it casts, then a bullet that deals nothing
// itself but burns the enemy it hits with the skill's hit value.
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"
#include "battle/team/PlayerSupport.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Data {

class Skill6040 final : public SkillBaseSupport {
public:
    static constexpr const char* _fireEffect = "Client/Characters/skilleffect_6040_fire";
    static constexpr const char* _handEffect = "Client/Characters/skilleffect_6040_hand";

    std::string effectPrefab() const override {
        return "Client/Characters/skilleffect_6040_bullet";
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        // Column 1 holds the reduction and column 2 the burn time; both are only passed on to the
        // status.
        _reduceRation = V(0, 1);
        _duration = V(0, 2);
    }
    void InitProc() override {
        BattleServices::AddToPreload(_fireEffect);
        BattleServices::AddToPreload(_handEffect);
        SkillBaseSupport::InitProc();
    }
    // Only dresses the cast: without a PlayerSupport on the actor, or without a hand bone, the
    // flames are left out and the bullet is still fired by UseSupportSkill.
    void UseSupportSkillPre(Person*) override {
        auto* support = GetComponent<PlayerSupport>();
        if (support == nullptr)
            return;
        // Walks pointers to the two bone members, so they are used in place and not copied into
        // the list.
        for (const auto* bone : {&support->LeftHandBone, &support->RightHandBone}) {
            if (auto* hand = bone->Get(support->GetGameObject()))
                BattleServices::PlayEffectAtParent(_handEffect, hand, 1, {}, 1);
        }
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        // Placed at the caster, not at the target.
        BattleServices::PlayEffectAtPos(_fireEffect, _person->GetTransform(), 1, 1, true);
        // Read once, so that the shot's flag, the choice of burn damage and the flag inside the
        // status agree.
        const bool physical = IsPhysicalHurt();
        SupportSkills::Shot shot;
        shot.effect = effectPrefab();
        shot.offset = platform::Vector3::Up() * 2.0f;
        shot.speed = 25;
        shot.staticValue = StaticValue;
        shot.skillId = _cfgData->skillid();
        shot.physical = physical;
        shot.statusId = SkillLevel::EnemyStatus(*_cfgData, 0);
        // Order and types are the contract with the status: damage, duration, caster, physical
        // flag, reduction. A physical cast with a physical attack of 120 and a duration of 3 sends
        // 120, 3, the caster, true and the reduction.
        shot.statusParam = {
            std::any(physical ? _skillAttr.SkillAttackPhysical : _skillAttr.SkillAttack),
            std::any(_duration), std::any(_person), std::any(physical), std::any(_reduceRation)};
        // No burst here, unlike the frost bolt: the bullet just goes away.
        SupportSkills::Fire(*_person, *target, shot, [](platform::GameObject* bullet, Person*) {
            BattleServices::DestroyEffect(bullet);
        });
    }

    float _reduceRation = 0;
    float _duration = 0;
};

ORVEX_SKILL(6040, Skill6040)

}  // namespace Orvex::Data
