// BlessMenuLogic ("BlessMenu"): the smithy building's function menu beside its building page: the
// melt page, the gem composition page and the artifact build page (its tab shown once supporter
// artifacts are unlocked; the first opening after that starts guide 2615 and hides the melt hint).
// The build page sets the menu state itself (4 material step, 5 build running) and names the button
// that guide targets "BtnGetArtifact" point at. Member names are the guide interface.
#pragma once

#include <any>
#include <cstdint>

#include "features/gear/artifacts/SmithyHost.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/ChildRef.h"
#include "ui/widgets/TabFunctionMenu.h"

namespace platform::ui {
class UiButton;
}
namespace Orvex::Artifacts {
class BuildArtifactMenu;
}

namespace Orvex::Equipment {

class MeltMenu;

class BlessMenuLogic : public UI::TabFunctionMenu, public Artifacts::SmithyHost {
public:
    static constexpr const char* MenuName = "BlessMenu";
    static constexpr std::int32_t TabGroup = 6002;  // the smithy's tab bar
    static constexpr std::uint32_t BuildGuide = 2615;

    BlessMenuLogic() = default;
    BlessMenuLogic(const BlessMenuLogic& other);
    PLATFORM_CLONABLE(BlessMenuLogic)

    platform::ui::ChildRef<platform::ui::UiButton> TabBuildArtifact;
    platform::WeakRef<platform::ui::UiButton> BtnGetArtifact;
    platform::ui::ChildRef<Equipment::MeltMenu> MeltMenu;
    platform::ui::ChildRef<platform::GameObject> TheGemComposeMenu;
    platform::ui::ChildRef<platform::ui::UiButton> btnChangeEquip;
    platform::WeakRef<platform::ui::UiButton> btnWear_1;
    platform::ui::ChildRef<Artifacts::BuildArtifactMenu> _build;

    using UI::TabFunctionMenu::Init;
    platform::Routine Init() override;
    void onStart() override {}
    // The menu's own state when not 0, else the melt page's.
    std::int32_t getMenuState(const std::any& param) const override;
    void SetFun3State() override {}
    void OnAwake() override;

    void SetBuildState(std::int32_t value) override { SetState(value); }
    void SetGetArtifactButton(platform::ui::UiButton* button) override;

    // Registers the template.
    static void Register();
};

}  // namespace Orvex::Equipment
