/*
 * Builds each template under the AssetStage holder, refers to it only weakly, and makes scene
 * objects by copying it.
 */
#include "platform/engine/Prefab.h"

#include <exception>

#include "platform/engine/AssetStage.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"

namespace platform {

namespace {
// Made on first use, so the hook can be set even during another file's static initialisation.
Prefab::Builder& BuiltHook() {
    static Prefab::Builder hook;
    return hook;
}
}  // namespace

void Prefab::SetBuiltHook(Builder hook) {
    BuiltHook() = std::move(hook);
}

std::shared_ptr<Prefab> Prefab::Build(std::string name, const Builder& builder) {
    std::shared_ptr<Prefab> prefab(new Prefab(name));
    GameObject* root = GameObject::Create(std::move(name), AssetStage::Holder());
    prefab->root_ = root;
    if (builder) {
        try {
            builder(*root);
            // Runs inside the same try, so a throwing hook also destroys the half-built tree;
            // root_ does not own it. Without a builder the hook is skipped.
            if (BuiltHook())
                BuiltHook()(*root);
        } catch (...) {
            GameObject::DestroyImmediate(root);
            throw;
        }
    }
    return prefab;
}

Prefab::~Prefab() {
    ReleaseData();
}

GameObject* Prefab::Instantiate(GameObject* parent) const {
    GameObject* root = Root();
    if (!root) {
        EngineLog::Error("The prefab '" + Name() + "' is unloaded and cannot be instantiated.");
        return nullptr;
    }
    return GameObject::Instantiate(root, parent);
}

// May run twice, by unloading and then by the destructor: after the reset the second call finds no
// root.
void Prefab::ReleaseData() {
    if (GameObject* root = root_.Get()) {
        GameObject::DestroyImmediate(root);
    }
    root_.Reset();
}

}  // namespace platform
