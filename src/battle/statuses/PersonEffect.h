// The visual effects that an actor's statuses show on it. Effects compete by the status combine
// rule on their Effect rows: one that loses is parked with its offset and comes back when the one
// that displaced it ends. Statuses ask by effect id; the effect manager plays and ends instances.
// Both collections are walked in insertion order.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/statuses/StatusData.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace Orvex::Data {

class Person;

class PersonEffect {
public:
    static constexpr std::string_view EFFECT_DIR = "Client/Characters/";

    explicit PersonEffect(Person* attachPerson) : AttachPerson(attachPerson) {}

    // Shows effect `Id` under `parent` when it wins its competition; none for id 0, a loser (now
    // parked), a missing row or an unsafe resource name (both logged, nothing changed).
    platform::GameObject* PlayEffectAtParent(std::uint32_t Id, platform::Transform* parent,
                                             const platform::Vector3& offset);
    // Arbitrates `added` against the shown effects; true when it may be shown.
    bool Combine(StatusData& added, const platform::Vector3& offset);
    // Unparks the first parked record of `id`, else ends the first shown effect of `id` and brings
    // back the best parked one.
    void DestroyEffect(std::uint32_t id, bool immediate);
    void ShowFromStangBy();
    // Ends every shown effect naturally and forgets the parked ones.
    void DestroyAll();

    std::size_t ShownCount() const { return _showEffects.size(); }
    std::size_t StandByCount() const { return _standByEffect.size(); }
    // The effect id shown by `effect`, 0 when it is not shown here.
    std::uint32_t ShownId(const platform::GameObject* effect) const;

    Person* AttachPerson;

private:
    struct Shown {
        platform::WeakRef<platform::GameObject> effect;
        StatusData record;
    };
    // Plays the row of `record` under `parent`; enters the instance when one came back.
    platform::GameObject* Show(const StatusData& record, const std::string& resource,
                               platform::Transform* parent, const platform::Vector3& offset);

    std::vector<Shown> _showEffects;                                       // shown now
    std::vector<std::pair<StatusData, platform::Vector3>> _standByEffect;  // parked, with offset
    std::vector<std::size_t> _toBeRemoved;                                 // scratch of Combine
};

}  // namespace Orvex::Data
