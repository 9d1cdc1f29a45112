// UIJointCenter: lines up the active widgets of a list in one row or column, spaced by a gap or spread
// over a fixed length, centred on their parent's origin whatever their pivots.
#pragma once

#include <vector>

#include "framework/ChildRefList.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"

namespace platform::ui {
class UiWidget;
}

namespace Orvex::UI {

class UIJointCenter : public Flint::FlintBehaviour {
public:
    enum class AlignType { Horizontal = 0, Vertical = 1 };

    UIJointCenter() = default;
    // A clone lines up its own copies of the targets below it.
    UIJointCenter(const UIJointCenter& other)
        : Flint::FlintBehaviour(other),
          _fixWidth(other._fixWidth),
          _targets(Flint::ChildRefList<platform::ui::UiWidget>::Copy(other._targets,
                                                                     other.GetGameObject())),
          _hasTargets(other._hasTargets),
          _spacingX(other._spacingX),
          _spacingY(other._spacingY),
          _alignType(other._alignType),
          _totalLength(other._totalLength) {}
    PLATFORM_CLONABLE(UIJointCenter)

    void Reposition();
    static platform::Vector3 CenterPositionToLocalPosition(const platform::ui::UiWidget& widget,
                                                           const platform::Vector3& centre);

    AlignType Align() const { return _alignType; }
    void SetAlign(AlignType align);
    void SetTargets(const std::vector<platform::ui::UiWidget*>& targets);
    float SpacingX() const { return _spacingX; }
    void SetSpacingX(float spacing);
    float SpacingY() const { return _spacingY; }
    void SetSpacingY(float spacing);
    float TotalLength() const { return _totalLength; }
    void SetTotalLength(float length);

    bool _fixWidth = false;

private:
    Flint::ChildRefList<platform::ui::UiWidget>::Refs _targets;
    bool _hasTargets = false;
    float _spacingX = 0;
    float _spacingY = 0;
    AlignType _alignType = AlignType::Horizontal;
    float _totalLength = 0;
};

}  // namespace Orvex::UI
