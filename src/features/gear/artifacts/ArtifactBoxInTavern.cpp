/*
 * Shows the hero's artifact card in the tavern, or a locked look when there is none. It reuses the
 * base cell for the contents and then corrects what the base does for a null record. The button's
 * click goes through the vault seams, so this code does not name the menu it opens.
 */
#include "features/gear/artifacts/ArtifactBoxInTavern.h"

#include <utility>

#include "features/gear/artifacts/VaultSeams.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"

namespace Orvex::Artifacts {

ArtifactBoxInTavern::ArtifactBoxInTavern(const ArtifactBoxInTavern& other) : ArtifactBox(other) {
    const platform::GameObject* source = other.GetGameObject();
    _artifactGo.CopyFrom(other._artifactGo, source);
    _lockedGo.CopyFrom(other._lockedGo, source);
    _frame.CopyFrom(other._frame, source);
    _btnBox.CopyFrom(other._btnBox, source);
}

void ArtifactBoxInTavern::SetDescription(std::shared_ptr<Data::ArtifactData> artifact) {
    auto* button = Part(_btnBox);
    if (button)
        button->SetOnClick([] {
            const auto& seams = VaultSeams::Current();
            VaultSeams::Call("OpenVaultFromMainMenu", seams.OpenVaultFromMainMenu);
        });
    // Noted before the move below, which leaves the pointer empty.
    const bool have = artifact != nullptr;
    ArtifactBox::SetDescription(std::move(artifact));
    // The base hides the whole cell for a null record, but here the locked look must stay visible.
    // A record without a table row is not reactivated.
    if (!have)
        GetGameObject()->SetActive(true);
    platform::ui::UiTools::SetActive(Part(_artifactGo), have);
    platform::ui::UiTools::SetActive(Part(_lockedGo), !have);
    if (auto* frame = Part(_frame))
        frame->SetColor(have ? platform::Color{1, 1, 1, 1} : platform::Color{0, 1, 1, 1});
    if (button)
        button->SetIsEnabled(have);
}

}  // namespace Orvex::Artifacts
