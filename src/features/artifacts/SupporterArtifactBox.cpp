/*
 * Fills a card from a supporter artifact and keeps its level display current. The overload taking
 * a piece sets the button, passes the piece's config row to the other overload for the fixed look,
 * then subscribes to the level, whose changes arrive in OnLevelChange. Widgets are resolved
 * through Part against the card's own game object, and absent ones are skipped. Each new piece
 * first drops the watch on the former one, so a card follows one piece at a time.
 */
#include "features/artifacts/SupporterArtifactBox.h"

#include <algorithm>
#include <utility>

#include "data/gear/SupportArtifactTable.h"
#include "data/idle/TowerLoadedTable.h"
#include "features/supporters/CardLooks.h"
#include "features/supporters/SupporterResources.h"
#include "framework/AtlasManager.h"
#include "framework/ChildRefList.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/records/SupporterArtifactData.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Artifacts {
namespace {

constexpr std::int32_t kLevelTextId = 10560;  // "{0}星"

using platform::ui::UiTools;

}  // namespace

SupporterArtifactBox::SupporterArtifactBox(const SupporterArtifactBox& other)
    : Flint::FlintBehaviour(other) {
    // The references are copied relative to the source's game object. The shown piece and its
    // watches are left out on purpose of the copy: a clone follows nothing until SetDescription is
    // called on it.
    const platform::GameObject* source = other.GetGameObject();
    _icon.CopyFrom(other._icon, source);
    _qualityFrame.CopyFrom(other._qualityFrame, source);
    _profession.CopyFrom(other._profession, source);
    _name.CopyFrom(other._name, source);
    _level.CopyFrom(other._level, source);
    _lockedDes.CopyFrom(other._lockedDes, source);
    _btnArrange.CopyFrom(other._btnArrange, source);
    _stars = Flint::ChildRefList<platform::ui::UiSprite>::Copy(other._stars, source);
    _lockedGo.CopyFrom(other._lockedGo, source);
    _unlockedGo.CopyFrom(other._unlockedGo, source);
    _lostTag.CopyFrom(other._lostTag, source);
}

void SupporterArtifactBox::OnDestroy() {
    // Ends the level watch together with the card.
    _observers.Dispose();
}

void SupporterArtifactBox::SetDescription(std::shared_ptr<Data::SupporterArtifactData> artifact,
                                          std::function<void()> onButtonClick) {
    // Must come before the early return below: a card that is hidden or given another piece would
    // otherwise still take level changes from the old one.
    _observers.Clear();
    _sad = std::move(artifact);
    // The handler is replaced even when the card is about to be hidden. An empty function is
    // wrapped too, so a press then does nothing instead of calling it.
    if (auto* button = Part(_btnArrange))
        button->SetOnClick([onButtonClick = std::move(onButtonClick)] {
            if (onButtonClick)
                onButtonClick();
        });
    if (!_sad || _sad->EID() == 0) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    SetDescription(
        Config::TowerLoadedTable::Of<Config::SupportArtifactTable>()->GetSupporterArtifactConfig(
            _sad->EID()));
    // The piece can outlive the card, so the watch holds a weak reference and does nothing once
    // the card is gone.
    platform::WeakRef<SupporterArtifactBox> self = this;
    _observers.Add(_sad->Level()->Subscribe([self](std::uint32_t level) {
        if (self)
            self->OnLevelChange(level);
    }));
    UiTools::SetActive(Part(_lostTag), _sad->ID() == 0);
}

// Also usable alone for a kind without a piece. It leaves the level, the stars, the lost tag and a
// running level watch untouched.
void SupporterArtifactBox::SetDescription(const Config::OneSupporterArtifactConfig& cfg) {
    GetGameObject()->SetActive(true);
    if (auto* icon = Part(_icon)) {
        // Without an atlas manager the name is set directly on the sprite, which keeps its present
        // atlas.
        if (auto* atlases = Flint::AtlasManager::Instance())
            atlases->SetSpriteBySupporterArtifactName(cfg.ani(), icon);
        else
            icon->SetSpriteName(cfg.ani());
    }
    if (auto* name = Part(_name))
        name->SetText(Flint::FlintExtensions::ToLocalization(cfg.name()));
    // A kind of rank 4 takes the sprite "0_4".
    if (auto* frame = Part(_qualityFrame))
        frame->SetSpriteName("0_" + std::to_string(cfg.rank()));
    if (auto* profession = Part(_profession))
        profession->SetSpriteName(
            Supporters::SpriteName(Config::SupportArtifactTable::GetCareer(cfg)));
}

// Level 3 puts 3 into the level text's pattern and is also the number passed on for lighting the
// stars.
void SupporterArtifactBox::OnLevelChange(std::uint32_t level) {
    if (auto* label = Part(_level))
        label->SetText(UI::TranslationManager::FormatById(kLevelTextId, level));
    Supporters::LightStars(
        Flint::ChildRefList<platform::ui::UiSprite>::Live(_stars, GetGameObject()), level);
}

void SupporterArtifactBox::SetLocked(bool locked, const std::string& des) {
    Supporters::ShowLock(locked, des, Part(_lockedDes), Part(_lockedGo), Part(_unlockedGo));
}

}  // namespace Orvex::Artifacts
