/*
 * Opens, stacks, focuses and closes menus for a base manager and the town, battle and global
 * groups. An asynchronous open takes its manager's input lock, fetches the menu from the cache or
 * clones its prefab, stacks it, runs its Init and makes it current. When the current menu is
 * removed, focus goes to the last live menu of the stack. Entering or leaving battle hides one
 * side's root and shows the other's. The managers share a count of running opens that decides
 * whether the UI camera takes input. Menus are held weakly, so code must check them again after a
 * wait.
 */
#include "ui/menu/UIManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/EndOfFrame.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Input.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TaskCompletionSource.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WaitWhile.h"
#include "platform/io/SafeName.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "ui/menu/AutoDepthLogic.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/SubMenuBase.h"

using platform::GameObject;
using platform::Routine;
using platform::Time;
using platform::Transform;
using platform::WeakRef;

namespace Orvex::UI {

namespace {

// Empties itself when the manager is destroyed, after which BaseInstance searches the scene again.
WeakRef<UIManager> g_baseInstance;
int g_runningOpens = 0;  // asynchronous opens of all managers holding the input lock

void LogUiError(const std::string& text) {
    Flint::FlintLog::LogError(text, Flint::FlintLogType::UI);
}

std::string ErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Runs the routine to its end and passes its result or its exception on to the completion source.
// The exception is kept in a variable so the source is completed outside the handler.
Routine CompleteWhenDone(Routine routine,
                         std::shared_ptr<platform::TaskCompletionSource<void>> done) {
    std::exception_ptr error;
    try {
        co_await std::move(routine);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        done->TrySetException(error);
    } else {
        done->TrySetResult();
    }
}

bool IsBaseType(const UIManager& manager) {
    // typeid on a reference gives the object's dynamic type, so a group manager derived from
    // UIManager is not taken for the base one.
    return typeid(manager) == typeid(UIManager);
}

// Visits the groups that exist at the moment. The base manager is not among them, so callers that
// need it handle it themselves.
template <class F>
void ForEachGroup(F&& f) {
    if (auto* g = MainMenuUIGroupManager::Instance())
        f(*g);
    if (auto* g = BattleMenuUIGroupManager::Instance())
        f(*g);
    if (auto* g = GlobalMenuUIGroupManager::Instance())
        f(*g);
}

void SetRootActive(UIManager* group, bool active) {
    if (group && group->UIRootTrans())
        group->UIRootTrans()->GetGameObject()->SetActive(active);
}

}  // namespace

UIManager::UIManager() = default;

// A clone takes over only the configuration. Stack, cache, current menu, depth and input lock
// belong to the original and start fresh in the copy.
UIManager::UIManager(const UIManager& other)
    : Flint::FlintBehaviour(other),
      ResourcePath(other.ResourcePath),
      _menusWithoutDepth(other._menusWithoutDepth) {}

UIManager::~UIManager() = default;

// Looks for a manager of exactly the base type and remembers it. The result is null while the
// scene has none, so callers must check it.
UIManager* UIManager::BaseInstance() {
    if (!g_baseInstance) {
        for (UIManager* m : GameObject::FindObjectsOfType<UIManager>(true)) {
            if (IsBaseType(*m)) {
                g_baseInstance = m;
                break;
            }
        }
    }
    return g_baseInstance.Get();
}

GameObject* UIManager::CurrentBackButton() {
    // The order is the priority: the first manager whose current menu has a back button wins, so a
    // global menu's button comes before one of the town or the battle.
    UIManager* managers[] = {BaseInstance(), GlobalMenuUIGroupManager::Instance(),
                             MainMenuUIGroupManager::Instance(),
                             BattleMenuUIGroupManager::Instance()};
    for (UIManager* m : managers) {
        MenuBase* current = m ? m->CurrentMenu() : nullptr;
        if (current && current->BackButton)
            return current->BackButton.Get();
    }
    return nullptr;
}

int UIManager::RunningOpens() {
    return g_runningOpens;
}

void UIManager::Awake() {
    OnAwake();
}

void UIManager::OnAwake() {
    // Reads the reference directly, since BaseInstance() would search the scene and could register
    // a manager during this check. A second base manager destroys its own object and leaves the
    // registered one in place.
    UIManager* registered = g_baseInstance.Get();
    if (registered && registered != this) {
        platform::EngineLog::Log("destroy this  ui,this = " + std::to_string(InstanceId()));
        GameObject::Destroy(GetGameObject());
        return;
    }
    platform::EngineLog::Log("UIManager survives scene loads, this = " +
                             std::to_string(InstanceId()));
    GameObject::DontDestroyOnLoad(GetGameObject());
    g_baseInstance = this;
}

void UIManager::OnDestroy() {
    // An open stopped with its host gives its share of the input lock back.
    if (!_enableInput) {
        _enableInput = true;
        g_runningOpens = std::max(0, g_runningOpens - 1);
    }
}

Transform* UIManager::SceneUiRoot() {
    if (UIManager* base = BaseInstance())
        return base->UIManager::UIRootTrans();
    if (auto* root = GameObject::FindObjectOfType<platform::ui::UiRoot>(true))
        return root->GetTransform();
    return nullptr;
}

Transform* UIManager::UIRootTrans() {
    if (!_uiRoot) {
        auto* root = GameObject::FindObjectOfType<platform::ui::UiRoot>(true);
        // Without a UiRoot in the scene menus are parented to the manager's own object. The
        // reference is weak, so a destroyed root is looked up anew.
        _uiRoot = root ? root->GetTransform() : GetTransform();
    }
    return _uiRoot.Get();
}

bool UIManager::IsWithoutDepth(const std::string& name) const {
    return std::find(_menusWithoutDepth.begin(), _menusWithoutDepth.end(), name) !=
           _menusWithoutDepth.end();
}

void UIManager::AddDepth(const std::string& name, int delta) {
    // Names without depth must be skipped both when a menu is stacked and when it is removed, or
    // the count would drift. While the depth is locked, stacking and removing leave it alone;
    // direct SetValue calls still work.
    if (_isDepthLocked || IsWithoutDepth(name))
        return;
    MenuDepth.SetValue(MenuDepth.Value() + delta);
}

// An error in a menu's focus handler is logged here, so it cannot stop the opening or closing that
// caused the change.
void UIManager::TellFocus(MenuBase* menu, bool focus) {
    if (!menu)
        return;
    try {
        menu->OnMenuFocusChange(focus);
    } catch (const std::exception& e) {
        LogUiError(e.what());
    }
}

// --- opening ----------------------------------------------------------------------------------------

GameObject* UIManager::popMenuImmediate(const std::string& menuName, bool managed) {
    // The base manager passes an immediate open to the global group, while the asynchronous one
    // goes to the town's group. Without a global group the base manager opens the menu itself.
    if (IsBaseType(*this)) {
        if (auto* global = GlobalMenuUIGroupManager::Instance())
            return global->popMenuImmediateCore(menuName, managed);
    }
    return popMenuImmediateCore(menuName, managed);
}

// Opens without waiting: the input lock is not taken and Init is not run. An empty name gives
// null, but a name that is not plain or has no prefab throws, so callers must be ready to catch. A
// managed menu is stacked, counted and made current; an unmanaged one is only shown, and so is an
// object without a MenuBase.
GameObject* UIManager::popMenuImmediateCore(const std::string& menuName, bool managed) {
    if (menuName.empty())
        return nullptr;
    // A cached menu is used again as it was left, without loading or cloning.
    GameObject* go = GetCachedMenu(menuName);
    if (!go) {
        if (!platform::SafeName::IsPlainName(menuName)) {
            throw std::invalid_argument("指定的菜单未找到: " + menuName);
        }
        auto prefab = platform::Resources::Load<platform::Prefab>(ResourcePath + menuName);
        if (!prefab || !prefab->Root())
            throw std::runtime_error("指定的菜单未找到: " + menuName);
        go = Flint::FlintExtensions::Clone(prefab->Root());
    }
    go->GetTransform()->SetParent(UIRootTrans(), false);
    go->GetTransform()->SetLocalScale({1, 1, 1});
    go->GetTransform()->SetLocalPosition({0, 0, 0});
    go->SetName(menuName);
    go->SetActive(true);
    MenuBase* menu = go->GetComponent<MenuBase>();
    if (menu)
        menu->GroupController = this;
    if (!managed || !menu)
        return go;
    menus.emplace_back(menu);
    AddDepth(menuName, 1);
    setCurrentMenu(menu);
    return go;
}

bool UIManager::IsBattleSideMenu(const std::string& menuName) {
    static const std::string names[] = {"BattleMenu", "VitalityMenu", "SearchMenu"};
    return std::find(std::begin(names), std::end(names), menuName) != std::end(names);
}

// Returns the open to await, or nothing when there is none to run. If the battle root is hidden,
// the fight button's action is called first. For BattleMenu itself that is all that happens here,
// and no menu is opened through this path.
std::optional<Routine> UIManager::ToBattleSide(std::string menuName, MenuType type,
                                               OpenedAction action, bool managed, Param param) {
    auto* battle = BattleMenuUIGroupManager::Instance();
    if (battle && battle->UIRootTrans() &&
        !battle->UIRootTrans()->GetGameObject()->ActiveInHierarchy())
        MenuSeams::Call("PressFightButton", MenuSeams::Current().PressFightButton);
    if (menuName == "BattleMenu" || !battle)
        return std::nullopt;
    return battle->popMenuAsync(std::move(menuName), std::move(type), std::move(action), managed,
                                std::move(param));
}

Routine UIManager::popMenuAsync(std::string menuName, MenuType type, OpenedAction action,
                                bool managed, Param param) {
    UIManager* target = this;
    // A battle-side menu asked of the town's routing (a route's menu) goes to the battle side as the
    // menu-route jump takes it: a battle display stacked in the town would lie under the town.
    if (IsBaseType(*this) && IsBattleSideMenu(menuName)) {
        if (auto open = ToBattleSide(std::move(menuName), std::move(type), std::move(action),
                                     managed, std::move(param)))
            co_await std::move(*open);
        co_return;
    }
    // The base manager does not stack menus opened by name alone; the town's group does, and
    // without that group the request is logged and dropped. A group manager opens the menu on
    // itself.
    if (IsBaseType(*this)) {
        target = MainMenuUIGroupManager::Instance();
        if (!target) {
            LogUiError("no main-menu group for the menu " + menuName);
            co_return;
        }
    }
    co_await target->popMenuAsyncCore(std::move(menuName), std::move(type), std::move(action),
                                      managed, std::move(param));
}

// The argument names the manager, so the base manager's rerouting does not apply. MenuGroup::Base
// falls to the default case and stacks on the base manager; if the chosen manager does not exist,
// the one called opens the menu itself.
Routine UIManager::popMenuAsync(std::string menuName, MenuGroup targetGroup, MenuType type,
                                OpenedAction action, bool managed, Param param) {
    UIManager* target = nullptr;
    switch (targetGroup) {
        case MenuGroup::MainMenu:
            target = MainMenuUIGroupManager::Instance();
            break;
        case MenuGroup::BattleMenu:
            target = BattleMenuUIGroupManager::Instance();
            break;
        case MenuGroup::Global:
            target = GlobalMenuUIGroupManager::Instance();
            break;
        default:
            target = BaseInstance();
            break;
    }
    if (!target)
        target = this;
    co_await target->popMenuAsyncCore(std::move(menuName), std::move(type), std::move(action),
                                      managed, std::move(param));
}

// Starts the open on this manager and returns at once, so the menu is not there yet when the call
// ends.
void UIManager::popMenu(std::string menuName, bool managed) {
    StartCoroutine(popMenuAsync(std::move(menuName), MenuType::Of<MenuBase>(), {}, managed, {}));
}

// Hosts the routine on this manager and lets a task wait for it. An exception from the routine
// reaches whoever awaits the task.
platform::Task<void> UIManager::AwaitRoutine(Routine routine) {
    auto done = std::make_shared<platform::TaskCompletionSource<void>>();
    StartCoroutine(CompleteWhenDone(std::move(routine), done));
    co_await done->Task();
}

Routine UIManager::RunOpenRoutine(WeakRef<MenuBase> menu, Param param, std::shared_ptr<bool> done) {
    std::exception_ptr error;
    try {
        if (param.empty()) {
            co_await menu->Init();
        } else {
            co_await menu->Init(std::move(param));
        }
    } catch (...) {
        // A failed Init is logged and still counts as done, otherwise the open waiting on the flag
        // would hold the input lock for good.
        error = std::current_exception();
    }
    if (error)
        LogUiError(ErrorText(error));
    *done = true;
}

Routine UIManager::popMenuAsyncCore(std::string menuName, MenuType type, OpenedAction action,
                                    bool managed, Param param) {
    // Opens on one manager run one after another, since each waits for the lock the previous one
    // holds. An Init must therefore not await another open that comes through here on the same
    // manager: that open would wait for the lock, and the lock for Init.
    co_await platform::WaitWhile{[this] { return !_enableInput; }};
    // From here on every co_return must be preceded by SetEnableInput(true), or later opens on
    // this manager would wait forever.
    SetEnableInput(false);

    MenuBase* existing = nullptr;
    try {
        // Throws when two stacked menus carry the name; the open is then given up rather than
        // picking one of them.
        existing = getMenu(menuName);
    } catch (const std::exception& e) {
        LogUiError(e.what());
        SetEnableInput(true);
        co_return;
    }
    if (existing) {
        // Opened again while stacked under others: it comes to the top of the stack and of the
        // depth order, so the menus closing over it later hand the focus back to it, not to what
        // was opened after it.
        auto it = std::find(menus.begin(), menus.end(), existing);
        // With a stack of A, B, C, opening A again turns it into B, C, A. The menu is only raised:
        // neither Init nor the opened action runs, and the depth stays as it was because no entry
        // is added.
        if (it != menus.end())
            std::rotate(it, it + 1, menus.end());
        if (auto* depth = existing->GetGameObject()->GetComponent<AutoDepthLogic>())
            depth->BringToTop();
        setCurrentMenu(existing);
        SetEnableInput(true);
        co_return;
    }

    const float start = Time::unscaledTime();
    GameObject* go = GetCachedMenu(menuName);
    if (!go) {
        std::shared_ptr<platform::Prefab> prefab;
        // Names from config rows and servers become paths only as plain names.
        if (platform::SafeName::IsPlainName(menuName)) {
            auto request = platform::Resources::LoadAsync(ResourcePath + menuName);
            // Plain frame waits: g++ 12 destroys a lambda temporary in a co_await twice, so a
            // shared pointer captured by such a wait lost its object early.
            while (!request->IsDone())
                co_await platform::NextFrame{};
            prefab = request->Get<platform::Prefab>();
        }
        if (!prefab || !prefab->Root()) {
            LogUiError("指定的菜单未找到: " + menuName);
            // Nothing was stacked, so the menu that was current stays so and is told that it has
            // the focus.
            TellFocus(CurrentMenu(), true);
            SetEnableInput(true);
            co_return;
        }
        go = Flint::FlintExtensions::Clone(prefab->Root());
    }

    // Keeps the menu out of sight while it is set up and its Init runs; it is shown only at the
    // end, by setCurrentMenu or by the unmanaged branch.
    go->SetActive(false);
    // The caller's type decides which component on the object counts as the menu, which matters
    // when it carries several.
    MenuBase* found = type.find(*go);
    if (!found) {
        LogUiError("Can't find menubase on " + go->Name());
        SetEnableInput(true);
        co_return;
    }
    // The menu can be destroyed during any of the waits below, so it is held weakly and checked
    // after them.
    WeakRef<MenuBase> menu = found;
    found->GroupController = this;
    go->GetTransform()->SetParent(UIRootTrans(), false);
    go->GetTransform()->SetLocalScale({1, 1, 1});
    go->GetTransform()->SetLocalPosition({0, 0, 0});
    go->SetName(menuName);
    // Stacking comes before Init and after SetName, so code run by Init already finds the menu by
    // its name and sees the raised depth.
    if (managed) {
        menus.push_back(menu);
        AddDepth(menuName, 1);
    }

    auto initDone = std::make_shared<bool>(false);
    // Init runs as a coroutine of the manager, because the menu's own object is still inactive.
    StartCoroutine(RunOpenRoutine(menu, std::move(param), initDone));
    while (menu && !menu->Initialized && Time::unscaledTime() - start < 0.3f)
        co_await platform::NextFrame{};
    while (!*initDone)
        co_await platform::NextFrame{};
    if (!menu) {
        SetEnableInput(true);
        co_return;
    }
    // Set even when Init threw: the error is in the log and the menu is opened all the same.
    menu->Initialized = true;
    co_await platform::EndOfFrame{};
    if (!menu) {
        SetEnableInput(true);
        co_return;
    }

    MenuSeams& seams = MenuSeams::Current();
    try {
        // An unmanaged menu does not pass through setCurrentMenu, so this is where the menu below
        // learns that it lost the focus. A menu marked isStacking leaves the focus below as it is.
        if (CurrentMenu() && !menu->isStacking)
            CurrentMenu()->OnMenuFocusChange(false);
        if (seams.GuideManagerExists && seams.GuideManagerExists())
            MenuSeams::Call("HideGuideMask", seams.HideGuideMask);
    } catch (const std::exception& e) {
        LogUiError(e.what());
    }
    // The action receives the menu after Init but before it is shown, so changes it makes are in
    // place at the first display. It may also destroy the menu, hence the check that follows.
    if (action) {
        try {
            action(menu.Get());
        } catch (const std::exception& e) {
            LogUiError(std::string(e.what()) + "\n" + typeid(e).name());
        }
    }
    if (menu) {
        if (managed) {
            setCurrentMenu(menu.Get());
        } else {
            // An unmanaged menu is shown and told of its focus without becoming the current one,
            // so closing it later does not move the focus through the stack.
            menu->GetGameObject()->SetActive(true);
            TellFocus(menu.Get(), true);
            try {
                if (seams.GuideManagerExists && seams.GuideManagerExists())
                    MenuSeams::Call("CheckUnfinishedGuide", seams.CheckUnfinishedGuide);
            } catch (const std::exception& e) {
                LogUiError(e.what());
            }
        }
    }
    SetEnableInput(true);
}

// --- looking up -------------------------------------------------------------------------------------

MenuBase* UIManager::FindOne(const std::function<bool(MenuBase*)>& match, const char* what) const {
    MenuBase* found = nullptr;
    for (const auto& m : menus) {
        MenuBase* menu = m.Get();
        if (!menu || !match(menu))
            continue;
        if (found)
            throw std::logic_error(std::string("more than one stacked menu matches the ") + what);
        found = menu;
    }
    return found;
}

MenuBase* UIManager::getMenu(const std::string& menuName) const {
    return FindOne([&](MenuBase* m) { return m->GetGameObject()->Name() == menuName; }, "name");
}

GameObject* UIManager::GetCachedMenu(const std::string& menuName) {
    for (auto it = _cachedMenus.begin(); it != _cachedMenus.end(); ++it) {
        MenuBase* menu = it->Get();
        if (menu && menu->GetGameObject()->Name() == menuName) {
            // The entry leaves the cache as the menu is handed out, so the same object cannot be
            // given to two opens. The caller has to stack or show it.
            _cachedMenus.erase(it);
            return menu->GetGameObject();
        }
    }
    return nullptr;
}

// --- stack and current menu -------------------------------------------------------------------------

void UIManager::setCurrentMenu(MenuBase* menu) {
    MenuBase* current = CurrentMenu();
    // Menu already current: it is made visible again, but no focus change is sent.
    if (menu == current) {
        if (menu)
            menu->GetGameObject()->SetActive(true);
        return;
    }
    if (menu && !menu->isStacking && current)
        TellFocus(current, false);
    // Set before the menu's focus handler runs, so a handler that asks for the current menu gets
    // the new one. Null only clears it, after the old menu was told.
    _currentMenu = menu;
    if (!menu)
        return;
    menu->GetGameObject()->SetActive(true);
    try {
        menu->OnMenuFocusChange(true);
        MenuSeams& seams = MenuSeams::Current();
        if (seams.GuideManagerExists && seams.GuideManagerExists()) {
            MenuSeams::Call("CheckUnfinishedGuide", seams.CheckUnfinishedGuide);
            // The guide check above may have started a guide, so the menu's panels are refreshed a
            // little later.
            if (seams.HasCurrentGuide && seams.HasCurrentGuide())
                StartCoroutine(DelayRefreshPanels(menu));
        }
    } catch (const std::exception& e) {
        LogUiError(e.what());
    }
}

Routine UIManager::DelayRefreshPanels(WeakRef<MenuBase> menu) {
    co_await platform::WaitForSeconds{0.1f};
    // The menu may have been closed during the wait.
    if (!menu)
        co_return;
    for (auto* panel : menu->GetGameObject()->GetComponentsInChildren<platform::ui::UiPanel>(false))
        panel->Refresh();
}

// Stacks and counts a menu without showing it, making it current or sending a focus change.
void UIManager::InsertMenu(MenuBase* menu) {
    if (!menu)
        return;
    menus.emplace_back(menu);
    AddDepth(menu->GetGameObject()->Name(), 1);
}

// Takes the menu out of the stack and, if it was current, passes the focus on. With A, B, C
// stacked and C current, removing C makes B current, while removing A changes only the stack and
// the depth. The menu must still be alive, as its name decides whether the depth falls.
void UIManager::Remove(MenuBase* menu) {
    auto it = std::find(menus.begin(), menus.end(), menu);
    if (menu && it != menus.end()) {
        menus.erase(it);
        AddDepth(menu->GetGameObject()->Name(), -1);
    }
    if (menu != CurrentMenu())
        return;
    // Destroyed menus leave the stack unseen; the top is the last live one.
    std::erase_if(menus, [](const WeakRef<MenuBase>& m) { return !m; });
    setCurrentMenu(menus.empty() ? nullptr : menus.back().Get());
}

// The menu must not be null. It is removed first, so the focus has moved on before it is hidden,
// and it stays alive for GetCachedMenu to hand out again.
void UIManager::removeAndCache(MenuBase* menu) {
    Remove(menu);
    menu->GetGameObject()->SetActive(false);
    _cachedMenus.emplace_back(menu);
}

void UIManager::removeAndDestroy(MenuBase* menu) {
    // Must come before the destruction, since Remove still reads the object's name.
    Remove(menu);
    menu->DestroyObject();
}

// --- closing ----------------------------------------------------------------------------------------

void UIManager::unpopMenu(MenuBase* menu, bool cached) {
    if (menu)
        menu->unpopMe(cached);
}

void UIManager::unpopMenu(const std::string& menuName, bool cached) {
    // A name that is not stacked does nothing, but one that is stacked twice makes getMenu throw.
    if (MenuBase* menu = getMenu(menuName))
        unpopMenu(menu, cached);
}

void UIManager::unpopAll() {
    WeakRef<UIManager> self = this;
    // A menu may be destroyed after this method has ended, and a late removal would take the depth
    // from 0 to -1. The handler sets it back to 0, and it holds the manager weakly because the
    // manager may be gone by then.
    auto zeroDepth = [self] {
        if (self)
            self->MenuDepth.SetValue(0);
    };
    // Closing a menu can change the stack, so the loop runs over a copy and skips menus destroyed
    // along the way.
    MenuList copy = menus;
    for (const auto& m : copy) {
        if (!m)
            continue;
        m->OnDestroyEvent.Add(zeroDepth);
        unpopMenu(m.Get(), false);
    }
    // Catches a menu that is still current after the stack was closed.
    if (MenuBase* current = CurrentMenu()) {
        current->OnDestroyEvent.Add(zeroDepth);
        unpopMenu(current, false);
    }
    MenuDepth.SetValue(0);
}

void UIManager::unpopAllExcept(const std::vector<std::string>& names) {
    MenuList copy = menus;
    for (const auto& m : copy) {
        if (!m)
            continue;
        if (std::find(names.begin(), names.end(), m->GetGameObject()->Name()) == names.end())
            unpopMenu(m.Get(), false);
    }
}

void UIManager::UnpopStackedWhere(const std::function<bool(MenuBase*)>& match) {
    MenuList copy = menus;
    // Works from the top of the stack down, on a copy for the same reason as in unpopAll.
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) {
        if (*it && match(it->Get()))
            (*it)->unpopMe();
    }
}

void UIManager::ClearCachedWhere(const std::function<bool(MenuBase*)>& match) {
    for (auto it = _cachedMenus.begin(); it != _cachedMenus.end(); ++it) {
        MenuBase* menu = it->Get();
        if (menu && match(menu)) {
            // At most one cached menu goes per call, and the return right after it is needed
            // because the erase invalidates the iterator. Its destroy handlers are dropped first,
            // so nobody is told.
            _cachedMenus.erase(it);
            menu->OnDestroyEvent.Clear();
            menu->DestroyObject();
            return;
        }
    }
}

void UIManager::HideAllMenusExceptWhere(const std::function<bool(MenuBase*)>& except) {
    ForEachGroup([&](UIManager& group) {
        // Only visible menus are collected. One that was already hidden for another reason thus
        // stays hidden after the revert, and a second hide does not list a menu twice. The town's
        // main menu is left showing.
        for (const auto& m : group.menus) {
            if (m && !except(m.Get()) && !MenuRoles::Is(MenuRole::MainMenu, m.Get()) &&
                m->GetGameObject()->ActiveSelf())
                group.HiddenMenus.push_back(m);
        }
        for (const auto& m : group.HiddenMenus) {
            if (m)
                m->GetGameObject()->SetActive(false);
        }
    });
    // Counted on the manager that was called, so the matching RevertAllMenus must be called on the
    // same one.
    ++_hideCount;
}

void UIManager::RevertAllMenus() {
    // Hides can nest: after two of them the first revert takes the count from 2 to 1 and shows
    // nothing, and the second reaches 0 and shows the menus again. Surplus reverts stay at 0.
    _hideCount = std::max(0, _hideCount - 1);
    if (_hideCount != 0)
        return;
    ForEachGroup([](UIManager& group) {
        for (const auto& m : group.HiddenMenus) {
            if (m)
                m->GetGameObject()->SetActive(true);
        }
        group.HiddenMenus.clear();
    });
}

// Destroy handlers of the menus found below this object are dropped before anything closes, so the
// teardown does not set off what was waiting for them to close. The hide counts go back to 0
// together with the lists, or a later revert would count hides that no longer exist.
void UIManager::ClearAndReset() {
    for (MenuBase* menu : GetGameObject()->GetComponentsInChildren<MenuBase>(false))
        menu->OnDestroyEvent.Clear();
    unpopAll();
    ForEachGroup([](UIManager& group) { group.unpopAll(); });
    for (const auto& m : _cachedMenus) {
        if (!m)
            continue;
        m->OnDestroyEvent.Clear();
        m->DestroyObject();
    }
    _hideCount = 0;
    _cachedMenus.clear();
    HiddenMenus.clear();
    ForEachGroup([](UIManager& group) {
        group.HiddenMenus.clear();
        group._hideCount = 0;
    });
}

// --- input lock and camera --------------------------------------------------------------------------

void UIManager::SetEnableInput(bool enable) {
    // Each manager holds its own lock; the one shared camera takes input only while no open runs.
    if (enable != _enableInput)
        g_runningOpens = std::max(0, g_runningOpens + (enable ? -1 : 1));
    _enableInput = enable;
    if (platform::ui::UiCamera* cam = UiCam()) {
        const bool on = g_runningOpens == 0;
        cam->SetUseKeyboard(on);
        cam->SetUseMouse(on);
        cam->SetUseTouch(on);
    }
}

platform::ui::UiCamera* UIManager::UiCam() {
    // Looked up when first needed and again after the camera was destroyed. The toolkit's list
    // comes first, the slower scene search only when that list is empty.
    if (!_uiCam) {
        const auto& cameras = platform::ui::UiCamera::List();
        platform::ui::UiCamera* cam =
            cameras.empty() ? GameObject::FindObjectOfType<platform::ui::UiCamera>(true)
                            : cameras.front();
        _uiCam = cam;
    }
    return _uiCam.Get();
}

void UIManager::SetUiCam(platform::ui::UiCamera* camera) {
    _uiCam = camera;
}

bool UIManager::IsEnableUICamera() {
    platform::ui::UiCamera* cam = UiCam();
    return cam && cam->Enabled();
}

// Switches the camera component itself, apart from the input flags that SetEnableInput controls.
void UIManager::SetIsEnableUICamera(bool enable) {
    if (platform::ui::UiCamera* cam = UiCam())
        cam->SetEnabled(enable);
}

// --- sides and shared services ----------------------------------------------------------------------

namespace {

// The side's music, once the global group's loading menu (when one is stacked) has closed.
void MusicWhenLoadingEnds(bool battle) {
    // Captures the side by value and asks for the seams only when it runs, because it may run long
    // after this function has returned.
    auto play = [battle] {
        MenuSeams& seams = MenuSeams::Current();
        if (battle) {
            MenuSeams::Call("PlayBattleMusic", seams.PlayBattleMusic);
        } else {
            MenuSeams::Call("PlayMainMusic", seams.PlayMainMusic);
        }
    };
    auto* global = GlobalMenuUIGroupManager::Instance();
    MenuBase* loading = nullptr;
    for (const auto& m : global ? global->AllMenus() : UIManager::MenuList{}) {
        if (MenuRoles::Is(MenuRole::LoadingMenu, m.Get()))
            loading = m.Get();
    }
    if (loading) {
        // The loading menu's destruction starts the music, so it does not play over the loading
        // screen.
        loading->OnDestroyEvent.Add(play);
    } else {
        play();
    }
}

}  // namespace

// The town is put away before the battle side is shown, and the battle notice goes out last, when
// both groups have switched.
void UIManager::EnterBattle() {
    MenuSeams& seams = MenuSeams::Current();
    if (MenuBase* bar = ButtonMenu())
        MenuSeams::Call("ShowButtonBarLayout", seams.ShowButtonBarLayout, *bar, false);
    if (auto* main = MainMenuUIGroupManager::Instance())
        main->OnEnterBattle();
    if (auto* battle = BattleMenuUIGroupManager::Instance())
        battle->OnEnterBattle();
    MusicWhenLoadingEnds(true);
    MenuSeams::Call("OnBattleMenuActive", seams.OnBattleMenuActive);
}

// Returns to the bare town: OnBackToMainMenuRoot closes the town's other menus. The callback runs
// before this method returns and does not wait for a loading menu to close.
void UIManager::BackToMainMenu(std::function<void()> callback) {
    MenuSeams& seams = MenuSeams::Current();
    if (MenuBase* bar = ButtonMenu())
        MenuSeams::Call("ShowButtonBarLayout", seams.ShowButtonBarLayout, *bar, true);
    if (auto* main = MainMenuUIGroupManager::Instance())
        main->OnBackToMainMenuRoot();
    if (auto* battle = BattleMenuUIGroupManager::Instance())
        battle->OnBackToMainMenu();
    MusicWhenLoadingEnds(false);
    if (callback)
        callback();
}

// Unlike BackToMainMenu, this keeps the town's stacked menus, has their depth counted anew, and
// starts the music without waiting for a loading menu.
void UIManager::Revert() {
    MenuSeams& seams = MenuSeams::Current();
    if (MenuBase* bar = ButtonMenu())
        MenuSeams::Call("ShowButtonBarLayout", seams.ShowButtonBarLayout, *bar, true);
    if (auto* main = MainMenuUIGroupManager::Instance())
        main->OnBackToMainMenu();
    if (auto* battle = BattleMenuUIGroupManager::Instance())
        battle->OnBackToMainMenu();
    MenuSeams::Call("PlayMainMusic", seams.PlayMainMusic);
}

Routine UIManager::PopAllButtonMenu() {
    // The bar exists once; a second request ends here while the first bar is alive.
    if (_buttonMenu)
        co_return;
    MenuSeams& seams = MenuSeams::Current();
    const bool tovrik = seams.ButtonBarIsTovrik && seams.ButtonBarIsTovrik();
    WeakRef<UIManager> self = this;
    // Named outside the co_await: g++ 12 destroys a lambda temporary of a co_await expression twice.
    std::function<void(MenuBase*)> opened = [self](MenuBase* menu) {
        if (!self || !menu)
            return;
        self->_buttonMenu = menu;
        menu->OnDestroyEvent.Add([self] {
            if (self)
                self->OnButtonMenuUnpop();
        });
        // Both prefabs end up under one name, so later lookups need not know which of them was
        // opened.
        menu->GetGameObject()->SetName("AllButtonMenu");
    };
    co_await popMenuAsync(tovrik ? "AllButtonMenuTovrik" : "AllButtonMenu", MenuGroup::Base,
                          MenuType::Of<MenuBase>(), std::move(opened), true, {});
}

Routine UIManager::PopTimelineDialogMenu() {
    if (_timelineDialogMenu)
        co_return;
    GameObject* go = nullptr;
    try {
        // Calls the core directly, so the dialog stays on this manager instead of going to the
        // global group. Being unmanaged, it enters neither the stack nor the depth and does not
        // take the focus.
        go = popMenuImmediateCore("TimelineDialogMenu", false);
    } catch (const std::exception& e) {
        LogUiError(e.what());
        co_return;
    }
    if (!go)
        co_return;
    // The core has just shown the dialog; it is hidden again and waits, set up, until it is
    // needed.
    go->SetActive(false);
    if (MenuBase* dialog = go->GetComponent<MenuBase>()) {
        _timelineDialogMenu = dialog;
        MenuSeams::Call("InitTimelineDialog", MenuSeams::Current().InitTimelineDialog, *dialog);
        WeakRef<UIManager> self = this;
        dialog->OnDestroyEvent.Add([self] {
            if (self)
                self->OnTimelineDialogMenuUnpop();
        });
    }
    co_await platform::NextFrame{};
}

void UIManager::OnTimelineDialogMenuEnable() {
    SetRootActive(MainMenuUIGroupManager::Instance(), false);
    SetRootActive(BattleMenuUIGroupManager::Instance(), false);
    SetRootActive(GlobalMenuUIGroupManager::Instance(), false);
    if (MenuBase* bar = ButtonMenu())
        bar->GetGameObject()->SetActive(false);
}

void UIManager::OnTimelineDialogMenuDisable() {
    // The sides are not restored as they were but chosen anew: exactly one of town and battle
    // comes back, depending on which view applies now, together with the global group and the
    // button bar.
    const bool town = MenuSeams::Call("TownViewApplies", MenuSeams::Current().TownViewApplies);
    SetRootActive(MainMenuUIGroupManager::Instance(), town);
    SetRootActive(BattleMenuUIGroupManager::Instance(), !town);
    SetRootActive(GlobalMenuUIGroupManager::Instance(), true);
    if (MenuBase* bar = ButtonMenu())
        bar->GetGameObject()->SetActive(true);
}

void UIManager::ClearToFuzzy(float time) {
    MenuSeams::Call("ClearToFuzzy", MenuSeams::Current().ClearToFuzzy, time);
}
void UIManager::FuzzyToClear(float time) {
    MenuSeams::Call("FuzzyToClear", MenuSeams::Current().FuzzyToClear, time);
}
void UIManager::SetFuzzy(float value) {
    MenuSeams::Call("SetFuzzy", MenuSeams::Current().SetFuzzy, value);
}

// --- groups -----------------------------------------------------------------------------------------

void MainMenuUIGroupManager::OnEnterBattle() {
    if (MenuRoles::Find(MenuRole::MainMenu))
        MenuSeams::Call("ResetMainMenuFrame", MenuSeams::Current().ResetMainMenuFrame);
    SetRootActive(this, false);
    UnpopStackedWhere([](MenuBase* m) { return dynamic_cast<SubMenuBase*>(m) != nullptr; });
    // The lock follows the closing of the sub menus, and the depth is then set to 0. While the
    // battle lasts, stacking or removing town menus does not move it.
    _isDepthLocked = true;
    MenuDepth.SetValue(0);
}

void MainMenuUIGroupManager::OnBackToMainMenuRoot() {
    // Runs while the depth is still locked from the battle, so closing three menus here leaves it
    // at 0 instead of taking it to -3.
    UnpopStackedWhere([](MenuBase* m) {
        return !MenuRoles::Is(MenuRole::BottomBar, m) && !MenuRoles::Is(MenuRole::MainMenu, m);
    });
    SetRootActive(this, true);
    _isDepthLocked = false;
}

void MainMenuUIGroupManager::OnBackToMainMenu() {
    SetRootActive(this, true);
    // Changes to the stack during the battle were not counted, so the depth is worked out from the
    // stack itself. Four live menus, one of them without depth, give 3.
    int count = 0;
    for (const auto& m : menus) {
        if (m && !IsWithoutDepth(m->GetGameObject()->Name()))
            ++count;
    }
    MenuDepth.SetValue(count);
    _isDepthLocked = false;
}

Routine BattleMenuUIGroupManager::popMenuAsync(std::string menuName, MenuType type,
                                               OpenedAction action, bool managed, Param param) {
    const auto battleType = MenuRoles::Type(MenuRole::BattleMenu);
    const bool isBattleMenu = battleType && *battleType == type.type;
    // Only one battle display may exist. A further request opens nothing and applies its action to
    // the display already stacked; should FindOne find two, the error is logged.
    if (isBattleMenu && HasBattleMenu) {
        if (action) {
            MenuBase* display = nullptr;
            try {
                display =
                    FindOne([](MenuBase* m) { return MenuRoles::Is(MenuRole::BattleMenu, m); },
                            "battle display");
                action(display);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(e.what(), Flint::FlintLogType::UI);
            }
        }
        co_return;
    }
    co_await popMenuAsyncCore(std::move(menuName), std::move(type), std::move(action), managed,
                              std::move(param));
    if (isBattleMenu)
        HasBattleMenu = true;
}

void BattleMenuUIGroupManager::unpopMenu(MenuBase* menu, bool cached) {
    // Read before the closing, because the menu may be gone afterwards. Resetting HasBattleMenu
    // lets the next request open a display again.
    const bool isBattleMenu = MenuRoles::Is(MenuRole::BattleMenu, menu);
    UIManager::unpopMenu(menu, cached);
    if (isBattleMenu)
        HasBattleMenu = false;
}

void BattleMenuUIGroupManager::OnEnterBattle() {
    SetRootActive(this, true);
    MenuSeams& seams = MenuSeams::Current();
    const auto plotType = MenuRoles::Type(MenuRole::PlotMenu);
    if (plotType && seams.PlotMenuDue && seams.PlotMenuDue()) {
        // The menu type is known here only by its role, so the finder goes through the object's
        // menu components and takes the one registered as the plot menu.
        MenuType type{*plotType, [](GameObject& go) -> MenuBase* {
                          for (MenuBase* m : go.GetComponents<MenuBase>()) {
                              if (MenuRoles::Is(MenuRole::PlotMenu, m))
                                  return m;
                          }
                          return nullptr;
                      }};
        StartCoroutine(popMenuAsync("PlotMenu", std::move(type), {}, true, {}));
    }
}

void BattleMenuUIGroupManager::OnBackToMainMenu() {
    // The battle menus are hidden with their root but stay stacked.
    SetRootActive(this, false);
    if (MenuRoles::Find(MenuRole::BattleMenu))
        MenuSeams::Call("HideBattleTips", MenuSeams::Current().HideBattleTips);
}

void GlobalMenuUIGroupManager::LateUpdate() {
    // GetTouch(0) needs at least one touch, so this check comes first. The effect follows the
    // first finger only, in the frame it comes down.
    if (platform::Input::TouchCount() == 0)
        return;
    const platform::Touch touch = platform::Input::GetTouch(0);
    platform::ui::UiCamera* eventCamera = platform::ui::UiCamera::CurrentCamera();
    platform::ui::UiCamera* mainCamera = platform::ui::UiCamera::Main();
    if (touch.Phase != platform::TouchPhase::Began || !eventCamera || !mainCamera || !ClickEffect)
        return;
    const platform::Vector3 origin = eventCamera->ScreenToWorldPoint(touch.Position);
    // A point 100 units in front of the touch, along the event camera's view. The effect goes
    // where the line from it to the main camera crosses the plane z = 0.
    const platform::Vector3 p = origin + eventCamera->GetTransform()->Forward() * 100.0f;
    const platform::Vector3 c = mainCamera->GetTransform()->Position();
    // Line parallel to the plane: there is no crossing, and the division below would be by zero.
    if (c.z == p.z)
        return;
    // Share of the way from p to the camera at which z becomes 0. With p.z = 90 and c.z = -10 it
    // is -90 / -100 = 0.9, so p.x = 20 and c.x = 0 give x = 20 - 18 = 2.
    const float k = (0.0f - p.z) / (c.z - p.z);
    ClickEffect->GetTransform()->SetPosition({p.x + (c.x - p.x) * k, p.y + (c.y - p.y) * k, 0.0f});
    // Off and on again restarts the effect when it is still playing from the previous touch.
    ClickEffect->SetActive(false);
    ClickEffect->SetActive(true);
}

void GlobalMenuUIGroupManager::OnUserLogin() {
    MenuSeams::Skipped("hero preview redress after login");
}

}  // namespace Orvex::UI
