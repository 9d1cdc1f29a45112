// UIManagerSingleton<T>: a menu group: a manager found in the scene by its class, placing its menus
// under its own root object and opening in itself.
#pragma once

#include <string>

#include "framework/FlintLog.h"
#include "platform/engine/Transform.h"
#include "ui/menu/UIManager.h"

namespace Orvex::UI {

template <class T>
class UIManagerSingleton : public UIManager {
public:
    // The group in the scene, found on first use and remembered; never created here.
    static T* Instance() {
        if (!instance_)
            instance_ = platform::GameObject::FindObjectOfType<T>(true);
        return instance_.Get();
    }
    static void DestroyInstance() {
        if (T* group = instance_.Get())
            platform::Component::Destroy(group);
        instance_ = nullptr;
    }
    // Moves an open menu from this group to the target group, without changing the target's current menu.
    static void MoveMenuTo(UIManager* targetGroup, MenuBase* menu) {
        if (!targetGroup || !menu)
            return;
        if (T* self = Instance())
            self->RemoveMenu(menu);
        targetGroup->InsertMenu(menu);
        menu->GroupController = targetGroup;
        menu->GetTransform()->SetParent(targetGroup->UIRootTrans(), false);
    }

    platform::WeakRef<platform::Transform> GroupRoot;

    platform::Transform* UIRootTrans() override {
        if (!GroupRoot)
            GroupRoot = SceneUiRoot();
        return GroupRoot.Get();
    }
    void OnAwake() override {
        Flint::FlintLog::Log(std::string("menu group root: ") +
                                 (GroupRoot ? GroupRoot->GetGameObject()->Name() : "none"),
                             Flint::FlintLogType::UI);
    }
    platform::GameObject* popMenuImmediate(const std::string& menuName,
                                           bool managed = true) override {
        return popMenuImmediateCore(menuName, managed);
    }
    using UIManager::popMenuAsync;
    using UIManager::popMenuImmediate;
    platform::Routine popMenuAsync(std::string menuName, MenuType type, OpenedAction action,
                                   bool managed, Param param) override {
        co_await popMenuAsyncCore(std::move(menuName), std::move(type), std::move(action), managed,
                                  std::move(param));
    }

protected:
    UIManagerSingleton() = default;
    UIManagerSingleton(const UIManagerSingleton& other)
        : UIManager(other), GroupRoot(other.GroupRoot) {}

private:
    static inline platform::WeakRef<T> instance_;
};

}  // namespace Orvex::UI
