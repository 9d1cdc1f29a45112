// The second fan strike: an animated magic hit on the enemies in the fan in front of the owner;
// when it hits, the owner regains V[0][1] of the damage it took in the last V[0][2] seconds, and
// the struck are handed to 4202.
#include "battle/skills/SkillRegistry.h"

#include <deque>

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/HeldHandler.h"
#include "battle/skills/artifact/ArtifactFanStrike.h"
#include "battle/skills/artifact/ArtifactSkills.h"
#include "platform/engine/Time.h"

namespace Orvex::Data {

class Skill4200 final : public ArtifactFanStrike {
public:
    std::int32_t AnimationStateName() const override { return 4050; }
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill4000;
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        InitStrike(owner, std::move(cfgData), std::move(skillData), 4202);
        _restoreRadio = V(0, 1);
        _restoreTime = V(0, 2);
        const auto hurt = [this](bool isDie, float damage, Person* attacker) {
            OnPersonHurt(isDie, damage, attacker);
        };
        _normalHurt.Attach(*owner, owner->OnNormalHurtResult, hurt);
        _skillHurt.Attach(*owner, owner->OnSkillHurtResult, hurt);
    }
    void Used() override {
        SkillBase::Used();
        ArtifactSkills::PlayOn(*_person, effectPrefab(), 2);
    }
    void EnableDamageS() override {
        const auto struck = Strike(false);
        if (struck.empty())
            return;
        const float now = platform::Time::time();
        float recent = 0;
        for (const auto& hurt : _allHurt) {
            if (hurt.time + _restoreTime > now)
                recent += hurt.hurt;
        }
        _person->RestoreHp(recent * _restoreRadio, 1.0f, _person);
        if (OnTakeDamage)
            OnTakeDamage(struck);
    }
    void SkillDestroy() override {
        SkillBase::SkillDestroy();
        _allHurt.clear();
        _normalHurt.Detach();
        _skillHurt.Detach();
    }

private:
    struct TimeHurt {
        float time = 0;
        float hurt = 0;
    };

    // Lethal hits count too; an entry leaves only when a later hit finds it too old.
    void OnPersonHurt(bool, float damage, Person*) {
        const float now = platform::Time::time();
        _allHurt.push_back({now, damage});
        if (now > _allHurt.front().time + _restoreTime)
            _allHurt.pop_front();
    }

    float _restoreRadio = 0;
    float _restoreTime = 0;
    std::deque<TimeHurt> _allHurt;
    HeldHandler<Person, void(bool, float, Person*)> _normalHurt;
    HeldHandler<Person, void(bool, float, Person*)> _skillHurt;
};

ORVEX_SKILL(4200, Skill4200)

}  // namespace Orvex::Data
