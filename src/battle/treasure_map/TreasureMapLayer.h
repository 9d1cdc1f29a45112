// The treasure-map board, the first layer of "SearchMenu": 25 tiles made from a template, the
// floor, the action points with the time to the next point, the two prop buttons (at most one
// selected), the two meshes over the board and the supporter-artifact reward card.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "state/model/ModelMembers.h"

namespace platform {
class GameObject;
namespace ui {
class UiGrid;
class UiLabel;
class UiProgressBar;
}  // namespace ui
}  // namespace platform

namespace Orvex::Data {

class TileMesh;
class TileMeshMask;
class TreasureMapTile;

class TreasureMapLayer final : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t FloorText = 10613;
    static constexpr float ArtifactSeconds = 5;

    TreasureMapLayer() = default;
    TreasureMapLayer(const TreasureMapLayer& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(TreasureMapLayer)

    void InitTile();
    void UpdateGeometry(TreasureMapTile* tile);
    void Subscribe();
    // False when the board is not shown or no prop is selected; else both are deselected.
    bool CancelPropActive();
    void ShowArtifactReward(std::uint32_t id);
    platform::Routine CountArtifactReward();

    // A click on prop button i as a finger gives it.
    void OnPropClicked(int prop);

    TreasureMapTile* Tile(int index) const;
    const std::vector<Reactive<bool>>& ItemsEnabled() const { return _itemsEnabled; }
    platform::ui::UiLabel* FloorLabel() const { return _floor; }
    platform::ui::UiLabel* TimeLabel() const { return _time; }
    platform::ui::UiProgressBar* ActionPointBar() const { return _actionPointBar; }
    platform::GameObject* PropButton(int prop) const;
    platform::GameObject* ArtifactBox() const { return _artifactBox; }
    TileMesh* TileBg() const { return _tileBg; }
    TileMeshMask* TileMask() const { return _tileMask; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindWidgets();
    void HideArtifact();

    platform::ui::UiLabel* _floor = nullptr;
    std::array<platform::GameObject*, 2> _props{};
    platform::ui::UiProgressBar* _actionPointBar = nullptr;
    platform::ui::UiLabel* _time = nullptr;
    platform::ui::UiGrid* TileGrid = nullptr;
    platform::GameObject* _tilePref = nullptr;
    TileMesh* _tileBg = nullptr;
    TileMeshMask* _tileMask = nullptr;
    platform::GameObject* _artifactBox = nullptr;
    std::vector<platform::ui::UiLabel*> _attrDes;
    std::vector<platform::ui::UiLabel*> _attrNum;
    std::array<TreasureMapTile*, 25> _tiles{};
    std::vector<Reactive<bool>> _itemsEnabled{MakeReactive<bool>(false), MakeReactive<bool>(false)};
    bool _built = false;
    platform::Coroutine _hideArtifact;
    platform::rx::CompositeDisposable _subscriptions;
};

}  // namespace Orvex::Data
