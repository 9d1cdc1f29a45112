/*
 * Grows a row of dots from a template and moves the highlight between them. InitPoints adds the
 * missing dots, hands their widgets to the joint center for layout, then calls SwitchTo to light
 * the current page. Dots are held weakly, so each use checks that the dot still exists.
 */
#include "ui/widgets/PointsGroup.h"

#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/widgets/PagePoint.h"
#include "ui/widgets/UIJointCenter.h"

namespace Orvex::UI {

UIJointCenter* PointsGroup::JointCenter() {
    // Created on first use; PointsDistance is read only then, so it has to be set before the first
    // InitPoints.
    if (!_jointCenter) {
        UIJointCenter* joint =
            Flint::FlintExtensions::AddMissionComponent<UIJointCenter>(GetGameObject());
        joint->SetSpacingX(PointsDistance);
        joint->SetAlign(UIJointCenter::AlignType::Horizontal);
        _jointCenter = joint;
    }
    return _jointCenter.Get();
}

void PointsGroup::InitPoints(int pageCount) {
    if (pageCount <= 0 || !PointTemplate)
        return;
    // With 3 dots present, a count of 5 adds two and a count of 2 adds none.
    while (static_cast<int>(_points.size()) < pageCount) {
        platform::GameObject* dot =
            platform::ui::UiTools::AddChild(GetGameObject(), PointTemplate.Get());
        _points.emplace_back(dot->GetComponent<PagePoint>());
    }
    // A lone first dot is hidden, and shown again once a second one exists.
    if (_points.front())
        _points.front()->GetGameObject()->SetActive(_points.size() > 1);
    std::vector<platform::ui::UiWidget*> widgets;
    for (const auto& p : _points) {
        if (p)
            widgets.push_back(p->GetGameObject()->GetComponent<platform::ui::UiWidget>());
    }
    JointCenter()->SetTargets(widgets);
    SwitchTo(_currentPage);
}

void PointsGroup::SwitchTo(int page) {
    if (page < 1 || page > static_cast<int>(_points.size()))
        return;
    // The old dot goes off before the new one comes on. When both are the same page, as in the
    // call from InitPoints, the dot ends up lit; the reverse order would leave it dark.
    if (_currentPage >= 1 && _currentPage <= static_cast<int>(_points.size()) &&
        _points[static_cast<std::size_t>(_currentPage - 1)])
        _points[static_cast<std::size_t>(_currentPage - 1)]->SetIsActive(false);
    if (auto& p = _points[static_cast<std::size_t>(page - 1)])
        p->SetIsActive(true);
    _currentPage = page;
}

}  // namespace Orvex::UI
