// UIFollowBuilding: keeps a screen widget over a building of the 3D town, at its label point.
#pragma once

#include "features/progression/hub/BuildingInScene.h"
#include "platform/engine/WeakRef.h"
#include "ui/widgets/WidgetFollowTarget.h"

namespace Orvex::Hub {

class UIFollowBuilding final : public UI::WidgetFollowTarget {
public:
    UIFollowBuilding() = default;
    UIFollowBuilding(const UIFollowBuilding& other)
        : UI::WidgetFollowTarget(other), _targetBuilding(other._targetBuilding) {}
    PLATFORM_CLONABLE(UIFollowBuilding)

    BuildingInScene* TargetBuilding() const { return _targetBuilding.Get(); }
    // Stores the building and follows its label point; no building is ignored.
    void SetTargetBuilding(BuildingInScene* building) {
        if (building == nullptr)
            return;
        _targetBuilding = building;
        SetTarget(building);
    }
    // Follows the building's label point without storing the building.
    void SetTarget(BuildingInScene* building) {
        if (building)
            Target = building->LabelPoint;
    }

private:
    platform::WeakRef<BuildingInScene> _targetBuilding;
};

}  // namespace Orvex::Hub
