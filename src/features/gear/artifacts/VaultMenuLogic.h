// VaultMenuLogic ("VaultMenu"): the vault building's function menu beside its building page: the
// all-artifacts page, the supporter-artifact page (its tab shown while that system is unlocked)
// and the god-word page; a page the template lacks is skipped. Opening the vault acknowledges the
// artifact red point "Artifact_UpgradeTo10". Also the upgrade red point rule of one artifact, which
// the boxes and the artifact screen share. Field names are the guide interface.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"
#include "ui/widgets/TabFunctionMenu.h"
#include "ui/widgets/VaultPage.h"

namespace platform::ui {
class UiButton;
}
namespace Orvex::Data {
class ArtifactData;
}

namespace Orvex::Artifacts {

class AllArtifactMenu;

class VaultMenuLogic : public UI::TabFunctionMenu, public UI::VaultHost {
public:
    static constexpr const char* MenuName = "VaultMenu";
    static constexpr std::int32_t TabGroup = 6006;  // the vault's tab bar

    VaultMenuLogic() = default;
    VaultMenuLogic(const VaultMenuLogic& other);
    PLATFORM_CLONABLE(VaultMenuLogic)
    ~VaultMenuLogic() override;

    // Set in the template; each may be absent.
    platform::ui::ChildRef<AllArtifactMenu> _allArtifact;
    platform::ui::ChildRef<UI::VaultPage> _artifact;  // the supporter-artifact page
    platform::ui::ChildRef<UI::VaultPage> _godWord;
    platform::ui::ChildRef<platform::ui::UiButton> TabGodWord;

    AllArtifactMenu* AllArtifact() const;

    using UI::TabFunctionMenu::Init;
    platform::Routine Init() override;
    void onStart() override {}
    // Links each function tab to its page (a template's references stay with the template).
    void OnAwake() override;
    void OnDestroy() override;

    // The upgrade red point of one artifact: shown exactly while it is the equipped one, below its
    // top level and the vault's cap, and the material of its next upgrade is held; `dis` keeps the
    // material watch (ended with `redPoint`). None hides it.
    static void ShowRedPoint(const std::shared_ptr<Data::ArtifactData>& ad,
                             platform::GameObject* redPoint, platform::rx::Disposable& dis);

private:
    platform::rx::Disposable _systemUnlockSub;  // the supporter-artifact tab's visibility
};

}  // namespace Orvex::Artifacts
