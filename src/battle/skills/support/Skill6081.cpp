/*
 * Strengthens the jumps of its actor's chain lightning without that skill knowing it: each cast
 * announces itself by message, and the handler here puts a damage hook on the casting skill.
 */
#include "battle/skills/support/Skill6081.h"

#include "battle/actors/BattleMessages.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/support/Skill6080.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

void Skill6081::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
    // Used as a plain factor: 0.2 stands for 20 %.
    _addPercent = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamHitBySkill6050>()
        .Subscribe([this](const MessageParamHitBySkill6050& m) { OnSkill6050Use(m); })
        .AddTo(_Subs);
}

void Skill6081::OnSkill6050Use(const MessageParamHitBySkill6050& message) {
    // The broker is shared by all actors, so casts of others are filtered out.
    if (message.owner != _person || message.skill == nullptr)
        return;
    // The hook outlives neither side: it reads this passive only while it exists.
    const platform::WeakRef<Skill6081> self = this;
    message.skill->changeDamage = [self](float damage, int jumpCount) {
        const auto* passive = self.Get();
        return passive != nullptr ? passive->ChangeJumpDamage(damage, jumpCount) : damage;
    };
}

float Skill6081::ChangeJumpDamage(float damage, int jumpCount) const {
    // Linear, not compounding: with 0.2, a jump damage of 100 becomes 120 as hit 2 and 140 as hit
    // 3.
    return damage + static_cast<float>(jumpCount - 1) * _addPercent * damage;
}

}  // namespace Orvex::Data
