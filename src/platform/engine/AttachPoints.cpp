#include "platform/engine/AttachPoints.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace platform {

Transform* AttachPoints::Find(Transform& model, std::string_view bone) {
    GameObject* root = model.GetGameObject();
    GameObject* found =
        bone.find('/') != std::string_view::npos ? root->Find(bone) : root->FindDescendant(bone);
    return found ? found->GetTransform() : nullptr;
}

Transform& AttachPoints::FindOrCreate(Transform& model, std::string_view bone) {
    if (Transform* found = Find(model, bone)) {
        return *found;
    }
    return *GameObject::Create(std::string(bone), model.GetGameObject())->GetTransform();
}

}  // namespace platform
