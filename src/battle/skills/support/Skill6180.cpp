// Three volleys: at the use and 0.63 and 1.36 s later every enemy then in the rectangle in front of
// the supporter takes one hit; each volley shows an arrow flying at the target, which hurts no one.
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

// Damage and show are separate: AreaHit in Volley does the hurting, while the arrow only needs a
// living target to fly at. The rectangle is tested anew for each volley, so an enemy that steps in
// between volleys is hit by the next one, and one that leaves is spared.
class Skill6180 final : public SkillBaseSupport {
public:
    // Played at the supporter for the first two volleys; ARROW_3 marks the third. The flying arrow
    // itself uses effectPrefab().
    static constexpr const char* ARROW_12 = "Client/Characters/skilleffect_6180_1";
    static constexpr const char* ARROW_3 = "Client/Characters/skilleffect_6180_2";

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _range = SupportSkills::FrontRectangle(*_person, *_cfgData);
        _skillRange = _range;
    }
    void InitProc() override {
        SkillBaseSupport::InitProc();
        BattleServices::AddToPreload(ARROW_12);
        BattleServices::AddToPreload(ARROW_3);
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        StartCoroutine(Spawn(target));
    }

private:
    platform::Routine Spawn(Person* target) {
        // The routine runs on after the use returns, so the target is held weakly and asked for
        // again at each volley.
        const platform::WeakRef<Person> aim = target;
        Volley(ARROW_12, aim.Get());
        co_await platform::WaitForSeconds(0.63f);
        Volley(ARROW_12, aim.Get());
        // Waits add up: 0.63 + 0.73 gives the third volley at 1.36 s.
        co_await platform::WaitForSeconds(0.73f);
        Volley(ARROW_3, aim.Get());
    }
    void Volley(const char* effect, Person* target) {
        BattleServices::PlayEffectAtPos(effect, _person->GetTransform(), 2, 1, false);
        // A target that is gone costs only the arrow; the area hit below still happens.
        if (target != nullptr)
            SpawnOne(*target);
        SupportSkills::AreaHit(*_person, _range, _skillAttr, _cfgData->skillid(), IsPhysicalHurt());
    }
    void SpawnOne(Person& target) {
        auto* self = _person->GetTransform();
        SupportSkills::Shot shot;
        shot.effect = effectPrefab();
        // Starts 1.27 up and 0.84 along the supporter's facing, read per arrow, so a turn between
        // volleys moves the starting point.
        shot.offset = platform::Vector3::Up() * 1.27f + self->Forward() * 0.84f;
        shot.speed = 20;
        shot.staticValue = StaticValue;
        shot.skillId = _cfgData->skillid();
        shot.destroyOnHit = false;
        SupportSkills::Fire(*_person, target, shot, [](platform::GameObject* arrow, Person*) {
            BattleServices::DestroyEffect(arrow);
        });
    }

    SkillRangeRectangle* _range = nullptr;
};

ORVEX_SKILL(6180, Skill6180)

}  // namespace Orvex::Data
