// Passive of the strike-and-heal 6570: after each strike the row's enemy status on every struck
// enemy, [ratio, duration], and when n of them took it the self status with n times the ratio.
#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/StruckList.h"

namespace Orvex::Data {

// Acts only through the callback it publishes; the parent skill calls it with its struck list, and
// nothing here runs on a timer.
class Skill6580 final : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _addRatio = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
        _duration = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        // Published under this row's skill id, which has to be the id the parent listens for
        // (PASSIVE_ID there), or the callback never reaches it.
        HeroRuneLink::Publish(_person, _cfgData->skillid(), {},
                              HeroRuneLink::CallBackOf(this, &Skill6580::OnParentSkillUse));
    }

    float _addRatio = 0;
    float _duration = 0;

private:
    void OnParentSkillUse(const std::any& param) {
        std::vector<Person*> struck;
        // A parameter that does not read as a struck list ends the call before any status is
        // given.
        if (!StruckList::Read(param, _cfgData->skillid(), struck))
            return;
        const std::uint32_t onEnemy = SkillLevel::EnemyStatus(*_cfgData, 0);
        // Counts only enemies whose status was accepted. With a ratio of 0.1 and three of four
        // accepting, the supporter gets 0.3 for the same duration; with none accepting it gets no
        // status.
        int admitted = 0;
        for (Person* enemy : struck)
            if (enemy != nullptr &&
                enemy->TryAddEffect(onEnemy, {std::any(_addRatio), std::any(_duration)}))
                ++admitted;
        if (admitted >= 1)
            _person->TryAddEffect(
                SkillLevel::SelfStatus(*_cfgData, 0),
                {std::any(static_cast<float>(admitted) * _addRatio), std::any(_duration)});
    }
};

ORVEX_SKILL(6580, Skill6580)

}  // namespace Orvex::Data
