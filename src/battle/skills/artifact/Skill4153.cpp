// Every hit the owner survives while the guard stance is on gives it the row's first self status,
// a stacking one [V[0][0], V[0][1], V[0][2] s, V[0][3] stacks]. A reset mid-stance leaves the flag
// up until the next stance ends.
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/actors/Person.h"
#include "battle/skills/HeldHandler.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

class Skill4153 final : public ArtifactPassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        InitWrapped(owner, std::move(cfgData), std::move(skillData));
        _addCritcal = V(0, 0);
        _addHurt = V(0, 1);
        _duration = V(0, 2);
        _maxOverlayCount = static_cast<std::int32_t>(V(0, 3));
        const auto hurt = [this](bool isDie, float, Person*) { OnPersonHurt(isDie); };
        _normalHurt.Attach(*owner, owner->OnNormalHurtResult, hurt);
        _skillHurt.Attach(*owner, owner->OnSkillHurtResult, hurt);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        Announce(this, &Skill4153::OnParentUseSkillSuccess);
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        _normalHurt.Detach();
        _skillHurt.Detach();
    }

private:
    void OnParentUseSkillSuccess(const std::any& argument) {
        bool flag = false;
        if (HeroRuneLink::BoolArgument(argument, 4153, flag))
            _isParentSkillAdd = flag;
    }
    void OnPersonHurt(bool isDie) {
        if (!isDie && _isParentSkillAdd)
            GiveSelf({std::any(_addCritcal), std::any(_addHurt), std::any(_duration),
                      std::any(_maxOverlayCount)});
    }

    float _addCritcal = 0;
    float _addHurt = 0;
    float _duration = 0;
    std::int32_t _maxOverlayCount = 0;
    bool _isParentSkillAdd = false;
    HeldHandler<Person, void(bool, float, Person*)> _normalHurt;
    HeldHandler<Person, void(bool, float, Person*)> _skillHurt;
};

ORVEX_SKILL(4153, Skill4153)

}  // namespace Orvex::Data
