// The enemies the second fan strike hit take the stacking damage status (the row's first enemy
// status, Status2404) [own skill attack, V[0][1] s, the owner, V[0][2] stacks, 4203's extra].
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

// The fixed parts of the status are read once in Init, while its two changing inputs arrive by
// message: the extra damage from 4203 and the list of struck enemies from the parent strike.
class Skill4202 final : public ArtifactPassive {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_4151"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _maxOverlayCount = static_cast<std::int32_t>(V(0, 2));
        _duration = V(0, 1);
        InitOwn(_skillAttr);
        // Subscribed in Init because 4203 publishes from its InitProc; a listener added only in
        // InitProc could come too late for that single message.
        HeroRuneLink::Listen(
            owner,
            [this](const MessageParamSkillInterface& m) {
                if (m.Id == 4203 && HeroRuneLink::Carries(m, 1, 4202))
                    _addtionDamage = m.param[0];
            },
            _Subs);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        Announce(this, &Skill4202::OnParentTakeDamage);
    }

private:
    // Runs once per announced strike and does nothing when Struck finds no usable list in the
    // argument. The own skill attack is read at each strike, whereas the extra is the number 4203
    // sent at set-up.
    void OnParentTakeDamage(const std::any& param) {
        std::vector<Person*> struck;
        if (ArtifactSkills::Struck(param, struck))
            ArtifactSkills::GiveAll(
                struck, SkillLevel::EnemyStatus(*_cfgData, 0),
                {std::any(_skillAttr.SkillAttack), std::any(_duration), std::any(_person),
                 std::any(_maxOverlayCount), std::any(_addtionDamage)});
    }

    SkillAttribute _skillAttr;
    std::int32_t _maxOverlayCount = 0;
    float _duration = 0;
    // Stays 0 without 4203, and the status is then given 0 as its last argument.
    float _addtionDamage = 0;
};

ORVEX_SKILL(4202, Skill4202)

}  // namespace Orvex::Data
