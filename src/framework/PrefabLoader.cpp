/*
 * Places a copy of the template under the loader's object on the first enable, then fits it in by
 * kind. A copy without IMenuBase gets its panel depths recomputed, a daily-login menu hides parts
 * of itself, and other menus stay as they are. The callback runs last, so it sees the finished
 * copy.
 */
#include "framework/PrefabLoader.h"

#include <string>

#include "framework/FlintExtensions.h"
#include "framework/IAutoDepth.h"
#include "framework/IDailyLoginMenu.h"
#include "framework/IMenuBase.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/UiPanel.h"

namespace Flint {

using platform::GameObject;

namespace {

// IAutoDepth is not itself a component type, so the cast goes sideways to the component
// implementing it; the result is null if there is none.
platform::ui::UiPanel* PanelBeside(IAutoDepth* depth) {
    auto* component = dynamic_cast<platform::Component*>(depth);
    return component ? component->GetComponent<platform::ui::UiPanel>() : nullptr;
}

}  // namespace

void PrefabLoader::SetPref(const GameObject* pref) {
    _pref = const_cast<GameObject*>(pref);
    _prefAsset.reset();
}

void PrefabLoader::SetPref(std::shared_ptr<platform::Prefab> pref) {
    // Root must be read before the move below, which leaves pref empty.
    _pref = pref ? pref->Root() : nullptr;
    _prefAsset = std::move(pref);
}

std::string PrefabLoader::PrefName() const {
    return _prefAsset ? _prefAsset->Name() : std::string();
}

void PrefabLoader::OnEnable() {
    if (_started)
        return;
    // Set before the template check, so an enable without a template uses up the single attempt
    // and a template set later is not placed.
    _started = true;
    GameObject* pref = _pref.Get();
    if (!pref)
        return;
    GameObject* copy = FlintExtensions::Clone(pref);
    std::string name = copy->Name();
    // "Page(Clone)" becomes "Page"; the suffix is 7 characters long.
    if (const auto at = name.find("(Clone)"); at != std::string::npos)
        name.erase(at, 7);
    copy->SetName(std::move(name));
    FlintExtensions::setParent(copy, GetTransform(), 1.0f);
    copy->SetActive(true);
    _loaded = copy;
    if (!copy->GetComponent<IMenuBase>()) {
        AdjustDepths(copy);
    } else if (auto* daily = copy->GetComponent<IDailyLoginMenu>()) {
        daily->HideInActivities();
    }
    if (_action)
        _action(copy);
}

void PrefabLoader::AdjustDepths(GameObject* copy) const {
    IAutoDepth* anchor = GetGameObject()->GetComponentInParent<IAutoDepth>(true);
    platform::ui::UiPanel* anchorPanel = anchor ? PanelBeside(anchor) : nullptr;
    if (!anchorPanel) {
        platform::EngineLog::Error("PrefabLoader: no depth component with a panel above " +
                                   GetGameObject()->Name());
        return;
    }
    // An anchor panel at depth 30 with relative depth 10 gives base 20, so a part with relative
    // depth 5 lands at 25.
    const std::int32_t base = anchorPanel->Depth() - anchor->RelativeDepth();
    for (IAutoDepth* depth : copy->GetComponentsInChildren<IAutoDepth>(false)) {
        if (platform::ui::UiPanel* panel = PanelBeside(depth))
            panel->SetDepth(base + depth->RelativeDepth());
    }
}

}  // namespace Flint
