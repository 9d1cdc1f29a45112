/*
 * Implements searches, messages, activation, copying and destruction for a node of the scene tree.
 * Creation, cloning, destruction and activation changes go to the single World held by the Engine,
 * which does the work, while the searches here only read the tree through its transforms.
 * Component searches take a type-erased match function, which the header's templates supply and
 * whose result they cast back. Messages run in two phases: the receivers are first recorded with
 * their instance ids, then each is called only if its id still resolves to it. Cloning likewise
 * finishes the tree before activating it.
 */
#include "platform/engine/GameObject.h"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/OperationTable.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace platform {

namespace {

// The receivers of one message, taken before any is called: a few kept inline (a message goes to
// an object's handful of components or up a short chain), each with the id it had then.
template <class T>
class Recipients {
public:
    using Entry = std::pair<int, T*>;
    // The first eight entries stay in the inline array. The ninth copies those eight into the
    // vector and is appended there, as are later ones, so the entries are always one contiguous
    // run in the order added. Adding may move that run, so all adding must end before iteration
    // starts.
    void Add(int id, T* object) {
        if (count_ < inline_.size()) {
            inline_[count_] = {id, object};
        } else {
            if (spill_.empty()) {
                spill_.assign(inline_.begin(), inline_.end());
            }
            spill_.emplace_back(id, object);
        }
        ++count_;
    }
    const Entry* begin() const { return spill_.empty() ? inline_.data() : spill_.data(); }
    const Entry* end() const { return begin() + count_; }
    // Ids are never reused: an id that still names the address taken is that object, alive.
    static bool Lives(int id, const T* object) {
        return EngineObject::FindById(id) == static_cast<const EngineObject*>(object);
    }

private:
    std::array<Entry, 8> inline_{};
    // Either empty or holding every entry, the inline ones included; begin() picks the storage by
    // this, and count_ is right for both.
    std::vector<Entry> spill_;
    std::size_t count_ = 0;
};

World& TheWorld() {
    return Engine::Instance().GetWorld();
}

// Visits an object and its descendants depth-first, each child before its own children, skipping
// inactive subtrees unless asked; stops when `visit` answers true.
template <class Visit>
bool Walk(const GameObject& object, bool includeInactive, Visit& visit) {
    // An object counts as active in the hierarchy only when its ancestors are too, so pruning here
    // loses no active descendant.
    if (!includeInactive && !object.ActiveInHierarchy()) {
        return false;
    }
    if (visit(object)) {
        return true;
    }
    // Visitors must not alter the tree during this loop. Those in this file only compare or
    // record, and message calls start after the walk has returned.
    for (const Transform* child : object.GetTransform()->Children()) {
        if (Walk(*child->GetGameObject(), includeInactive, visit)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Sets the name only. The transform is still null and the object inactive in the hierarchy until
// the world sets it up, and most methods here use transform_ without a check.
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
    // The own flag is not enough: switching on a child of an inactive parent stores activeSelf_ =
    // true, yet inHierarchy stays false, equals the current state, and no callbacks run. A root
    // has no parent to ask, so its own flag decides.
    const bool inHierarchy = active && (!parent || parent->GetGameObject()->activeInHierarchy_);
    // While a clone is being built only the flag is stored; Instantiate activates the finished
    // copy.
    if (inHierarchy != activeInHierarchy_ && !building_) {
        TheWorld().SetHierarchyActive(*this, inHierarchy);
    }
}

Scene* GameObject::GetScene() const {
    // Asking the root means a tree that moves to another scene needs only its root's pointer
    // changed.
    return transform_->Root()->GetGameObject()->scene_;
}

void GameObject::Attach(std::unique_ptr<Component> component, bool runCallbacks) {
    // The reference stays good after the move below, because the vector takes over the pointer and
    // not the component itself. Owner and list entry are set before the world is told, so
    // callbacks can already reach the object and find the component on it.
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
        // The walk starts at this object, so it must be excluded by address; a descendant sharing
        // its name still matches.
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
    // "/Root/a/b" loses its leading slash and splits into root name "Root" and rest "a/b". Without
    // a slash the whole path is the root name.
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Scene* scene : TheWorld().SearchOrder()) {
        for (GameObject* root : scene->roots_) {
            if (root->name_ == rootName) {
                // Root names may repeat, so a root lacking the rest of the path does not end the
                // search; the next one of that name is tried.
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
    // Walk starts at the children because it would reject this object, and with it the whole
    // subtree, if this object were inactive.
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
        // Answering false keeps the walk going to the end, so every match is collected.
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
            // Skips this ancestor but keeps climbing: an inactive parent can sit below an active
            // grandparent, which must still be searched.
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
            // Roots get no exemption from the activity test, unlike the starting object of
            // FindInChildren.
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
    SendMessage(OperationName(operation), argument);
}

void GameObject::SendMessage(const OperationName& operation, const std::any& argument) {
    // Tested once per message: if an operation deactivates the object, its remaining components
    // are still called.
    if (!activeInHierarchy_) {
        return;
    }
    // By id: an operation may destroy components of this object. Ids are never reused, so an id
    // that still names the address taken is that component itself.
    Recipients<Component> recipients;
    for (const auto& c : components_) {
        recipients.Add(c->InstanceId(), c.get());
    }
    // From here only the local list is read, not the object's members, so an operation may add
    // components, which miss this message, or destroy this very object.
    for (const auto& [id, c] : recipients) {
        if (recipients.Lives(id, c)) {
            c->CallOperation(operation, argument);
        }
    }
}

void GameObject::SendMessageUpwards(std::string_view operation, const std::any& argument) {
    const OperationName hashed(operation);
    Recipients<GameObject> chain;
    // The whole chain is recorded first, so an operation that reparents an object does not change
    // who receives the message. Inactive ancestors are recorded too, but SendMessage passes over
    // them.
    for (const Transform* t = transform_; t; t = t->Parent()) {
        chain.Add(t->GetGameObject()->InstanceId(), t->GetGameObject());
    }
    for (const auto& [id, o] : chain) {
        if (chain.Lives(id, o)) {
            o->SendMessage(hashed, argument);
        }
    }
}

void GameObject::BroadcastMessage(std::string_view operation, const std::any& argument) {
    const OperationName hashed(operation);
    Recipients<GameObject> all;
    auto visit = [&](const GameObject& o) {
        all.Add(o.InstanceId(), const_cast<GameObject*>(&o));
        return false;
    };
    Walk(*this, false, visit);
    for (const auto& [id, o] : all) {
        if (all.Lives(id, o)) {
            // Activity is tested again here, so an object switched off by an earlier receiver gets
            // nothing.
            o->SendMessage(hashed, argument);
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
    // A child cannot change scene alone, so its whole tree moves with it, siblings and ancestors
    // included. If that tree is already there, nothing is relinked.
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
    // Same rule as in SetActive: under an inactive parent the copy stays inactive in the hierarchy
    // and its callbacks wait.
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
    // Placement comes before activation so that Awake and OnEnable already see the requested
    // position and rotation, not the template's.
    copy->transform_->SetPositionAndRotation(position, rotation);
    if (copy->activeSelf_ && (!parent || parent->activeInHierarchy_)) {
        world.SetHierarchyActive(*copy, true);
    }
    return copy;
}

}  // namespace platform
