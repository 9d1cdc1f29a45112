/*
 * Turns a skill message into two switches on a monster's child parts. Start holds one broker
 * subscription, and its handler drops messages meant for another skill or another Person before it
 * sets the animator flag and the effect.
 */
#include "battle/monsters/Monster24Wing.h"

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "platform/engine/Animator.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {
constexpr std::uint32_t WingSkillId = 3200;
}

Monster24Wing::Monster24Wing(const Monster24Wing& other) : Flint::FlintBehaviour(other) {
    _wingAnim.CopyFrom(other._wingAnim, other.GetGameObject());
    _wingActivedEffect.CopyFrom(other._wingActivedEffect, other.GetGameObject());
}

Monster24Wing::~Monster24Wing() {
    _sub.Dispose();
}

void Monster24Wing::Start() {
    // Ending the earlier subscription first keeps a second Start from leaving two handlers.
    _sub.Dispose();
    _sub = platform::rx::MessageBroker::Default()
               .Receive<MessageParamSkillInterface>()
               .TakeUntilDestroy(GetGameObject())
               .Subscribe([this](const MessageParamSkillInterface& e) { OnSkill3200Active(e); });
}

void Monster24Wing::OnSkill3200Active(const MessageParamSkillInterface& e) {
    if (e.Id != WingSkillId || e.owner == nullptr || e.owner != GetComponent<Person>())
        return;
    // An empty parameter list counts as closed, as does a first value of 0.
    const bool open = !e.param.empty() && e.param.front() > 0;
    if (auto* wings = _wingAnim.Get(GetGameObject()))
        wings->SetBool("Open", open);
    if (auto* effect = _wingActivedEffect.Get(GetGameObject()))
        effect->SetActive(open);
}

}  // namespace Orvex::Data
