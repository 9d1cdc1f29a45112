// The developer's debug menu ("DebugPanel", global group, built in code): fourteen buttons that
// switch rendering features of a running battle (colour grading, map meshes, fog, shadows, the
// hero's light and look, the UI camera) and tear the hero down. Opened by the developer only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform {
class MeshRenderer;
}
namespace platform::ui {
class UiCamera;
}

namespace Orvex::Debug {

class DebugPanel final : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "DebugPanel";
    // The button names in action order, matched exactly ("btnShawdon…" as the template spells it).
    static const std::vector<const char*>& ButtonNames();

    DebugPanel() = default;
    DebugPanel(const DebugPanel& other) : MenuBase(other) {}
    PLATFORM_CLONABLE(DebugPanel)

    void OnBtnClick(platform::GameObject* btn) override;
    // Applies the next of the three looks to the controlled hero.
    void SwitchPlayer();

    std::int32_t SwitchState() const { return _switchState; }
    // The map's renderers the mesh buttons switch; built by the first mesh button after a map.
    const std::vector<platform::WeakRef<platform::MeshRenderer>>& AllMesh() const {
        return allmesh;
    }
    bool MeshListBuilt() const { return _meshListBuilt; }

    // The mesh buttons on the map under `mapRoot` (nothing without one): the first time, every mesh
    // renderer enabled then is listed; then every listed renderer is switched.
    void SwitchMeshes(platform::GameObject* mapRoot, bool enabled);

    static void Register();

private:
    void SetEffect(bool enabled);
    void SetMeshes(bool enabled);
    void SetFog(bool on);
    void SetShadows(bool active);
    void SetUI(bool enabled);
    void Quit();
    void SetLight(bool enabled);

    std::vector<platform::WeakRef<platform::MeshRenderer>> allmesh;
    bool _meshListBuilt = false;
    std::int32_t _switchState = 0;                        // the next look, 0 to 2
    platform::WeakRef<platform::ui::UiCamera> _uiCamera;  // the camera the UI buttons switch
};

}  // namespace Orvex::Debug
