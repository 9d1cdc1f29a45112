// Fireball: a projectile at the target that bursts where it hits or, reaching no one, where its
// 15 units of flight end.
#pragma once

#include <string>

#include "battle/skills/SkillBaseSupport.h"

namespace Orvex::Data {

class Skill6000 : public SkillBaseSupport {
public:
    static constexpr const char* _fireBallDestroyEffect = "Client/Characters/skilleffect_6000_1";

    void InitProc() override;
    void UseSupportSkill(Person* target) override;
    virtual void SpawnOne(Person* target);

protected:
    static void FireBallDestroyed(platform::GameObject* effect, Person* target);
};

}  // namespace Orvex::Data
