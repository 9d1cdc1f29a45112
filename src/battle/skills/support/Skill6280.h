// Rune of the stunning fan 6270: after a cast that stunned n >= 1 enemies the owner's attack ratio
// (buff 101) rises by n times the rune's amount for `_duration` seconds. A new stunning cast
// replaces a running bonus (never stacks); a cast stunning none leaves it running. Every end takes
// back exactly the amount added.
#pragma once

#include "battle/skills/SkillBasePassive.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"

namespace Orvex::Data {

class Skill6280 final : public SkillBaseRune {
public:
    static constexpr const char* EFFECT = "Client/Characters/skilleffect_6280";

    ~Skill6280() override;
    std::string effectPrefab() const override { return EFFECT; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillDestroy() override;
    void ParentCallBack(const std::any& obj) override;

    float AddedAttack() const { return _isStatusAdded ? _addedAttValue : 0; }

    float _addAtt = 0;
    float _duration = 0;

private:
    void RemoveStatus();
    platform::Routine CountDownRemove();

    platform::WeakRef<Person> _boosted;  // whose buff 101 holds the amount
    platform::WeakRef<platform::GameObject> _effect;
    float _addedAttValue = 0;
    bool _isStatusAdded = false;
    platform::Coroutine _cor;
};

}  // namespace Orvex::Data
