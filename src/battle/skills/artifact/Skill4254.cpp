// Ally buff after the healing field: a frame after the field ends every ally then present takes the
// row's first self status with [V[0][0], V[0][1]].
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

class Skill4254 final : public ArtifactPassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _addRation = V(0, 0);
        _duration = V(0, 1);
        ArtifactSkills::OnDuration(
            owner, 4250,
            [this](bool isBegin) {
                if (!isBegin)
                    StartCoroutine(DelayAdd());
            },
            _Subs);
    }

private:
    platform::Routine DelayAdd() {
        co_await platform::NextFrame{};
        ArtifactSkills::GiveAll(ArtifactSkills::Friends(*_person),
                                SkillLevel::SelfStatus(*_cfgData, 0),
                                {std::any(_addRation), std::any(_duration)});
    }

    float _addRation = 0;
    float _duration = 0;
};

ORVEX_SKILL(4254, Skill4254)

}  // namespace Orvex::Data
