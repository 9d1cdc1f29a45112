// Frost bolt: a projectile that slows the enemy it hits (the one ratio as attack and move share)
// and bursts where it ends.
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Data {

class Skill6030 final : public SkillBaseSupport {
public:
    static constexpr const char* _exploedEffect = "Client/Characters/skilleffect_6030_2";

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6030_1"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        // Init reads both status values once for the skill's level, and every later cast reuses
        // them.
        _speedDownRation = V(0, 1);
        _duration = V(0, 2);
    }
    void InitProc() override {
        SkillBaseSupport::InitProc();
        BattleServices::AddToPreload(_exploedEffect);
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        SupportSkills::Shot shot;
        shot.effect = effectPrefab();
        shot.offset = platform::Vector3::Up() * 2.0f;
        shot.speed = 25;
        shot.ratio = SR;
        shot.staticValue = StaticValue;
        shot.skillId = _cfgData->skillid();
        shot.physical = IsPhysicalHurt();
        // The hit and the slow travel in one shot, so the status needs no second target search on
        // landing.
        shot.statusId = SkillLevel::EnemyStatus(*_cfgData, 0);
        // The status reads these by position: a ratio of 0.3 and a duration of 2 give 0.3, 0.3, 2.
        // std::any keeps the exact type, so turning a float into a double here would break a
        // reader that casts to float.
        shot.statusParam = {std::any(_speedDownRation), std::any(_speedDownRation),
                            std::any(_duration)};
        // Captures nothing, so it does not depend on the skill still being there when the bolt
        // ends its flight.
        SupportSkills::Fire(*_person, *target, shot, [](platform::GameObject* bolt, Person*) {
            BattleServices::DestroyEffect(bolt);
            BattleServices::PlayEffectAtPos(_exploedEffect, bolt->GetTransform(), 2, 1, true);
        });
    }

    float _speedDownRation = 0;
    float _duration = 0;
};

ORVEX_SKILL(6030, Skill6030)

}  // namespace Orvex::Data
