// PrefabLoader: places one copy of a configured template under its object when it is first enabled
// (activity screens host their pages so). A copy that is not a menu takes its panel depths from the
// nearest depth component above the loader; a daily-login menu hides its stand-alone parts.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
class Prefab;
}  // namespace platform

namespace Flint {

class PrefabLoader : public FlintBehaviour {
public:
    using Action = std::function<void(platform::GameObject*)>;

    PrefabLoader() = default;
    // A copy (a menu made from its template) loads the same template on its own first enable.
    PrefabLoader(const PrefabLoader& other)
        : FlintBehaviour(other),
          _pref(other._pref),
          _prefAsset(other._prefAsset),
          _action(other._action) {}
    PLATFORM_CLONABLE(PrefabLoader)

    // The template (`_pref`), set in the scene.
    void SetPref(const platform::GameObject* pref);
    void SetPref(std::shared_ptr<platform::Prefab> pref);
    // The callback that gets the copy; call before the loader is first enabled.
    void Init(Action action) { _action = std::move(action); }
    // The copy made, once enabled.
    platform::GameObject* Loaded() const { return _loaded.Get(); }
    // The name of the template asset (its resource path's last part); empty for a scene object.
    std::string PrefName() const;

    void OnEnable() override;

private:
    void AdjustDepths(platform::GameObject* copy) const;

    platform::WeakRef<platform::GameObject> _pref;  // the template
    std::shared_ptr<platform::Prefab> _prefAsset;   // keeps a loaded template alive
    Action _action;                                 // may be absent
    platform::WeakRef<platform::GameObject> _loaded;
    bool _started = false;  // first enable seen
};

}  // namespace Flint
