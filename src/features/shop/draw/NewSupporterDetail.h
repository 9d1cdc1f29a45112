// The detail panels of a newly drawn supporter and supporter artifact: the full detail view (the
// supporter's in its first-gain form, the artifact's with its story), shown until a tap or the
// panel's close button, which cancels the tap canceller as a tap does.
#pragma once

#include <memory>

#include "features/shop/draw/ProcedureBase.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
}
namespace Orvex::Data {
class SupporterArtifactDataForUI;
class SupporterData;
}  // namespace Orvex::Data

namespace Orvex::Draw {

// What both panels share: the guarded wait for a tap, and hiding as the cancel action.
class DrawDetailPanel : public ProcedureBase {
public:
    float _timeBeforeCanClick = 0;
    platform::ui::ChildRef<platform::ui::UiButton> _btnClose;
    platform::ui::ChildRef<platform::GameObject> _detail;  // the detail view's object

    platform::Routine Play() override { return ShowUntilTap(_timeBeforeCanClick); }
    void OnCancel() override;
    void Revert() override;

    void Awake() override;

protected:
    DrawDetailPanel() = default;
    DrawDetailPanel(const DrawDetailPanel& other);
};

class NewSupporterDetail : public DrawDetailPanel {
public:
    NewSupporterDetail() = default;
    NewSupporterDetail(const NewSupporterDetail& other) = default;
    PLATFORM_CLONABLE(NewSupporterDetail)

    using DrawDetailPanel::Play;
    platform::Routine Play(const Data::SupporterData& sd);
    void Init();
};

class NewSupporterArtifactDetail : public DrawDetailPanel {
public:
    NewSupporterArtifactDetail() = default;
    NewSupporterArtifactDetail(const NewSupporterArtifactDetail& other) = default;
    PLATFORM_CLONABLE(NewSupporterArtifactDetail)

    using DrawDetailPanel::Play;
    platform::Routine Play(const std::shared_ptr<Data::SupporterArtifactDataForUI>& sd);
};

}  // namespace Orvex::Draw
