// Where the templates of loaded prefabs live (internal to the engine): an inactive holder object in a
// scene that is not among the loaded ones, so templates never run a callback and no scene search finds
// them. A fresh holder is made after Engine::Reset.
#pragma once

namespace platform {

class GameObject;

class AssetStage {
public:
    static GameObject* Holder();
};

}  // namespace platform
