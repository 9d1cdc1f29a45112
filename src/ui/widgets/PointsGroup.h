// PointsGroup: the page dots of a pager, one per page in a centred row, the current page's highlighted.
#pragma once

#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::UI {

class PagePoint;
class UIJointCenter;

class PointsGroup : public Flint::FlintBehaviour {
public:
    PointsGroup() = default;
    PointsGroup(const PointsGroup& other)
        : Flint::FlintBehaviour(other),
          PointTemplate(other.PointTemplate),
          PointsDistance(other.PointsDistance) {}
    PLATFORM_CLONABLE(PointsGroup)

    // Adds dots up to the page count (never removes any); a single page shows no dot.
    void InitPoints(int pageCount);
    // Highlights a page (1-based); a page beyond the dots is ignored.
    void SwitchTo(int page);
    UIJointCenter* JointCenter();
    int PointCount() const { return static_cast<int>(_points.size()); }
    PagePoint* Point(int index) const { return _points[static_cast<std::size_t>(index)].Get(); }

    platform::WeakRef<platform::GameObject> PointTemplate;
    float PointsDistance = 34;

private:
    platform::WeakRef<UIJointCenter> _jointCenter;
    std::vector<platform::WeakRef<PagePoint>> _points;
    int _currentPage = 1;
};

}  // namespace Orvex::UI
