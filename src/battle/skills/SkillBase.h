// The base of every active skill: binds the row and the entry, picks the level row, owns the
// skill's value, cool-down and damage records and runs one use: the optional cast (animation and
// its speed, effect, ground projector, cast bar), then the skill animation, the cool-down and a
// 5-second exit fallback; the phase handlers play the effect, deal the area damage and finish.
//
// Subclasses change a use through the virtual operations and give their constants (effect,
// animation, sound) through the overridable getters. `Reset` stops the skill's own routines; the
// cool-down and cast countdowns run on the battle's host and only the record stops them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/skills/Skill.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillDamage.h"
#include "framework/AudioManager.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"

namespace platform {
class GameObject;
class Projector;
class Transform;
}  // namespace platform

namespace Orvex::Data {

class SkillRange;

class SkillBase : public Flint::FlintBehaviour, public Skill {
public:
    enum class RangleType : std::int32_t { Fan = 1, Circle = 2, Rectangle = 3 };
    static constexpr std::uint32_t CONTAINER_SKILL_ID = 100000;
    static constexpr float EXIT_FALLBACK_SECONDS = 5;

    SkillBase();
    ~SkillBase() override;

    // Overridable constants. The effect is the one of the row's own skill id unless the class
    // names another or none; empty before Init.
    virtual std::string effectPrefab() const;
    virtual std::int32_t AnimationStateName() const { return 0; }
    virtual std::string AnimationName() const { return {}; }
    virtual std::string CastingAnimName() const { return {}; }
    virtual std::string CastingEffectName() const { return {}; }
    virtual Flint::AudioManager::SoundType Sound() const {
        return Flint::AudioManager::SoundType::none;
    }
    virtual bool ShowSkillCast() const { return true; }

    virtual void Used();
    void PlaySound() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    virtual void OnCasting();
    bool UseSkillS() override;
    virtual bool ParentUse() { return true; }
    bool BreakDown() override;
    void SkillBegineS() override;
    void EnableDamageS() override;
    void SkillExitS() override;
    void SkillDestroy() override;
    void Reset() override;

    std::shared_ptr<SkillCD> CurrentCd() const final { return _skillCd; }
    const Config::OneSkill* SkillCfg() const final { return _cfgData.get(); }
    void AwakeSkill() final;

    // Read by tests and the HUD.
    float SR = 1;
    float StaticValue = 0;
    platform::Projector* Projector() const;
    platform::GameObject* Effect() const { return effect.Get(); }
    int LevelIndex() const { return _levelIndex; }

protected:
    void ShakeCamera(Person* skillTarget);
    void ShowFloatingInfo();
    bool CanPlaySound() const;
    void ShowRangle();
    platform::Projector* ShowCircle(float radius, float degreen, platform::Transform* center);
    void ShowRectangle(float length, float width);
    void HideRange();
    platform::Routine DelayExit(float time);
    // Stops the 5-second exit fallback of the current use.
    void StopDelayExit();
    void PlayCastAnim();
    // Destroys `effect` through the effect manager and clears it.
    void DestroyEffect();
    // V[k][j] and S[k][j] of this skill's level row.
    float V(int k, int j) const;
    float S(int k, int j) const;

    Person* _person = nullptr;
    std::shared_ptr<SkillCD> _skillCd;
    SkillAttribute _skillAttr;
    SkillDamage _skillDamage;
    std::shared_ptr<const Config::OneSkill> _cfgData;
    std::shared_ptr<PersonSkillData> _skillData;
    platform::rx::CompositeDisposable _Subs;
    platform::rx::Disposable castSub;
    SkillRange* _skillRange = nullptr;
    platform::WeakRef<platform::Transform> projector;
    platform::WeakRef<platform::GameObject> effect;
    platform::Coroutine _corExit;
    int _levelIndex = 0;

private:
    platform::Projector* LoadProjector(const char* resource, platform::Transform* parent);
};

// The ground receiver inside a projector template: the object whose ground it marks.
class ProjectorReceiver final : public Flint::FlintBehaviour {
public:
    platform::WeakRef<platform::GameObject> Target;
};

// The preloads every skill base asks for at InitProc: `effectPrefab`, then the effects of the
// row's self and enemy statuses under "Client/Characters/". A status effect whose name could reach
// outside that folder is not preloaded (one error per name).
void PreloadSkillEffects(const Config::OneSkill& row, const std::string& effectPrefab);
// The camera shake of a row that asks for one, and the skill's floating notice over its owner.
void PublishSkillShake(const Config::OneSkill& row, Person* owner, Person* skillTarget);
void PublishSkillFloatingInfo(const Config::OneSkill& row, Person* owner);

}  // namespace Orvex::Data
