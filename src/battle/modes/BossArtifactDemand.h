// On the boss of a special floor: while the equipped artifact is not ArtifactIdMustUse the hero and
// its supporters hit with a tenth of their strength and the boss cannot take a lethal hit (it turns
// immune, bit 8, until the artifact is equipped); equipping it lifts both at once. With a guide id,
// 15 s into the fight it locks hero and boss, starts the guide and lets the fight go on once the
// artifact is equipped. The cut is always undone when the boss goes back to the pool.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/FlintBehaviour.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"

namespace Orvex::Data {

class Monster;
class Player;
class Person;
class PersonAttribute;

class SpecailBossProcess final : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t HitLessBit = 8;

    std::int32_t ArtifactIdMustUse = -1;        // no artifact matches the default
    std::uint32_t TrigGuideAfter15Seconds = 0;  // 0: no guide

    float OnPersonHurt(float damage, Person* owner);
    // The equipped artifact's id, or none.
    void OnArticatChange(std::optional<std::uint32_t> equipped);
    void AddForceToPlayer();
    void RestoreForceFromPlayer();
    // The boss's return to the pool: the hooks go and the strength comes back.
    void Destroy();
    bool IsAdded() const { return _isAdded; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void HpChange(float hp);
    platform::Routine StartSpecailGuide();
    platform::Routine DelayPopGuide(std::uint32_t id);
    bool ArtifactEquippedOnHero() const;

    platform::WeakRef<Monster> _monster;
    // The hero whose team the cut went to: the restore goes back to it while it lives (at teardown
    // the hero may be gone before the boss).
    platform::WeakRef<Player> _cutHero;
    platform::rx::Disposable _subHp;
    platform::rx::Disposable _subArt;
    platform::SubscriptionToken _hurt = 0;
    platform::SubscriptionToken _reuse = 0;
    bool _isAdded = false;
    bool _destroyed = false;
};

}  // namespace Orvex::Data
