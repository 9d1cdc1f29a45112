// The bases of skills that use themselves: a supporter's active skill (checked once a second:
// ready, an enemy in reach, attacking, a target from the row's Target list), the supporter skill
// that times its own hit and end, and an assisting hero's skill used on the actor it assists. All
// answer false to UseSkillS and ignore the animation phases, so the skill set never starts them.
// Reset and SkillDestroy stop their automatic use.
#pragma once

#include <cstdint>

#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillTeamSeams.h"

namespace Orvex::Data {

class SkillBaseSupport : public SkillBase {
public:
    enum class TargetType : std::int32_t {
        Boss = 1,
        PlayerTarget = 2,
        SeftTarget = 3,
        Player = 100,
        Self = 101,
        OnlySelf = 102
    };

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    bool UseSkillS() override { return false; }
    void SkillBegineS() override {}
    void EnableDamageS() override {}
    void SkillExitS() override {}
    void SkillDestroy() override;

    virtual void UseSupportSkillPre(Person* target) { (void)target; }
    virtual void UseSupportSkill(Person* target);
    virtual bool CanUse(Person* target) {
        (void)target;
        return true;
    }
    bool IsPhysicalHurt() const;
    // The first actor the row's Target list yields, in reach; null when none.
    Person* GetTargetInRange();

protected:
    void ShowSupportFloatingInfo();
    bool IsPeronInSkillRange(const Person* person) const;
    Person* CheckPersonInRange(Person* person) const;

    platform::WeakRef<ISkillSupporter> _support;

private:
    platform::Routine AutoUseSkill();
    platform::Routine delayUse(Person* target);
};

class SkillBaseSupportAttack : public SkillBaseSupport {
public:
    virtual void TakeDamage() {}
    virtual void SupportSkillEnd() {}

protected:
    // The hit once the game time is past `damageTime`, unless the end at `endtime` comes first.
    platform::Routine skillDuration(float damageTime, float endtime);
};

class SkillBaseAssister : public SkillBase {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    bool UseSkillS() override { return false; }
    void SkillBegineS() override {}
    void EnableDamageS() override {}
    void SkillExitS() override {}
    void SkillDestroy() override;

    virtual void UseSupportSkill(Person* target);
    virtual bool CanUse(Person* target) {
        (void)target;
        return true;
    }
    bool IsPhysicalHurt() const;

protected:
    // The assist notice; a supporter without a row logs the table's error and shows nothing.
    void ShowSupportFloatingInfo(Person* target);

    platform::WeakRef<ISkillAssister> _assiter;

private:
    platform::Routine AutoUseSkill();
};

}  // namespace Orvex::Data
