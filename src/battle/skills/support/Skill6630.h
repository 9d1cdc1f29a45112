// Orb volley: each use raises an orb over the supporter that, after a short pause, fires `_maxCount`
// bolts 0.07 s apart, each at a random enemy near the orb. At the volley's end the orb goes to the
// actor's passive 6640 for its last shot, or is destroyed. A volley whose supporter or attack driver
// is gone ends at once with that same clean-up.
#pragma once

#include <vector>

#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class SkillRangeCircle;

class Skill6630 final : public SkillBaseSupport {
public:
    static constexpr std::uint32_t PASSIVE_ID = 6640;
    static constexpr const char* FIRE_EFFECT = "Client/Characters/skilleffect_6630_fire";
    static constexpr const char* BALL_SHOT_GO = "Client/Characters/skilleffect_6630_shotGo";
    static constexpr const char* BALL_ATK = "Client/Characters/skilleffect_6630_ball_atk";

    ~Skill6630() override;
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6630_ball"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void SkillDestroy() override;
    void UseSupportSkillPre(Person* target) override;
    void UseSupportSkill(Person* target) override;

    std::size_t BallCount() const { return _balls.size(); }

    std::int32_t _maxCount = 0;
    RuneCallBack OnSkillEnd;

private:
    platform::Routine Shot();
    void Bolt(platform::GameObject& ball, Person& target);
    bool CanShoot();
    void DestroyAll();

    SkillRangeCircle* _rangeCircle = nullptr;
    std::vector<platform::WeakRef<platform::GameObject>> _ballAtkEffect;
    std::vector<platform::WeakRef<platform::GameObject>> _balls;
};

}  // namespace Orvex::Data
