// Automatic skill use: three components beside an actor's Person that cast its skills without a
// player's touch, reading each slot's cool-down.
//   AutoUseSkill              every 1.5 s after a first delay, the highest slot whose cool-down is
//                             over (or that holds a saved charge), once the battle has started and an
//                             enemy is in reach;
//   AutoUseSkillWithIndex     every 1 s, the lowest allowed slot that is ready, only out of a run or
//                             an attack, then 2 s without a cast;
//   AutoUseSkillSynWithOther  the slot its parent has just cast (ghost copies cast with their hero).
// Init again restarts the one loop (a monster woken twice casts from one loop).
#pragma once

#include <string_view>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"

namespace platform {
struct AnimatorStateInfo;
}

namespace Orvex::Data {

class Person;

class AutoUseSkill final : public Flint::FlintBehaviour {
public:
    void Init(float time);
    // No automatic cast for 2 s.
    platform::Routine coolDownNext();
    Person* person();

    static bool IsRunState(const platform::AnimatorStateInfo& state);
    static bool IsAttackState(const platform::AnimatorStateInfo& state);

    bool CanUse = true;
    bool isCoolDown = true;  // automatic use allowed

private:
    platform::Routine Loop(float time);
    void TryOnce();

    platform::WeakRef<Person> _person;
    platform::Coroutine _loop;
};

class AutoUseSkillWithIndex final : public Flint::FlintBehaviour {
public:
    void Init(std::vector<int> useIndex);
    platform::Routine coolDownNext();
    Person* person();

    bool CanUse = true;
    bool isCoolDown = true;

private:
    platform::Routine Loop();
    void TryOnce();

    platform::WeakRef<Person> _person;
    std::vector<int> _useIndex;
    platform::Coroutine _loop;
};

class AutoUseSkillSynWithOther final : public Flint::FlintBehaviour {
public:
    ~AutoUseSkillSynWithOther() override;
    void Init(Person* parent);
    void OnReuse();
    Person* person();

    bool CanUse = true;

private:
    void OnParentCast(int skillIndex);

    platform::WeakRef<Person> _person;
    platform::WeakRef<Person> _parent;
    platform::rx::Disposable _sub;
};

}  // namespace Orvex::Data
