#include "platform/engine/World.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <typeinfo>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace platform {

namespace detail {
void DestroySuspendedTaskFrames();
const SceneManager::SceneBuilder* FindSceneBuilder(std::string_view name);
void NotifySceneLoaded(Scene& scene, LoadSceneMode mode);
}  // namespace detail

namespace {

// Rounds of the destroy pass per frame: destroys queued by OnDestroy run in the same pass, up to this.
constexpr int MaxDestroyRounds = 64;

// The component as a script, or nullptr: activation and destruction ask it of every component
// they reach, and a cast that fails walks the kind's whole ancestry; the components' remembered cast
// answers it once per kind.
Behaviour* AsBehaviour(Component* c) {
    return ComponentCast<Behaviour>(c);
}

// Only objects and components are engine objects: an object is told by its exact kind (the class is
// final), and the rest are components.
GameObject* AsObject(EngineObject* o) {
    return o != nullptr && typeid(*o) == typeid(GameObject) ? static_cast<GameObject*>(o) : nullptr;
}
Component* AsComponent(EngineObject* o) {
    return o != nullptr && typeid(*o) != typeid(GameObject) ? static_cast<Component*>(o) : nullptr;
}

GameObject* ResolveObject(int instanceId) {
    return AsObject(EngineObject::FindById(instanceId));
}
Behaviour* ResolveBehaviour(int instanceId) {
    Component* c = AsComponent(EngineObject::FindById(instanceId));
    return c != nullptr ? AsBehaviour(c) : nullptr;
}

// An idle entry of the Update list: the behaviour with the lowest bit of its address set, so the pass
// skips it without reading the behaviour (behaviours are aligned, the bit is free).
Behaviour* Idle(Behaviour* b) {
    return reinterpret_cast<Behaviour*>(reinterpret_cast<std::uintptr_t>(b) | 1u);
}
bool IsIdle(const Behaviour* entry) {
    return (reinterpret_cast<std::uintptr_t>(entry) & 1u) != 0;
}
Behaviour* Entry(Behaviour* entry) {
    return reinterpret_cast<Behaviour*>(reinterpret_cast<std::uintptr_t>(entry) &
                                        ~std::uintptr_t{1});
}

bool IsTransform(const Component* c) {
    return typeid(*c) == typeid(Transform);
}

std::string Describe(int instanceId) {
    auto* object = EngineObject::FindById(instanceId);
    if (auto* c = AsComponent(object); c && c->GetGameObject()) {
        return "'" + c->GetGameObject()->Name() + "'";
    }
    return "a destroyed object";
}

// One callback; what it throws is logged and goes no further.
inline void Call(Behaviour& b, void (Behaviour::*callback)(), const char* name) {
    try {
        (b.*callback)();
    } catch (...) {
        EngineLog::Exception(std::current_exception(),
                             std::string(name) + " of " + Describe(b.InstanceId()));
    }
}

// Something a callback may end, taken with its id to look it up again.
template <class T>
struct Taken {
    T* ptr;
    int id;
};

// A list borrowed for one call and handed back with its capacity: activation and destruction
// gather what they call before calling it, once per object of a subtree, and may nest (a callback
// activates or destroys more). Main thread only, like the world.
template <class T>
class Scratch {
public:
    Scratch() {
        auto& spare = Spare();
        if (!spare.empty()) {
            list_ = std::move(spare.back());
            spare.pop_back();
        }
    }
    ~Scratch() {
        list_.clear();
        Spare().push_back(std::move(list_));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

private:
    // Never freed: a world torn down during the process's exit still borrows.
    static std::vector<std::vector<T>>& Spare() {
        static auto* spare = new std::vector<std::vector<T>>();
        return *spare;
    }
    std::vector<T> list_;
};

constexpr void (Behaviour::*Callbacks[3])() = {&Behaviour::FixedUpdate, &Behaviour::Update,
                                               &Behaviour::LateUpdate};

}  // namespace

World::World() {
    surviving_ = nullptr;
    activeScene_ = CreateScene("Main");
    scenes_.push_back(std::unique_ptr<Scene>(new Scene("DontDestroyOnLoad", nextSceneHandle_++)));
    surviving_ = scenes_.back().get();
}

World::~World() {
    Shutdown();
}

void World::Shutdown() {
    // Routines first: their frames may point at the objects below.
    routines_.Clear();
    std::vector<Scene*> scenes = loaded_;
    if (surviving_) {
        scenes.push_back(surviving_);
    }
    for (Scene* scene : scenes) {
        while (!scene->roots_.empty()) {
            DestroyNow(scene->roots_.back());
        }
    }
    while (!objects_.empty()) {
        GameObject* stray =
            objects_.back().get();  // nothing should be left; free it quietly if it is
        stray->transform_->Unlink();
        FreeTree(stray);
    }
    routines_.Clear();
    detail::DestroySuspendedTaskFrames();
    routines_.Clear();
    invokes_.clear();
    {
        std::lock_guard lock(delayMutex_);
        delays_.clear();
    }
    destroyQueue_.clear();
    pendingStart_.clear();
    updating_.clear();
    for (auto& calls : calls_) {
        calls.clear();
    }
    callHoles_ = 0;
    pendingLoads_.clear();
}

// --- objects ------------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent, Scene* scene) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    object->worldIndex_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(owned));

    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->gameObject_ = object;
    object->transform_ = transform.get();
    object->components_.push_back(std::move(transform));

    Place(*object, parent, scene ? scene : activeScene_);
    object->activeInHierarchy_ =
        object->activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    return object;
}

void World::Place(GameObject& object, GameObject* parent, Scene* scene) {
    if (parent) {
        object.transform_->LinkAt(parent->transform_, -1);
    } else {
        object.transform_->LinkRoot(scene, -1);
    }
}

void World::Attached(Component& component) {
    Behaviour* b = AsBehaviour(&component);
    GameObject* owner = component.gameObject_;
    if (b && !owner->building_ && owner->activeInHierarchy_) {
        Activate(*b);
    }
}

void World::Activate(Behaviour& b) {
    const int id = b.InstanceId();
    if (!b.awoken_) {
        const unsigned long long ended = EngineObject::DestroyedCount();
        b.awoken_ = true;
        Call(b, &Behaviour::Awake, "Awake");
        if (EngineObject::DestroyedCount() != ended && EngineObject::FindById(id) != &b) {
            return;
        }
    }
    if (b.enabled_ && !b.live_ && !b.dying_ && b.gameObject_->activeInHierarchy_) {
        b.live_ = true;
        AddToLists(b);
        Call(b, &Behaviour::OnEnable, "OnEnable");
    }
}

void World::Deactivate(Behaviour& b) {
    if (!b.live_) {
        return;
    }
    const int id = b.InstanceId();
    const unsigned long long ended = EngineObject::DestroyedCount();
    b.live_ = false;
    RemoveFromLists(b);
    Call(b, &Behaviour::OnDisable, "OnDisable");
    // After OnDisable, so that routines it starts end too.
    if (EngineObject::DestroyedCount() == ended || EngineObject::FindById(id) == &b) {
        b.StopAllCoroutines();
    }
}

void World::JoinCalls(Behaviour& b) {
    for (int k = 0; k < 3; ++k) {
        if ((b.lacks_ & (1u << k)) == 0) {
            b.callSlots_[k] = static_cast<int>(calls_[k].size());
            calls_[k].push_back(k == 1 && b.updateIdle_ ? Idle(&b) : &b);
        }
    }
}

void World::LeaveCall(Behaviour& b, int k) {
    const int slot = b.callSlots_[k];
    if (slot >= 0 && static_cast<size_t>(slot) < calls_[k].size() &&
        Entry(calls_[k][static_cast<size_t>(slot)]) == &b) {
        calls_[k][static_cast<size_t>(slot)] = nullptr;
        ++callHoles_;
    }
    b.callSlots_[k] = -1;
}

void World::SetUpdateIdle(Behaviour& b, bool idle) {
    b.updateIdle_ = idle;
    const int slot = b.callSlots_[1];
    if (slot >= 0 && static_cast<size_t>(slot) < calls_[1].size() &&
        Entry(calls_[1][static_cast<size_t>(slot)]) == &b) {
        calls_[1][static_cast<size_t>(slot)] = idle ? Idle(&b) : &b;
    }
}

// Bit k of Behaviour's callback bits is callback k.
void World::Lacks(Behaviour& b, std::uint8_t callback) {
    for (int k = 0; k < 3; ++k) {
        if (callback == (1u << k)) {
            LeaveCall(b, k);
        }
    }
}

void World::AddToLists(Behaviour& b) {
    auto& list = b.started_ ? updating_ : pendingStart_;
    b.listIndex_ = static_cast<int>(list.size());
    list.push_back(&b);
    if (b.started_) {
        JoinCalls(b);
    }
}

void World::RemoveFromLists(Behaviour& b) {
    auto& list = b.started_ ? updating_ : pendingStart_;
    if (b.listIndex_ >= 0 && static_cast<size_t>(b.listIndex_) < list.size() &&
        list[b.listIndex_] == &b) {
        list[b.listIndex_] = nullptr;
        ++holes_;
    }
    b.listIndex_ = -1;
    for (int k = 0; k < 3; ++k) {
        LeaveCall(b, k);
    }
}

void World::SetHierarchyActive(GameObject& root, bool active) {
    // Flags first over the whole subtree, so that callbacks see the final state; then the callbacks,
    // object by object in depth-first order, components in their order. The pointers taken stay
    // valid while nothing has ended; once a callback ended something, each is looked up again.
    Scratch<Taken<GameObject>> changedList;
    std::vector<Taken<GameObject>>& changed = *changedList;
    auto mark = [&](auto& self, GameObject& object) -> void {
        object.activeInHierarchy_ = active;
        changed.push_back({&object, object.InstanceId()});
        for (Transform* child : object.transform_->children_) {
            GameObject& c = *child->gameObject_;
            if (c.activeSelf_ && c.activeInHierarchy_ != active) {
                self(self, c);
            }
        }
    };
    mark(mark, root);

    const unsigned long long ended = EngineObject::DestroyedCount();
    auto intact = [ended] { return EngineObject::DestroyedCount() == ended; };
    Scratch<Taken<Behaviour>> componentList;
    std::vector<Taken<Behaviour>>& components = *componentList;
    for (const auto& marked : changed) {
        GameObject* object = intact() ? marked.ptr : ResolveObject(marked.id);
        if (!object || object->activeInHierarchy_ != active || object->building_) {
            continue;
        }
        components.clear();
        // The first component is the object's transform, never a behaviour.
        const auto& all = object->components_;
        for (std::size_t i = 1; i < all.size(); ++i) {
            if (Behaviour* b = AsBehaviour(all[i].get())) {
                components.push_back({b, b->InstanceId()});
            }
        }
        for (const auto& callee : components) {
            Behaviour* b = intact() ? callee.ptr : ResolveBehaviour(callee.id);
            if (!b || b->gameObject_->activeInHierarchy_ != active) {
                continue;
            }
            if (active) {
                Activate(*b);
            } else {
                Deactivate(*b);
            }
        }
    }
}

void World::SetEnabled(Behaviour& b, bool enabled) {
    if (b.enabled_ == enabled) {
        return;
    }
    b.enabled_ = enabled;
    if (!b.gameObject_ || !b.gameObject_->activeInHierarchy_ || !b.awoken_ || b.dying_) {
        return;
    }
    if (enabled) {
        Activate(b);
    } else {
        Deactivate(b);
    }
}

// --- destroying ---------------------------------------------------------------------------------

void World::QueueDestroy(GameObject* object) {
    if (object && !object->destroying_ && !object->dying_) {
        object->destroying_ = true;
        destroyQueue_.push_back(object->InstanceId());
    }
}

void World::QueueDestroy(Component* component) {
    if (!component || component->destroying_ || component->dying_) {
        return;
    }
    if (IsTransform(component)) {
        EngineLog::Error("Can't destroy the Transform of '" + component->gameObject_->Name() +
                         "'; destroy the object instead.");
        return;
    }
    component->destroying_ = true;
    destroyQueue_.push_back(component->InstanceId());
}

void World::DestroyNow(GameObject* object) {
    if (!object || object->dying_ || !EngineObject::IsAlive(object)) {
        return;
    }
    const int id = object->InstanceId();
    // Marks the subtree so that destroys asked for from its callbacks do not free it under our feet.
    auto markDying = [](auto& self, GameObject& o) -> void {
        o.dying_ = true;
        for (Transform* child : o.transform_->children_) {
            self(self, *child->gameObject_);
        }
    };
    markDying(markDying, *object);

    if (object->activeInHierarchy_) {
        SetHierarchyActive(*object, false);
    }
    DestroyCallbacks(*object);
    if (EngineObject::FindById(id) != object) {
        return;
    }
    object->transform_->Unlink();
    FreeTree(object);
}

void World::DestroyCallbacks(GameObject& object) {
    // OnDestroy on this object's awoken behaviours, then on its children from the last to the first.
    Scratch<int> idList;
    std::vector<int>& ids = *idList;
    for (const auto& c : object.components_) {
        if (AsBehaviour(c.get())) {
            ids.push_back(c->InstanceId());
        }
    }
    for (int cid : ids) {
        if (Behaviour* b = ResolveBehaviour(cid)) {
            b->dying_ = true;
            Deactivate(*b);
            if (b->awoken_) {
                Call(*b, &Behaviour::OnDestroy, "OnDestroy");
            }
            if ((b = ResolveBehaviour(cid))) {
                b->StopAllCoroutines();
            }
        }
    }
    Scratch<int> childList;
    std::vector<int>& children = *childList;
    for (Transform* child : object.transform_->children_) {
        children.push_back(child->gameObject_->InstanceId());
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (GameObject* child = ResolveObject(*it)) {
            DestroyCallbacks(*child);
        }
    }
}

void World::FreeTree(GameObject* object) {
    auto& children = object->transform_->children_;
    while (!children.empty()) {
        Transform* child = children.back();
        children.pop_back();
        child->parent_ = nullptr;
        child->Moved();
        FreeTree(child->gameObject_);
    }
    while (object->components_.size() > 1) {
        object->components_.pop_back();
    }
    object->components_.clear();
    object->transform_ = nullptr;

    const auto index = static_cast<size_t>(object->worldIndex_);
    if (index != objects_.size() - 1) {
        std::swap(objects_[index], objects_.back());
        objects_[index]->worldIndex_ = static_cast<int>(index);
    }
    objects_.pop_back();
}

void World::DestroyNow(Component* component) {
    if (!component || component->dying_ || !EngineObject::IsAlive(component)) {
        return;
    }
    if (IsTransform(component)) {
        QueueDestroy(component);  // logs the refusal
        return;
    }
    GameObject* owner = component->gameObject_;
    if (owner->dying_) {
        return;  // goes with its object
    }
    const int id = component->InstanceId();
    component->dying_ = true;
    if (auto* b = AsBehaviour(component)) {
        Deactivate(*b);
        if (EngineObject::FindById(id) == b && b->awoken_) {
            Call(*b, &Behaviour::OnDestroy, "OnDestroy");
        }
        if (EngineObject::FindById(id) == b) {
            b->StopAllCoroutines();
        }
    }
    if (EngineObject::FindById(id) != component) {
        return;
    }
    auto& list = owner->components_;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it != list.end()) {
        auto doomed = std::move(*it);  // out of the list before its destructor runs
        list.erase(it);
    }
}

std::vector<int> World::LiveBehaviourIds() const {
    std::vector<int> ids;
    for (const auto* list : {&updating_, &pendingStart_}) {
        for (const Behaviour* b : *list) {
            if (b) {
                ids.push_back(b->InstanceId());
            }
        }
    }
    return ids;
}

// --- frame passes -------------------------------------------------------------------------------

void World::RunStarts() {
    // Only those pending now; a behaviour enabled during these Starts waits for the next pass.
    const size_t n = pendingStart_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = pendingStart_[i];
        if (!b) {
            continue;
        }
        pendingStart_[i] = nullptr;
        b->started_ = true;
        b->listIndex_ = static_cast<int>(updating_.size());
        updating_.push_back(b);
        JoinCalls(*b);
        Call(*b, &Behaviour::Start, "Start");
    }
    pendingStart_.erase(pendingStart_.begin(),
                        pendingStart_.begin() + static_cast<std::ptrdiff_t>(n));
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        if (pendingStart_[i]) {
            pendingStart_[i]->listIndex_ = static_cast<int>(i);
        }
    }
}

template <int K>
void World::Pass(const char* context) {
    // Behaviours that go live during the pass wait for the next one; entries of ones that leave are
    // null until the end of the frame. Only behaviours whose class defines the callback are listed
    // (each default runs once, to tell).
    auto& calls = calls_[K];
    const size_t n = calls.size();
    // Each entry is read when its turn comes: a callback may grow the list or leave an entry not yet
    // reached. A plain virtual call: the target read from the class's table, which stays in cache,
    // is predicted and checked sooner than one read from a per-entry field of a list walked once.
    const auto run = [&](size_t i) __attribute__((always_inline)) {
        Behaviour* const b = calls[i];
        if (b == nullptr)
            return;
        if constexpr (K == 1) {
            if (IsIdle(b))
                return;
        }
        try {
            (b->*Callbacks[K])();
        } catch (...) {
            EngineLog::Exception(std::current_exception(),
                                 std::string(context) + " of " + Describe(b->InstanceId()));
        }
    };
    // Four entries a turn of the loop, each with a call site of its own: one site's calls were
    // predicted slower or faster by where the linker placed the code (up to half as much again a
    // call). Asking for the behaviours a few entries ahead cost more than the wait it saved.
    constexpr size_t Group = 4;
    size_t i = 0;
    for (; i + Group <= n; i += Group) {
        run(i);
        run(i + 1);
        run(i + 2);
        run(i + 3);
    }
    for (; i < n; ++i)
        run(i);
}

void World::FixedUpdatePass() {
    Pass<0>("FixedUpdate");
}

void World::UpdatePass() {
    Pass<1>("Update");
}

void World::LateUpdatePass() {
    Pass<2>("LateUpdate");
}

namespace {

// Drops the left entries (nulls) of a list in place, keeping the order, and tells each entry that
// moved its new place: entries before the first hole neither move nor get written, so a death among
// the latest behaviours does not touch every behaviour of the scene. Idle entries move as they are.
template <class SetIndex>
void DropLeft(std::vector<Behaviour*>& list, SetIndex setIndex) {
    auto first = std::find(list.begin(), list.end(), nullptr);
    size_t to = static_cast<size_t>(first - list.begin());
    for (size_t from = to; from < list.size(); ++from) {
        if (Behaviour* b = list[from]) {
            list[to] = b;
            setIndex(*Entry(b), static_cast<int>(to));
            ++to;
        }
    }
    list.resize(to);
}

// Left entries wait in the lists (the passes skip them) until they are this share of a list or
// more: a compaction reads the list from its first hole on, and a few holes cost the passes less.
bool WorthCompacting(int holes, size_t size) {
    return holes > 0 && static_cast<size_t>(holes) * 8 >= size;
}

}  // namespace

void World::Compact() {
    if (WorthCompacting(callHoles_, calls_[0].size() + calls_[1].size() + calls_[2].size())) {
        for (int k = 0; k < 3; ++k) {
            DropLeft(calls_[k], [k](Behaviour& b, int i) { b.callSlots_[k] = i; });
        }
        callHoles_ = 0;
    }
    if (!WorthCompacting(holes_, updating_.size() + pendingStart_.size())) {
        return;
    }
    for (auto* list : {&updating_, &pendingStart_}) {
        DropLeft(*list, [](Behaviour& b, int i) { b.listIndex_ = i; });
    }
    holes_ = 0;
}

void World::DestroyPass() {
    for (int round = 0; round < MaxDestroyRounds && !destroyQueue_.empty(); ++round) {
        std::vector<int> batch;
        batch.swap(destroyQueue_);
        for (int id : batch) {
            EngineObject* target = EngineObject::FindById(id);
            if (auto* object = AsObject(target)) {
                DestroyNow(object);
            } else if (auto* component = AsComponent(target)) {
                DestroyNow(component);
            }
        }
    }
}

// --- delayed calls ------------------------------------------------------------------------------

void World::AddInvoke(Behaviour& b, std::string name, double delay, double repeat) {
    if (!b.HasOperation(name)) {
        EngineLog::Error(
            "Trying to Invoke method: " + (b.gameObject_ ? b.gameObject_->Name() : std::string()) +
            "." + name + " couldn't be called.");
        return;
    }
    invokes_.push_back(Invocation{b.InstanceId(), std::move(name), Time::timeAsDouble() + delay,
                                  repeat, Time::frameCount(), false});
}

void World::CancelInvoke(Behaviour& b, const std::string_view* name) {
    for (Invocation& e : invokes_) {
        if (e.BehaviourId == b.InstanceId() && (!name || e.Name == *name)) {
            e.Cancelled = true;
        }
    }
}

bool World::IsInvoking(const Behaviour& b, const std::string_view* name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invocation& e) {
        return !e.Cancelled && e.BehaviourId == b.InstanceId() && (!name || e.Name == *name);
    });
}

void World::InvokePass() {
    if (invokes_.empty()) {
        return;
    }
    const double now = Time::timeAsDouble();
    const int frame = Time::frameCount();
    std::vector<size_t> due;
    for (size_t i = 0; i < invokes_.size(); ++i) {
        const Invocation& e = invokes_[i];
        if (!e.Cancelled && frame > e.FrameMark && now >= e.Due) {
            due.push_back(i);
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [&](size_t a, size_t b) { return invokes_[a].Due < invokes_[b].Due; });
    for (size_t index : due) {
        Invocation& e = invokes_[index];  // re-read: calls may append
        if (e.Cancelled) {
            continue;
        }
        auto* b = ResolveBehaviour(e.BehaviourId);
        if (!b) {
            e.Cancelled = true;
            continue;
        }
        if (e.Repeat > 0) {
            e.Due += e.Repeat;
        } else {
            e.Cancelled = true;
        }
        const std::string name = e.Name;
        b->CallOperation(name);
    }
    std::erase_if(invokes_, [](const Invocation& e) {
        return e.Cancelled || EngineObject::FindById(e.BehaviourId) == nullptr;
    });
}

void World::AddDelay(double seconds, std::shared_ptr<detail::TaskState<void>> state) {
    if (!MainThreadDispatcher::IsMainThread()) {
        // The real clock is the main thread's; start counting there.
        MainThreadDispatcher::Post([seconds, state = std::move(state)]() mutable {
            detail::ScheduleDelay(seconds, std::move(state));
        });
        return;
    }
    std::lock_guard lock(delayMutex_);
    delays_.push_back(Delay{Time::realtimeSinceStartupAsDouble() + seconds, std::move(state)});
}

void World::RunDelays() {
    std::vector<std::shared_ptr<detail::TaskState<void>>> done;
    {
        std::lock_guard lock(delayMutex_);
        const double now = Time::realtimeSinceStartupAsDouble();
        std::erase_if(delays_, [&](Delay& d) {
            if (now >= d.Due) {
                done.push_back(std::move(d.State));
                return true;
            }
            return false;
        });
    }
    for (auto& state : done) {
        state->TrySetResult();
    }
}

// --- scenes -------------------------------------------------------------------------------------

Scene* World::CreateScene(std::string name) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), nextSceneHandle_++)));
    loaded_.push_back(scenes_.back().get());
    return loaded_.back();
}

bool World::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_ || scene == surviving_) {
        return false;
    }
    activeScene_ = scene;
    return true;
}

bool World::UnloadScene(Scene* scene) {
    if (!scene || scene == surviving_ || !scene->loaded_) {
        return false;
    }
    if (loaded_.size() == 1) {
        EngineLog::Error("Unloading the last loaded scene '" + scene->name_ +
                         "' is not supported.");
        return false;
    }
    while (!scene->roots_.empty()) {
        DestroyNow(scene->roots_.back());
    }
    scene->loaded_ = false;
    std::erase(loaded_, scene);
    if (activeScene_ == scene) {
        activeScene_ = loaded_.front();
    }
    return true;
}

void World::RunSceneLoads() {
    std::vector<SceneLoad> loads;
    loads.swap(pendingLoads_);
    for (SceneLoad& load : loads) {
        Scene* fresh = CreateScene(load.Name);
        Scene* previous = activeScene_;
        activeScene_ = fresh;  // the builder's objects go here
        if (load.Mode == LoadSceneMode::Single) {
            const std::vector<Scene*> old = loaded_;
            for (Scene* scene : old) {
                if (scene != fresh) {
                    UnloadScene(scene);
                }
            }
        }
        if (const SceneManager::SceneBuilder* builder = detail::FindSceneBuilder(load.Name)) {
            try {
                (*builder)(*fresh);
            } catch (...) {
                EngineLog::Exception(std::current_exception(), "building scene " + load.Name);
            }
        }
        if (load.Mode == LoadSceneMode::Additive && previous && previous->loaded_) {
            activeScene_ = previous;
        }
        detail::NotifySceneLoaded(*fresh, load.Mode);
    }
}

std::vector<Scene*> World::SearchOrder() const {
    std::vector<Scene*> order = loaded_;
    order.push_back(surviving_);
    return order;
}

// --- clones -------------------------------------------------------------------------------------

GameObject* World::CloneTree(const GameObject& source, GameObject* parent, Scene* scene) {
    GameObject* copy = CreateObject(source.name_, parent, scene);
    copy->building_ = true;
    copy->activeSelf_ = source.activeSelf_;
    copy->activeInHierarchy_ = false;
    copy->layer_ = source.layer_;
    copy->transform_->localPosition_ = source.transform_->localPosition_;
    copy->transform_->localRotation_ = source.transform_->localRotation_;
    copy->transform_->localScale_ = source.transform_->localScale_;
    copy->transform_->Moved();
    for (size_t i = 1; i < source.components_.size(); ++i) {
        try {
            source.components_[i]->CloneInto(*copy);
        } catch (...) {
            EngineLog::Exception(std::current_exception(),
                                 "cloning a component of '" + source.name_ + "'");
        }
    }
    const std::vector<Transform*> children =
        source.transform_->children_;  // the copy may land among them
    for (Transform* child : children) {
        CloneTree(*child->gameObject_, copy, nullptr);
    }
    return copy;
}

GameObject* World::Clone(const GameObject& templ, GameObject* parent) {
    GameObject* copy = CloneTree(templ, parent, parent ? nullptr : activeScene_);
    copy->name_ += "(Clone)";
    auto finish = [](auto& self, GameObject& o) -> void {
        o.building_ = false;
        for (Transform* child : o.transform_->children_) {
            self(self, *child->gameObject_);
        }
    };
    finish(finish, *copy);
    return copy;
}

}  // namespace platform
