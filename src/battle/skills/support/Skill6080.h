// Chain lightning: 0.3 s after the cast the target takes a hit, then a trail jumps every 0.2 s to
// the first enemy in list order within 4 units (all three axes) not yet hit, up to the row's number
// of hits. The chain's count, the persons hit and the first target belong to the skill, so a new
// use restarts a chain still jumping. A jump still flying when the skill goes lands nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillBaseSupport.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Skill6080 final : public SkillBaseSupportAttack {
public:
    // The damage of a jump hit and its number within the use (2 for the first jump) to the damage
    // dealt.
    using ChangeDamage = std::function<float(float damage, int hitNumber)>;

    static constexpr const char* HIT_EFFECT = "Client/Characters/skilleffect_6050_hit";
    static constexpr const char* TRAIL_EFFECT = "Client/Characters/skilleffect_6050_trail";
    static constexpr float JUMP_SECONDS = 0.2f;

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6050"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void UseSupportSkill(Person* target) override;
    void TakeDamage() override;

    float MAX_JUMP_DIS = 4;
    float _jumpSR = 0;
    std::int32_t _maxHitCount = 0;
    std::int32_t currentCount = 0;
    ChangeDamage changeDamage;

private:
    void playHitEffectOnHead(Person& person);
    void JumpToNext(Person& start);
    void TakeConDamage(Person* conTarget);

    platform::WeakRef<Person> _target;
    SkillAttribute _jumpAttr;
    std::vector<Person*> hittedPerson;  // compared only, never dereferenced
};

}  // namespace Orvex::Data
