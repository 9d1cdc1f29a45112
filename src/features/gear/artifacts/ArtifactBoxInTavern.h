// ArtifactBoxInTavern: the tavern's card of the hero's artifact: the artifact card, or a locked look
// without one; its button returns to the main menu and opens the vault.
#pragma once

#include "features/gear/artifacts/ArtifactBox.h"

namespace platform::ui {
class UiButton;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Artifacts {

class ArtifactBoxInTavern : public ArtifactBox {
public:
    ArtifactBoxInTavern() = default;
    ArtifactBoxInTavern(const ArtifactBoxInTavern& other);
    PLATFORM_CLONABLE(ArtifactBoxInTavern)
    using ArtifactBox::SetDescription;

    platform::ui::ChildRef<platform::GameObject> _artifactGo;
    platform::ui::ChildRef<platform::GameObject> _lockedGo;
    platform::ui::ChildRef<platform::ui::UiSprite> _frame;
    platform::ui::ChildRef<platform::ui::UiButton> _btnBox;

    void SetDescription(std::shared_ptr<Data::ArtifactData> artifact) override;
};

}  // namespace Orvex::Artifacts
