/*
 * Incoming damage of the supporter's hero is scaled down while the last reported ghost count is
 * above zero. Init hooks the hero's OnHurt, InitProc publishes the callback through which counts
 * arrive, and SkillDestroy releases the hook.
 */
#include "battle/skills/support/Skill6310.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/team/Player.h"

namespace Orvex::Data {

ORVEX_SKILL(6310, Skill6310)

void Skill6310::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
    _percent = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    auto* support = _support.Get();
    auto* player = support != nullptr ? support->AttachPlayer() : nullptr;
    // Without a support, player or hero no hook is attached, and the passive has no effect on
    // damage.
    if (auto* hero = player != nullptr ? player->person() : nullptr)
        _heroHurt.Attach(*hero, hero->OnHurt,
                         [this](float damage, Person*) { return OnPersonHurt(damage); });
}

void Skill6310::InitProc() {
    SkillBasePassiveSupport::InitProc();
    HeroRuneLink::Publish(_person, _cfgData->skillid(), {},
                          HeroRuneLink::CallBackOf(this, &Skill6310::OnParentUseSkill));
}

void Skill6310::OnParentUseSkill(const std::any& param) {
    HeroRuneLink::CountArgument(param, _cfgData->skillid(), _ghostCount);
}

float Skill6310::OnPersonHurt(float damage) const {
    // The count only switches the reduction on: with _percent 0.2, 50 damage becomes 40 for one
    // ghost or five.
    return _ghostCount > 0 ? (1 - _percent) * damage : damage;
}

void Skill6310::SkillDestroy() {
    SkillBasePassiveSupport::SkillDestroy();
    _heroHurt.Detach();
}

}  // namespace Orvex::Data
