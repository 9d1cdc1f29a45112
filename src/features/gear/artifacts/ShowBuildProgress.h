// ShowBuildProgress: the smithy build tab's view of a build not yet collected: its four amounts, the
// silhouette of the artifact's slot, the countdown to its end time and the fast-finish button (the
// player's first collected build is free, later ones cost one fast-build item before the end), or
// the collect button from the end on. Collecting presents the artifact in its detail menu.
#pragma once

#include <array>
#include <cstdint>

#include "framework/FlintBehaviour.h"
#include "platform/base/DateTime.h"
#include "platform/engine/Routine.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class SupporterArtifactProto;
}
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Artifacts {

class ShowBuildProgress : public Flint::FlintBehaviour {
public:
    ShowBuildProgress() = default;
    ShowBuildProgress(const ShowBuildProgress& other);
    PLATFORM_CLONABLE(ShowBuildProgress)
    ~ShowBuildProgress() override;

    std::array<platform::ui::ChildRef<UI::ItemBox>, 4> _materialUsed;  // A to D
    platform::ui::ChildRef<platform::ui::UiLabel> _counter;
    platform::ui::ChildRef<platform::ui::UiLabel> _finishCost;
    platform::ui::ChildRef<platform::GameObject> _building;
    platform::ui::ChildRef<platform::GameObject> _finished;
    platform::ui::ChildRef<platform::ui::UiButton> _btnFinish;
    platform::ui::ChildRef<platform::ui::UiButton> _btnGet;
    platform::ui::ChildRef<platform::ui::UiSprite> _shadow;

    void Init();
    // From the store's build record: amounts, end time, silhouette, then the clock.
    void Show();
    void ShowProgress();
    // The click routines run on the main runner: collecting hides this panel at once.
    void OnFastFinishClicked();
    static platform::Routine FastFinish(std::int64_t cost);
    static platform::Routine TryFinish();
    // Opens the detail menu on the store's wrapper of the artifact in its build-success look and
    // completes when the player closes it.
    static platform::Routine GetArtifact(Data::SupporterArtifactProto artifact);

    platform::DateTime EndTime() const { return _endTime; }
    bool Ticking() const { return !_timer.IsDisposed(); }
    void OnDestroy() override;

private:
    bool Ended() const;
    void PointGuideAtButton();

    platform::DateTime _endTime;
    platform::rx::Disposable _timer;  // the one-second refresh while running
};

}  // namespace Orvex::Artifacts
