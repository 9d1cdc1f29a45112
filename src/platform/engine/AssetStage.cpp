#include "platform/engine/AssetStage.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/engine/World.h"

namespace platform {

GameObject* AssetStage::Holder() {
    static WeakRef<GameObject> holder;
    if (GameObject* live = holder.Get()) {
        return live;
    }
    World& world = Engine::Instance().GetWorld();
    Scene* stage = world.CreateScene("[Assets]");
    world.UnloadScene(stage);  // out of the loaded list before anything is placed in it
    GameObject* made = world.CreateObject("[Assets]", nullptr, stage);
    made->SetActive(false);
    holder = made;
    return made;
}

}  // namespace platform
