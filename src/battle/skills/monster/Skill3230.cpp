// Boss skill 3230, the channel: "cast1-2" with a channel bar for V[0][1] s, a magic pulse every
// 0.5 s on each enemy within A[0] (whole pulses only), then the exit. A control breaks it off when
// the row is interruptible; a frame without an attack driver waits without counting. The monster
// wears its channel looks meanwhile.
#include "battle/skills/SkillRegistry.h"

#include <cmath>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Data {

// Runs the channel from one coroutine started in Used; the animation's begin and damage moments
// are left empty. The routine closes the channel itself after the last pulse, while BreakDown
// stops it through _cor. The looks put on in Used come off in SkillExitS or Reset.
class Skill3230 final : public SkillBase {
public:
    static constexpr const char* _hitEffect = "Client/Characters/skilleffect_3230_2";
    static constexpr float INTERVAL = 0.5f;

    std::string AnimationName() const override { return "cast1-2"; }
    void Used() override {
        SkillBase::Used();
        _cor = StartCoroutine(durationEffect());
        _skillCd->MaxCastCD = _duration;
        _skillCd->CountDownCast(_duration);
        PublishChannelBar(*_person, this, *_cfgData, true);
        _looks.Show(*_person);
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
        _duration = V(0, 1);
        _range = SkillRangeCircle::FromArea(*owner, *_cfgData);
        _skillRange = _range;
        RequireMonster(*owner, 3230);
    }
    void InitProc() override {
        SkillBase::InitProc();
        BattleServices::AddToPreload(_hitEffect);
    }
    void OnCasting() override {
        SkillBase::OnCasting();
        ShowFloatingInfo();
    }
    // When the base refuses, the channel goes on untouched. Otherwise range and effect are cleared
    // here, because a stopped routine never reaches its own closing lines.
    bool BreakDown() override {
        if (!SkillBase::BreakDown())
            return false;
        HideRange();
        DestroyEffect();
        if (_cor.IsRunning())
            StopCoroutine(_cor);
        _cor = {};
        return true;
    }
    void SkillBegineS() override {}
    void EnableDamageS() override {}
    void SkillExitS() override {
        SkillBase::SkillExitS();
        _looks.End();
    }
    void Reset() override {
        SkillBase::Reset();
        _cor = {};
        _looks.End();
    }

    // Pulses finished in the current or latest cast; durationEffect sets the count back to 0 when
    // it starts.
    int Pulses() const { return _pulses; }

private:
    platform::Routine durationEffect() {
        // Cuts off the remainder: 3.2 s gives 6.4, so 6 pulses from 0.5 to 3.0 s, and the routine
        // ends at 3.0 although the cast countdown was given 3.2.
        const int count = static_cast<int>(std::trunc(_duration / INTERVAL));
        _pulses = 0;
        effect = PlayAttached(effectPrefab(), _person->cachedTransform(), 1);
        ShowRangle();
        while (_pulses < count) {
            // Each wait spent here adds 0.5 s to the channel, as the loop counts pulses and not
            // time.
            if (_person->personAtk() == nullptr) {
                co_await platform::WaitForSeconds(INTERVAL);
                continue;
            }
            // The wait comes before the strike, so nobody is hit at 0 s. Targets are looked up
            // anew for each pulse: whoever walks in is hit by the next one, and whoever leaves is
            // spared.
            co_await platform::WaitForSeconds(INTERVAL);
            for (auto* target : _range->GetEnemyInRange(EnemiesOf(*_person)))
                StrikeOne(*_person, _skillAttr, *target, _cfgData->skillid(), false);
            ++_pulses;
        }
        DestroyEffect();
        HideRange();
        PublishChannelBar(*_person, this, *_cfgData, false);
        // Cleared before the message, so that a BreakDown it might lead to finds no routine to
        // stop.
        _cor = {};
        _person->GetGameObject()->SendMessage("AnimMsgSkilExit");
    }

    float _duration = 0;
    SkillRangeCircle* _range = nullptr;
    platform::Coroutine _cor;
    ChannelLooks _looks;
    int _pulses = 0;
};

ORVEX_SKILL(3230, Skill3230)

}  // namespace Orvex::Data
