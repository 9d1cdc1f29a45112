/*
 * Stacks menus through two shared statics, the list of open roots and an observable topmost depth.
 * Awake prepares the panels below a root and places them by type. Opening or raising a menu lifts
 * the topmost depth by 5, closing one recomputes it, and the subscriptions of always-on-top panels
 * follow each change.
 */
#include "ui/menu/AutoDepthLogic.h"

#include <algorithm>
#include <string>

#include "framework/FlintLog.h"
#include "platform/ui/UiPanel.h"
#include "ui/menu/AutoDepth.h"
#include "ui/menu/MenuBase.h"

using platform::WeakRef;

namespace Orvex::UI {

namespace {

// The references are weak: a root destroyed without DestroyMe leaves an empty entry, which the
// search for the highest root skips.
std::vector<WeakRef<AutoDepthLogic>>& Roots() {
    static std::vector<WeakRef<AutoDepthLogic>> roots;
    return roots;
}

bool IsPopToTopRoot(AutoDepth* depth) {
    return depth && depth->DepthType == AutoDepthType::PopToTop && depth->IsMenuRoot;
}

}  // namespace

const std::vector<WeakRef<AutoDepthLogic>>& AutoDepthLogic::AllAutoDepthScripts() {
    return Roots();
}

platform::rx::ReactiveProperty<std::int32_t>& AutoDepthLogic::currentMaxDepth() {
    static platform::rx::ReactiveProperty<std::int32_t> depth{0};
    return depth;
}

void AutoDepthLogic::Init() {
    Roots().clear();
    currentMaxDepth().SetValue(0);
}

AutoDepth* AutoDepthLogic::Depth() {
    if (!_depth)
        _depth = GetGameObject()->GetComponent<AutoDepth>();
    return _depth.Get();
}

// The panel gets base plus relative depth: base 10 and relative 2 give 12.
void AutoDepthLogic::InitDepth(std::int32_t baseDepth) {
    BaseDepth = baseDepth;
    if (AutoDepth* depth = Depth())
        depth->TargetPanel()->SetDepth(baseDepth + depth->RelativeDepth());
}

void AutoDepthLogic::ApplyDepth() {
    // The shared value changes first and BaseDepth copies it: with the topmost menu at 5, this one
    // gets 10.
    currentMaxDepth().SetValue(currentMaxDepth().Value() + 5);
    BaseDepth = currentMaxDepth().Value();
}

void AutoDepthLogic::Awake() {
    AutoDepth* self = Depth();
    if (!self) {
        Flint::FlintLog::LogError("no autoDepth find " + GetGameObject()->Name());
        return;
    }
    if (!self->IsMenuRoot)
        self->IsMenuRoot = GetGameObject()->GetComponent<MenuBase>() != nullptr;
    // A PopToTop panel that is no menu root takes no base depth of its own; the pass of its root
    // places it.
    if (self->DepthType == AutoDepthType::PopToTop && !self->IsMenuRoot)
        return;
    // A menu draws in its own panel: without one its widgets would draw with its group's root, under
    // every menu opened before it (the town over a full-screen menu).
    if (self->IsMenuRoot)
        self->TargetPanel();

    std::vector<AutoDepth*> depths;
    for (auto* panel : GetGameObject()->GetComponentsInChildren<platform::ui::UiPanel>(true)) {
        platform::GameObject* go = panel->GetGameObject();
        AutoDepth* depth = go->GetComponent<AutoDepth>();
        if (!depth)
            depth = go->AddComponent<AutoDepth>();
        depths.push_back(depth);
    }
    std::vector<AutoDepthLogic*> logics;
    std::int32_t counter = 0;
    for (AutoDepth* depth : depths) {
        // Zero means not numbered yet. Such panels get 0, 1, 2, 3, 4 in search order and 5 from
        // the sixth on; a relative depth set beforehand is kept and uses up no number.
        if (depth->RelativeDepth() == 0) {
            depth->SetRelativeDepth(counter);
            counter = std::min(counter + 1, 5);
        }
        platform::GameObject* go = depth->GetGameObject();
        AutoDepthLogic* logic = go->GetComponent<AutoDepthLogic>();
        if (!logic)
            logic = go->AddComponent<AutoDepthLogic>();
        logic->InitDepth(BaseDepth);
        logics.push_back(logic);
    }

    switch (self->DepthType) {
        case AutoDepthType::PopToTop:
            // Must come before the loop, which hands the BaseDepth set here to every panel: at
            // base 10, relative depths 0, 1 and 2 land on 10, 11 and 12.
            ApplyDepth();
            for (AutoDepthLogic* logic : logics)
                logic->InitDepth(BaseDepth);
            Roots().emplace_back(this);
            break;
        case AutoDepthType::AlwaysOnTop: {
            // Weak, because single panels can go while the subscription lives on; the handler
            // skips those.
            std::vector<WeakRef<AutoDepthLogic>> followers(logics.begin(), logics.end());
            _depthDis.Dispose();
            _depthDis = currentMaxDepth().Subscribe([followers](std::int32_t max) {
                for (const auto& logic : followers) {
                    if (!logic)
                        continue;
                    // Panels that were given an AutoDepth above start as PopToTop; this marks them
                    // with the type they follow.
                    if (AutoDepth* depth = logic->Depth())
                        depth->DepthType = AutoDepthType::AlwaysOnTop;
                    logic->InitDepth(max + 5);
                }
            });
            break;
        }
        default:
            // With base 0 the panel's depth is just its relative depth.
            InitDepth(0);
            break;
    }
}

void AutoDepthLogic::BringToTop() {
    auto& roots = Roots();
    // Only a root that Awake has registered can rise; for others the call does nothing.
    if (!IsPopToTopRoot(Depth()) || std::find(roots.begin(), roots.end(), this) == roots.end())
        return;
    // Already the topmost: nothing over it to rise above.
    if (BaseDepth == currentMaxDepth().Value())
        return;
    ApplyDepth();
    // Searched afresh, so panels that received their logic after Awake move along too.
    for (AutoDepthLogic* logic : GetGameObject()->GetComponentsInChildren<AutoDepthLogic>(true))
        logic->InitDepth(BaseDepth);
}

void AutoDepthLogic::DestroyMe() {
    auto& roots = Roots();
    auto it = std::find(roots.begin(), roots.end(), this);
    if (IsPopToTopRoot(Depth()) && it != roots.end()) {
        // Erased before the search below, so its own depth does not count. With roots at 5, 10 and
        // 15, closing 15 gives 10, closing 5 leaves 15, and closing the last one gives 0.
        roots.erase(it);
        // The topmost menu still open sets the order: a menu closed under others must not lower
        // it below them, or the next menu (and those always on top) would share their depth.
        std::int32_t top = 0;
        for (const auto& root : roots) {
            if (root)
                top = std::max(top, root->BaseDepth);
        }
        currentMaxDepth().SetValue(top);
    }
    Flint::FlintBehaviour::DestroyMe();
}

void AutoDepthLogic::OnDestroy() {
    // Ends the always-on-top subscription to the static depth, which outlives this object.
    _depthDis.Dispose();
}

}  // namespace Orvex::UI
