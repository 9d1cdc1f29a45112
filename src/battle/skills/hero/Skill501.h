// Hero skill 501: two strikes on the hero's attack target, the second 0.4 s after the first unless
// the first killed; both critical while the target's HP is under a share of its maximum. Its runes
// replace the ratio (1005), add a shot at every exit (1006) or set that share (1007).
#pragma once

#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class Skill501 final : public SkillBase {
public:
    static constexpr float SECOND_STRIKE_DELAY = 0.4f;

    ~Skill501() override;

    std::int32_t AnimationStateName() const override { return 501; }
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill501;
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void EnableDamageS() override;
    void SkillExitS() override;

    RuneCallBack OnSkillFinish;  // run at every exit (rune 1006)
    float _Range = 0;            // reach of the strikes, the row's Range
    float enemyHpCritial = 0;    // HP share under which the strikes are critical; 0: never

private:
    void OnChangeSkillCD(const MessageParamSkillInterface& message);
    // One strike, critical under the HP share; whether it killed.
    bool Strike(Person& target);
    platform::Routine TakeSecondDamage(platform::WeakRef<Person> target);

    platform::rx::Disposable _sub;
};

}  // namespace Orvex::Data
