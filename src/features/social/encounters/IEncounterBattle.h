// What the encounter scheduler does to the running battle: the battle manager's floor and
// background flags, the HUD's presence, the floor boss, and the met player's character (the
// pooled follower with its name tag and damage hook). The battle area's one is EncounterBattle;
// tests record the calls.
#pragma once

#include <cstdint>
#include <functional>

namespace platform::rx {
template <class T>
class ReactiveProperty;
}
namespace Orvex::Data {

class Person;
class SimpleUserData;

class IEncounterBattle {
public:
    using DamageHook = std::function<float(float damage, Person* target)>;

    virtual ~IEncounterBattle() = default;

    // GameManager.ShowCurrentFloor and isRunBackGround.
    virtual platform::rx::ReactiveProperty<std::int32_t>& ShowCurrentFloor() = 0;
    virtual platform::rx::ReactiveProperty<bool>& RunBackGround() = 0;
    // The battle HUD exists.
    virtual bool HudExists() const = 0;
    // The current floor's level stage for the hero's rank has a guide condition of a type not 0.
    virtual bool IsGuideFloor() const = 0;
    virtual bool BossExists() const = 0;
    // `target` is the floor boss's actor.
    virtual bool IsBoss(const Person* target) const = 0;
    virtual bool IsInNextFloor() const = 0;

    // The met player's character spawned beside the hero as an idle follower, its name tag shown
    // over it and `hook` on both of its damage hooks.
    virtual void SpawnEncounter(const SimpleUserData& summary, DamageHook hook) = 0;
    virtual bool HasEncounterPlayer() const = 0;
    virtual void HideTag() = 0;
    // The character made a captain fighting with the hero's buff values and its own supporters.
    virtual void StartFight() = 0;
    // Attacks off and sent walking to the next room's spawn point.
    virtual void WalkOff() = 0;
    // Hooks off and the character destroyed.
    virtual void DestroyEncounter() = 0;
};

}  // namespace Orvex::Data
