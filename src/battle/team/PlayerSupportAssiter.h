// An assist supporter behind a fighter (the hero, or a supporter for its own slot): no body, no
// moving, no attacking, but an actor with the supporter's support skill and attribute values, three
// of which it passes on to the fighter it assists (its 100, 110 and 105 onto the fighter's 150, 152
// and 151). Between Init and SafeDestroy the fighter's three hold exactly its current values on top
// of their other parts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "battle/skills/PersonSkillData.h"
#include "battle/skills/SkillTeamSeams.h"
#include "data/gear/AttackType.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace Orvex::Data {

class AutoMoveHero;
class GodWordData;
class Person;
class PersonAttack;
class PersonAttribute;
class SupporterArtifactData;
class SupporterData;
class UserData;

// The skill bases' view of an assister; two of its names are PlayerSupportAssiter's fields.
class PlayerSupportAssiterSkillView : public ISkillAssister {
public:
    Person* AttachPerson() const final { return SkillAttachPerson(); }
    SkillAttackType AtkType() const final { return SkillAtkType(); }

protected:
    virtual Person* SkillAttachPerson() const = 0;
    virtual SkillAttackType SkillAtkType() const = 0;
};

class PlayerSupportAssiter : public platform::Behaviour, public PlayerSupportAssiterSkillView {
public:
    static constexpr std::uint32_t ATTCK_BUFF_ID = 100;
    static constexpr std::uint32_t SKILL_ATT_BUFF_ID = 110;
    static constexpr std::uint32_t HP_BUFF_ID = 105;
    using SupporterSlot =
        std::shared_ptr<platform::rx::ReactiveProperty<std::shared_ptr<SupporterData>>>;

    PlayerSupportAssiter();
    ~PlayerSupportAssiter() override;

    // Nothing for an empty slot. `calcBuffCallBack` (may be empty) runs after every computation.
    virtual void Init(Person* owner, const SupporterSlot& assister,
                      std::function<void()> calcBuffCallBack, std::shared_ptr<UserData> userData);
    void AddPersonSkill(const SupporterData& assistData);
    static PersonSkillData::ChildSkills GetChildSkill(std::uint32_t skillId,
                                                      std::uint32_t skillLevel);
    // A data fault is logged and leaves the buffs it could not read out.
    void CalcBuffs(PersonAttribute& personAttr);
    void UpdateAssistArtifact(const std::shared_ptr<SupporterArtifactData>& data);
    void UpdateAssistGodWord(const std::shared_ptr<GodWordData>& data);
    void SubscribeGodWord(const std::shared_ptr<GodWordData>& data,
                          platform::rx::CompositeDisposable& compSubs);
    // Takes the contribution back and destroys the assister's object; the callback is not run.
    void SafeDestroy();

    const std::shared_ptr<SupporterData>& Data() const { return _data; }
    Person* person() const { return _person.Get(); }
    Config::AttackType GetAtkType() const { return AtkType; }
    std::uint32_t SupporterId() const override;

    platform::WeakRef<Person> AttachPerson;  // the assisted fighter

protected:
    void OnDestroy() override;
    Person* SkillAttachPerson() const override { return AttachPerson.Get(); }
    SkillAttackType SkillAtkType() const override;

private:
    void Recalc();

    platform::WeakRef<AutoMoveHero> _autoMove;
    platform::WeakRef<PersonAttack> _personAtk;
    platform::WeakRef<Person> _person;
    std::shared_ptr<SupporterData> _data;
    std::function<void()> _calcBuffCallBack;
    std::shared_ptr<UserData> _userData;
    Config::AttackType AtkType = Config::AttackType::Physical;
    platform::rx::Disposable _subAssistArtifact;
    platform::rx::CompositeDisposable _supporterAssistGodWordComp;
    platform::rx::CompositeDisposable _subs;  // the record's watches
    platform::WeakRef<PersonAttribute> _attr;
    bool _destroyed = false;
};

}  // namespace Orvex::Data
