#include "platform/engine/GameObject.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace platform {

namespace {

World& TheWorld() {
    return Engine::Instance().GetWorld();
}

// Visits an object and its descendants depth-first, each child before its own children, skipping
// inactive subtrees unless asked; stops when `visit` answers true.
template <class Visit>
bool Walk(const GameObject& object, bool includeInactive, Visit& visit) {
    if (!includeInactive && !object.ActiveInHierarchy()) {
        return false;
    }
    if (visit(object)) {
        return true;
    }
    for (const Transform* child : object.GetTransform()->Children()) {
        if (Walk(*child->GetGameObject(), includeInactive, visit)) {
            return true;
        }
    }
    return false;
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return TheWorld().CreateObject(std::move(name), parent, nullptr);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    const Transform* parent = transform_->Parent();
    const bool inHierarchy = active && (!parent || parent->GetGameObject()->activeInHierarchy_);
    if (inHierarchy != activeInHierarchy_ && !building_) {
        TheWorld().SetHierarchyActive(*this, inHierarchy);
    }
}

Scene* GameObject::GetScene() const {
    return transform_->Root()->GetGameObject()->scene_;
}

void GameObject::Attach(std::unique_ptr<Component> component, bool runCallbacks) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    if (runCallbacks) {
        TheWorld().Attached(c);
    }
}

// --- look-ups -------------------------------------------------------------------------------------

GameObject* GameObject::Find(std::string_view path) const {
    Transform* found = transform_->Find(path);
    return found ? found->GetGameObject() : nullptr;
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
    const GameObject* hit = nullptr;
    auto visit = [&](const GameObject& o) {
        if (&o != this && o.name_ == name) {
            hit = &o;
            return true;
        }
        return false;
    };
    Walk(*this, true, visit);
    return const_cast<GameObject*>(hit);
}

GameObject* GameObject::FindInScenes(std::string_view path) {
    if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Scene* scene : TheWorld().SearchOrder()) {
        for (GameObject* root : scene->roots_) {
            if (root->name_ == rootName) {
                if (GameObject* hit = root->Find(rest)) {
                    return hit;
                }
            }
        }
    }
    return nullptr;
}

Component* GameObject::FindInChildren(bool includeInactive, ComponentMatch match) const {
    Component* hit = nullptr;
    auto visit = [&](const GameObject& o) {
        for (const auto& c : o.components_) {
            if (match(c.get())) {
                hit = c.get();
                return true;
            }
        }
        return false;
    };
    // This object is searched even when inactive; its inactive descendants only when asked.
    if (visit(*this)) {
        return hit;
    }
    for (const Transform* child : transform_->Children()) {
        if (Walk(*child->GetGameObject(), includeInactive, visit)) {
            return hit;
        }
    }
    return nullptr;
}

std::vector<Component*> GameObject::CollectInChildren(bool includeInactive,
                                                      ComponentMatch match) const {
    std::vector<Component*> out;
    auto visit = [&](const GameObject& o) {
        for (const auto& c : o.components_) {
            if (match(c.get())) {
                out.push_back(c.get());
            }
        }
        return false;
    };
    visit(*this);
    for (const Transform* child : transform_->Children()) {
        Walk(*child->GetGameObject(), includeInactive, visit);
    }
    return out;
}

Component* GameObject::FindInParents(bool includeInactive, ComponentMatch match) const {
    for (const Transform* t = transform_; t; t = t->Parent()) {
        const GameObject& o = *t->GetGameObject();
        if (!includeInactive && !o.activeInHierarchy_ && &o != this) {
            continue;
        }
        for (const auto& c : o.components_) {
            if (match(c.get())) {
                return c.get();
            }
        }
    }
    return nullptr;
}

std::vector<Component*> GameObject::CollectInParents(bool includeInactive,
                                                     ComponentMatch match) const {
    std::vector<Component*> out;
    for (const Transform* t = transform_; t; t = t->Parent()) {
        const GameObject& o = *t->GetGameObject();
        if (!includeInactive && !o.activeInHierarchy_ && &o != this) {
            continue;
        }
        for (const auto& c : o.components_) {
            if (match(c.get())) {
                out.push_back(c.get());
            }
        }
    }
    return out;
}

Component* GameObject::FindInScenes(bool includeInactive, ComponentMatch match) {
    Component* hit = nullptr;
    auto visit = [&](const GameObject& o) {
        for (const auto& c : o.components_) {
            if (match(c.get())) {
                hit = c.get();
                return true;
            }
        }
        return false;
    };
    for (Scene* scene : TheWorld().SearchOrder()) {
        for (GameObject* root : scene->roots_) {
            if (Walk(*root, includeInactive, visit)) {
                return hit;
            }
        }
    }
    return nullptr;
}

std::vector<Component*> GameObject::CollectInScenes(bool includeInactive, ComponentMatch match) {
    std::vector<Component*> out;
    auto visit = [&](const GameObject& o) {
        for (const auto& c : o.components_) {
            if (match(c.get())) {
                out.push_back(c.get());
            }
        }
        return false;
    };
    for (Scene* scene : TheWorld().SearchOrder()) {
        for (GameObject* root : scene->roots_) {
            Walk(*root, includeInactive, visit);
        }
    }
    return out;
}

// --- messages -----------------------------------------------------------------------------------

void GameObject::SendMessage(std::string_view operation, const std::any& argument) {
    if (!activeInHierarchy_) {
        return;
    }
    // By id: an operation may destroy components of this object.
    std::vector<int> ids;
    ids.reserve(components_.size());
    for (const auto& c : components_) {
        ids.push_back(c->InstanceId());
    }
    for (int id : ids) {
        if (auto* c = dynamic_cast<Component*>(EngineObject::FindById(id))) {
            c->CallOperation(operation, argument);
        }
    }
}

void GameObject::SendMessageUpwards(std::string_view operation, const std::any& argument) {
    std::vector<int> chain;
    for (const Transform* t = transform_; t; t = t->Parent()) {
        chain.push_back(t->GetGameObject()->InstanceId());
    }
    for (int id : chain) {
        if (auto* o = dynamic_cast<GameObject*>(EngineObject::FindById(id))) {
            o->SendMessage(operation, argument);
        }
    }
}

void GameObject::BroadcastMessage(std::string_view operation, const std::any& argument) {
    std::vector<int> ids;
    auto visit = [&](const GameObject& o) {
        ids.push_back(o.InstanceId());
        return false;
    };
    Walk(*this, false, visit);
    for (int id : ids) {
        if (auto* o = dynamic_cast<GameObject*>(EngineObject::FindById(id))) {
            o->SendMessage(operation, argument);
        }
    }
}

// --- life ---------------------------------------------------------------------------------------

void GameObject::Destroy(GameObject* object) {
    TheWorld().QueueDestroy(object);
}

void GameObject::DestroyImmediate(GameObject* object) {
    TheWorld().DestroyNow(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) {
        return;
    }
    Transform* root = object->transform_->Root();
    GameObject* rootObject = root->GetGameObject();
    Scene* surviving = TheWorld().SurvivingScene();
    if (rootObject->scene_ != surviving) {
        root->Unlink();
        root->LinkRoot(surviving, -1);
    }
}

GameObject* GameObject::Instantiate(const GameObject* templ, GameObject* parent) {
    if (!templ) {
        EngineLog::Error("The object you want to instantiate is null.");
        return nullptr;
    }
    World& world = TheWorld();
    GameObject* copy = world.Clone(*templ, parent);
    if (copy->activeSelf_ && (!parent || parent->activeInHierarchy_)) {
        world.SetHierarchyActive(*copy, true);
    }
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject* templ, const Vector3& position,
                                    const Quaternion& rotation, GameObject* parent) {
    if (!templ) {
        EngineLog::Error("The object you want to instantiate is null.");
        return nullptr;
    }
    World& world = TheWorld();
    GameObject* copy = world.Clone(*templ, parent);
    copy->transform_->SetPositionAndRotation(position, rotation);
    if (copy->activeSelf_ && (!parent || parent->activeInHierarchy_)) {
        world.SetHierarchyActive(*copy, true);
    }
    return copy;
}

}  // namespace platform
