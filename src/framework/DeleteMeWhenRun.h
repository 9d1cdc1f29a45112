// DeleteMeWhenRun: marks an object that exists only while a scene is authored: created in a running
// scene, it destroys its own object.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace Flint {

class DeleteMeWhenRun : public platform::Behaviour {
public:
    void Awake() override { platform::GameObject::Destroy(GetGameObject()); }
};

}  // namespace Flint
