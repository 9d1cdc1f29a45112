/*
 * Kills a Person that enters the trigger at once, and separately probes the ground under a point.
 * ProbeGround fills a GroundBelow, and IsLoneDeadly reads its count and last collider together to
 * tell whether a death volume is all there is.
 */
#include "battle/actors/DeathCollider.h"

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "platform/engine/Collider.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Physics.h"

namespace Orvex::Data {

void DeathCollider::OnTriggerEnter(platform::Collider& other) {
    auto* person = other.GetComponent<Person>();
    if (person == nullptr || BattleServices::SharedHpPlayer(*person) != nullptr)
        return;
    person->SetHP(0);
    person->Death(nullptr, Person::DeathReason::DeathTrig);
}

bool DeathCollider::GroundBelow::IsLoneDeadly() const {
    return count == 1 && last != nullptr && last->GetComponent<DeathCollider>() != nullptr;
}

DeathCollider::GroundBelow DeathCollider::ProbeGround(const platform::Vector3& position,
                                                      std::span<platform::RaycastHit> hits) {
    static const int mask = static_cast<int>(platform::LayerMask::GetMask({"Ground"}).Value());
    // For a position at height 2 the ray starts at 12 and ends at -38, so ground slightly above
    // the point is found too.
    const int found = platform::Physics::RaycastNonAlloc(
        platform::Ray(position + platform::Vector3::Up() * 10, platform::Vector3::Down()), hits, 50,
        mask);
    GroundBelow below;
    for (int i = 0; i < found; ++i) {
        auto* collider = hits[static_cast<std::size_t>(i)].collider;
        // A hit without a collider is not skipped: it counts and leaves `last` null, hence the
        // null test in IsLoneDeadly.
        if (collider != nullptr && collider->shape() == platform::ColliderShape::Sphere)
            continue;
        below.last = collider;
        ++below.count;
    }
    return below;
}

}  // namespace Orvex::Data
