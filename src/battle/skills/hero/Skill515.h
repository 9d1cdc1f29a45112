// Hero skill 515: a lunge of MOVE_DIS straight ahead in MOVE_TIME with a trail on the pelvis bone,
// the hero not to be hit (bit 1) and the enemies' attacks off, ended by the slam: a magic skill hit
// on every enemy in the circle (A[0]) around the hero. Rune 1075 is called back at the exit with
// the circle, rune 1076 adds charges, rune 1077 makes the slam stun those that yield.
//
// When the slam never comes the hero stays hit-less until a later slam, Reset or SkillDestroy.
#pragma once

#include <cstdint>

#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class SkillRangeCircle;

class Skill515 final : public SkillBase {
public:
    static constexpr std::int32_t CONTROLL_LEVEL = 5;
    static constexpr float MOVE_DIS = 3;
    static constexpr float MOVE_TIME = 1;
    static constexpr std::int32_t HITLESS_BIT = 1;
    static constexpr const char* effectPrefabTrail = "Client/Characters/skilleffect_515_body";
    static constexpr const char* TRAIL_BONE = "Bip001/Bip001 Pelvis";

    std::int32_t AnimationStateName() const override { return 515; }
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill515;
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void SkillBegineS() override;
    void EnableDamageS() override;
    void SkillExitS() override;
    void SkillDestroy() override;
    void Reset() override;

    float StunTime() const { return _stunTime; }
    std::uint32_t StunStatus() const { return _statusWhenHitEnemy; }
    platform::GameObject* Trail() const { return _effectTail.Get(); }
    bool Lunging() const { return _moving; }

private:
    void OnRuneChangeSkill(const MessageParamSkillInterface& message);
    platform::Routine Move();
    void StopMover();

    RuneCallBack OnSkillFinish;
    float _stunTime = 0;
    std::uint32_t _statusWhenHitEnemy = 0;
    platform::WeakRef<platform::GameObject> _effectTail;
    SkillRangeCircle* _circle = nullptr;
    bool stopMove = false;
    bool isFinish = false;
    bool _moving = false;
};

}  // namespace Orvex::Data
