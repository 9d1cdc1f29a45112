// The enemies the first fan strike hit take the row's first enemy status [V[0][0], V[0][1]].
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

// Waits for the hit list of Skill4100 and puts a second status on the same enemies. InitProc
// registers the handler, which unpacks the list and uses the two values cached by Init.
class Skill4102 final : public ArtifactPassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _reduceAttRatio = V(0, 0);
        _duration = V(0, 1);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        Announce(this, &Skill4102::OnParentTakeDamage);
    }

private:
    // Skill4100 calls this only with a non-empty list, and after giving its own status. If Struck
    // cannot take a list from the argument, no status is given.
    void OnParentTakeDamage(const std::any& param) {
        std::vector<Person*> struck;
        if (ArtifactSkills::Struck(param, struck))
            ArtifactSkills::GiveAll(struck, SkillLevel::EnemyStatus(*_cfgData, 0),
                                    {std::any(_reduceAttRatio), std::any(_duration)});
    }

    float _reduceAttRatio = 0;
    float _duration = 0;
};

ORVEX_SKILL(4102, Skill4102)

}  // namespace Orvex::Data
