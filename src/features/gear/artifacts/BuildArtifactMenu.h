// BuildArtifactMenu: the smithy's artifact build tab: the stock of the four build materials, the
// material step while the player has no build or collected the last one (menu state 4), else the
// progress view (state 5), and the buttons of the build list and the handbook. Opening the tab
// acknowledges the new-build red point.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/FlintBehaviour.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
}
namespace Orvex::Data {
class ArtifactBuildProto;
}
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Artifacts {

class ArtifactHandBookView;
class BuildList;
class SetBuildMaterial;
class ShowBuildProgress;

class BuildArtifactMenu : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t kStateMaterial = 4;
    static constexpr std::int32_t kStateBuilding = 5;

    BuildArtifactMenu() = default;
    BuildArtifactMenu(const BuildArtifactMenu& other);
    PLATFORM_CLONABLE(BuildArtifactMenu)
    ~BuildArtifactMenu() override;

    std::array<platform::ui::ChildRef<UI::ItemBox>, 4> _material;  // stock of A to D
    platform::ui::ChildRef<SetBuildMaterial> _setMaterial;
    platform::ui::ChildRef<ShowBuildProgress> _buildProgress;
    platform::ui::ChildRef<BuildList> _buildList;
    platform::ui::ChildRef<platform::ui::UiButton> _btnBuildList;
    platform::ui::ChildRef<platform::ui::UiButton> _btnBook;
    platform::ui::ChildRef<ArtifactHandBookView> _artifactBook;

    void Init();
    void Show(const std::shared_ptr<Data::ArtifactBuildProto>& data);
    std::int32_t State() const { return _state; }
    // The guide manager looks again for a step that matches what is shown.
    static void CheckUnfinishedGuide();
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ReportState();

    std::int32_t _state = kStateMaterial;
    platform::rx::Disposable _buildSub;
};

}  // namespace Orvex::Artifacts
