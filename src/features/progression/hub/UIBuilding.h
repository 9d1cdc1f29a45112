// UIBuilding: the town widget of one building: locked or owned, its level, the stored production as
// a bar with the product's icon, the running upgrade's progress and countdown, the finish effect, and
// the building's two reward red points. The building replies restart it through the town's watcher.
#pragma once

#include <cstdint>
#include <memory>

#include "features/progression/hub/BuildingType.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/SerialDisposable.h"

namespace platform::ui {
class UiLabel;
class UiProgressBar;
}  // namespace platform::ui

namespace Orvex::Data {
class BuildingData;
}
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Hub {

class UIBuilding final : public Flint::FlintBehaviour {
public:
    UIBuilding() = default;
    // A copy takes the layout's settings; timers and watchers start with its own Start.
    UIBuilding(const UIBuilding& other)
        : Flint::FlintBehaviour(other),
          _type(other._type),
          _canLock(other._canLock),
          _haveProduct(other._haveProduct),
          _canUpgrade(other._canUpgrade) {}
    PLATFORM_CLONABLE(UIBuilding)

    // The live widget of `type`, else null.
    static UIBuilding* Find(BuildingType type);

    BuildingType Type() const { return _type; }
    void ShowBuilding(const std::shared_ptr<Data::BuildingData>& record);
    void ResetReward(const std::shared_ptr<Data::BuildingData>& record);
    void StartUpgradeTimer(const std::shared_ptr<Data::BuildingData>& record);
    void FinishUpgrade();
    void ShowRewardProgress(const Data::BuildingData& record);
    void UpdateUpgradeProgress(const Data::BuildingData& record);
    // Whether the upgrade block shows (a running upgrade).
    bool UpgradeShown() const;

    void Start() override;
    void OnDestroy() override;

    BuildingType _type = BuildingType::Library;
    bool _canLock = true;
    bool _haveProduct = true;
    bool _canUpgrade = true;
    platform::WeakRef<platform::GameObject> _locked, _unlocked, _upgrade, _finishUpgrade;
    platform::WeakRef<UI::ItemBox> _product;
    platform::WeakRef<platform::ui::UiProgressBar> _productProgress, _upgradeProgress;
    platform::WeakRef<platform::ui::UiLabel> _upgradeLeftTime, _textUpgrade;

private:
    void ShowLocked(bool locked);

    platform::rx::SerialDisposable _upgradeTimer, _rewardTimer, _expandWatch, _levelWatch,
        _waitWatch, _finishTimer;
};

}  // namespace Orvex::Hub
