/*
 * Runs a timed flurry from a coroutine, while the exit arrives through separately scheduled
 * messages. Used starts both; TakeCorDamage picks its targets anew at each hit, adds up the kills
 * in _dieCount and publishes them at its end. Release gives back the hidden view and the halted
 * enemies on exit, reset and destroy. RestoreRatio gives back the skill ratio at the flurry's
 * start and end and on reset.
 */
#include "battle/skills/hero/Skill513.h"
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillRange.h"
#include "battle/team/Player.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserData.h"

namespace Orvex::Data {

ORVEX_SKILL(513, Skill513)

void Skill513::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData) {
    // The circle is built before the base call because that call moves cfgData away.
    _skillRange = SkillRangeCircle::FromArea(*owner, *cfgData);
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnRuneChangeSkill(m); }, _Subs);
}

void Skill513::InitProc() {
    SkillBase::InitProc();
    BattleServices::AddToPreload(effectPrefabGirl);
}

void Skill513::OnRuneChangeSkill(const MessageParamSkillInterface& message) {
    switch (message.Id) {
        case 1065:
            OnSkillFinish = message.CallBack;
            break;
        case 1066:
            if (HeroRuneLink::Carries(message, 1, 513))
                _newSr = message.param[0];
            break;
        case 1067:
            if (HeroRuneLink::Carries(message, 1, 513))
                _reduceCdWhenKill = message.param[0];
            break;
        default:
            break;
    }
}

void Skill513::Used() {
    SkillBase::Used();
    _dieCount = 0;
    _person->ShowView(false);
    if (auto* attack = _person->personAtk())
        attack->StopAllEnemy();
    PlayEffect();
    StartCoroutine(TakeCorDamage(times));
    skillMsg.SendMsgOneDamage(0, 0.1f, 0.2f, 0.4f, 0.5f, this);
}

void Skill513::PlayEffect() {
    // The lookup runs once even when it finds no Player, so a hero without that component plays no
    // effect on later uses either.
    if (!_playerLooked) {
        _playerLooked = true;
        _player = _person->GetGameObject()->GetComponent<Player>();
    }
    Player* player = _player.Get();
    if (player == nullptr)
        return;
    // Missing InitData falls back to the ordinary effect.
    const bool girl = player->InitData != nullptr && player->InitData->Gender()->Value() != 0;
    BattleServices::PlayEffectAtPos(girl ? effectPrefabGirl : effectPrefab(),
                                    _person->cachedTransform(), 4, 1, true);
}

platform::Routine Skill513::TakeCorDamage(std::vector<float> damageTimes) {
    const float start = platform::Time::time();
    // An earlier flurry that was cut short may have left its ratio in place; without this call
    // _oldRatio would save the replaced value as the original.
    RestoreRatio();
    auto* attack = _person->personAtk();
    // The enemy count is tested once here, so enemies that die or appear during the flurry do not
    // change the ratio.
    if (_newSr > 0 && attack != nullptr && attack->GetEnemy().size() == 1) {
        _oldRatio = _skillAttr._SkillRatio.Value();
        _ratioChanged = true;
        _skillAttr._SkillRatio.SetValue(_newSr);
    }
    bool decided = false;
    bool critical = false;
    std::size_t i = 0;
    while (i < damageTimes.size()) {
        // One hit time is consumed per pass, and a pass ends in a frame wait. If a stall makes the
        // first due frame land 0.35 s after the start, that frame deals the 0.1 s hit, and the 0.2
        // s and 0.3 s hits follow on the next two frames.
        if (platform::Time::time() > start + damageTimes[i]) {
            attack = _person->personAtk();
            const auto targets = _skillRange->GetEnemyInRange(
                attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{});
            // The roll is made against the front target only and reused for all targets of this
            // and later hits; without personSkill it stays non-critical.
            if (!targets.empty() && !decided) {
                decided = true;
                auto* skills = _person->personSkill();
                critical =
                    skills != nullptr && skills->IsCritcal(targets.front(), _cfgData->skillid());
            }
            const float value =
                critical ? _skillAttr.SkillAttackPhysicalCritical : _skillAttr.SkillAttackPhysical;
            for (Person* target : targets) {
                bool isDie = false;
                target->TakeSkillDamage(value, _person, isDie, critical, false, false);
                if (isDie)
                    ++_dieCount;
            }
            ShakeCamera(nullptr);
            // Leaving before the wait lets the kill report and the ratio restore happen in the
            // last hit's frame.
            if (++i == damageTimes.size())
                break;
        }
        co_await platform::NextFrame{};
    }
    if (_dieCount > 0) {
        platform::rx::MessageBroker::Default().Publish(
            MessageParamKillCount{_person, _dieCount, DamageType::Skill});
        // With 3 kills and a rune value of 0.5, the remaining cool-down falls by 1.5.
        if (_reduceCdWhenKill > 0)
            _skillCd->CD.SetValue(_skillCd->CD.Value() -
                                  static_cast<float>(_dieCount) * _reduceCdWhenKill);
    }
    RestoreRatio();
}

// The flag allows repeated calls: only the first one after a replacement writes _oldRatio back, so
// a ratio set since then is not overwritten.
void Skill513::RestoreRatio() {
    if (_ratioChanged)
        _skillAttr._SkillRatio.SetValue(_oldRatio);
    _ratioChanged = false;
}

void Skill513::Release() {
    _person->ShowView(true);
    if (auto* attack = _person->personAtk())
        attack->StartAllEnemy();
}

void Skill513::SkillExitS() {
    SkillBase::SkillExitS();
    Release();
    if (OnSkillFinish)
        OnSkillFinish(std::any{});
}

void Skill513::Reset() {
    SkillBase::Reset();
    // Cancels the pending timed messages, so an exit scheduled by the dropped use cannot end a
    // later one.
    skillMsg.StopAllCoroutine();
    RestoreRatio();
    Release();
}

void Skill513::SkillDestroy() {
    SkillBase::SkillDestroy();
    skillMsg.StopAllCoroutine();
    Release();
}

}  // namespace Orvex::Data
