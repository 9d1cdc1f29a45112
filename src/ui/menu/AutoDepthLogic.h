// AutoDepthLogic: the shared depth order of stacked menus: each menu root enabled on top takes a base
// depth 5 above the topmost, its panels follow at their relative depths, and panels always on top
// stay 5 above the topmost menu.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace Orvex::UI {

class AutoDepth;

class AutoDepthLogic : public Flint::FlintBehaviour {
public:
    AutoDepthLogic() = default;
    AutoDepthLogic(const AutoDepthLogic& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(AutoDepthLogic)

    // The open menu roots of type PopToTop.
    static const std::vector<platform::WeakRef<AutoDepthLogic>>& AllAutoDepthScripts();
    // The base depth of the topmost PopToTop menu.
    static platform::rx::ReactiveProperty<std::int32_t>& currentMaxDepth();
    // Forgets every root and sets the topmost depth to 0 (at logout).
    static void Init();

    void InitDepth(std::int32_t baseDepth);
    void ApplyDepth();
    // Leaves the order (a PopToTop menu root hands the topmost depth to the highest root left),
    // then goes.
    void DestroyMe() override;
    // A PopToTop menu root shown again without being enabled again (a menu sliding into view): it
    // and its panels move on top of the order, as at an enabling.
    void BringToTop();

    AutoDepth* Depth();
    std::int32_t BaseDepth = 0;

    void Awake() override;
    void OnDestroy() override;

private:
    platform::rx::Disposable _depthDis;
    platform::WeakRef<AutoDepth> _depth;
};

}  // namespace Orvex::UI
