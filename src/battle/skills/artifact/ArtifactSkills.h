// What the artifact skills share. The artifact's container sits in slot 3 of the skill set; its
// children talk over the bus: a passive announces itself once (MessageParamSkillInterface, through
// HeroRuneLink) to the active that listens from its Init, and an active with a lasting effect
// announces its start and end (MessageParamSkillDuration). Every receiver hears only its own actor.
//
// ArtifactLasting is the lasting state with its cancel (the healing field, the guard stance): the
// use holds a charge and shows a full cool-down for the state's length; with the cancel passive
// present a refused slot-3 use more than a second after the start ends the state; the cool-down
// only starts at the end, and a no-cool-down roll then leaves the skill ready with its charge back.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "platform/engine/Routine.h"

namespace Orvex::Config {
class OneSkill;
}

namespace platform::rx {
class CompositeDisposable;
}

namespace Orvex::Data {

class Person;
class PersonAttack;
class SkillAttribute;
class SkillCD;
class SkillRange;
struct PersonSkillData;

class ArtifactSkills {
public:
    static constexpr int SLOT = 3;

    // The row of `level` for the few skills that wrap: level - 1, at least 0, the first row past
    // the last (logged like the bases' clamp).
    static int WrappedIndex(const Config::OneSkill& row, std::int32_t level);
    static void PublishDuration(Person* owner, std::int32_t id, bool isBegin);
    // `handler` hears isBegin of every lasting-state message of `owner` and `id`.
    static void OnDuration(Person* owner, std::int32_t id, std::function<void(bool)> handler,
                           platform::rx::CompositeDisposable& subs);
    // `handler` hears every refused use of `owner`'s slot 3.
    static void OnSlotRefused(Person* owner, std::function<void()> handler,
                              platform::rx::CompositeDisposable& subs);
    // The owner's enemies and side (itself included when it is the controlled hero); none without
    // an attack driver.
    static std::vector<Person*> Enemies(Person& owner);
    static std::vector<Person*> Friends(Person& owner);
    // Status `id` with `param` on each of `persons`.
    static void GiveAll(const std::vector<Person*>& persons, std::uint32_t id,
                        const std::vector<std::any>& param);
    // The struck enemies a strike hands its passive's callback; false for anything else, which
    // the passive ignores.
    static bool Struck(const std::any& argument, std::vector<Person*>& persons);
    // One list hit of `owner` on its enemies inside `area` (not a supporter's); the struck, none
    // when nobody stood there (then nothing is dealt).
    static std::vector<Person*> Strike(Person& owner, SkillRange* area, const SkillAttribute& attr,
                                       std::uint32_t skillId, bool isPhysical);
    // Calls `attach` once the owner has its attack driver (a hero gets it after its skills).
    static platform::Routine WhenAttackDriver(Person* owner,
                                              std::function<void(PersonAttack&)> attach);
    // The callbacks that passive `id` of `owner` announces, each added to `list` (one kept in a slot:
    // `HeroRuneLink::KeepCallBack`). The holder keeps the list alive as long as `subs`.
    static void CollectCallBacks(Person* owner, std::uint32_t id, std::vector<RuneCallBack>& list,
                                 platform::rx::CompositeDisposable& subs);
    // Calls each callback a passive handed over with `argument`.
    static void CallAll(const std::vector<RuneCallBack>& callBacks, const std::any& argument);
    // An effect attached to `owner` without offset at scale 1.
    static void PlayOn(Person& owner, const std::string& effect, float duration);
    // An effect at `owner`'s position and facing, scaled to 1.
    static void PlayAt(Person& owner, const std::string& effect, float duration);
};

// The base of the artifact passives: V[k][j] of the level's row, the wrapping row rule, an own
// value record, the announcement with a callback and the one status on the owner most give.
class ArtifactPassive : public SkillBasePassive {
protected:
    float V(int k, int j) const;
    // The base set-up on the row `WrappedIndex` picks.
    void InitWrapped(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData);
    // Cool-down 1, ratio V[0][0], the owner's attributes and S[0][0].
    void InitOwn(SkillAttribute& attr) const;
    // Announces this skill to its active with `fn` of `self` as the callback.
    template <class T>
    void Announce(T* self, void (T::*fn)(const std::any&)) {
        HeroRuneLink::Publish(_person, Id(), {}, HeroRuneLink::CallBackOf(self, fn));
    }
    // The row's first self status on the owner.
    void GiveSelf(const std::vector<std::any>& param);

private:
    std::uint32_t Id() const;
};

class ArtifactLasting {
public:
    static constexpr float CANCEL_AFTER = 1.0f;

    // At the use: CD at MaxCD and a charge held; the start is now.
    void Begin(SkillCD& cd);
    // Whether a refused slot-3 use now ends the state.
    bool Cancellable() const;
    float StartTime() const { return _start; }
    // The cool-down at the end: `coolDown` seconds, or none on the owner's no-cool-down roll (then
    // ready at once).
    static void End(SkillCD& cd, Person& owner, float coolDown);
    // Back to ready: CD 0 and the held charge returned (never above the most).
    static void GiveBack(SkillCD& cd);

private:
    float _start = 0;
};

}  // namespace Orvex::Data
