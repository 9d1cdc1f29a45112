// The skill set's stand-in until the skill classes are built: it keeps an actor's slots as the
// skill set would (one per entry; replaced and appended entries change them) and casts nothing, no
// slot having a cool-down. The run installs it; the first one made logs that nothing is cast.
#pragma once

#include <memory>
#include <vector>

#include "battle/skills/IPersonSkills.h"
#include "battle/skills/PersonSkillData.h"

namespace Orvex::Data {

class NoSkills final : public IPersonSkills {
public:
    explicit NoSkills(const SkillList& skills);

    // BattleServices' skill maker for the run.
    static void Install();

    bool UseSkill(int index) override;
    void ResetAllSkill() override {}
    void Dispose() override { _slots.clear(); }
    void AwakeAllSkills() override {}
    void ChangeSkill(const std::shared_ptr<PersonSkillData>& entry, int index) override;
    void AddSkill(const std::shared_ptr<PersonSkillData>& entry) override;
    int SkillCount() const override { return static_cast<int>(_slots.size()); }
    std::optional<SkillCoolDown> CurrentCd(int) const override { return std::nullopt; }

    // The id of slot `index`, 0 for an empty one.
    std::uint32_t SlotId(int index) const;

private:
    std::vector<std::shared_ptr<PersonSkillData>> _slots;  // null: empty slot
};

}  // namespace Orvex::Data
