/*
 * Casts skills without a player's touch, each time through the TryUseSkill of the Person on the
 * same object. The two timed components share one pattern: Init stops the old loop and starts a
 * new one, the loop calls TryOnce, and TryOnce makes at most one cast attempt per tick. CanUse and
 * isCoolDown gate those attempts; coolDownNext holds isCoolDown false for its pause. The third
 * component has no loop: it listens for cast messages and follows those of its parent.
 */
#include "battle/skills/AutoUseSkill.h"

#include <algorithm>
#include <array>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillCD.h"
#include "platform/engine/Animator.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {

Person* Find(platform::WeakRef<Person>& cache, const platform::Component& self) {
    // The lookup is repeated while nothing is cached, so a Person added later is still found;
    // callers must handle null.
    if (!cache)
        cache = self.GetComponent<Person>();
    return cache.Get();
}

bool EnemyInReach(Person& person) {
    auto* attack = person.personAtk();
    // An actor without an attack driver counts as having no enemy in reach, so the timed loops
    // cast nothing for it.
    return attack != nullptr && attack->IsEnemyInAttackRange();
}

template <std::size_t N>
bool IsOneOf(const platform::AnimatorStateInfo& state,
             const std::array<std::string_view, N>& names) {
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view name) { return state.IsName(name); });
}

// No automatic cast for 2 s; the routine runs on the flag's own component.
platform::Routine PauseCasting(bool& isCoolDown) {
    isCoolDown = false;
    co_await platform::WaitForSeconds{2};
    isCoolDown = true;
}

// A try that throws only ends that try.
template <class Owner>
void Guarded(Owner& owner, void (Owner::*tryOnce)()) {
    // An exception leaving the loop's coroutine would end it and no later try would come;
    // swallowed here, it costs one tick.
    try {
        (owner.*tryOnce)();
    } catch (...) {
    }
}

}  // namespace

// --- AutoUseSkill -----------------------------------------------------------------------------

void AutoUseSkill::Init(float time) {
    StopCoroutine(_loop);
    _loop = StartCoroutine(Loop(time));
}

platform::Routine AutoUseSkill::Loop(float time) {
    co_await platform::WaitForSeconds{time};
    // With a time of 4 the tries fall at about 4, 5.5 and 7 s.
    for (;;) {
        Guarded(*this, &AutoUseSkill::TryOnce);
        co_await platform::WaitForSeconds{1.5f};
    }
}

void AutoUseSkill::TryOnce() {
    auto* self = person();
    if (!CanUse || self == nullptr || !BattleServices::Flow().isGameStart() ||
        !EnemyInReach(*self) || !isCoolDown)
        return;
    auto* skills = self->personSkill();
    if (skills == nullptr)
        return;
    // Example with three slots: slot 2 has 5 s left and no charge and is passed over; slot 1 has 5
    // s left but one charge, so it is tried and slot 0 is not looked at.
    for (int i = skills->SkillCount() - 1; i >= 0; --i) {
        const auto* cd = skills->CurrentCd(i);
        if (cd == nullptr || (cd->CD.Value() > 0 && cd->CurrentSaveCount.Value() == 0))
            continue;
        // The result is not used: after a refusal no lower slot is tried, and the next tick starts
        // from the top again.
        self->TryUseSkill(i);
        return;
    }
}

platform::Routine AutoUseSkill::coolDownNext() {
    return PauseCasting(isCoolDown);
}

Person* AutoUseSkill::person() {
    return Find(_person, *this);
}

bool AutoUseSkill::IsRunState(const platform::AnimatorStateInfo& state) {
    static constexpr std::array<std::string_view, 2> names{"Run", "run"};
    return IsOneOf(state, names);
}

bool AutoUseSkill::IsAttackState(const platform::AnimatorStateInfo& state) {
    static constexpr std::array<std::string_view, 8> names{"Attack",    "attack",    "attack1",
                                                           "attack2",   "attack1_1", "attack1_2",
                                                           "attack2_1", "attack2_2"};
    return IsOneOf(state, names);
}

// --- AutoUseSkillWithIndex --------------------------------------------------------------------

void AutoUseSkillWithIndex::Init(std::vector<int> useIndex) {
    _useIndex = std::move(useIndex);
    StopCoroutine(_loop);
    _loop = StartCoroutine(Loop());
}

platform::Routine AutoUseSkillWithIndex::Loop() {
    co_await platform::WaitForSeconds{1};
    for (;;) {
        Guarded(*this, &AutoUseSkillWithIndex::TryOnce);
        co_await platform::WaitForSeconds{1};
    }
}

void AutoUseSkillWithIndex::TryOnce() {
    auto* self = person();
    if (!CanUse || self == nullptr || !EnemyInReach(*self) || !isCoolDown)
        return;
    auto* skills = self->personSkill();
    if (skills == nullptr)
        return;
    for (int i = 0; i < skills->SkillCount(); ++i) {
        // Slot order decides, not the order of _useIndex: {3, 1} still tries slot 1 before slot 3.
        if (std::find(_useIndex.begin(), _useIndex.end(), i) == _useIndex.end())
            continue;
        const auto* cd = skills->CurrentCd(i);
        // Unlike in AutoUseSkill, a saved charge does not make up for a running cool-down here.
        if (cd == nullptr || cd->CD.Value() > 0)
            continue;
        static constexpr std::array<std::string_view, 4> castable{"Run", "Attack", "attack1",
                                                                  "attack2"};
        // This ends the whole try instead of moving to the next slot, since the animator state is
        // the same for every slot.
        if (self->PlayerAnim == nullptr ||
            !IsOneOf(self->PlayerAnim->GetCurrentAnimatorStateInfo(0), castable))
            return;
        // Only an accepted cast starts the pause; a refused one may be tried again on the next
        // tick.
        if (self->TryUseSkill(i))
            StartCoroutine(coolDownNext());
        return;
    }
}

platform::Routine AutoUseSkillWithIndex::coolDownNext() {
    return PauseCasting(isCoolDown);
}

Person* AutoUseSkillWithIndex::person() {
    return Find(_person, *this);
}

// --- AutoUseSkillSynWithOther -----------------------------------------------------------------

AutoUseSkillSynWithOther::~AutoUseSkillSynWithOther() {
    _sub.Dispose();
}

void AutoUseSkillSynWithOther::Init(Person* parent) {
    _parent = parent;
    // Without this a second Init would leave two subscriptions, and one parent cast would be
    // answered twice.
    _sub.Dispose();
    _sub = platform::rx::MessageBroker::Default()
               .Receive<MessageParamUseSkillSuccess>()
               .TakeUntilDestroy(this)
               .Subscribe([this](const MessageParamUseSkillSuccess& m) {
                   // The null test matters once the parent is gone: _parent then yields null, and
                   // a message without an owner would match it.
                   if (m.owner != nullptr && m.owner == _parent.Get())
                       OnParentCast(m.skillIndex);
               });
}

void AutoUseSkillSynWithOther::OnReuse() {
    // Ends the following while the component itself lives on; Init has to be called again to
    // resume it.
    _sub.Dispose();
}

void AutoUseSkillSynWithOther::OnParentCast(int skillIndex) {
    auto* self = person();
    if (!CanUse || self == nullptr || self->personSkill() == nullptr)
        return;
    // The ghost's list mirrors its parent's; a position past its own list is skipped.
    const auto* cd = self->personSkill()->CurrentCd(skillIndex);
    if (cd != nullptr && cd->CD.Value() <= 0)
        self->TryUseSkill(skillIndex);
}

Person* AutoUseSkillSynWithOther::person() {
    return Find(_person, *this);
}

}  // namespace Orvex::Data
