// Hero skill 514: a dash straight ahead through the enemies, each hit once. The direction is the
// hero's facing when the cast began; the mover drives the hero by InputVelocity (velocity() per
// second) on the layer "OnlyGround", so it passes through actors. A circle (0.75 × A[0]) on an
// anchor 0.8 ahead sweeps at the start and on every physics step; each frame the dash stops once
// it has covered A[1], or on the controller's side contact, or (on an avoidance controller) when
// a ray of twice its radius ahead meets "Ground"/"GroundWall", and the stop sends the exit. At the
// exit every enemy of the starting lane (A[0] + body radius across, A[1] along) that no sweep
// reached is hit, and the kills are reported once. Runes 1070 and 1072 set the ratio, 1071 raises
// the first hit of each dash, 1072 is called back at every use.
//
// The exit ends the dash, so an exit before the stop (animation, the 5-s fallback) leaves no sweep
// running; a begin relay ends the dash effect it replaces. The monster charge builds on this class
// with its own speed.
#pragma once

#include <vector>

#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "platform/base/Vector3.h"

namespace Orvex::Data {

class SkillRangeRectangle;

class Skill514 : public SkillBase {
public:
    static constexpr float CENTER_AHEAD = 0.8f;

    std::int32_t AnimationStateName() const override { return 514; }
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill514;
    }
    void Used() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void OnCasting() override;
    void SkillBegineS() override;
    void EnableDamageS() override;
    void SkillExitS() override;
    void SkillDestroy() override;

    bool Dashing() const { return moveBegine; }
    float Distance() const { return distance; }

protected:
    virtual float velocity() const { return 45; }
    void Update() override;
    void FixedUpdate() override;

    std::vector<Person*> _damagedPersons;

private:
    void OnRuneChangeSkill(const MessageParamSkillInterface& message);
    void MoveBegine();
    void StopDash();
    void CheckUnHurtPersons();
    void Hit(Person* target);

    float distance = 0;
    platform::Vector3 _moveDir;
    float _firstEnemySrAdd = 0;
    RuneCallBack OnSkillUsed;
    platform::WeakRef<platform::GameObject> _Center;
    SkillRangeRectangle* _rangeRectangle = nullptr;
    std::vector<Person*> _enemyInRange;
    int killCount = 0;
    bool moveBegine = false;
    platform::Vector3 startPos;
};

}  // namespace Orvex::Data
