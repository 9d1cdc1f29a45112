// The passive bases. SkillBasePassive is never used and has no cool-down; its work happens in the
// subclasses' subscriptions. SkillBaseRune hands its level's values to its parent skill on the bus
// at InitProc, with a callback; SkillBasePassiveSupport knows the supporter it belongs to.
#pragma once

#include <cstdint>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/Skill.h"
#include "battle/skills/SkillTeamSeams.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"

namespace platform {
class GameObject;
}

namespace Orvex::Data {

struct MessageParamSpawnNewMonsters;

class SkillBasePassive : public Flint::FlintBehaviour, public Skill {
public:
    ~SkillBasePassive() override;

    void PlaySound() final {}
    std::shared_ptr<SkillCD> CurrentCd() const final { return nullptr; }
    bool BreakDown() final { return false; }
    void AwakeSkill() final {}
    const Config::OneSkill* SkillCfg() const final { return _cfgData.get(); }

    virtual std::string effectPrefab() const { return {}; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    bool UseSkillS() override { return false; }
    void SkillBegineS() override {}
    void EnableDamageS() override {}
    void SkillExitS() override {}
    void SkillDestroy() override;
    void Reset() override;

    float StaticValue = 0;

protected:
    void ShakeCamera(Person* skillTarget);
    void ShowFloatingInfo();
    void ShowSkillTalent();
    // Supporter talents: the notice at the supporter's first attack, again after each new wave.
    void PlayTalentSkillOnBattleStart();
    void DestroyEffect();

    platform::WeakRef<platform::GameObject> effect;
    Person* _person = nullptr;
    std::shared_ptr<const Config::OneSkill> _cfgData;
    platform::rx::CompositeDisposable _Subs;
    int _levelIndex = 0;

private:
    void OnSupportInAttack(bool attack);
    void StopWatchingSupport();

    platform::WeakRef<ISkillSupporter> _support;
    platform::SubscriptionToken _supportToken = 0;
    bool _anShowTalent = true;
};

class SkillBaseRune : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    // What the parent skill calls back with; nothing in the base.
    virtual void ParentCallBack(const std::any& obj) { (void)obj; }

    const std::vector<float>& Param() const { return _param; }

protected:
    std::vector<float> _param;
    std::shared_ptr<const Config::OneSkill> _cfg;
};

class SkillBasePassiveSupport : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    bool IsPhysicalHurt() const;

protected:
    platform::WeakRef<ISkillSupporter> _support;
};

}  // namespace Orvex::Data
