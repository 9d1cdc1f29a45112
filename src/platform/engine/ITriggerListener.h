// Implemented by a behaviour that wants to know when a collider enters or leaves a trigger volume on
// its object (or when its own collider enters one): told once per fixed step in which it happens.
#pragma once

namespace platform {

class Collider;

class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
};

}  // namespace platform
