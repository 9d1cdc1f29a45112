// A loaded scene: a name and the ordered root objects placed in it. Scenes are made and loaded by the
// SceneManager; a Scene pointer stays valid until Engine::Reset (IsLoaded turns false on unload).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

class Scene {
public:
    const std::string& Name() const { return name_; }
    // Unique per scene made since start-up.
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }

    int RootCount() const { return static_cast<int>(roots_.size()); }
    // The root objects in sibling order.
    std::vector<GameObject*> GetRootGameObjects() const { return roots_; }

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Transform;
    friend class World;
    friend struct std::default_delete<Scene>;

    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    ~Scene() = default;

    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;  // root objects in sibling order
};

}  // namespace platform
