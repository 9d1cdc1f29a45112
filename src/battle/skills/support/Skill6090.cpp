/*
 * Holds the bodies of the wound heal for both slots. A rune message sets the refund share, Wounded
 * gates the use, and the use heals and then may shorten the cool-down.
 */
#include "battle/skills/support/Skill6090.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

ORVEX_SKILL(6090, Skill6090)

namespace {
constexpr const char* HEAL_EFFECT = "Client/Characters/skilleffect_4250_2";
constexpr float REFUND_BELOW = 0.5f;
}  // namespace

template <class Base>
void WoundHealSkill<Base>::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                                std::shared_ptr<PersonSkillData> skillData) {
    Base::Init(owner, std::move(cfgData), std::move(skillData));
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnRuneChangeSkill(m); }, this->_Subs);
}

template <class Base>
void WoundHealSkill<Base>::OnRuneChangeSkill(const MessageParamSkillInterface& message) {
    // The share is read only after Carries has accepted the message for one parameter and this
    // skill.
    if (message.Id == RUNE_ID && HeroRuneLink::Carries(message, 1, this->_cfgData->skillid()))
        _cdReduceRatio = message.param[0];
}

template <class Base>
bool WoundHealSkill<Base>::Wounded(const Person& person) const {
    // The dead are ruled out first. The limit is strict: 850 of 1000 HP passes, 950 does not.
    return person.HP() > 0 && SupportSkills::HpFraction(person) < ADD_HP_CONDITION;
}

template <class Base>
bool WoundHealSkill<Base>::CanUse(Person* target) {
    return Wounded(*target);
}

template <class Base>
void WoundHealSkill<Base>::UseSupportSkill(Person* target) {
    Base::UseSupportSkill(target);
    const auto& attr = this->_skillAttr;
    target->RestoreHp(this->IsPhysicalHurt() ? attr.SkillRestoreHpPhysical : attr.SkillRestoreHp, 1,
                      this->_person);
    BattleServices::PlayEffectAtParent(HEAL_EFFECT, target->GetTransform(), 2, {}, 1);
    if (SupportSkills::HpFraction(*target) < REFUND_BELOW && _cdReduceRatio > 0) {
        auto& cd = *this->_skillCd;
        // With 20 on the clock, a full cool-down of 20 and a share of 0.3, 6 comes off and 14
        // stays.
        cd.CD.SetValue(cd.CD.Value() - _cdReduceRatio * cd.MaxCD);
    }
}

// The header declares these extern, so a further base needs a line in both places, here below the
// bodies.
template class WoundHealSkill<SkillBaseSupport>;
template class WoundHealSkill<SkillBaseAssister>;

}  // namespace Orvex::Data
