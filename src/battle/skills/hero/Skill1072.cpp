// Rune 1072 of hero skill 514: after a use the dash can be used again at once for V[0][1] seconds
// (the cool-down record's BoradCD falls from 1 to 0 over that window); the full cool-down starts
// when the window runs out or right after the second use. Its V[0][0] is the dash's ratio.
#include <any>

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "framework/FlintLog.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Skill1072 final : public SkillBaseRune {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseRune::Init(owner, std::move(cfgData), std::move(skillData));
        _boardTime = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
    }
    void Reset() override {
        SkillBaseRune::Reset();
        _canUseSecond = true;
    }
    void ParentCallBack(const std::any& obj) override {
        const auto* parent = std::any_cast<Skill*>(&obj);
        if (parent == nullptr || *parent == nullptr || (*parent)->CurrentCd() == nullptr) {
            Flint::FlintLog::LogError("skill 1072 is called back without its parent skill");
            return;
        }
        if (_canUseSecond) {
            _canUseSecond = false;
            ReadyForSecondUse(*parent);
            StartCoroutine(CountDownBoardCD(*parent));
        } else {
            OnUseSecond(*parent);
        }
    }

private:
    static void ReadyForSecondUse(Skill* parent) { parent->CurrentCd()->CD.SetValue(0); }
    static void OnUseSecond(Skill* parent) { parent->CurrentCd()->BoradCD.SetValue(0); }

    platform::Routine CountDownBoardCD(Skill* parent) {
        const platform::WeakRef<Skill> alive = parent;
        const auto record = parent->CurrentCd();
        record->BoradCD.SetValue(1);
        float last = platform::Time::time();
        while (record->BoradCD.Value() > 0) {
            if (alive.Get() == nullptr)
                co_return;
            const float now = platform::Time::time();
            record->BoradCD.SetValue(record->BoradCD.Value() - (now - last) / _boardTime);
            last = now;
            if (record->BoradCD.Value() > 0)
                co_await platform::NextFrame{};
        }
        auto* attr = _person->PersonAttr();
        record->SkillUsed(attr != nullptr && attr->NotColddown() ? 0 : record->MaxCD);
        _canUseSecond = true;
    }

    float _boardTime = 0;
    bool _canUseSecond = true;
};

ORVEX_SKILL(1072, Skill1072)

}  // namespace Orvex::Data
