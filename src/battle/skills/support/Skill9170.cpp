// Team passive 9170: the owner's buff 159 while its chosen attack target is of an element the
// owner's restrains; a new target of any other element takes it back at once.
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/HeldHandler.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9170 final : public SkillBasePassiveSupport {
public:
    static constexpr std::uint32_t BUFF = 159;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        auto* attack = _person->personAtk();
        if (!TeamPassives::Values(*_cfgData, _levelIndex, 1, values) || attack == nullptr)
            return;
        _addRatio = values[0];
        _selected.Attach(*attack, attack->OnAttackTargetSelected, [this](Person* target) {
            if (target != nullptr && Person::IsRestrain(*_person, *target))
                _buff.Give({_person}, BUFF, _addRatio);
            else
                _buff.TakeBack();
        });
    }
    void SkillDestroy() override {
        SkillBasePassiveSupport::SkillDestroy();
        _selected.Detach();
        _buff.TakeBack();
    }

    float _addRatio = 0;
    bool IsAdded() const { return _buff.Given(); }

private:
    GivenBuff _buff;
    HeldHandler<PersonAttack, void(Person*)> _selected;
};

ORVEX_SKILL(9170, Skill9170)

}  // namespace Orvex::Data
