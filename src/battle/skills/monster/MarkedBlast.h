// The ground marks of the marked blasts (3110, 3210): one holder object and one circle area per
// enemy of the cast, placed where the enemy stood when marked (they do not follow), each with a
// circle projector. Holders and circles are grown on demand and reused by later casts; a blast
// hits whoever stands in a mark then, so overlapping marks hit twice.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "battle/skills/SkillBase.h"

namespace Orvex::Data {

class SkillRangeCircle;

class MarkedBlast : public SkillBase {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void OnCasting() override;
    void SkillBegineS() override {}
    void SkillDestroy() override;

    std::size_t Marks() const { return _projects.size(); }

protected:
    // Marks every one of `enemies`; holders are named `holderName`.
    void LayMarks(const std::vector<Person*>& enemies, const char* holderName);
    // The owner's current enemies inside mark i (none past the marks made).
    std::vector<Person*> InMark(std::size_t i);
    platform::Transform* Holder(std::size_t i) const;
    void UnloadProject(std::size_t i);
    void UnloadProjects();

    std::vector<platform::WeakRef<platform::GameObject>> _targetTrans;
    std::vector<platform::WeakRef<SkillRangeCircle>> _range;
    std::vector<platform::WeakRef<platform::Transform>> _projects;
    float _radius = 0;
};

}  // namespace Orvex::Data
