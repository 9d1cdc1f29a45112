/*
 * Fills one artifact cell from an owned record or from a bare table row. The record overload lets
 * the row overload draw the static parts, then stores the record and subscribes to its level and
 * to the vault's level. Both subscriptions end in OnLevelChange, which writes the level mark and
 * the red point. The subscriptions and the picture load sit in disposables that a new showing or
 * OnDestroy ends, and the callbacks hold the cell weakly.
 */
#include "features/gear/artifacts/ArtifactBox.h"

#include <string>
#include <utility>

#include "data/gear/ArtifactTable.h"
#include "features/gear/artifacts/ArtifactViews.h"
#include "features/gear/artifacts/VaultMenuLogic.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/KZExtensions.h"

namespace Orvex::Artifacts {
namespace {}  // namespace

ArtifactBox::ArtifactBox(const ArtifactBox& other) : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    Icon.CopyFrom(other.Icon, source);
    BigIcon.CopyFrom(other.BigIcon, source);
    Name.CopyFrom(other.Name, source);
    Description.CopyFrom(other.Description, source);
    Level.CopyFrom(other.Level, source);
    Features.CopyFrom(other.Features, source);
    SelectedFrame.CopyFrom(other.SelectedFrame, source);
    RedPoint.CopyFrom(other.RedPoint, source);
    BtnDetail.CopyFrom(other.BtnDetail, source);
}

ArtifactBox::~ArtifactBox() = default;

void ArtifactBox::OnDestroy() {
    _levelDis.Dispose();
    _vaultLevelDis.Dispose();
    _materialDis.Dispose();
    _pictureDis.Dispose();
}

void ArtifactBox::SetSelected(bool selected) {
    // The flag is stored even when the template has no frame, so Selected() does not depend on the
    // widget.
    _selected = selected;
    if (auto* frame = Part(SelectedFrame))
        frame->SetActive(selected);
}

void ArtifactBox::SetDescription(std::shared_ptr<Data::ArtifactData> artifact) {
    // The old subscriptions end before the null check, so a cell hidden by a null record no longer
    // follows its former artifact.
    _levelDis.Dispose();
    _vaultLevelDis.Dispose();
    if (!artifact) {
        GetGameObject()->SetActive(false);
        return;
    }
    const Config::OneArtifact* row = ArtifactViews::Row(artifact->ID());
    SetDescription(row);
    if (!row)
        return;
    // This has to come after the row overload, which resets _artifact. Set earlier, the record
    // would be lost and OnLevelChange would return at once.
    _artifact = artifact;
    platform::WeakRef<ArtifactBox> self = this;
    _levelDis = artifact->Level()->Subscribe([self](std::uint32_t level) {
        if (self)
            self->OnLevelChange(level);
    });
    // The upgrade cap follows the vault's level.
    if (const auto vault = ArtifactViews::Vault()) {
        // The callback holds the record weakly, so this subscription does not keep a dropped
        // artifact alive.
        std::weak_ptr<Data::ArtifactData> weak = artifact;
        _vaultLevelDis =
            vault->Level()->SkipLatestValueOnSubscribe().Subscribe([self, weak](std::uint32_t) {
                const auto held = weak.lock();
                if (self && held)
                    self->OnLevelChange(held->Level()->Value());
            });
    }
}

void ArtifactBox::SetDescription(const Config::OneArtifact* cfg) {
    if (!cfg) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    _id = Config::ArtifactTable::GetId(*cfg);
    // Without a record OnLevelChange does nothing, so a level subscription left from an earlier
    // showing cannot write on a cell that now shows a bare row.
    _artifact.reset();
    const auto table = Config::ArtifactTable::Instance();
    ArtifactViews::SetIcon(Part(Icon), *cfg);
    UI::SetText(Part(Name), table->GetName(*cfg));
    UI::SetText(Part(Description), UI::KZExtensions::WithLineBreaks(table->GetDescription(*cfg)));
    UI::SetText(Part(Level), "");
    // The former picture's load ends before the next one starts, so two loads do not compete for
    // the same widget.
    _pictureDis.Dispose();
    _pictureDis =
        ArtifactViews::ShowPicture(Part(BigIcon), Config::ArtifactTable::GetIcon(*cfg), this);
    UI::SetText(Part(Features), Flint::FlintExtensions::ToLocalization(cfg->featuresdesc()));
}

void ArtifactBox::OnLevelChange(std::uint32_t level) {
    // A call with level 3 while the record already holds 4 returns here. The vault callback passes
    // the record's own current level, so it gets through and refreshes the red point.
    if (!_artifact || level != _artifact->Level()->Value())
        return;
    UI::SetText(Part(Level), ArtifactViews::LevelMark(level));
    if (auto* redPoint = Part(RedPoint))
        VaultMenuLogic::ShowRedPoint(_artifact, redPoint, _materialDis);
}

}  // namespace Orvex::Artifacts
