/*
 * Shows the detail panel of a newly drawn supporter or artifact by passing the detail object to
 * the installed seam entries, then returning the shared wait for a tap. Without the entries the
 * gap is logged and the panel still waits for its tap, so the reveal goes on.
 */
#include "features/shop/draw/NewSupporterDetail.h"

#include "features/shop/draw/DrawSeams.h"
#include "platform/ui/UiButton.h"
#include "state/records/SupporterData.h"

namespace Orvex::Draw {

DrawDetailPanel::DrawDetailPanel(const DrawDetailPanel& other)
    : ProcedureBase(other), _timeBeforeCanClick(other._timeBeforeCanClick) {
    const platform::GameObject* source = other.GetGameObject();
    _btnClose.CopyFrom(other._btnClose, source);
    _detail.CopyFrom(other._detail, source);
}

void DrawDetailPanel::Awake() {
    // The handler captures nothing, as Tap is static, so it does not depend on this panel's
    // lifetime.
    if (auto* close = _btnClose.Get(GetGameObject()))
        close->SetOnClick([] { ProcedureBase::Tap(); });
}

void DrawDetailPanel::OnCancel() {
    // Hides the object without destroying it, so the panel can be played again.
    GetGameObject()->SetActive(false);
}

void DrawDetailPanel::Revert() {
    GetGameObject()->SetActive(false);
}

platform::Routine NewSupporterDetail::Play(const Data::SupporterData& sd) {
    platform::GameObject* detail = _detail.Get(GetGameObject());
    const DrawSeams& seams = DrawSeams::Current();
    // The two entries work as a pair: with just one installed neither runs, and the log names the
    // Init entry whichever is absent.
    if (seams.SupporterDetailInit && seams.SupporterDetailShowAsFirstGain) {
        seams.SupporterDetailInit(detail, sd.ID());
        seams.SupporterDetailShowAsFirstGain(detail);
    } else {
        DrawSeams::Skipped("SupporterDetailInit");
    }
    // The inherited overload without arguments; the using declaration in the class keeps it
    // visible beside this one.
    return Play();
}

void NewSupporterDetail::Init() {
    if (const auto& refresh = DrawSeams::Current().SupporterDetailRefresh)
        refresh(_detail.Get(GetGameObject()));
    else
        DrawSeams::Skipped("SupporterDetailRefresh");
}

platform::Routine NewSupporterArtifactDetail::Play(
    const std::shared_ptr<Data::SupporterArtifactDataForUI>& sd) {
    platform::GameObject* detail = _detail.Get(GetGameObject());
    const DrawSeams& seams = DrawSeams::Current();
    if (seams.SupporterArtifactDetailInit && seams.SupporterArtifactDetailShowStory) {
        seams.SupporterArtifactDetailInit(detail, sd);
        seams.SupporterArtifactDetailShowStory(detail);
    } else {
        DrawSeams::Skipped("SupporterArtifactDetailInit");
    }
    return Play();
}

}  // namespace Orvex::Draw
