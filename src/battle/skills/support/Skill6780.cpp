/*
 * A cast on a target runs two coroutines: one moves the ball along a fixed line, the other hurts
 * whoever is around it once a second. They share only the ball's object, and each tick centres the
 * circle on it, so the damage follows the ball without knowing its path. The linked passive sets
 * _stunTime, which picks the ball's look and turns on the stun.
 */
#include "battle/skills/support/Skill6780.h"

#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSetUp.h"
#include "battle/skills/support/SupportSkills.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/ReactiveProperty.h"
#include "state/tower/TowerUserData.h"

namespace Orvex::Data {

ORVEX_SKILL(6780, Skill6780)

namespace {
const platform::Vector3 BALL_OFFSET{0.314f, 1.27f, 1.23f};
}

void Skill6780::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
    _duration = V(0, 1);
    _range = SupportSetUp::Circle(*_person, *_cfgData);
    _skillRange = _range;
    SupportSetUp::Partner(
        owner, PASSIVE_ID, _cfgData->skillid(), 1,
        [this](const std::vector<float>& param) { _stunTime = param[0]; }, _Subs);
    // Skipping the present value keeps the subscription itself from counting as a floor change.
    // Without tower data there is nothing to follow.
    if (const auto& tower = TowerUserData::Instance())
        tower->Floor()
            ->SkipLatestValueOnSubscribe()
            .Subscribe([this](std::uint32_t) { OnFloorChange(); })
            .AddTo(_Subs);
}

void Skill6780::InitProc() {
    SkillBase::InitProc();
    BattleServices::AddToPreload(BALL_EFFECT);
}

void Skill6780::UseSupportSkill(Person* target) {
    SkillBaseSupport::UseSupportSkill(target);
    if (target != nullptr)
        _cor1 = StartCoroutine(TakeDamageCor(target));
}

platform::Routine Skill6780::TakeDamageCor(Person* target) {
    using platform::Vector3;
    auto* self = _person->GetTransform();
    BattleServices::PlayEffectAtParent(effectPrefab(), self, 1.5f, BALL_OFFSET, 1);
    auto* ball = _effectAll.Add(BattleServices::PlayEffectAtParent(
        _stunTime > 0 ? STUN_BALL_EFFECT : BALL_EFFECT, self, 0, BALL_OFFSET, 1));
    // The ball may be gone by a later tick, so it is held weakly and asked for again each time.
    // The raw target pointer is not read after the first wait.
    const platform::WeakRef<platform::GameObject> rolling = ball;
    if (ball != nullptr) {
        // The ball leaves its parent but keeps its place in the world; still attached, it would
        // move along with the supporter.
        ball->GetTransform()->SetParent(nullptr, true);
        // The end point is fixed now: the ball rolls there whatever becomes of the target.
        const Vector3 at = target->GetTransform()->Position();
        const Vector3 from = ball->GetTransform()->Position();
        // With the supporter at x = 0 and a target of radius 0.5 at x = 10, the end is x = 9; a
        // ball starting at x = 1 covers the 8 units in 2 s. The height stays the ball's own.
        Vector3 end = at + (self->Position() - at).Normalized() * (target->PhysicsRadius + 0.5f);
        end.y = from.y;
        _cor2 = StartCoroutine(Flint::FlintExtensions::MoveFromOneToOther(
            ball, from, end, Vector3::Distance(from, end) / BALL_MOVE_SPEED));
    }
    const int ticks = static_cast<int>(_duration);
    for (int tick = 0; tick < ticks; ++tick) {
        if (auto* shown = rolling.Get(); shown != nullptr && _range != nullptr) {
            _range->Center = shown->GetTransform();
            const auto hit = SupportSkills::AreaHit(*_person, _range, _skillAttr,
                                                    _cfgData->skillid(), IsPhysicalHurt());
            // Without a stun time the loop gets an empty list, and the tick is a plain hit.
            for (auto* enemy : _stunTime > 0 ? hit : std::vector<Person*>{})
                if (auto* attr = enemy->PersonAttr();
                    attr != nullptr && attr->BeControlled(CONTROLL_LEVEL))
                    enemy->TryAddEffect(STUN_STATUS, {std::any(_stunTime)});
        }
        co_await platform::WaitForSeconds(1);
    }
    _effectAll.End(rolling.Get());
}

void Skill6780::OnFloorChange() {
    // A stopped cast does not reach its own End, so the looks are ended here.
    _effectAll.EndAll();
    if (_cor1)
        StopCoroutine(_cor1);
    if (_cor2)
        StopCoroutine(_cor2);
}

void Skill6780::SkillDestroy() {
    SkillBaseSupport::SkillDestroy();
    _range = nullptr;
    _effectAll.EndAll();
}

}  // namespace Orvex::Data
