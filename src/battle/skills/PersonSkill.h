// The skill set of an actor: it builds one skill component per entry of its reactive list of slot
// entries (AllSkills), classes chosen through the registry by the row's SkillId, and rebuilds single
// slots as entries are replaced or appended; it keeps the skill being cast (the active skill), routes
// the five animation messages to it, runs the skill critical test with its streak, holds the
// actor-wide cool-down ratio and starts automatic use.
//
// Slots match entries by index; a slot is empty when its entry is null or its skill could not be
// made (an unregistered class, a missing row or a failed set-up: logged, the rest is built).
// Replacing the active skill mid-use waits for the use's end (at most 2 s of game time) and gives
// the new skill a full running cool-down of its row (a container's: its first active stage's).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/skills/PersonSkillData.h"
#include "battle/skills/SkillRegistry.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Hook.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"

namespace Orvex::Data {

class AutoUseSkill;
class Person;
class Skill;
class SkillCD;

class PersonSkill final : public Flint::FlintBehaviour {
public:
    // (target, the raw decision, skill id) -> the decision; of several handlers the last counts.
    using BoolAction = platform::Hook<bool(Person*, bool, std::uint32_t)>;

    // Supporter skills have ids from START up to but not including END.
    static constexpr std::uint32_t SUPPORT_SKILL_ID_START = 6000;
    static constexpr std::uint32_t SUPPORT_SKILL_ID_END = 7000;
    static constexpr bool IsSupportSkillId(std::uint32_t id) {
        return id - SUPPORT_SKILL_ID_START < SUPPORT_SKILL_ID_END - SUPPORT_SKILL_ID_START;
    }
    // The registry's entry of a row's SkillId, null when no class is registered.
    static const SkillRegistry::Entry* SkillID2Com(std::uint32_t skillId) {
        return SkillRegistry::Find(skillId);
    }
    // Monster passive id -> the player skill id that counters it.
    static const std::map<std::uint32_t, std::uint32_t>& AGAINST_SKILLS();

    // One use as a line of the battle's event log: "skill cast <actor> slot <i> id <SkillId>",
    // then, with the skill, "row <its slot's row key>" and the cool-down
    // the use started (0 for a free use or one still casting), the cool-down's speed-up ratio and
    // the owner's chance of a use without cool-down.
    static void LogCast(Person& owner, int slot, std::uint32_t skillId,
                        const Skill* skill = nullptr);

    PersonSkill();
    ~PersonSkill() override;

    // Builds the skills of `skills` (null: an empty list), which becomes AllSkills; every skill's
    // Init runs before any InitProc. Skills made here take the ratio the set held before the call.
    void Init(std::shared_ptr<SkillList> skills, bool autoUse, bool showSkillRangle,
              bool showSkillCast);
    // A skill for one entry (also a container's child): null, logged, when the row is missing,
    // its class is not registered or its set-up fails.
    Skill* InitOne(const std::shared_ptr<PersonSkillData>& data);
    // Uses the skill of slot `index`; an index past the slots or an empty slot: false and nothing
    // published, else MessageParamUseSkillSuccess or MessageParamUseSkillFailed.
    bool UseSkill(int index);
    // Interrupts the active skill when it allows: its exit handling runs; whether it did.
    bool BreakDown();
    // Clears the actor's isInSkill, resets every skill and raises the actor's OnSkillExit; a failure
    // is logged.
    void ResetAllSkill();
    // Ends the watches, destroys every skill (slots kept, empty) and the automatic-use component.
    void Dispose();
    void AwakeAllSkills();
    // A new entry (initial cool-down 0) at `index`, appended when the index is the count or past
    // it; a negative index is refused with a logged error.
    void OnSkillChange(std::uint32_t ID, std::int32_t level, int index,
                       std::optional<PersonSkillData::ChildSkills> child);
    // With automatic use on: the automatic-use component (added when missing) restarts after 4 s.
    void AutoUseSkills();
    void EnableAutoUse(bool enable);
    // Changes the cool-down ratio of every existing skill and of the set.
    void AddCoolDownRation(float ration);
    void SubCoolDownRation(float ration);
    // The skill critical test against `target`, with the streak of tests since the last critical.
    bool IsCritcal(Person* target, std::uint32_t skillId);

    // What skills copy at their set-up: the ratio changes made here plus the actor's attribute.
    float SkillCoolDownRation() const {
        return SkillCoolDownRationAdded + SkillCoolDownRationStatic;
    }
    const std::shared_ptr<SkillList>& AllSkills() const { return _allSkills; }
    int SkillCount() const { return static_cast<int>(_skills.size()); }
    // The skill of slot `index`, null for an empty slot or an index out of range.
    Skill* SkillAt(int index) const;
    // The slot of `skill`, -1 when it holds none.
    int IndexOf(const Skill* skill) const;
    // The cool-down of slot `index`; null for an empty slot or a skill without one.
    SkillCD* CurrentCd(int index) const;
    // The skill last used successfully, kept after its use ended; null once it is gone.
    Skill* ActiveSkill() const { return activeSkill.Get(); }
    std::int32_t UnCritcalCount() const { return _unCritcalCount; }
    AutoUseSkill* AutoUse() const { return _autoUseSkill.Get(); }

    const platform::OperationTable* Operations() const override;

    std::function<void()> OnSkillBegine;
    std::function<void()> OnSkillEnableDemage;
    std::function<void()> OnSkillEnd;
    std::function<void()> OnSkillExit;
    BoolAction OnCalcCritcal;
    bool ShowSkillRangle = false;
    bool ShowSkillCast = false;
    float SkillCoolDownRationAdded = 0;
    float SkillCoolDownRationStatic = 0;

private:
    Person* person();
    void ChangeSkill(const std::shared_ptr<PersonSkillData>& newSkill, int index);
    void ReplaceSkill(int oldIndex, const std::shared_ptr<PersonSkillData>& newSkill);
    void AddSkill(const std::shared_ptr<PersonSkillData>& newSkill);
    platform::Routine WaitReplaceSkill(int oldIndex, std::shared_ptr<PersonSkillData> newSkill);
    void PublishChange(Skill* newSkill, int index);
    void AnimMsgSkilingBegine();
    void AnimMsgPlaySound();
    void AnimMsgEnableSkillDamage();
    void AnimMsgSkilingEnd();
    void AnimMsgSkilExit();
    // The active skill, or null with the error naming the actor.
    Skill* ActiveOrLog();

    bool _autoUse = false;
    platform::WeakRef<AutoUseSkill> _autoUseSkill;
    std::vector<platform::WeakRef<Skill>> _skills;  // by slot; empty when no skill
    std::shared_ptr<SkillList> _allSkills = std::make_shared<SkillList>();
    platform::WeakRef<Person> _person;
    platform::WeakRef<Skill> activeSkill;
    platform::rx::CompositeDisposable _subs;
    std::int32_t _unCritcalCount = 1;
};

}  // namespace Orvex::Data
