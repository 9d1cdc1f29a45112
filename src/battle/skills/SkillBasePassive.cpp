/*
 * Gives skills that are never cast their set-up, teardown and notices. SkillBasePassive binds the
 * row and can watch a supporter's attack state to announce a talent; the rune class publishes its
 * values and a callback, and the support class looks up its supporter at Init. The attack watch is
 * held by a token outside `_Subs`, so each teardown path has to end it separately through
 * StopWatchingSupport.
 */
#include "battle/skills/SkillBasePassive.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillLevel.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {

template <class M>
void Publish(const M& message) {
    platform::rx::MessageBroker::Default().Publish(message);
}

}  // namespace

SkillBasePassive::~SkillBasePassive() {
    StopWatchingSupport();
    _Subs.Dispose();
}

void SkillBasePassive::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                            std::shared_ptr<PersonSkillData> skillData) {
    _person = owner;
    _cfgData = std::move(cfgData);
    // The entry is read only for its level and is not kept.
    _levelIndex = SkillLevel::Index(*_cfgData, skillData->level, true);
    StaticValue = SkillLevel::S(*_cfgData, _levelIndex, 0, 0);
}

void SkillBasePassive::InitProc() {
    PreloadSkillEffects(*_cfgData, effectPrefab());
}

void SkillBasePassive::DestroyEffect() {
    if (auto* shown = effect.Get())
        BattleServices::DestroyEffect(shown);
    effect.Reset();
}

// Token 0 means no watch, which makes repeated calls harmless. If the supporter is already gone
// there is nothing to unsubscribe from, and the token is still cleared.
void SkillBasePassive::StopWatchingSupport() {
    if (auto* support = _support.Get(); support != nullptr && _supportToken != 0)
        support->InAttackState().Unsubscribe(_supportToken);
    _supportToken = 0;
}

// Unlike SkillDestroy, this leaves `_Subs` alone, so the new-wave subscription survives a reset.
void SkillBasePassive::Reset() {
    StopAllCoroutines();
    DestroyEffect();
    StopWatchingSupport();
}

void SkillBasePassive::SkillDestroy() {
    _Subs.Clear();
    // The two calls after this still use members, so they rely on the engine removing the object
    // later and not inside Destroy.
    Destroy(this);
    DestroyEffect();
    StopWatchingSupport();
}

void SkillBasePassive::ShakeCamera(Person* skillTarget) {
    PublishSkillShake(*_cfgData, _person, skillTarget);
}

void SkillBasePassive::ShowFloatingInfo() {
    PublishSkillFloatingInfo(*_cfgData, _person);
}

void SkillBasePassive::ShowSkillTalent() {
    Publish(MessageParamShowSkillTalent{_cfgData->skillid(), _cfgData->icon(), _person});
}

void SkillBasePassive::PlayTalentSkillOnBattleStart() {
    auto* support = GetComponent<ISkillSupporter>();
    if (support == nullptr)
        return;
    // A second call would otherwise leave two attack subscriptions and keep the token of only one.
    StopWatchingSupport();
    _support = support;
    _supportToken =
        support->InAttackState().Subscribe([this](bool attack) { OnSupportInAttack(attack); });
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamSpawnNewMonsters>()
        .Subscribe([this](const MessageParamSpawnNewMonsters&) { _anShowTalent = true; })
        .AddTo(_Subs);
}

// `_anShowTalent` starts true, so the first attack shows the notice and disarms it. Attack states
// true, false, true show it once; after a new wave arms it again, the next true shows it once
// more.
void SkillBasePassive::OnSupportInAttack(bool attack) {
    if (!attack || !_anShowTalent)
        return;
    ShowSkillTalent();
    _anShowTalent = false;
}

// --- rune ---------------------------------------------------------------------------------------

void SkillBaseRune::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                         std::shared_ptr<PersonSkillData> skillData) {
    // The passive set-up logs a level past the table; this read only takes the last row.
    const int index = SkillLevel::Index(*cfgData, skillData->level, false);
    // Read before the base Init below, because both pointers are moved into that call.
    _param = SkillLevel::Values(*cfgData, index, 0);
    _cfg = cfgData;
    SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
}

void SkillBaseRune::InitProc() {
    SkillBasePassive::InitProc();
    // A parent may keep the callback past this rune's life.
    const platform::WeakRef<SkillBaseRune> self = this;
    // The callback carries a std::any, so an override of ParentCallBack has to know the type its
    // parent sends. Once the rune is gone, the call does nothing.
    Publish(
        MessageParamSkillInterface{_person, _cfg->skillid(), _param, [self](const std::any& obj) {
                                       if (auto* rune = self.Get())
                                           rune->ParentCallBack(obj);
                                   }});
}

// --- supporter passive --------------------------------------------------------------------------

void SkillBasePassiveSupport::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                                   std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
    // This is the class's own `_support`; the base has a private member of the same name that only
    // PlayTalentSkillOnBattleStart sets.
    _support = GetComponent<ISkillSupporter>();
}

bool SkillBasePassiveSupport::IsPhysicalHurt() const {
    auto* support = _support.Get();
    // Without a supporter the damage counts as physical.
    return support == nullptr || support->AtkType() == SkillAttackType::Physical;
}

}  // namespace Orvex::Data
