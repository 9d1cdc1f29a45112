// UIManager: opens menus by resource name ("UI/" + name), keeps the opened ones on a stack and the
// closed ones in a cache for reuse, tracks the current menu and its focus, and serialises its
// asynchronous opens with an input lock. The base manager (BaseInstance) routes opens to the three
// groups and switches the interface between town and battle.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "framework/IManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/engine/WaitUntil.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/ReactiveProperty.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/MenuGroup.h"

namespace platform {
class Transform;
namespace ui {
class UiCamera;
}
}  // namespace platform

namespace Orvex::UI {

class UIManager : public Flint::FlintBehaviour, public Flint::IManager {
public:
    using Param = MenuBase::Param;
    using MenuList = std::vector<platform::WeakRef<MenuBase>>;
    using OpenedAction = std::function<void(MenuBase*)>;

    // The menu component type an open asks for: its exact type and how to find it on an object.
    struct MenuType {
        std::type_index type;
        std::function<MenuBase*(platform::GameObject&)> find;
        template <class T>
        static MenuType Of() {
            return {typeid(T),
                    [](platform::GameObject& go) -> MenuBase* { return go.GetComponent<T>(); }};
        }
    };

    UIManager();
    ~UIManager() override;
    PLATFORM_CLONABLE(UIManager)
    UIManager(const UIManager& other);

    static UIManager* BaseInstance();
    // The button the device's back key clicks: the BackButton of the current menu of the base manager,
    // else of the global, main-menu and battle groups, in this order; none when no such menu has one.
    static platform::GameObject* CurrentBackButton();
    // The menus that open on the battle side ("BattleMenu", "VitalityMenu", "SearchMenu").
    static bool IsBattleSideMenu(const std::string& menuName);
    // Takes a battle-side menu to the battle side: the battle view (pressing the bottom bar's fight
    // button while it is hidden), then, but for the battle display itself, the menu opened in the
    // battle group; the routine of that open, or none.
    static std::optional<platform::Routine> ToBattleSide(std::string menuName, MenuType type,
                                                         OpenedAction action, bool managed,
                                                         Param param);

    // --- virtual slots -----------------------------------------------------------------------------
    void ClearAndReset() override;
    virtual platform::Transform* UIRootTrans();
    virtual void OnAwake();
    virtual platform::GameObject* popMenuImmediate(const std::string& menuName,
                                                   bool managed = true);
    virtual platform::Routine popMenuAsync(std::string menuName, MenuType type, OpenedAction action,
                                           bool managed, Param param);
    virtual void unpopMenu(MenuBase* menu, bool cached);

    // --- opening -------------------------------------------------------------------------------------
    template <class T>
    T* popMenuImmediate(const std::string& menuName, bool managed = true) {
        platform::GameObject* go = popMenuImmediate(menuName, managed);
        return go ? go->GetComponent<T>() : nullptr;
    }
    platform::GameObject* popMenuImmediateCore(const std::string& menuName, bool managed);
    platform::Routine popMenuAsyncCore(std::string menuName, MenuType type, OpenedAction action,
                                       bool managed, Param param);
    template <class T>
    platform::Routine popMenuAsync(std::string menuName, std::function<void(T*)> action = {},
                                   bool managed = true, Param param = {}) {
        return popMenuAsync(std::move(menuName), MenuType::Of<T>(), Typed(std::move(action)),
                            managed, std::move(param));
    }
    // The group-choosing form: the named group's asynchronous open; Base (or any other value) opens here.
    platform::Routine popMenuAsync(std::string menuName, MenuGroup targetGroup, MenuType type,
                                   OpenedAction action, bool managed, Param param);
    template <class T>
    platform::Routine popMenuAsync(std::string menuName, MenuGroup targetGroup,
                                   std::function<void(T*)> action = {}, bool managed = true,
                                   Param param = {}) {
        return popMenuAsync(std::move(menuName), targetGroup, MenuType::Of<T>(),
                            Typed(std::move(action)), managed, std::move(param));
    }
    void popMenu(std::string menuName, bool managed = true);
    template <class T>
    void popMenu(std::string menuName, std::function<void(T*)> action = {}, bool managed = true,
                 Param param = {}) {
        StartCoroutine(
            popMenuAsync<T>(std::move(menuName), std::move(action), managed, std::move(param)));
    }
    // Completes with the opened menu, or none when the open failed or the menu was open already.
    template <class T>
    platform::Task<T*> PopMenuAwaitable(std::string menuName, bool managed = true,
                                        Param param = {}) {
        auto opened = std::make_shared<platform::WeakRef<MenuBase>>();
        // Built outside the co_await: g++ 12 destroys temporaries of a co_await expression twice.
        std::function<void(MenuBase*)> keep = [opened](MenuBase* m) { *opened = m; };
        platform::Task<void> open = AwaitRoutine(popMenuAsync(
            std::move(menuName), MenuType::Of<T>(), std::move(keep), managed, std::move(param)));
        co_await open;
        co_return dynamic_cast<T*>(opened->Get());
    }
    template <class T>
    platform::Routine WaitForMenu() {
        co_await platform::WaitUntil{[this] { return getMenu<T>() != nullptr; }};
    }
    template <class T>
    platform::Task<T*> GetMenuAwaitable() {
        platform::Task<void> wait = AwaitRoutine(WaitForMenu<T>());
        co_await wait;
        co_return getMenu<T>();
    }

    // --- looking up ----------------------------------------------------------------------------------
    // The one stacked menu of that object name; two of them is a usage error (std::logic_error).
    MenuBase* getMenu(const std::string& menuName) const;
    template <class T>
    T* getMenu() const {
        return dynamic_cast<T*>(
            FindOne([](MenuBase* m) { return dynamic_cast<T*>(m) != nullptr; }, "type"));
    }
    platform::GameObject* GetCachedMenu(const std::string& menuName);
    MenuBase* CurrentMenu() const { return _currentMenu.Get(); }
    const MenuList& AllMenus() const { return menus; }
    const MenuList& CachedMenus() const { return _cachedMenus; }
    int getMenuCount() const { return static_cast<int>(menus.size()); }

    // --- stack and current menu ----------------------------------------------------------------------
    void setCurrentMenu(MenuBase* menu);
    void InsertMenu(MenuBase* menu);
    void Remove(MenuBase* menu);
    void RemoveMenu(MenuBase* menu) { Remove(menu); }
    void removeAndCache(MenuBase* menu);
    void removeAndDestroy(MenuBase* menu);

    // --- closing -------------------------------------------------------------------------------------
    void unpopMenu(const std::string& menuName, bool cached);
    template <class T>
    void unpopMenu(bool cached) {
        for (const auto& m : menus) {
            if (dynamic_cast<T*>(m.Get()))
                return unpopMenu(m.Get(), cached);
        }
    }
    void unpopAll();
    void unpopAllExcept(const std::vector<std::string>& names);
    template <class T>
    void ClearCachedUI() {
        ClearCachedWhere([](MenuBase* m) { return dynamic_cast<T*>(m) != nullptr; });
    }
    template <class... T>
    void HideAllMenusExcept() {
        HideAllMenusExceptWhere(
            [](MenuBase* m) { return (... || (dynamic_cast<T*>(m) != nullptr)); });
    }
    // The same with a predicate: menus it accepts stay shown.
    void HideAllMenusExceptWhen(const std::function<bool(MenuBase*)>& except) {
        HideAllMenusExceptWhere(except);
    }
    void RevertAllMenus();

    // --- input lock and camera -----------------------------------------------------------------------
    bool EnableInput() const { return _enableInput; }
    void SetEnableInput(bool enable);
    platform::ui::UiCamera* UiCam();
    void SetUiCam(platform::ui::UiCamera* camera);
    bool IsEnableUICamera();
    void SetIsEnableUICamera(bool enable);
    // How many asynchronous opens of all managers are running (the input camera is on at 0).
    static int RunningOpens();

    // --- sides and shared services (base manager) ----------------------------------------------------
    void EnterBattle();
    void BackToMainMenu(std::function<void()> callback = {});
    void Revert();
    platform::Routine PopAllButtonMenu();
    MenuBase* ButtonMenu() const { return _buttonMenu.Get(); }
    void OnButtonMenuUnpop() { _buttonMenu = nullptr; }
    platform::Routine PopTimelineDialogMenu();
    MenuBase* TimelineDialogMenu() const { return _timelineDialogMenu.Get(); }
    void OnTimelineDialogMenuEnable();
    void OnTimelineDialogMenuDisable();
    void OnTimelineDialogMenuUnpop() { _timelineDialogMenu = nullptr; }
    void ClearToFuzzy(float time);
    void FuzzyToClear(float time);
    void SetFuzzy(float value);

    void setResourcePath(std::string path) { ResourcePath = std::move(path); }
    bool IsWithoutDepth(const std::string& name) const;

    // --- fields --------------------------------------------------------------------------------------
    std::string ResourcePath = "UI/";
    platform::rx::ReactiveProperty<int> MenuDepth{0};
    bool _isDepthLocked = false;
    std::vector<std::string> _menusWithoutDepth{"BottomBar",  "MainMenu",   "UpperBar",
                                                "ChatMenu2",  "BattleMenu", "TowerUpperBar",
                                                "NewPlayMenu"};
    int _hideCount = 0;
    MenuList HiddenMenus;

    void Awake() override;
    void OnDestroy() override;

protected:
    // The transform of the scene's UI root (the base manager's root when there is one).
    static platform::Transform* SceneUiRoot();
    // Raises when more than one stacked menu matches.
    MenuBase* FindOne(const std::function<bool(MenuBase*)>& match, const char* what) const;
    void ClearCachedWhere(const std::function<bool(MenuBase*)>& match);
    void HideAllMenusExceptWhere(const std::function<bool(MenuBase*)>& except);
    // Closes stacked menus, top first, that match.
    void UnpopStackedWhere(const std::function<bool(MenuBase*)>& match);

    MenuList menus;
    MenuList _cachedMenus;

private:
    template <class T>
    static OpenedAction Typed(std::function<void(T*)> action) {
        if (!action)
            return {};
        return [action = std::move(action)](MenuBase* m) { action(dynamic_cast<T*>(m)); };
    }
    // Runs the routine on this manager; completes when it ends (with its error).
    platform::Task<void> AwaitRoutine(platform::Routine routine);
    platform::Routine RunOpenRoutine(platform::WeakRef<MenuBase> menu, Param param,
                                     std::shared_ptr<bool> done);
    platform::Routine DelayRefreshPanels(platform::WeakRef<MenuBase> menu);
    void TellFocus(MenuBase* menu, bool focus);
    void AddDepth(const std::string& name, int delta);

    platform::WeakRef<MenuBase> _currentMenu;
    platform::WeakRef<platform::ui::UiCamera> _uiCam;
    bool _enableInput = true;
    platform::WeakRef<MenuBase> _buttonMenu;
    platform::WeakRef<MenuBase> _timelineDialogMenu;
    platform::WeakRef<platform::Transform> _uiRoot;
};

}  // namespace Orvex::UI
