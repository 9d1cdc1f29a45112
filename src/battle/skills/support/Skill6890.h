// Hovering ball: a ball over the target (scaled as the target is seen) that hurts it once a second,
// the first at once, for the whole seconds of its duration (the row's whole seconds plus those of
// the passive 6900 once it has linked). The ball goes at the first tick that finds its target
// dead or gone, or its supporter dead or without its attack driver.
#pragma once

#include <string>

#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/support/LastingLooks.h"
#include "platform/engine/Coroutine.h"

namespace Orvex::Data {

class Skill6890 final : public SkillBaseSupport {
public:
    static constexpr std::uint32_t PASSIVE_ID = 6900;

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6890_2"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillDestroy() override;
    void UseSupportSkill(Person* target) override;

    std::vector<platform::GameObject*> Balls() const { return _balls.Shown(); }

    float _duration = 0;

private:
    platform::Routine SpawnABall(platform::WeakRef<Person> target);
    bool CanHit() const;

    platform::Coroutine _cor;
    LastingLooks _balls;
};

}  // namespace Orvex::Data
