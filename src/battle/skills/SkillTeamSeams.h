// What the supporter and assister skill bases read of the team: the supporter and assisting-hero
// components (found on the skill's own object by these interfaces, which they implement), the
// current boss and the tower's watch over the ghosts they raise. Tests give stand-ins.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/base/Event.h"
#include "platform/engine/Routine.h"

namespace platform {
class GameObject;
}

namespace Orvex::Data {

class Person;
class Player;

enum class SkillAttackType : std::int32_t { Physical = 1, Magic = 2 };

// A supporter (companion) component.
class ISkillSupporter {
public:
    virtual ~ISkillSupporter() = default;
    virtual Person* SupportPerson() const = 0;
    // The player the supporter belongs to; null when it follows none.
    virtual Player* AttachPlayer() const = 0;
    virtual bool IsEnemyInRange() const = 0;
    virtual bool IsInAttackAnim() const = 0;
    virtual SkillAttackType AtkType() const = 0;
    // Raised with true when the supporter enters its attack state, false when it leaves.
    virtual platform::Event<bool>& InAttackState() = 0;
    // The supporter row's id (its SupporterData).
    virtual std::uint32_t SupporterId() const = 0;
    // Enters the skill state and waits until it is left or 3 s of game time pass.
    virtual platform::Routine UseSkill() = 0;
    // Set while a skill moves the supporter itself: its own following and attacking pause.
    virtual bool IsInSkill() const { return false; }
    virtual void SetIsInSkill(bool inSkill) { (void)inSkill; }
    // Set while a skill holds the supporter in place: its own step does nothing.
    virtual bool IsMoveLocked() const { return false; }
    virtual void SetMoveLocked(bool locked) { (void)locked; }
};

// An assisting-hero component.
class ISkillAssister {
public:
    virtual ~ISkillAssister() = default;
    virtual Person* AttachPerson() const = 0;
    virtual std::uint32_t SupporterId() const = 0;
    virtual SkillAttackType AtkType() const = 0;
};

class SkillTeamServices {
public:
    // The current boss's actor, null when there is none (the monster manager installs it).
    using BossFn = std::function<Person*()>;
    static void InstallBoss(BossFn fn);
    // None installed: no boss.
    static Person* Boss();

    // The boss and the tower's floor watch back to none.
    static void Reset();
};

// The tower's teardown of a ghost at a floor change (DestroyWhenTowerFloorChange), added to and
// removed from the ghost's object. One interface, implemented and installed by the tower; until
// then the stand-in's first add logs once and nothing is added.
class TowerFloorWatch {
public:
    virtual ~TowerFloorWatch() = default;

    virtual void Add(platform::GameObject& ghost);
    virtual void Remove(platform::GameObject& ghost);

    // The installed implementation, else the stand-in.
    static TowerFloorWatch& Current();
    // Installs `watch`; null puts the stand-in back.
    static void Install(std::shared_ptr<TowerFloorWatch> watch);
};

}  // namespace Orvex::Data
