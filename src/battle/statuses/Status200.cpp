/*
 * Listens to the actor's hurts and answers them with limited heals. The timer and the last heal
 * both lead to delayDestroy, which shuts the handler off and leaves the rest to a coroutine one
 * second later. Destroy can also come first from outside, so it stops that coroutine and clears
 * whatever is still there.
 */
#include "battle/statuses/Status200.h"

#include <algorithm>

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/statuses/StatusParams.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineHost.h"
#include "platform/engine/Time.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

void Status200::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    restoreHp = p.Float(0);
    healCount = p.Int(1);
    duration = p.Duration(2);
    StatusBase::Init(std::move(cfg), owner, param);
    _currentCount = 0;
    AddEffect();
}

void Status200::ShowStatus() {
    PublishIcon(true, _durationDor.restTimePer);
}

void Status200::AddEffect() {
    _durationDor.Start(shared_from_this(), duration, [this] { delayDestroy(); });
    effect = PlayStatusEffect(_person->ViewRootBone);
    RegCallBack();
}

void Status200::RegCallBack() {
    _hurt = _person->OnHurt.Subscribe(
        [this](float damage, Person* source) { return OnPersonHurt(damage, source); });
}

void Status200::RemoveEffect() {
    _person->OnHurt.Unsubscribe(_hurt);
    _hurt = 0;
}

float Status200::OnPersonHurt(float damage, Person* /*source*/) {
    // Also covers a heal count of 0, where damage passes through and nothing is healed.
    if (_ending || _currentCount >= healCount)
        return damage;
    const float now = platform::Time::time();
    // After a heal at 10.0 a hurt at 10.4 is skipped, while one at 10.5 heals again.
    if (_lastRestoreTime + 0.5f > now)
        return damage;
    if (restoreHp <= 0)
        return damage;
    // Capped at the missing HP: at 95 of 100 a heal of 20 gives 5.
    const float heal = std::min(restoreHp, _person->PersonAttr()->MaxHp - _person->HP());
    _person->RestoreHp(heal, 0, _person);
    if (++_currentCount >= healCount)
        delayDestroy();
    _lastRestoreTime = now;
    return damage;
}

void Status200::delayDestroy() {
    // The end runs once whether or not the effect was shown (none means it was refused).
    if (_ending)
        return;
    _ending = true;
    _durationDor.Stop();
    RemoveEffect();
    _delay = BattleHost().StartCoroutine(DelayDestroyCor(shared_from_this(), this));
}

platform::Routine Status200::DelayDestroyCor(std::weak_ptr<StatusBase> status, Status200* self) {
    co_await platform::WaitForSeconds{1};
    // The status may have gone during the wait; the lock proves self is valid and keeps it alive
    // through Destroy.
    const auto keep = status.lock();
    if (!keep)
        co_return;
    // Dropped first so that Destroy does not try to stop the coroutine it is being called from.
    self->_delay = {};
    if (self->effect.Get() != nullptr)
        self->EndStatusEffect(false);
    // Cleared so that Destroy does not end the effect a second time.
    self->effect = {};
    self->Destroy();
}

bool Status200::Destroy() {
    if (!StatusBase::Destroy())
        return false;
    _durationDor.Stop();
    if (_delay.IsRunning())
        BattleHost().StopCoroutine(_delay);
    RemoveEffect();
    // Ended from outside: its effect goes with it.
    if (effect.Get() != nullptr)
        EndStatusEffect(false);
    effect = {};
    return true;
}

}  // namespace Orvex::Data
