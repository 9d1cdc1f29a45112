// A loaded object template ("UI/CommonMenu", a bundle's "QuilloLanguages.prefab"): a tree built once by
// code and kept inert (no callback of its components runs). Instantiating copies it into a scene; its
// components can be read without instantiating. Unloading destroys the template, not the copies.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/WeakRef.h"

namespace platform {

class GameObject;

class Prefab final : public Asset {
public:
    // Fills the template's root (named after the asset) with components and children; children are
    // made under the root (GameObject::Create(name, &root)).
    using Builder = std::function<void(GameObject& root)>;

    // Builds the template; what the builder throws passes to the caller and leaves nothing behind.
    static std::shared_ptr<Prefab> Build(std::string name, const Builder& builder);
    // Runs on every template once its builder is done (the toolkit marks the texts it was built
    // with as fixed captions); none by default.
    static void SetBuiltHook(Builder hook);
    ~Prefab() override;

    // The template's root; nullptr once unloaded (or after Engine::Reset).
    GameObject* Root() const { return root_.Get(); }
    // A copy named name + "(Clone)" under `parent` (a root of the active scene when null), its
    // callbacks run as for any new object; nullptr (logged) once unloaded.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

private:
    explicit Prefab(std::string name) : Asset(std::move(name)) {}
    void ReleaseData() override;

    WeakRef<GameObject> root_;
};

}  // namespace platform
