// Base of everything the engine owns and hands out by pointer (scene objects, components): gives each a
// process-unique instance id and keeps the registry through which a destroyed object reads as absent.
#pragma once

namespace platform {

class EngineObject {
public:
    virtual ~EngineObject();

    EngineObject& operator=(const EngineObject&) = delete;

    int InstanceId() const { return instanceId_; }

    // True while `object` has not been destroyed. Safe on a dangling pointer within a frame; across
    // frames hold a WeakRef (an address may be reused by a later object, an instance id never is).
    static bool IsAlive(const EngineObject* object);

    // The live object with this id, or nullptr.
    static EngineObject* FindById(int instanceId);
    // How many objects have ended so far: pointers taken from live objects all stay valid while it is
    // unchanged (caches of resolved components check it instead of each pointer).
    static unsigned long long DestroyedCount();

protected:
    EngineObject();
    // A copy is a new object: it gets its own id.
    EngineObject(const EngineObject&);

private:
    int instanceId_;  // unique for the whole run, never reused; 0 is "none"
};

}  // namespace platform
