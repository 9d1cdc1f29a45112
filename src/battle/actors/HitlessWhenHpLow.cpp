/*
 * Start subscribes to the actor's HP and dying events, and OnDestroy releases both.
 */
#include "battle/actors/HitlessWhenHpLow.h"

#include "battle/actors/Person.h"

namespace Orvex::Data {

void HitlessWhenHpLow::Start() {
    auto* person = GetComponent<Person>();
    if (person == nullptr)
        return;
    _person = person;
    _sub = person->ReactiveHp.Subscribe([this](float hp) {
        // The threshold itself counts: with HitlessHp 1, an HP of exactly 1 already triggers this.
        if (hp <= static_cast<float>(HitlessHp)) {
            if (auto* p = _person.Get())
                p->AddHitLess(1);
        }
    });
    _dying = person->OnDying.Subscribe([this](float, Person*) {
        auto* p = _person.Get();
        return p != nullptr ? p->HP() - 1 : 0.0f;
    });
}

void HitlessWhenHpLow::OnDestroy() {
    _sub.Dispose();
    // The actor may be gone before this component, and its handler list with it.
    if (auto* person = _person.Get())
        person->OnDying.Unsubscribe(_dying);
}

}  // namespace Orvex::Data
