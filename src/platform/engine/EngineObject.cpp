#include "platform/engine/EngineObject.h"

#include <unordered_map>
#include <unordered_set>

namespace platform {

namespace {

// The registry of live engine objects, by id and by address. Main thread only.
struct Registry {
    int NextId = 0;
    unsigned long long Destroyed = 0;
    std::unordered_map<int, EngineObject*> ById;
    std::unordered_set<const EngineObject*> Live;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

int Register(EngineObject* object) {
    Registry& r = TheRegistry();
    const int id = ++r.NextId;
    r.ById.emplace(id, object);
    r.Live.insert(object);
    return id;
}

}  // namespace

EngineObject::EngineObject() : instanceId_(Register(this)) {}

EngineObject::EngineObject(const EngineObject&) : instanceId_(Register(this)) {}

EngineObject::~EngineObject() {
    Registry& r = TheRegistry();
    r.ById.erase(instanceId_);
    r.Live.erase(this);
    ++r.Destroyed;
}

unsigned long long EngineObject::DestroyedCount() {
    return TheRegistry().Destroyed;
}

bool EngineObject::IsAlive(const EngineObject* object) {
    return object && TheRegistry().Live.count(object) != 0;
}

EngineObject* EngineObject::FindById(int instanceId) {
    const Registry& r = TheRegistry();
    auto it = r.ById.find(instanceId);
    return it == r.ById.end() ? nullptr : it->second;
}

}  // namespace platform
