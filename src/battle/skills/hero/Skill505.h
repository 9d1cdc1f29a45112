// Hero skill 505: a 4 s guard without an animation that raises the hero's damage reduction
// (buff 120) and attack ratios (buffs 101 and 112); rune 1027 adds a share of each damage taken
// dealt back to the attacker. The cast ends on the next frame while the hero walks and attacks on.
//
// Each use is one guard with its own amounts, taken back exactly once: at its end 4 s later, or
// at once when the skill is reset or destroyed (the pending end is then dropped). A use during a
// guard ends the earlier guard's look; its amounts still come back at its own end.
#pragma once

#include <cstdint>
#include <list>

#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "platform/base/HandlerList.h"

namespace Orvex::Data {

class Skill505 final : public SkillBase {
public:
    static constexpr float DURATION = 4;  // seconds of the guard

    ~Skill505() override;

    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill505;
    }
    void Used() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void OnCasting() override {}
    void SkillBegineS() override {}
    void EnableDamageS() override {}
    void SkillExitS() override;
    void SkillDestroy() override;
    void Reset() override;

    // Guards running now.
    std::size_t RunningGuards() const { return _guards.size(); }

    float reducePercent = 0;           // added to buff 120, lowered to keep it at most 1
    float attackAddRation = 0;         // added to buffs 101 and 112 (rune 1026)
    float reflacHurtRation = 0;        // share of each damage taken dealt back (rune 1027)
    RuneCallBack OnSkillBegineOrExit;  // rune 1027's look: true at the use, false at the end
    bool _isHurting = false;           // a reflection is being dealt

private:
    struct Guard {
        std::uint64_t id = 0;
        float reduce = 0;  // the amounts this use added
        float attack = 0;
        bool reflects = false;
        bool lookShown = true;  // its effect and the rune's look still show
        platform::WeakRef<platform::GameObject> look;
    };

    void OnRuneChangeSkill(const MessageParamSkillInterface& message);
    platform::Routine FinishAfter(std::uint64_t id, float seconds);
    void ShieldFinish(std::uint64_t id);
    void EndLook(Guard& guard);
    void EndAllGuards();
    float OnPersonHurt(float damage, Person* attacker);
    void Unhook();

    std::list<Guard> _guards;
    std::uint64_t _lastGuard = 0;
    int _reflecting = 0;  // running guards that reflect; the hook is attached while above 0
    platform::SubscriptionToken _hurtToken = 0;
    platform::WeakRef<Person> _hooked;  // the actor carrying the hook
};

}  // namespace Orvex::Data
