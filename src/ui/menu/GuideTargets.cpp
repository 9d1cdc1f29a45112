/*
 * Turns listed menu objects into name paths below the menu root, and turns those paths back into
 * objects on request. Because text is stored instead of pointers, a copied component resolves the
 * same paths against its own root.
 */
#include "ui/menu/GuideTargets.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvex::UI {

namespace {
constexpr const char* Unassigned = "";
constexpr const char* Self = ".";
}  // namespace

void GuideTargets::Add(std::string name, const platform::GameObject* target) {
    const platform::GameObject* root = GetGameObject();
    std::string path;
    if (target == nullptr) {
        // Adding a name again replaces its earlier entry.
        _paths[std::move(name)] = Unassigned;
        return;
    }
    // Climbs from the target to the root, putting each name in front: "icon" under "btnOk" becomes
    // "btnOk/icon". The root itself skips the loop and is stored as Self.
    for (const platform::GameObject* o = target; o != root;) {
        const platform::Transform* parent = o->GetTransform()->Parent();
        if (parent == nullptr) {  // not below this menu: never listed
            _paths[std::move(name)] = Unassigned;
            return;
        }
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
        o = parent->GetGameObject();
    }
    _paths[std::move(name)] = path.empty() ? Self : path;
}

void GuideTargets::List(platform::GameObject& menuRoot,
                        std::initializer_list<const platform::GameObject*> targets) {
    auto* listed = menuRoot.GetComponent<GuideTargets>();
    if (listed == nullptr)
        listed = menuRoot.AddComponent<GuideTargets>();
    for (const platform::GameObject* target : targets) {
        if (target != nullptr)
            listed->Add(target->Name(), target);
    }
}

platform::GameObject* GuideTargets::Find(std::string_view name) const {
    const auto it = _paths.find(std::string(name));
    if (it == _paths.end() || it->second == Unassigned)
        return nullptr;
    if (it->second == Self)
        return GetGameObject();
    return GetGameObject()->Find(it->second);
}

}  // namespace Orvex::UI
