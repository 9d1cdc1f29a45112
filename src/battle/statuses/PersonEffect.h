// The visual effects that an actor's statuses show on it; the actor owns one and clears it when
// its statuses go.
#pragma once

#include <vector>

#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
}

namespace Orvex::Data {

class Person;

class PersonEffect {
public:
    explicit PersonEffect(Person* attachPerson) : AttachPerson(attachPerson) {}

    // Keeps `effect` until DestroyAll.
    void Add(platform::GameObject* effect);
    // Destroys every effect still alive and forgets them.
    void DestroyAll();
    std::size_t Count() const { return _effects.size(); }

    Person* AttachPerson;

private:
    std::vector<platform::WeakRef<platform::GameObject>> _effects;
};

}  // namespace Orvex::Data
