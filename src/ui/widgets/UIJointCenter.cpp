/*
 * Computes each active target's centre along one axis and writes it as a local position corrected
 * for the widget's pivot. Reposition does all the layout; the setters store their value and call
 * it, so a change shows at once. Until SetTargets has supplied a list, the other setters only
 * store.
 */
#include "ui/widgets/UIJointCenter.h"

#include <algorithm>

#include "framework/CommonExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Pivot.h"
#include "platform/ui/UiWidget.h"

namespace Orvex::UI {

platform::Vector3 UIJointCenter::CenterPositionToLocalPosition(const platform::ui::UiWidget& widget,
                                                               const platform::Vector3& centre) {
    return Flint::CommonExtensions::CenterPositionToLocalPosition(
        platform::ui::PivotOffset(widget.GetPivot()), static_cast<float>(widget.Width()),
        static_cast<float>(widget.Height()), centre);
}

void UIJointCenter::Reposition() {
    if (!_hasTargets)
        return;
    std::vector<platform::ui::UiWidget*> active;
    float sumW = 0;
    float sumH = 0;
    for (platform::ui::UiWidget* t :
         Flint::ChildRefList<platform::ui::UiWidget>::Live(_targets, GetGameObject())) {
        // Hidden targets take neither space nor a gap, so after showing or hiding one, Reposition
        // has to run again.
        if (!t->GetGameObject()->ActiveSelf())
            continue;
        active.push_back(t);
        sumW += static_cast<float>(t->Width());
        sumH += static_cast<float>(t->Height());
    }
    if (active.empty())
        return;
    const bool row = _alignType == AlignType::Horizontal;
    const float n = static_cast<float>(active.size());
    float gap = row ? _spacingX : _spacingY;
    float length = 0;
    // Free length: widths 100 and 50 with a gap of 10 give 160. _fixWidth is a plain field, so a
    // change to it shows at the next Reposition.
    if (!_fixWidth) {
        length = (row ? sumW : sumH) + (n - 1) * gap;
    } else {
        const float s = row ? sumW : sumH;
        // A fixed length ignores the spacing and shares out what is left: widths 100 and 50 over
        // 250 give a gap of 100. Content longer than that gets gap 0 and overflows evenly on both
        // sides. A lone widget skips the division by n - 1 = 0 and sits at the centre.
        gap = s < _totalLength && active.size() != 1 ? (_totalLength - s) / (n - 1) : 0.0f;
        length = active.size() != 1 ? std::max(s, _totalLength) : s;
    }
    platform::Vector3 centre;
    for (std::size_t i = 0; i < active.size(); ++i) {
        const float size = static_cast<float>(row ? active[i]->Width() : active[i]->Height());
        if (i == 0) {
            // The first centre lies half its size inside the leading edge: for length 160 and
            // width 100, x = -(80 - 50) = -30. A column starts at the top with positive y and
            // steps down.
            centre = row ? platform::Vector3{-(length * 0.5f - size * 0.5f), 0, 0}
                         : platform::Vector3{0, length * 0.5f - size * 0.5f, 0};
        } else {
            const float before =
                static_cast<float>(row ? active[i - 1]->Width() : active[i - 1]->Height());
            // Half of each neighbour plus the gap, here 10 + 50 + 25 = 85, puts the second centre
            // at 55 and its right edge at 80.
            const float step = gap + before * 0.5f + size * 0.5f;
            centre =
                centre + (row ? platform::Vector3{step, 0, 0} : platform::Vector3{0, -step, 0});
        }
        active[i]->GetTransform()->SetLocalPosition(
            CenterPositionToLocalPosition(*active[i], centre));
    }
}

void UIJointCenter::SetAlign(AlignType align) {
    _alignType = align;
    Reposition();
}

void UIJointCenter::SetTargets(const std::vector<platform::ui::UiWidget*>& targets) {
    _targets = Flint::ChildRefList<platform::ui::UiWidget>::Of(targets);
    _hasTargets = true;
    Reposition();
}

void UIJointCenter::SetSpacingX(float spacing) {
    // A negative spacing counts as 0, so the gap can't make widgets overlap.
    _spacingX = std::max(0.0f, spacing);
    Reposition();
}

void UIJointCenter::SetSpacingY(float spacing) {
    _spacingY = std::max(0.0f, spacing);
    Reposition();
}

void UIJointCenter::SetTotalLength(float length) {
    _totalLength = std::max(0.0f, length);
    Reposition();
}

}  // namespace Orvex::UI
