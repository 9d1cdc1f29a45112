// GlobalMenuUIGroupManager: the menu group of dialogs and pop-ups above everything (message boxes,
// confirmations, the loading menu) and of the closing routines of uncached menus.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/engine/Routine.h"
#include "ui/menu/UIManagerSingleton.h"

namespace Orvex::Data {
class SimpleUserData;
}

namespace Orvex::UI {

class MeshWidget;

class GlobalMenuUIGroupManager : public UIManagerSingleton<GlobalMenuUIGroupManager> {
public:
    GlobalMenuUIGroupManager() = default;
    GlobalMenuUIGroupManager(const GlobalMenuUIGroupManager& other) = default;
    PLATFORM_CLONABLE(GlobalMenuUIGroupManager)

    // After a login: the hero preview follows the player's look (the preview comes with its widgets).
    void OnUserLogin();
    // The tap effect: shown where the line from 100 units along the touch ray towards the UI camera
    // crosses z = 0.
    void LateUpdate() override;

    // --- 3D previews: one shared hero model moved from menu to menu, one light, the last supporter ----

    platform::GameObject* ShowPlayerView(platform::Transform* holder,
                                         const Data::SimpleUserData& summary);
    // A new hero model the caller owns.
    platform::GameObject* ShowPlayerViewStandalone(platform::Transform* holder,
                                                   const Data::SimpleUserData& summary);
    void InitSkin(platform::Transform* holder, const Data::SimpleUserData& summary,
                  platform::GameObject* model);
    // Parks the shared model and the light, inactive, under the base menu group's root.
    void HidePlayerView();
    void ChangeBody();
    void ChangeWing();
    void ChangeHat();
    void ChangeWeapon();
    void ChangeLevel(std::uint32_t level);
    platform::GameObject* UILight();
    // Builds a boss model under the holder, a frame later when the holder's old children go first.
    platform::Routine InitBossView(std::uint32_t bossId, platform::Transform* holder);
    // None when the supporter's model resource is missing.
    platform::GameObject* ShowSupportView(platform::Transform* holder, std::uint32_t supportId);
    void DestroySupportView();
    platform::GameObject* ShowPreLevelPlayerView(platform::Transform* holder,
                                                 const Data::SimpleUserData& summary);
    void DestroyPreLevelPlayer();

    static constexpr float HALO_OFFSET_UI = 0.091f;

    platform::WeakRef<platform::GameObject> _playerView;
    platform::WeakRef<platform::GameObject> ClickEffect;
    platform::WeakRef<platform::GameObject> HintsGrid;
    bool IsUpdateBuffData = true;
    static constexpr std::uint32_t HINT_HEIGHT = 160;

private:
    // Redresses one part of the shared model from the signed-in player's summary.
    void ChangePart(
        std::string_view name,
        const std::function<void(platform::GameObject&, const Data::SimpleUserData&)>& change,
        bool body);
    platform::GameObject* NewHeroModel();
    void RerunMeshWidget(platform::Transform* holder, bool remember);

    platform::WeakRef<MeshWidget> _lastMeshWidget;
    platform::WeakRef<platform::GameObject> _light;
    platform::WeakRef<platform::GameObject> _preLevelPlayerView;
    platform::WeakRef<platform::GameObject> _spawnedSupport;
};

}  // namespace Orvex::UI
