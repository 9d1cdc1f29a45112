// The contract of every skill component: what an actor's skill set (PersonSkill) and a container
// skill know of a skill. Implementors are components on the owner's object, created through the
// skill registry (SkillRegistry.h) and reached by the set only through these thirteen operations.
//
// Lifecycle: Init on every skill of a set (or of a container) first, InitProc on each once all
// exist, then uses (UseSkillS and the four animation moments), Reset at death and battle changes,
// SkillDestroy when the slot is rebuilt or the actor goes.
#pragma once

#include <memory>

namespace Orvex::Config {
class OneSkill;
}

namespace Orvex::Data {

class Person;
class SkillCD;
struct PersonSkillData;

class Skill {
public:
    virtual ~Skill() = default;

    // Tries to use the skill now; true when the use (or its casting phase) started.
    virtual bool UseSkillS() = 0;
    // The animation reached its begin moment.
    virtual void SkillBegineS() = 0;
    // The animation reached its damage moment.
    virtual void EnableDamageS() = 0;
    // The use ends.
    virtual void SkillExitS() = 0;
    // The animation reached its sound moment.
    virtual void PlaySound() = 0;
    // First set-up. The row stays alive as long as the skill holds it (it keeps its table alive);
    // the entry is the one of the owner's skill list (a container passes its children's).
    virtual void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                      std::shared_ptr<PersonSkillData> skillData) = 0;
    // Second set-up, once every skill of the set exists.
    virtual void InitProc() = 0;
    // The cool-down record; none for a passive skill. Shared: a container and its only active
    // child hold one record.
    virtual std::shared_ptr<SkillCD> CurrentCd() const = 0;
    // Tears the skill down and removes its component.
    virtual void SkillDestroy() = 0;
    // Tries to interrupt the skill; true when it was interrupted.
    virtual bool BreakDown() = 0;
    // Starts the initial cool-down of a sleeping actor's skill.
    virtual void AwakeSkill() = 0;
    // The config row; null before Init.
    virtual const Config::OneSkill* SkillCfg() const = 0;
    // Back to idle (battle restart, death).
    virtual void Reset() = 0;
};

}  // namespace Orvex::Data
