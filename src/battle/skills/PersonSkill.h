// The skill set of an actor: its reactive list of slot entries (AllSkills), the skills the skill
// area builds on them behind IPersonSkills (rebuilt slot by slot when an entry is replaced or
// appended), casting by slot, the reset at death, the wake-up of a monster's skills and automatic
// casting. With an empty list it needs nothing installed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "battle/skills/IPersonSkills.h"
#include "battle/skills/PersonSkillData.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"

namespace Orvex::Data {

class AutoUseSkill;

class PersonSkill final : public Flint::FlintBehaviour {
public:
    PersonSkill();
    ~PersonSkill() override;

    // Builds the skills of `skills` (null: an empty list), which becomes AllSkills; later
    // replacements and additions in it rebuild single slots.
    void Init(std::shared_ptr<SkillList> skills, bool autoUse, bool showSkillRangle,
              bool showSkillCast);
    bool UseSkill(int index);
    // Ends the watches, destroys the skills and the automatic-use component.
    void Dispose();
    // Clears the actor's isInSkill, resets every skill and raises the actor's OnSkillExit.
    void ResetAllSkill();
    void AwakeAllSkills();
    // A new entry (initial cool-down 0) at `index`, appended when the index is the count or past
    // it; a negative index is refused with a logged error.
    void OnSkillChange(std::uint32_t ID, std::int32_t level, int index,
                       std::optional<PersonSkillData::ChildSkills> child);
    // With automatic use on: the automatic-use component (added when missing) restarts after 4 s.
    void AutoUseSkills();
    void EnableAutoUse(bool enable);

    const std::shared_ptr<SkillList>& AllSkills() const { return _allSkills; }
    int SkillCount() const { return _skills ? _skills->SkillCount() : 0; }
    std::optional<SkillCoolDown> CurrentCd(int index) const;
    AutoUseSkill* AutoUse() const { return _autoUseSkill.Get(); }

    bool ShowSkillRangle = false;
    bool ShowSkillCast = false;
    std::function<void()> OnSkillBegine;
    std::function<void()> OnSkillEnableDemage;
    std::function<void()> OnSkillEnd;
    std::function<void()> OnSkillExit;

private:
    void Release();
    // Makes the skills of the list when there are none yet; whether it did.
    bool MakeSkills();

    std::shared_ptr<SkillList> _allSkills = std::make_shared<SkillList>();
    std::unique_ptr<IPersonSkills> _skills;
    bool _autoUse = false;
    platform::WeakRef<AutoUseSkill> _autoUseSkill;
    platform::rx::CompositeDisposable _subs;
};

}  // namespace Orvex::Data
