// A node of a scene: a name, a layer, an active flag, a transform that places it in the tree and an
// ordered list of components. Owned by the engine; pointers are good within a frame, WeakRef across frames.
#pragma once

#include <any>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineObject.h"

namespace platform {

class Scene;
class Transform;

// dynamic_cast<const T*>(c), remembered by c's virtual table. A cast's outcome depends only on that
// table (the most derived class, and which of its bases c points at) and on T; the run-time type
// walk costs hundreds of instructions, most of them comparing type names, and component lists are
// searched every frame. A slot packs the table's address (high 48 bits) with the offset to T plus
// a bias (low 16; all ones: not a T) in one word, so that a slot is never read half written. An
// object's search casts each of its kinds (a monster has a few dozen) to T: with fewer slots than
// that, kinds sharing a slot pushed each other out and every look-up paid the cast again.
template <class T>
const T* ComponentCast(const Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        if (c == nullptr) {
            return nullptr;
        }
        constexpr std::uint64_t Low = 0xFFFF;  // the offset plus Bias, or NotAT
        constexpr std::ptrdiff_t Bias = 0x8000, NotAT = 0xFFFF;
        static std::atomic<std::uint64_t> remembered[256];
        std::uint64_t table = 0;
        std::memcpy(&table, static_cast<const void*>(c), sizeof table);
        const std::uint64_t key = table << 16;
        auto& slot = remembered[(table * 0x9E3779B97F4A7C15ull) >> 56];
        const std::uint64_t seen = slot.load(std::memory_order_relaxed);
        const auto* base = reinterpret_cast<const std::byte*>(c);
        if ((seen & ~Low) == key) {
            const auto code = static_cast<std::ptrdiff_t>(seen & Low);
            return code == NotAT ? nullptr : reinterpret_cast<const T*>(base + (code - Bias));
        }
        const T* hit = dynamic_cast<const T*>(c);
        const std::ptrdiff_t code =
            hit ? reinterpret_cast<const std::byte*>(hit) - base + Bias : NotAT;
        if (table >> 48 == 0 && code >= 0 && (code < NotAT || hit == nullptr)) {
            slot.store(key | static_cast<std::uint64_t>(code), std::memory_order_relaxed);
        }
        return hit;
    }
}
template <class T>
T* ComponentCast(Component* c) {
    return const_cast<T*>(ComponentCast<T>(static_cast<const Component*>(c)));
}

class GameObject final : public EngineObject {
public:
    // A new active object on layer 0, a root of the active scene or the last child of `parent`.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs Awake/OnEnable or OnDisable on the subtree whose activity changes, at once.
    void SetActive(bool active);

    Transform* GetTransform() const { return transform_; }
    // The scene holding this object's root.
    Scene* GetScene() const;

    // --- components -------------------------------------------------------------------------

    // Constructs T with `args` and attaches it; a Behaviour gets Awake and OnEnable at once when the
    // object is active in the hierarchy (Awake waits for the first activation otherwise).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component kinds");
        static_assert(!std::is_same_v<T, Transform>, "every object has exactly one transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), true);
        return raw;
    }

    // The first component of kind T (a component class or an interface one implements), else nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* hit = ComponentCast<T>(c.get())) {
                return hit;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* hit = ComponentCast<T>(c.get())) {
                out.push_back(hit);
            }
        }
        return out;
    }

    template <class T>
    T* GetOrAddComponent() {
        if (T* found = GetComponent<T>()) {
            return found;
        }
        return AddComponent<T>();
    }

    // Searches this object then its descendants depth-first in child order; inactive objects only
    // when `includeInactive` (this object itself is always searched).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return ComponentCast<T>(FindInChildren(includeInactive, &Matches<T>));
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return Cast<T>(CollectInChildren(includeInactive, &Matches<T>));
    }

    // Searches this object then its ancestors, nearest first; inactive ones only when asked.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return ComponentCast<T>(FindInParents(includeInactive, &Matches<T>));
    }

    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        return Cast<T>(CollectInParents(includeInactive, &Matches<T>));
    }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const {
        return components_[static_cast<size_t>(index)].get();
    }

    // --- look-ups -------------------------------------------------------------------------------

    // The object at a slash path of child names below this one ("a", "a/b/c"), else nullptr.
    GameObject* Find(std::string_view path) const;

    // The first descendant with this name, depth-first, each child before its own children.
    GameObject* FindDescendant(std::string_view name) const;

    // An object by slash path from the roots of the loaded scenes ("Root/child"), else nullptr.
    static GameObject* FindInScenes(std::string_view path);

    // The first live component of kind T in the loaded scenes (scene order, the load-surviving scene
    // last, then depth-first); only on active objects unless `includeInactive`. Never creates one.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        return ComponentCast<T>(FindInScenes(includeInactive, &Matches<T>));
    }

    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        return Cast<T>(CollectInScenes(includeInactive, &Matches<T>));
    }

    // --- messages -------------------------------------------------------------------------------

    // Calls the named operation on every component that has it (see OperationTable), in component
    // order; silently nothing when none answers or the object is inactive.
    void SendMessage(std::string_view operation, const std::any& argument = {});
    // The same on this object, then its parent, up to the root.
    void SendMessageUpwards(std::string_view operation, const std::any& argument = {});
    // The same on this object and all its active descendants.
    void BroadcastMessage(std::string_view operation, const std::any& argument = {});

    // --- life -----------------------------------------------------------------------------------

    // Destroys the object, its components and its subtree at the end of the frame.
    static void Destroy(GameObject* object);
    // Destroys at once: OnDisable, then OnDestroy, children from the last to the first.
    static void DestroyImmediate(GameObject* object);
    // Moves the object's root to the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // Copies a template tree under `parent` (a root of the active scene when null). The copy is named
    // name + "(Clone)", keeps the template's active flags and local placement, and copies every component
    // that implements CloneInto; its callbacks run once the whole copy is built.
    static GameObject* Instantiate(const GameObject* templ, GameObject* parent = nullptr);
    // The same, placed at a world position and rotation.
    static GameObject* Instantiate(const GameObject* templ, const Vector3& position,
                                   const Quaternion& rotation, GameObject* parent = nullptr);

    // True from Destroy until the object is gone at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    using ComponentMatch = bool (*)(const Component*);

private:
    // SendMessage with the name hashed once for every object a message visits.
    void SendMessage(const OperationName& operation, const std::any& argument);
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend class World;

    explicit GameObject(std::string name);

    template <class T>
    static bool Matches(const Component* c) {
        return ComponentCast<T>(c) != nullptr;
    }
    template <class T>
    static std::vector<T*> Cast(const std::vector<Component*>& found) {
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) {
            out.push_back(ComponentCast<T>(c));
        }
        return out;
    }

    void Attach(std::unique_ptr<Component> component, bool runCallbacks);
    Component* FindInChildren(bool includeInactive, ComponentMatch match) const;
    std::vector<Component*> CollectInChildren(bool includeInactive, ComponentMatch match) const;
    Component* FindInParents(bool includeInactive, ComponentMatch match) const;
    std::vector<Component*> CollectInParents(bool includeInactive, ComponentMatch match) const;
    static Component* FindInScenes(bool includeInactive, ComponentMatch match);
    static std::vector<Component*> CollectInScenes(bool includeInactive, ComponentMatch match);

    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set once placed in the tree
    bool destroying_ = false;         // queued for the end-of-frame destroy
    bool dying_ = false;              // being destroyed right now
    bool building_ = false;           // a clone under construction: no callbacks yet
    int worldIndex_ = -1;             // slot in the world's object list
    Transform* transform_ = nullptr;  // always components_[0]
    Scene* scene_ = nullptr;          // the scene, kept on roots only
    std::vector<std::unique_ptr<Component>> components_;  // in the order they were added
};

// --- Component shortcuts ------------------------------------------------------------------------

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace platform
