// The container skill: one slot entry that creates its children on the same actor, keeps them out
// of the skill list and forwards every phase to the current stage's active child and to every
// passive child (the runes). With several stages, each later stage (a SkillBaseOnce) may be used
// within its window after the previous one ends; the container's cool-down starts after the last
// stage or when a window runs out. With one active child the two share one cool-down record.
//
// A container without an active child refuses every use and forwards nothing; a created child no
// stage names is logged and destroyed.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/skills/SkillBase.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Skill100000 final : public SkillBase {
public:
    std::string effectPrefab() const override { return {}; }
    void PlaySound() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void OnCasting() override {}
    bool ParentUse() override;
    void SkillBegineS() override;
    void EnableDamageS() override;
    void SkillExitS() override;
    void SkillDestroy() override;
    void Reset() override;

    int ActiveIndex() const { return activeIndex; }
    std::size_t ActiveCount() const { return _skills.size(); }
    Skill* ActiveAt(std::size_t i) const { return _skills[i].Get(); }
    std::size_t PassiveCount() const { return _passiveSkills.size(); }
    Skill* PassiveAt(std::size_t i) const { return _passiveSkills[i].Get(); }

private:
    Skill* Current() const;
    void OnSubSkillTimeCountDown(float progress);
    void OnSubSkillTimeOut();
    void ReturnFirstSkill();
    void ShowStage(std::size_t index);
    template <class Fn>
    void ForEachPassive(Fn fn) const;

    std::vector<platform::WeakRef<Skill>> _skills;
    std::vector<std::uint32_t> _skillEntryIds;  // the entry id of each stage, for the logs
    std::uint32_t _entryId = 0;
    std::vector<platform::WeakRef<Skill>> _passiveSkills;
    int activeIndex = 0;
};

}  // namespace Orvex::Data
