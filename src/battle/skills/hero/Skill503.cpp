/*
 * A use starts repeated damage messages for its duration, and each tick hits the enemies then
 * inside the circle while the hero walks and attacks on. The kill count is cleared at use, handed
 * to each tick's damage call and reported at exit. isFinish lets the exit work run once per use,
 * and the looped sound is stopped on exit, Reset and SkillDestroy.
 */
#include "battle/skills/hero/Skill503.h"
#include "battle/skills/SkillRegistry.h"

#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillRange.h"
#include "battle/team/AutoMoveHero.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

ORVEX_SKILL(503, Skill503)

namespace {
constexpr auto LOOP_SOUND = Flint::AudioManager::SoundType::skill503;
}

void Skill503::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData) {
    // Needed before listening, because a 1015 message writes the radius through _circle.
    _circle = SkillRangeCircle::FromArea(*owner, *cfgData);
    _skillRange = _circle;
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnRuneChangeSkill(m); }, _Subs);
}

void Skill503::OnRuneChangeSkill(const MessageParamSkillInterface& message) {
    switch (message.Id) {
        case 1015:
            if (HeroRuneLink::Carries(message, 1, 503)) {
                _circle->Radius = message.param[0];
                PlayEffectCallBack = message.CallBack;
            }
            break;
        case 1017:
            // The same callback serves both ends of a use: it gets true at the start and false at
            // the exit, so the rune can tell them apart.
            OnSkillBegineOrExit = message.CallBack;
            break;
        default:
            break;
    }
}

void Skill503::Used() {
    SkillBase::Used();
    sendMsg.SendMsgMutiDamage(0, 0.05f, takeDamageInteval, duration, this);
    isFinish = false;
    // Cleared per use, so the report at exit does not include kills of an earlier one.
    _dieCount = 0;
}

void Skill503::PlaySound() {
    if (!CanPlaySound())
        return;
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySoundLoop(LOOP_SOUND);
}

void Skill503::StopLoopSound() {
    // Must name the same sound that PlaySound looped, which is why both use LOOP_SOUND.
    if (auto* audio = Flint::AudioManager::Instance())
        audio->StopLoopPlaySound(LOOP_SOUND);
}

void Skill503::SkillBegineS() {
    // One look is chosen, in this order: the 1015 callback, the 1017 callback, the skill's own
    // effect.
    if (PlayEffectCallBack) {
        PlayEffectCallBack(std::any{});
    } else if (OnSkillBegineOrExit) {
        OnSkillBegineOrExit(std::any{true});
    } else {
        // The own effect is played without a time limit, so one left from an earlier use is
        // removed before effect is overwritten.
        DestroyEffect();
        effect =
            BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 0,
                                               platform::Vector3::Zero(), _person->ViewScale());
    }
    // The use stopped the hero's walk and attack; the aura goes along with both.
    if (auto* mover = _person->AutoMove())
        mover->ActiveMove(true);
    _person->SetState(Person::PersonState::Moveing);
    if (auto* attack = _person->personAtk())
        attack->StartAttack(1);
}

void Skill503::EnableDamageS() {
    auto* attack = _person->personAtk();
    const auto targets =
        _circle->GetEnemyInRange(attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{});
    // A tick that finds nobody neither deals damage nor shakes the camera; later ticks still run.
    if (targets.empty())
        return;
    SkillDamage::TakeDamageListWithDieCount(_person, _skillAttr, targets, _cfgData->skillid(),
                                            _dieCount, true);
    ShakeCamera(nullptr);
}

void Skill503::SkillExitS() {
    // A second exit message in the same use stops here, so the kill count, the bus message and the
    // rune's false are not sent twice.
    if (isFinish)
        return;
    isFinish = true;
    SkillBase::SkillExitS();
    // A use without kills publishes no count.
    if (_dieCount > 0)
        platform::rx::MessageBroker::Default().Publish(
            MessageParamKillCount{_person, _dieCount, DamageType::Skill});
    // Carries no values; the skill id alone tells listeners that the use has ended.
    HeroRuneLink::Publish(_person, _cfgData->skillid(), {}, {});
    StopLoopSound();
    if (OnSkillBegineOrExit)
        OnSkillBegineOrExit(std::any{false});
}

void Skill503::SkillDestroy() {
    SkillBase::SkillDestroy();
    StopLoopSound();
}

void Skill503::Reset() {
    SkillBase::Reset();
    // Stopping the messages below also cancels a pending exit, which would have ended the loop, so
    // the sound is stopped here directly.
    StopLoopSound();
    sendMsg.StopAllCoroutine();
}

}  // namespace Orvex::Data
