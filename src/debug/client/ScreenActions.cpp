/*
 * Turns names and paths into live screen objects and plays touches on them through the input
 * injector. A lookup goes through the menu groups and walks the transforms below a menu, passing
 * over inactive branches, so what it returns is showing in the hierarchy. A gesture first works
 * out a screen point and raycasts it; input is queued only when that succeeds, and otherwise the
 * returned Tap carries the reason as text. The touches share one finger id, and a held finger's
 * position is kept between calls until it is lifted. Queued input plays out later, so a caller
 * polls Quiet before it reads the screen or acts again.
 */
#include "debug/client/ScreenActions.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/AppSeams.h"
#include "debug/client/StepScript.h"
#include "framework/FlintLog.h"
#include "net/ReplyWait.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputInjector.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiWidget.h"
#include "platform/ui/SpringPanel.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuAnimator.h"
#include "ui/menu/UIManager.h"
#include "ui/widgets/SlidableMenu.h"

namespace Orvex::App::ScreenActions {

namespace {

// The one touch id of every gesture here: a begin, its moves and its end belong together only
// because they carry the same id.
constexpr int kFinger = 1;

// The order counts: OpenMenuObject takes the first group that holds a name, and OpenMenus numbers
// the menus in this order.
std::vector<UI::UIManager*> Groups() {
    std::vector<UI::UIManager*> groups;
    for (UI::UIManager* group :
         {static_cast<UI::UIManager*>(UI::MainMenuUIGroupManager::Instance()),
          static_cast<UI::UIManager*>(UI::GlobalMenuUIGroupManager::Instance()),
          static_cast<UI::UIManager*>(UI::BattleMenuUIGroupManager::Instance()),
          UI::UIManager::BaseInstance()}) {
        // A group's instance may be null, and the base instance may be one of the groups already
        // listed; without this check its menus would be walked twice.
        if (group != nullptr && std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
    }
    return groups;
}

}  // namespace

// The walk starts at the object itself, so a menu's own root object returns itself. `object` must
// not be null.
platform::GameObject* MenuOf(platform::GameObject* object) {
    for (platform::Transform* t = object->GetTransform(); t != nullptr; t = t->Parent()) {
        if (t->GetGameObject()->GetComponent<UI::MenuBase>() != nullptr)
            return t->GetGameObject();
    }
    return nullptr;
}

// Climbs from `inner` towards the root rather than searching below `outer`, so the cost is the
// depth of `inner` and not the size of the menu. An object holds itself.
bool Holds(const platform::GameObject* outer, const platform::GameObject* inner) {
    for (const platform::Transform* t = inner->GetTransform(); t != nullptr; t = t->Parent()) {
        if (t->GetGameObject() == outer)
            return true;
    }
    return false;
}

// Three lookups, from the most specific to the loosest: the groups' own lists, then any live menu
// component of that name, then plain objects directly under the host's group roots. A later one
// runs only when those before it found nothing.
platform::GameObject* OpenMenuObject(const std::string& name) {
    for (UI::UIManager* group : Groups()) {
        // A group that throws on the lookup counts as not holding the menu, so the groups after it
        // are still asked.
        try {
            if (UI::MenuBase* menu = group->getMenu(name))
                return menu->GetGameObject();
        } catch (const std::exception&) {
        }
    }
    // A menu a feature opens outside its group's list (the guide's overlay, opened at once and
    // unmanaged) is still a live menu of that name on the screen.
    if (UI::MenuBase* menu = UI::MenuBase::FindActive([&name](const UI::MenuBase& m) {
            const platform::GameObject* object = m.GetGameObject();
            // An object already being destroyed can still be listed under its old name; handing it
            // out would leave the caller with an object about to go.
            return object->Name() == name && !object->IsDestroying();
        }))
        return menu->GetGameObject();
    // The application's own screens (the account and web pages) are plain objects named after
    // the menu under a group's root.
    IAppMenus* host = AppSeams::Current().Menus;
    // Without a menu host there are no group roots to look under, so the name is simply not open.
    if (host == nullptr)
        return nullptr;
    for (MenuGroup group :
         {MenuGroup::Base, MenuGroup::Global, MenuGroup::MainMenu, MenuGroup::Battle}) {
        platform::GameObject* root = host->GroupRoot(group);
        if (root == nullptr)
            continue;
        platform::Transform* t = root->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i) {
            platform::GameObject* child = t->GetChild(i)->GetGameObject();
            // Only direct children of the root are compared; a deeper object of the same name is
            // not taken for a menu.
            if (child->Name() == name && child->ActiveInHierarchy() && !child->IsDestroying())
                return child;
        }
    }
    return nullptr;
}

std::vector<UI::MenuBase*> OpenMenus() {
    // Drawn on top: the menu whose panel comes later in the panels' order; in one panel, the one
    // opened later.
    std::map<const platform::ui::UiPanel*, int> order;
    // A panel's position in the list becomes its rank: the later it stands, the higher its menus
    // sort.
    int at = 0;
    for (const platform::ui::UiPanel* panel : platform::ui::UiPanel::List())
        order[panel] = at++;
    std::vector<std::pair<int, UI::MenuBase*>> menus;
    int opened = 0;
    for (UI::UIManager* group : Groups()) {
        for (const auto& ref : group->AllMenus()) {
            UI::MenuBase* menu = ref.Get();
            if (menu == nullptr || menu->GetGameObject() == nullptr)
                continue;
            const auto* panel = platform::ui::UiPanel::Find(menu->GetTransform());
            const auto found = order.find(panel);
            // A menu whose panel is not in the list gets rank -1, which puts it beneath the menus
            // of every listed panel.
            const int place = found != order.end() ? found->second : -1;
            // Rank and running number packed into one key: the fourth menu met, on the panel of
            // rank 2, gets 200003, which beats 200001 on the same panel and 100007 on the panel
            // below. The ranks stay apart as long as fewer than 100000 menus are met.
            menus.emplace_back(place * 100000 + opened++, menu);
        }
    }
    std::stable_sort(menus.begin(), menus.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<UI::MenuBase*> result;
    // A menu listed by two groups has two keys; going from the top down keeps its highest place
    // and drops the rest.
    for (const auto& [place, menu] : menus) {
        if (std::find(result.begin(), result.end(), menu) == result.end())
            result.push_back(menu);
    }
    return result;
}

// The result follows the order of the groups, not the drawing order, and a group without a current
// menu adds nothing.
std::vector<UI::MenuBase*> CurrentMenus() {
    std::vector<UI::MenuBase*> menus;
    for (UI::UIManager* group : Groups()) {
        if (UI::MenuBase* menu = group->CurrentMenu(); menu != nullptr && menu->GetGameObject())
            menus.push_back(menu);
    }
    return menus;
}

// Depth first, parent before children: a match near the top of an early branch wins over later
// siblings. An inactive object ends the search of its whole branch, and a null root is accepted
// and finds nothing.
platform::GameObject* FindActive(platform::GameObject* root, const std::string& name) {
    if (root == nullptr || !root->ActiveInHierarchy())
        return nullptr;
    if (root->Name() == name)
        return root;
    platform::Transform* t = root->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        if (platform::GameObject* found = FindActive(t->GetChild(i)->GetGameObject(), name))
            return found;
    }
    return nullptr;
}

namespace {

// The children of `at` in the order a player sees them: a grid's in its layout order.
std::vector<platform::GameObject*> Children(platform::GameObject* at) {
    std::vector<platform::GameObject*> children;
    // A grid may lay its cells out in another order than the transform's children, so NAME[N] has
    // to count through the grid's own list to pick the cell seen in that place.
    if (const auto* grid = at->GetComponent<platform::ui::UiGrid>()) {
        for (platform::Transform* t : grid->GetChildList())
            children.push_back(t->GetGameObject());
        return children;
    }
    platform::Transform* t = at->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        children.push_back(t->GetChild(i)->GetGameObject());
    return children;
}

// An empty name matches any object, which is how a bare [N] counts children whatever they are
// called.
bool Matches(const platform::GameObject* object, const PathPart& part) {
    return part.Name.empty() || object->Name() == part.Name;
}

// The `index`-th active object (from 1) at or below `root` that `part` names, depth first.
platform::GameObject* NthActive(platform::GameObject* root, const PathPart& part, int& index) {
    if (root == nullptr || !root->ActiveInHierarchy())
        return nullptr;
    // `index` is shared by the whole recursion and drops only on a match. With 2, the first match
    // lowers it to 1 and the search goes on, first below that match and then beside it, until the
    // next one reaches 0.
    if (Matches(root, part) && --index == 0)
        return root;
    for (platform::GameObject* child : Children(root)) {
        if (platform::GameObject* found = NthActive(child, part, index))
            return found;
    }
    return nullptr;
}

// Three shapes of path are told apart: a lone NAME[N] counts matches at any depth, a path without
// indices is a plain lookup, and anything else is walked one level per part.
platform::GameObject* Below(platform::GameObject* menu, const std::string& path) {
    const std::vector<PathPart> parts = StepScript::SplitPath(path);
    platform::GameObject* found = nullptr;
    if (parts.size() == 1 && parts[0].Index > 0 && !parts[0].Name.empty()) {
        int index = parts[0].Index;
        found = NthActive(menu, parts[0], index);
    } else if (std::none_of(parts.begin(), parts.end(),
                            [](const PathPart& p) { return p.Index > 0; })) {
        // A single name is searched at any depth, while a longer path is handed to the menu
        // object's own Find.
        found = parts.size() == 1 ? FindActive(menu, path) : menu->Find(path);
    } else {
        // Each part is looked for only among the direct children of the one before. For
        // Grid/[2]/Icon, with a hidden first cell and two shown ones, the second shown cell is
        // taken, and Icon must be its direct child.
        found = menu;
        for (const PathPart& part : parts) {
            platform::GameObject* next = nullptr;
            int index = part.Index;
            for (platform::GameObject* child : Children(found)) {
                if (!Matches(child, part))
                    continue;
                // A part without an index takes the first child of that name even if it is
                // inactive; the check at the end then turns the whole path down.
                if (index == 0) {
                    next = child;
                    break;
                }
                if (child->ActiveInHierarchy() && --index == 0) {
                    next = child;
                    break;
                }
            }
            found = next;
            if (found == nullptr)
                break;
        }
    }
    // Find on the object and the step walk can both end on a hidden object, so activity is checked
    // once here for all three shapes.
    return found != nullptr && found->ActiveInHierarchy() ? found : nullptr;
}

}  // namespace

platform::GameObject* Find(const std::string& path) {
    const auto slash = path.find('/');
    if (slash != std::string::npos) {
        // Once the first part names an open menu the answer is final, even when it is null. Only
        // when it names none is the whole path, slash included, tried below each open menu.
        if (platform::GameObject* menu = OpenMenuObject(path.substr(0, slash)))
            return Below(menu, path.substr(slash + 1));
    }
    for (UI::MenuBase* menu : OpenMenus()) {
        // A menu can be listed by its group while its object is inactive; nothing in it could be
        // touched.
        if (!menu->GetGameObject()->ActiveInHierarchy())
            continue;
        if (platform::GameObject* found = Below(menu->GetGameObject(), path))
            return found;
    }
    return nullptr;
}

std::string PathOf(const platform::GameObject* object) {
    std::string path = object->Name();
    for (const platform::Transform* t = object->GetTransform()->Parent(); t; t = t->Parent())
        path = t->GetGameObject()->Name() + "/" + path;
    return path;
}

namespace {

// Where the held finger is down, if it is.
std::optional<platform::Vector2>& HeldAt() {
    // One value for the whole process, empty while no finger is held. HoldObject fills it and
    // LiftFinger empties it.
    static std::optional<platform::Vector2> point;
    return point;
}

// Where a finger put on the object lands; the tap's failure when it would not reach the object.
Tap Aim(platform::GameObject* target, bool onlyThere, platform::Vector2& point) {
    Tap tap;
    try {
        point = platform::ui::UiDriver::ScreenPointOf(target);
        platform::ui::UiCamera::Hit hit;
        // The raycast asks what would really receive the touch at that point, which can be another
        // object than the target.
        if (!platform::ui::UiCamera::Raycast(point, hit) || hit.Object == nullptr) {
            tap.Failure = "nothing to touch at " + PathOf(target);
            return tap;
        }
        tap.Hit = hit.Object;
        // Both directions are accepted: the collider may sit on a part inside the target, or on a
        // button around it when the target is just its label.
        if (onlyThere && !Holds(target, hit.Object) && !Holds(hit.Object, target)) {
            // A greyed-out button passes the tap on: say so rather than blame what took it.
            const auto* collider = target->GetComponent<platform::ui::UiCollider>();
            tap.Failure =
                PathOf(target) +
                (collider != nullptr && !collider->Enabled() ? " is greyed out: the tap reaches "
                                                             : " lies under ") +
                PathOf(hit.Object);
            return tap;
        }
    } catch (const std::exception& e) {
        // Finding the point can throw; the message becomes the tap's failure, so callers have one
        // way of failing to handle.
        tap.Failure = e.what();
    }
    return tap;
}

}  // namespace

// When something else covers the target, the returned Tap has both Hit and Failure set, so
// Failure, not Hit, tells whether a touch was sent.
Tap TapObject(platform::GameObject* target, bool onlyThere) {
    platform::Vector2 point;
    Tap tap = Aim(target, onlyThere, point);
    if (tap.Failure.empty())
        platform::InputInjector::Tap(kFinger, point);
    return tap;
}

Tap HoldObject(platform::GameObject* target, bool onlyThere) {
    platform::Vector2 point;
    Tap tap = Aim(target, onlyThere, point);
    if (tap.Failure.empty()) {
        platform::InputInjector::TouchBegin(kFinger, point);
        // The point is remembered because the object may move or vanish while held, and the finger
        // must still come up where it went down.
        HeldAt() = point;
    }
    return tap;
}

void LiftFinger() {
    // The exchange empties the stored point as it reads it, so a second call, or one with nothing
    // held, sends no stray touch end.
    if (const auto point = std::exchange(HeldAt(), std::nullopt))
        platform::InputInjector::TouchEnd(kFinger, *point);
}

Tap TapObjectWithin(platform::GameObject* target, const platform::GameObject* within) {
    platform::Vector2 point;
    Tap tap = Aim(target, false, point);
    // With a null `within` this check is skipped and whatever takes the touch is accepted.
    if (tap.Failure.empty() && within != nullptr && !Holds(within, tap.Hit))
        tap.Failure = PathOf(target) + " lies under " + PathOf(tap.Hit);
    if (tap.Failure.empty())
        platform::InputInjector::Tap(kFinger, point);
    return tap;
}

Tap TapObjectAside(platform::GameObject* target) {
    Tap tap;
    const auto* widget = target->GetComponent<platform::ui::UiWidget>();
    platform::ui::UiCamera* camera = platform::ui::UiCamera::FindCameraForLayer(target->Layer());
    // A layer without a camera of its own falls back to the main UI camera, which then projects
    // the corners.
    if (camera == nullptr)
        camera = platform::ui::UiCamera::Main();
    if (widget == nullptr || camera == nullptr) {
        tap.Failure = "nothing to touch at " + PathOf(target);
        return tap;
    }
    // Corners 0 and 2 are diagonal opposites, so these two points span the widget's rectangle on
    // the screen.
    const auto corners = widget->WorldCorners();
    const platform::Vector2 low = camera->WorldToScreenPoint(corners[0]);
    const platform::Vector2 high = camera->WorldToScreenPoint(corners[2]);
    constexpr int kColumns = 5, kRows = 9;
    for (int row = kRows - 1; row >= 0; --row) {
        for (int column = 0; column < kColumns; ++column) {
            // Points lie at the middle of each grid cell, never on the edge: a widget from x 100
            // to 200 is tried at 110, 130, 150, 170 and 190.
            const platform::Vector2 point(
                low.x + (high.x - low.x) * (static_cast<float>(column) + 0.5f) / kColumns,
                low.y + (high.y - low.y) * (static_cast<float>(row) + 0.5f) / kRows);
            platform::ui::UiCamera::Hit hit;
            // Only a hit on the target itself counts here; a child's collider over it is passed
            // by, unlike in Aim.
            if (platform::ui::UiCamera::Raycast(point, hit) && hit.Object == target) {
                tap.Hit = target;
                platform::InputInjector::Tap(kFinger, point);
                return tap;
            }
        }
    }
    tap.Failure = PathOf(target) + " lies under other widgets all over";
    return tap;
}

Tap DragObject(platform::GameObject* target, float dx, float dy, int moves) {
    platform::Vector2 from;
    Tap tap = Aim(target, true, from);
    if (!tap.Failure.empty())
        return tap;
    // At least one move, which also keeps the division below from being by zero.
    moves = std::max(moves, 1);
    const platform::Vector2 delta(dx, dy);
    platform::InputInjector::TouchBegin(kFinger, from);
    // The moves are measured from the start, not from each other, so rounding does not add up: dx
    // 80 in 4 moves gives 20, 40, 60 and 80, and the last is exactly where the finger lifts.
    for (int i = 1; i <= moves; ++i)
        platform::InputInjector::TouchMove(
            kFinger, from + delta * (static_cast<float>(i) / static_cast<float>(moves)));
    platform::InputInjector::TouchEnd(kFinger, from + delta);
    return tap;
}

Tap DragObjectOnto(platform::GameObject* target, platform::GameObject* onto, int moves) {
    platform::Vector2 from;
    Tap tap = Aim(target, false, from);
    if (!tap.Failure.empty())
        return tap;
    platform::Vector2 to;
    // Both ends are checked before the finger goes down, so a failure at `onto` leaves no touch
    // begun. The Tap returned then describes `onto`, not `target`.
    if (const Tap over = Aim(onto, false, to); !over.Failure.empty())
        return over;
    moves = std::max(moves, 1);
    platform::InputInjector::TouchBegin(kFinger, from);
    for (int i = 1; i <= moves; ++i)
        platform::InputInjector::TouchMove(
            kFinger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    platform::InputInjector::TouchEnd(kFinger, to);
    return tap;
}

bool Dragging() {
    const auto& views = platform::ui::UiScrollView::List();
    return std::any_of(views.begin(), views.end(),
                       [](const platform::ui::UiScrollView* view) { return view->IsDragging(); });
}

bool Scrolling() {
    for (const platform::ui::UiScrollView* view : platform::ui::UiScrollView::List()) {
        // The spring that pulls a view back sits on the view's own object and counts as motion
        // only while it is enabled.
        const auto* spring = view->GetGameObject()->GetComponent<platform::ui::SpringPanel>();
        if (view->IsPressed() || view->IsMoving() || (spring != nullptr && spring->Enabled()))
            return true;
    }
    return false;
}

namespace {

// Off by default: Quiet then only looks at whether replies are pending and does not block.
bool drivenReplies = false;

}  // namespace

void SetDrivenReplies(bool on) {
    drivenReplies = on;
}

// The order matters: running opens and queued input answer at once, before the wait for replies
// that may block, and the walk over the open menus comes last.
bool Quiet() {
    if (UI::UIManager::RunningOpens() > 0 || platform::InputInjector::PendingCount() > 0)
        return false;
    // Giving up on a reply is only logged. The Pending check below still decides whether the
    // screen counts as settled.
    if (drivenReplies && !Net::ReplyWait::Await(Net::ReplyWait::DrivenLimit))
        Flint::FlintLog::LogError("a driven step waited " +
                                  std::to_string(Net::ReplyWait::DrivenLimit.count()) + " s for " +
                                  Net::ReplyWait::GaveUpOn() + "; going on without it");
    if (Net::ReplyWait::Pending())
        return false;
    for (UI::MenuBase* menu : OpenMenus()) {
        const auto* animator = menu->GetGameObject()->GetComponent<UI::MenuAnimator>();
        // A disabled or inactive animator is ignored, since it would not advance and could hold
        // the screen unsettled for good. A normalized time of 1 means the opening has played
        // through.
        if (animator != nullptr && animator->IsActiveAndEnabled() && animator->NormalizedTime() < 1)
            return false;
        // A sliding menu sets its buttons at the slide's end.
        if (const auto* slide = dynamic_cast<const UI::SlidableMenu*>(menu);
            slide != nullptr && slide->Sliding())
            return false;
    }
    return true;
}

namespace {

// A menu's back or close button: something a finger presses, by the names the menus give them
// ("Back" alone names backgrounds).
bool IsBackButton(const platform::GameObject& object) {
    std::string name = object.Name();
    // Leading underscores go first, so _BtnClose compares as btnclose. A name of nothing but
    // underscores becomes empty and matches none.
    name.erase(0, name.find_first_not_of('_'));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::string_view names[] = {"btnback",  "btnclose", "btnreturn", "backbtn",
                                                 "closebtn", "close",    "return"};
    // The whole name must match, so BtnClose2 is not taken, and without a collider the object is
    // decoration that no finger can press.
    return std::find(std::begin(names), std::end(names), name) != std::end(names) &&
           object.GetComponent<platform::ui::UiCollider>() != nullptr;
}

}  // namespace

// Parent before children, in transform order, so the first match need not be the one drawn on top.
// Unlike FindActive it needs a root that is not null.
platform::GameObject* BackButtonIn(platform::GameObject* root) {
    if (!root->ActiveInHierarchy())
        return nullptr;
    if (IsBackButton(*root))
        return root;
    platform::Transform* t = root->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        if (platform::GameObject* found = BackButtonIn(t->GetChild(i)->GetGameObject()))
            return found;
    }
    return nullptr;
}

}  // namespace Orvex::App::ScreenActions
