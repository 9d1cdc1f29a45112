// Rolling ball: a ball leaves the supporter and rolls at 4 units a second to just in front of the
// target, on the supporter's side, where the target stood at the cast; for the whole seconds of
// its duration it hurts the enemies around it once a second (the first at once, still at the
// supporter). With the passive 6790 linked it also stuns those that fail the control test at level
// 5 (the status under key 10, [stun time]). In the tower a floor change takes the ball away and
// stops the latest cast.
#pragma once

#include <string>

#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/support/LastingLooks.h"
#include "platform/engine/Coroutine.h"

namespace Orvex::Data {

class SkillRangeCircle;

class Skill6780 final : public SkillBaseSupport {
public:
    static constexpr std::uint32_t PASSIVE_ID = 6790;
    static constexpr const char* BALL_EFFECT = "Client/Characters/skilleffect_6780_2";
    static constexpr const char* STUN_BALL_EFFECT = "Client/Characters/skilleffect_6790_2";
    static constexpr float BALL_MOVE_SPEED = 4;
    static constexpr std::uint32_t STUN_STATUS = 10;
    static constexpr std::int32_t CONTROLL_LEVEL = 5;

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6780_1"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void SkillDestroy() override;
    void UseSupportSkill(Person* target) override;

    std::vector<platform::GameObject*> Balls() const { return _effectAll.Shown(); }

    float _duration = 0;
    float _stunTime = 0;

private:
    platform::Routine TakeDamageCor(Person* target);
    void OnFloorChange();

    SkillRangeCircle* _range = nullptr;
    platform::Coroutine _cor1, _cor2;
    LastingLooks _effectAll;
};

}  // namespace Orvex::Data
