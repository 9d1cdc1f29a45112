/*
 * Raises three of the hero's buff values for a time and takes back exactly what was added. Used
 * records each cast as a Guard in _guards and starts FinishAfter, whose wait ends in ShieldFinish;
 * Reset and SkillDestroy go through ShieldFinish too, so the amounts are returned in one place.
 * The id ties a timer to its guard: a timer whose guard is already gone finds nothing and does
 * nothing. Guards that reflect share one OnHurt subscription, counted by _reflecting.
 */
#include "battle/skills/hero/Skill505.h"
#include "battle/skills/SkillRegistry.h"

#include <algorithm>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/PersonSkillData.h"
#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillLevel.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

ORVEX_SKILL(505, Skill505)

namespace {
constexpr std::uint32_t REDUCE_BUFF = 120;
constexpr std::uint32_t ATTACK_BUFF = 101;
constexpr std::uint32_t SKILL_ATTACK_BUFF = 112;
}  // namespace

Skill505::~Skill505() {
    Unhook();
}

// Reads its own values rather than through the base: no CD from the entry without an active
// initial cool-down, no cool-down ratio of the set, no entry kept.
void Skill505::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData) {
    _person = owner;
    _cfgData = std::move(cfgData);
    _levelIndex = SkillLevel::Index(*_cfgData, skillData->level, true);
    reducePercent = V(0, 0);
    SR = 1;
    StaticValue = S(0, 0);
    _skillAttr.Init(_cfgData->cooldown(), SR, owner->PersonAttr(), StaticValue);
    if (skillData->ActiveInitCd)
        _skillCd->SkillUsed(skillData->InitCD);
    _skillCd->MaxCD = _skillAttr.SkillCD();
    _skillCd->MaxCastCD = _cfgData->casting();
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnRuneChangeSkill(m); }, _Subs);
}

void Skill505::OnRuneChangeSkill(const MessageParamSkillInterface& message) {
    switch (message.Id) {
        case 1025:
            if (HeroRuneLink::Carries(message, 1, 505))
                reducePercent = message.param[0];
            break;
        case 1026:
            if (HeroRuneLink::Carries(message, 1, 505))
                attackAddRation = message.param[0];
            break;
        case 1027:
            if (HeroRuneLink::Carries(message, 1, 505)) {
                reflacHurtRation = message.param[0];
                OnSkillBegineOrExit = message.CallBack;
            }
            break;
        default:
            break;
    }
}

void Skill505::Used() {
    SkillBase::Used();
    SendSkillMsgManual::SendMsgDelayFrameCount(1, this);
    auto* attr = _person->PersonAttr();
    // The amount is capped so that buff 120 does not pass 1: with 0.75 already there and a
    // reducePercent of 0.5, only 0.25 is added. The value read includes what a guard still running
    // has added.
    const float b = attr->BuffValue(REDUCE_BUFF);
    if (b + reducePercent > 1)
        reducePercent = 1 - b;
    // One look at a time: the guard still running shows no more.
    for (Guard& earlier : _guards)
        EndLook(earlier);

    Guard& guard = _guards.emplace_back();
    guard.id = ++_lastGuard;
    // The amounts are copied because a rune or a later use can change the fields before this guard
    // ends; ShieldFinish subtracts the copies.
    guard.reduce = reducePercent;
    guard.attack = attackAddRation;
    attr->AddBuffValue(REDUCE_BUFF, guard.reduce);
    attr->AddBuffValue(ATTACK_BUFF, guard.attack);
    attr->AddBuffValue(SKILL_ATTACK_BUFF, guard.attack);
    platform::Transform* root =
        _person->ViewRootBone != nullptr ? _person->ViewRootBone : _person->cachedTransform();
    guard.look =
        BattleServices::PlayEffectAtParent(effectPrefab(), root, 0, platform::Vector3::Zero(), 1);
    if (reflacHurtRation > 0) {
        guard.reflects = true;
        // Only the first reflecting guard subscribes; with a second subscription, one hit during
        // two overlapping guards would be dealt back twice.
        if (_reflecting++ == 0) {
            _hooked = _person;
            _hurtToken = _person->OnHurt.Subscribe(
                [this](float damage, Person* attacker) { return OnPersonHurt(damage, attacker); });
        }
    }
    if (OnSkillBegineOrExit)
        OnSkillBegineOrExit(std::any{true});
    StartCoroutine(FinishAfter(guard.id, DURATION));
    ShakeCamera(nullptr);
    PlaySound();
}

platform::Routine Skill505::FinishAfter(std::uint64_t id, float seconds) {
    co_await platform::WaitForSeconds(seconds);
    ShieldFinish(id);
}

// Clearing lookShown makes ShieldFinish skip the look later, so the rune's callback gets at most
// one false per guard. In Used the old guard's false comes before the new guard's true.
void Skill505::EndLook(Guard& guard) {
    if (!guard.lookShown)
        return;
    guard.lookShown = false;
    if (auto* shown = guard.look.Get())
        BattleServices::DestroyEffect(shown);
    guard.look.Reset();
    if (OnSkillBegineOrExit)
        OnSkillBegineOrExit(std::any{false});
}

void Skill505::ShieldFinish(std::uint64_t id) {
    auto it = std::find_if(_guards.begin(), _guards.end(),
                           [id](const Guard& guard) { return guard.id == id; });
    if (it == _guards.end())
        return;
    // Copied and erased before anything is given back, so a callback that leads here again with
    // the same id finds nothing and cannot subtract the amounts twice.
    const Guard guard = *it;
    _guards.erase(it);
    if (guard.lookShown) {
        if (auto* shown = guard.look.Get())
            BattleServices::DestroyEffect(shown);
    }
    if (auto* attr = _person->PersonAttr()) {
        attr->AddBuffValue(REDUCE_BUFF, -guard.reduce);
        attr->AddBuffValue(ATTACK_BUFF, -guard.attack);
        attr->AddBuffValue(SKILL_ATTACK_BUFF, -guard.attack);
    }
    if (guard.reflects && --_reflecting == 0)
        Unhook();
    if (guard.lookShown && OnSkillBegineOrExit)
        OnSkillBegineOrExit(std::any{false});
    platform::rx::MessageBroker::Default().Publish(
        MessageParamSkillEffectFinish{_person, _cfgData->skillid()});
}

void Skill505::EndAllGuards() {
    while (!_guards.empty())
        ShieldFinish(_guards.front().id);
}

// Returns the damage unchanged, so reflecting does not lessen the hit: at a ratio of 0.2, a hit of
// 50 sends 10 to the attacker. _isHurting stops an endless exchange when that hurt leads to
// another one on the hero.
float Skill505::OnPersonHurt(float damage, Person* attacker) {
    if (_isHurting || attacker == nullptr)
        return damage;
    _isHurting = true;
    attacker->TakeRealHurt(reflacHurtRation * damage, _person);
    _isHurting = false;
    return damage;
}

// Works on the actor that was subscribed to, which is held weakly because it may be gone by now.
// Token 0 means no subscription, so a repeated call does nothing. The destructor calls it because
// the handler captures this.
void Skill505::Unhook() {
    if (auto* person = _hooked.Get(); person != nullptr && _hurtToken != 0)
        person->OnHurt.Unsubscribe(_hurtToken);
    _hurtToken = 0;
    _hooked.Reset();
    _reflecting = 0;
}

void Skill505::SkillExitS() {
    StopDelayExit();
}

void Skill505::Reset() {
    EndAllGuards();
    SkillBase::Reset();
}

void Skill505::SkillDestroy() {
    EndAllGuards();
    SkillBase::SkillDestroy();
}

}  // namespace Orvex::Data
