// The passives that strengthen one active skill of their actor and do nothing else: at InitProc
// each preloads its own look (if any) and hands the active its level's first value.
#pragma once

#include <string>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class PartnerPassive : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _value = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        if (const auto look = PartnerEffect(); !look.empty())
            BattleServices::AddToPreload(look);
        HeroRuneLink::Publish(_person, _cfgData->skillid(), {_value}, {});
    }

    float Value() const { return _value; }

protected:
    // The look the active plays in its place once strengthened; none by default.
    virtual std::string PartnerEffect() const { return {}; }

private:
    float _value = 0;
};

}  // namespace Orvex::Data
