// Ally buffs of the healing field: at its start every ally takes the row's two self statuses for
// 10 s (speed, then critical chance); at its end every ally present loses its Status115 and
// Status119, whether this gave them or not.
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"
#include "battle/statuses/Status115.h"
#include "battle/statuses/Status119.h"

namespace Orvex::Data {

class Skill4252 final : public ArtifactPassive {
public:
    static constexpr float DURATION = 10;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _rationAddSpeed = V(0, 0);
        _rationAddCritial = V(0, 1);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        ArtifactSkills::OnDuration(
            _person, 4250, [this](bool isBegin) { OnParentSkillDuration(isBegin); }, _Subs);
    }

private:
    void OnParentSkillDuration(bool isBegin) {
        const auto allies = ArtifactSkills::Friends(*_person);
        if (isBegin) {
            const std::uint32_t speed = SkillLevel::SelfStatus(*_cfgData, 0);
            const std::uint32_t critical = SkillLevel::SelfStatus(*_cfgData, 1);
            for (Person* ally : allies) {
                ally->TryAddEffect(speed, {std::any(_rationAddSpeed), std::any(DURATION)});
                ally->TryAddEffect(critical, {std::any(_rationAddCritial), std::any(DURATION)});
            }
            return;
        }
        for (Person* ally : allies) {
            ally->DestroyStatus<Status115>();
            ally->DestroyStatus<Status119>();
        }
    }

    float _rationAddCritial = 0;
    float _rationAddSpeed = 0;
};

ORVEX_SKILL(4252, Skill4252)

}  // namespace Orvex::Data
