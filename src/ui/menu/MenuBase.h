// MenuBase: the root component of every menu: the open routines the managers run, the click and
// press hooks every collider of the menu reaches, the focus hook, the notch adjustment of its strips,
// the opening animation, and the close that caches the menu or plays "out" and destroys it.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "framework/IMenuBase.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "ui/menu/MenuAction.h"

namespace platform {
class GameObject;
namespace ui {
class UiWidget;
class UiButton;
}  // namespace ui
}  // namespace platform

namespace Orvex::UI {

class UIManager;

class MenuBase : public Flint::FlintBehaviour, public Flint::IMenuBase {
public:
    using Param = std::vector<std::any>;

    MenuBase();
    MenuBase(const MenuBase& other);
    PLATFORM_CLONABLE(MenuBase)
    ~MenuBase() override;

    // The first menu on an active object of a loaded scene that `match` takes, in the order a walk
    // of the scenes meets them (FindObjectsOfType's answer), else null. Menus are a few dozen
    // beside the thousands of objects of a battle: the walk runs only when several match.
    static MenuBase* FindActive(const std::function<bool(const MenuBase&)>& match);

    // --- open routines and hooks ---------------------------------------------------------------
    // Sets Initialized, plays the start sound, ends at once.
    virtual platform::Routine Init();
    // Runs Init(), ignoring the values.
    virtual platform::Routine Init(Param param);
    virtual void PlayStartSound() {}
    virtual void OnAwake();
    virtual void onStart() {}
    virtual void OnKeyDown(platform::GameObject* btn, bool state) { (void)btn, (void)state; }
    virtual void OnBtnClick(platform::GameObject* btn) { (void)btn; }
    virtual void unpopMe(bool cached);
    virtual void unpopMe() { unpopMe(CachedMenu); }
    virtual void OnMenuFocusChange(bool isCurrentFocus) { (void)isCurrentFocus; }
    virtual std::int32_t getMenuState(const std::any& param) const {
        (void)param;
        return state;
    }
    virtual void SetState(std::int32_t value) { state = value; }
    virtual void GotoMenu(std::uint32_t guideToMenu);

    // The closing routine of an uncached close.
    platform::Routine unpop();
    // Completes with true when the menu has been closed.
    platform::Task<bool> WaitForUnpop();
    platform::Vector3 WorldPosToUIPos(const platform::Vector3& worldPos) const;
    void SetHairTop(platform::GameObject* top);
    // Gives the screen object a backdrop under its own widgets as large as the screen, taking the
    // taps, once: what lies under it neither shows nor takes a tap (a full-screen menu when shown).
    static void CoverScreen(platform::GameObject& screen);
    void SetHairBottom(platform::GameObject* bottom);

    // --- fields --------------------------------------------------------------------------------
    bool isStacking = false;
    bool Initialized = false;
    bool IsFullScreenMenu = false;
    bool CachedMenu = false;
    std::int32_t state = 0;
    MenuAction OnDestroyEvent;
    platform::WeakRef<platform::GameObject> BackButton;
    platform::WeakRef<UIManager> GroupController;

    // --- engine callbacks ----------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct UnpopAwaiter;

    void RunDestroyEvent();
    platform::Routine WatchOpening();

    std::shared_ptr<UnpopAwaiter> _unpopAwaiter;
    platform::Coroutine animDis;
};

}  // namespace Orvex::UI
