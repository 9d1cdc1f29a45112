// Shadow jump strike: the supporter vanishes, reappears behind its target and strikes it, then
// chains to enemies near its new place (never the one just struck while it still exists, unless it
// is the only one), four strikes at most, and returns to where it started. While chaining it is
// out of its own following, and from its first strike it takes no damage. Each reappearance calls
// the passive 6480. A chain cut short by the skill's end or a reset still leaves the supporter
// visible, hittable, out of its skill and back at its start.
#pragma once

#include <string>

#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "platform/engine/Coroutine.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"

namespace Orvex::Data {

class SkillRangeCircle;

class Skill6470 final : public SkillBaseSupport {
public:
    std::string effectPrefab() const override { return {}; }
    static constexpr const char* EffectDisappearName = "Client/Characters/skilleffect_6470_1";
    static constexpr const char* EffectAppearName = "Client/Characters/skilleffect_6470_2";
    static constexpr float DisAppear_Time = 0.2f;
    static constexpr float Appear_time = 0.2f;
    static constexpr int MAX_JUMP_COUNT = 4;
    static constexpr std::int32_t HIT_LESS_BIT = 2;
    static constexpr std::uint32_t PASSIVE_ID = 6480;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void UseSupportSkill(Person* target) override;
    void SkillDestroy() override;
    void Reset() override;

    int JumpCount() const { return _jumpCount; }

private:
    platform::Routine Chain(platform::WeakRef<Person> first);
    Person* NextTarget(Person* current);
    void JumpToPosition(const platform::Vector3& position);
    void SkillFinish();
    platform::Routine ReturnFirstPos();
    void PutBack();
    // Undoes what a chain cut short left on the supporter.
    void Abandon();
    void SetInSkill(bool inSkill);

    SkillRangeCircle* _rangeCircle = nullptr;
    RuneCallBack _onStartJump;
    int _jumpCount = 0;
    platform::Vector3 _firstPos;
    platform::Quaternion _firstRotation;
    bool _away = false;          // hidden or off its start, from the use until it is back
    bool _hitLess = false;       // holds the hit-less bit
    platform::Coroutine _chain;  // the chain, then the way back
};

}  // namespace Orvex::Data
