/*
 * Carries a menu from construction to its close. Constructors enter it in a list that FindActive
 * searches, Start wires its colliders to the click and press handlers, and OnEnable replays the
 * opening animation and covers the screen for full-screen menus. unpopMe closes it in one of two
 * ways: a cached close keeps the object and runs the destroy event at once, an uncached one
 * destroys the object and runs the event afterwards. Both take the event and the waiters off the
 * menu before running them.
 */
#include "ui/menu/MenuBase.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/RecycleAtlas.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EndOfFrame.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TaskCompletionSource.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitFixedSteps.h"
#include "platform/engine/WaitUntil.h"
#include "platform/rx/DestroyTrigger.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/AutoDepth.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/AutoDepthLogic.h"
#include "ui/menu/CheckIphoneX.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MenuAnimator.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"

using platform::GameObject;
using platform::Routine;
using platform::WeakRef;

namespace Orvex::UI {

struct MenuBase::UnpopAwaiter {
    platform::TaskCompletionSource<bool> source;
};

namespace {

// The menu's animator when its current state is "in" (it played the opening animation).
MenuAnimator* OpenedAnimator(GameObject* go) {
    // Null also covers a menu without an animator, so callers simply skip the animation then.
    MenuAnimator* animator = go ? go->GetComponent<MenuAnimator>() : nullptr;
    return animator && animator->CurrentStateName() == "in" ? animator : nullptr;
}

GameObject* DirectChild(GameObject* go, const std::string& name) {
    for (platform::Transform* child : go->GetTransform()->Children()) {
        if (child->GetGameObject()->Name() == name)
            return child->GetGameObject();
    }
    return nullptr;
}

}  // namespace

// A full-screen menu covers the whole screen, whatever its layout's own background leaves out: what
// lies under it (the town, the bars, the screen it was opened from) neither shows nor takes a tap.
void MenuBase::CoverScreen(GameObject& menu) {
    constexpr const char* kBackdrop = "ScreenBackdrop";
    // The child's name marks the work as done: OnEnable comes here each time a full-screen menu is
    // shown, and a second backdrop must not pile up.
    if (DirectChild(&menu, kBackdrop) != nullptr)
        return;
    const auto* root = menu.GetComponentInParent<platform::ui::UiRoot>(true);
    if (root == nullptr)
        return;
    GameObject* backdrop = GameObject::Create(kBackdrop, &menu);
    auto* picture = backdrop->AddComponent<platform::ui::UiSprite>();
    picture->SetSpriteName("screen_backdrop");
    picture->SetDimensions(root->ManualWidth(), root->ManualHeight());
    picture->SetDepth(-100);  // under the layout's own widgets, which count from about 0
    // The collider is what makes the backdrop take the taps.
    platform::ui::UiTools::AddWidgetCollider(backdrop);
}

namespace {

// Every menu component alive, attached or not, in no order.
std::vector<MenuBase*>& LiveMenus() {
    // Built on first use, so a menu constructed early finds the list ready.
    static std::vector<MenuBase*> menus;
    return menus;
}

// The local y of the first child of a bar's object, truncated.
int FirstChildY(MenuBase* bar) {
    platform::Transform* t = bar->GetTransform();
    return t->ChildCount() > 0 ? static_cast<int>(t->GetChild(0)->LocalPosition().y) : 0;
}

}  // namespace

MenuBase::MenuBase() {
    LiveMenus().push_back(this);
}

// A clone must register itself as well. _unpopAwaiter is not copied, so closing the clone does not
// release those who wait for the original.
MenuBase::MenuBase(const MenuBase& other)
    : Flint::FlintBehaviour(other),
      Flint::IMenuBase(other),
      isStacking(other.isStacking),
      IsFullScreenMenu(other.IsFullScreenMenu),
      CachedMenu(other.CachedMenu),
      state(other.state),
      BackButton(other.BackButton) {
    LiveMenus().push_back(this);
}

MenuBase::~MenuBase() {
    auto& menus = LiveMenus();
    // Fills the gap with the last entry instead of shifting the rest: removing A from A, B, C
    // leaves C, B. The list therefore has no usable order.
    if (const auto at = std::find(menus.begin(), menus.end(), this); at != menus.end()) {
        *at = menus.back();
        menus.pop_back();
    }
}

// Returns the active menu in a loaded scene that matches, or null. A single match comes straight
// from the live list. With two or more, that unordered list cannot decide, so the objects are
// walked and the first match of that walk wins.
MenuBase* MenuBase::FindActive(const std::function<bool(const MenuBase&)>& match) {
    MenuBase* found = nullptr;
    for (MenuBase* menu : LiveMenus()) {
        const platform::GameObject* object = menu->GetGameObject();
        if (object == nullptr || !object->ActiveInHierarchy())
            continue;
        const platform::Scene* scene = object->GetScene();
        if (scene == nullptr || !scene->IsLoaded() || !match(*menu))
            continue;
        if (found != nullptr) {
            for (MenuBase* walked : platform::GameObject::FindObjectsOfType<MenuBase>(false)) {
                if (match(*walked))
                    return walked;
            }
            return nullptr;
        }
        found = menu;
    }
    return found;
}

Routine MenuBase::Init() {
    Initialized = true;
    PlayStartSound();
    co_return;
}

Routine MenuBase::Init(Param param) {
    (void)param;
    co_await Init();
}

void MenuBase::Awake() {
    OnAwake();
}

void MenuBase::OnAwake() {
    Flint::FlintExtensions::AddMissingComponent<AutoDepth>(this);
    Flint::FlintExtensions::AddMissingComponent<Flint::RecycleAtlas>(this);
}

void MenuBase::Start() {
    onStart();
    WeakRef<MenuBase> self = this;
    // Runs after onStart, so colliders created there are wired too, as are those on inactive
    // children. Colliders added later get no handlers from here.
    for (auto* collider :
         GetGameObject()->GetComponentsInChildren<platform::ui::UiCollider>(true)) {
        auto* listener = platform::ui::UiEventListener::Get(collider->GetGameObject());
        listener->onClick.Subscribe([self](GameObject* btn) {
            if (self)
                self->OnBtnClick(btn);
        });
        listener->onPress.Subscribe([self](GameObject* btn, bool pressed) {
            if (self)
                self->OnKeyDown(btn, pressed);
        });
    }
    if (!CheckIphoneX::DeviceIsIphoneX())
        return;
    if (GameObject* top = DirectChild(GetGameObject(), "top")) {
        if (auto* w = top->GetComponent<platform::ui::UiWidget>())
            w->SetUpdateAnchorsMode(platform::ui::UiRect::AnchorUpdate::OnUpdate);
        SetHairTop(top);
    }
    if (GameObject* bottom = DirectChild(GetGameObject(), "bottom")) {
        if (auto* w = bottom->GetComponent<platform::ui::UiWidget>())
            w->SetUpdateAnchorsMode(platform::ui::UiRect::AnchorUpdate::OnUpdate);
        SetHairBottom(bottom);
    }
}

// Shifts the present anchors, so a second call on the same widget would move it again. With the
// upper bar's first child at y 700 the top anchor changes by 700 - 783 = -83; without the bar it
// drops by 88.
void MenuBase::SetHairTop(GameObject* top) {
    auto* widget = top ? top->GetComponent<platform::ui::UiWidget>() : nullptr;
    if (!widget)
        return;
    const float s = CheckIphoneX::SafeScale();
    if (MenuBase* upper = MenuRoles::Find(MenuRole::UpperBar)) {
        widget->TopAnchor.Absolute += FirstChildY(upper) - 783;
    } else {
        widget->TopAnchor.Absolute -= 88;
    }
    // Takes half of the scale's reduction: a safe scale of 0.9 gives a factor of 0.95, and the
    // factor never exceeds 1.
    widget->BottomAnchor.Relative *= std::min(s + (1.0f - s) * 0.5f, 1.0f);
}

void MenuBase::SetHairBottom(GameObject* bottom) {
    auto* widget = bottom ? bottom->GetComponent<platform::ui::UiWidget>() : nullptr;
    if (!widget)
        return;
    // Dividing by a scale below 1 raises the edge: 0.18 at a scale of 0.9 becomes 0.2.
    widget->TopAnchor.Relative /= CheckIphoneX::SafeScale();
    if (MenuBase* bar = MenuRoles::Find(MenuRole::BottomBar)) {
        // A bar child at y -700 raises the bottom anchor by 83.
        widget->BottomAnchor.Absolute += FirstChildY(bar) + 783;
    } else {
        widget->BottomAnchor.Absolute += 88;
    }
}

Routine MenuBase::WatchOpening() {
    WeakRef<MenuAnimator> animator = GetGameObject()->GetComponent<MenuAnimator>();
    // Named outside the co_await: g++ 12 destroys a lambda temporary of a co_await expression twice.
    platform::WaitUntil opened{
        [animator] { return !animator || animator->NormalizedTime() >= 1.0f; }};
    // Ends as well when the animator is destroyed, so the routine cannot wait forever on a menu
    // that is gone.
    co_await opened;
    if (animator)
        animator->SetEnabled(false);
}

void MenuBase::OnEnable() {
    if (MenuAnimator* animator = OpenedAnimator(GetGameObject())) {
        animator->SetEnabled(true);
        // Stops the watcher of an earlier opening, so that one at most waits on this animator.
        if (animDis)
            StopCoroutine(animDis);
        animator->Play("in");
        animDis = StartCoroutine(WatchOpening());
    }
    if (IsFullScreenMenu) {
        MenuSeams::Call("SetTownCameraEnabled", MenuSeams::Current().SetTownCameraEnabled, false);
        CoverScreen(*GetGameObject());
    }
    // Needed on each showing, because unpopMe calls DestroyMe on these components and a cached
    // menu can be enabled again.
    Flint::FlintExtensions::AddMissingComponent<AutoDepthLogic>(this);
}

void MenuBase::OnDisable() {
    if (IsFullScreenMenu)
        MenuSeams::Call("SetTownCameraEnabled", MenuSeams::Current().SetTownCameraEnabled, true);
}

// Empties the menu's event and awaiter before running anything, so a handler that adds to the
// event or closes the menu again does not run the same handlers twice. Waiters are released after
// the handlers have finished.
void MenuBase::RunDestroyEvent() {
    MenuAction event = std::move(OnDestroyEvent);
    OnDestroyEvent.Clear();
    auto awaiter = std::move(_unpopAwaiter);
    _unpopAwaiter.reset();
    event.Invoke();
    if (awaiter)
        awaiter->source.TrySetResult(true);
}

void MenuBase::unpopMe(bool cached) {
    GameObject* go = cachedGameObject();
    if (!go || go->IsDestroying())
        return;
    for (AutoDepthLogic* logic : go->GetComponentsInChildren<AutoDepthLogic>(true))
        logic->DestroyMe();
    if (!cached) {
        // The closing routine deactivates and destroys this menu's object, so it is started on a
        // group manager that outlives it. The menu itself is the host only when neither manager
        // exists.
        UIManager* host = GlobalMenuUIGroupManager::Instance();
        if (!host)
            host = UIManager::BaseInstance();
        if (host) {
            host->StartCoroutine(unpop());
        } else {
            StartCoroutine(unpop());
        }
        return;
    }
    if (UIManager* owner = GroupController.Get()) {
        owner->removeAndCache(this);
    } else {
        go->SetActive(false);
    }
    // A cached object is not destroyed, so its trigger is removed by hand to end what was tied to
    // this showing.
    if (auto* trigger = go->GetComponent<platform::rx::DestroyTrigger>())
        platform::Component::Destroy(trigger);
    RunDestroyEvent();
}

// Plays the closing state if there is one, removes the menu, then reports the close. After the
// removal `this` may be dead, so the rest relies on locals kept in the routine and on the weak
// `self`.
Routine MenuBase::unpop() {
    WeakRef<MenuBase> self = this;
    if (!cachedGameObject())
        co_return;
    if (MenuAnimator* animator = OpenedAnimator(GetGameObject())) {
        animator->SetEnabled(true);
        animator->Play("out");
        // Waits a fixed ten steps, independent of the animator's state length.
        co_await platform::WaitFixedSteps{10};
        if (!self)
            co_return;
        GetGameObject()->SetActive(false);
    }
    // The menu is gone after this frame: keep what runs after it.
    MenuAction event = std::move(OnDestroyEvent);
    OnDestroyEvent.Clear();
    auto awaiter = std::move(_unpopAwaiter);
    _unpopAwaiter.reset();
    // A grouped menu is removed through its manager, so that the manager's records change with it.
    if (UIManager* owner = GroupController.Get()) {
        owner->removeAndDestroy(this);
    } else {
        DestroyObject();
    }
    // The destruction happens after this frame's end-of-frame waits; the event runs the frame after it.
    co_await platform::EndOfFrame{};
    co_await platform::NextFrame{};
    // Handlers added during the wait run before those saved above.
    if (self) {
        // Still alive (destroy refused): what was added meanwhile runs too.
        self->OnDestroyEvent.Invoke();
        self->OnDestroyEvent.Clear();
    }
    event.Invoke();
    if (awaiter)
        awaiter->source.TrySetResult(true);
}

// Those who wait at the same time share one awaiter. The local copy keeps the source alive after
// the close has reset the member; a wait begun after that gets a new awaiter.
platform::Task<bool> MenuBase::WaitForUnpop() {
    if (!_unpopAwaiter)
        _unpopAwaiter = std::make_shared<UnpopAwaiter>();
    auto awaiter = _unpopAwaiter;
    co_return co_await awaiter->source.Task();
}

// Gives the origin when the seam is not set or has no answer, which a caller cannot tell from a
// real position at zero.
platform::Vector3 MenuBase::WorldPosToUIPos(const platform::Vector3& worldPos) const {
    auto& seam = MenuSeams::Current().WorldPosToUIPos;
    std::optional<platform::Vector3> pos = seam ? seam(worldPos) : std::nullopt;
    return pos.value_or(platform::Vector3{0, 0, 0});
}

// Closes this menu and opens the one the guide number leads to. An unknown number is logged and
// leaves this menu open.
void MenuBase::GotoMenu(std::uint32_t guideToMenu) {
    MenuSeams& seams = MenuSeams::Current();
    std::optional<std::string> target =
        MenuSeams::Call("MenuRouteName", seams.MenuRouteName, guideToMenu);
    if (!target) {
        platform::EngineLog::Error("没有key == " + std::to_string(guideToMenu) + " 的界面");
        return;
    }
    unpopMe();
    Flint::FlintLog::Log(*target);
    UIManager* base = UIManager::BaseInstance();
    if (UIManager::IsBattleSideMenu(*target)) {
        auto open =
            UIManager::ToBattleSide(*target, UIManager::MenuType::Of<MenuBase>(), {}, true, {});
        if (open && base)
            base->StartCoroutine(std::move(*open));
        return;
    }
    // Captures values only and looks the base group up again, since it may run later, when this
    // menu no longer exists.
    auto openInTown = [name = *target, guideToMenu] {
        UIManager* b = UIManager::BaseInstance();
        if (!b || name == "MainMenu")
            return;
        // Both numbers open the same menu with a different argument: 130 passes 3, 220 passes 2.
        if (guideToMenu == 130 || guideToMenu == 220) {
            b->StartCoroutine(b->popMenuAsync<MenuBase>("BuildingUpgradeMenu", {}, true,
                                                        {std::any(guideToMenu == 130 ? 3u : 2u)}));
            return;
        }
        b->StartCoroutine(b->popMenuAsync<MenuBase>(name, {}, true, {}));
    };
    auto* main = MainMenuUIGroupManager::Instance();
    // While the town group's root is hidden, the opening is handed to PressCastleButton as a
    // callback instead of being run here.
    if (main && main->UIRootTrans() && !main->UIRootTrans()->GetGameObject()->ActiveInHierarchy()) {
        MenuSeams::Call("PressCastleButton", seams.PressCastleButton,
                        std::function<void()>(openInTown));
        return;
    }
    openInTown();
}

}  // namespace Orvex::UI
