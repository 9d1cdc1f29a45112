/*
 * Draws one artifact of the vault as either owned or locked. SetDescription is the entry: it ends
 * what the previous artifact left running, looks up the table row and the player's own copy,
 * resets the shared parts, then hands over to ShowOwned or ShowLocked. The owned path watches the
 * equipped artifact and the locked path may run a one-second countdown; the box keeps both
 * handles, so the next SetDescription or OnDestroy can end them. Button clicks lead on to the plot
 * book or the artifact screen through the main menu's group manager.
 */
#include "features/gear/artifacts/VaultArtifactBox.h"

#include <memory>
#include <string>

#include "data/gear/ArtifactTable.h"
#include "features/gear/artifacts/ArtifactMenu.h"
#include "features/gear/artifacts/ArtifactViews.h"
#include "features/gear/artifacts/VaultMenuLogic.h"
#include "features/gear/artifacts/VaultSeams.h"
#include "framework/FlintExtensions.h"
#include "platform/base/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/rx/Timers.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/ClipWidget.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MeshWidget.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Artifacts {
namespace {

using UI::TranslationManager;

constexpr std::uint32_t kPlotArtifact = 2;  // unlocked by the floor-85 plot
constexpr std::int32_t kPlotStartTab = 1;

// Replaces the click handler instead of adding one, so a box that is drawn again for another
// artifact does not also run the earlier artifact's action.
void OnClick(platform::GameObject* go, std::function<void()> action) {
    if (go)
        platform::ui::UiEventListener::ReplaceClick(go, std::move(action));
}

std::string CountDown() {
    return TranslationManager::FormatById(
        VaultArtifactBox::CountDownText,
        VaultSeams::Call("MainMenuLogic.CountDownText", VaultSeams::Current().CountDownText));
}

// The vault is left only after the plot book has really opened: with a null plot the callback ends
// early and the vault stays. The manager is fetched again inside the callback rather than
// captured, because the callback may run later than this call.
void OpenPlotBook() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (!main)
        return;
    main->popMenu<UI::MenuBase>("PlotMenu", [](UI::MenuBase* plot) {
        if (!plot)
            return;
        VaultSeams::Call("PlotMenuLogic.SetStartTab", VaultSeams::Current().SetPlotStartTab, *plot,
                         kPlotStartTab);
        if (auto* main = UI::MainMenuUIGroupManager::Instance()) {
            if (auto* vault = main->getMenu<VaultMenuLogic>())
                vault->Return();
        }
    });
}

void OpenArtifactScreen(std::uint32_t id) {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (!main)
        return;
    main->popMenu<ArtifactMenu>(ArtifactMenu::MenuName, [id](ArtifactMenu* screen) {
        if (screen)
            screen->Initialize(id);
    });
}

}  // namespace

// Members not named here are not copied: the in-battle flag and the two subscription handles start
// from their defaults, so a clone never shares a running watch with its source.
VaultArtifactBox::VaultArtifactBox(const VaultArtifactBox& other) : ArtifactBox(other) {
    const platform::GameObject* source = other.GetGameObject();
    _inBattleGo.CopyFrom(other._inBattleGo, source);
    _effectParent.CopyFrom(other._effectParent, source);
    _btnPlot.CopyFrom(other._btnPlot, source);
    _unlockHint.CopyFrom(other._unlockHint, source);
}

VaultArtifactBox::~VaultArtifactBox() = default;

void VaultArtifactBox::OnDestroy() {
    _inBattleSub.Dispose();
    _timer.Dispose();
    ArtifactBox::OnDestroy();
}

void VaultArtifactBox::SetInBattle(bool inBattle) {
    _inBattle = inBattle;
    UI::Show(Part(_inBattleGo), inBattle);
}

void VaultArtifactBox::SetDescription(std::uint32_t id, const platform::GameObject* effectPrefab) {
    // Both handles go before anything is drawn, even when the row turns out to be missing. A
    // countdown left running would keep writing its text into the hint of the next artifact.
    _inBattleSub.Dispose();
    _timer.Dispose();
    const Config::OneArtifact* row = ArtifactViews::Row(id);
    if (!row) {
        ArtifactBox::SetDescription(row);  // hides the box
        return;
    }
    const auto artifact = ArtifactViews::Owned(id);
    _artifact = artifact;
    // White shows the picture in its own colours; opaque black turns it into a silhouette for an
    // artifact the player does not own.
    if (auto* picture = Part(BigIcon))
        picture->SetColor(artifact ? platform::Color{1, 1, 1, 1} : platform::Color{0, 0, 0, 1});
    if (auto* level = Part(Level))
        level->GetGameObject()->SetActive(artifact != nullptr);
    // Clears the effect of the previous draw, so repeated calls do not stack clones and a locked
    // artifact shows none.
    if (auto* effects = Part(_effectParent))
        Flint::FlintExtensions::DestroyAllChildren(effects->GetTransform());
    if (artifact)
        ShowOwned(id, effectPrefab);
    else
        ShowLocked(*row);
}

void VaultArtifactBox::ShowOwned(std::uint32_t id, const platform::GameObject* effectPrefab) {
    UI::Show(Part(_btnPlot), false);
    if (auto* hint = Part(_unlockHint))
        hint->GetGameObject()->SetActive(false);
    ArtifactBox::SetDescription(_artifact);
    if (_artifact && _artifact->Level()->Value() == 1) {
        // Shown until a level or vault-level change redraws it by the general rule.
        if (auto* level = Part(Level))
            level->SetText("+1");
    }
    auto* effects = Part(_effectParent);
    if (effects && effectPrefab) {
        platform::GameObject* effect = Flint::FlintExtensions::Clone(effectPrefab);
        // The clone is attached and active before UpdateWidget and ReAwake, so both run with the
        // new child already in place.
        effect->GetTransform()->SetParent(effects->GetTransform(), false);
        effect->SetActive(true);
        effects->UpdateWidget();
        if (auto* clip = effects->GetGameObject()->GetComponent<UI::ClipWidget>())
            clip->ReAwake();
    }
    platform::WeakRef<VaultArtifactBox> self = this;
    // The callback holds the box weakly and the id by value. For id 3, an equipped artifact 3
    // turns the mark on; artifact 5 or none turns it off. The red point is worked out again each
    // time because its rule also depends on what is equipped.
    _inBattleSub = Data::UserData::Instance().Artifact()->Subscribe(
        [self, id](const std::shared_ptr<Data::ArtifactData>& equipped) {
            if (!self)
                return;
            self->SetInBattle(equipped && equipped->ID() == id);
            if (auto* redPoint = self->Part(self->RedPoint))
                VaultMenuLogic::ShowRedPoint(self->_artifact, redPoint, self->_materialDis);
        });
    if (auto* detail = Part(BtnDetail)) {
        detail->SetActive(true);
        OnClick(detail, [id] { OpenArtifactScreen(id); });
    }
}

void VaultArtifactBox::ShowLocked(const Config::OneArtifact& row) {
    const std::uint32_t id = Config::ArtifactTable::GetId(row);
    if (auto* plot = Part(_btnPlot)) {
        // At floor 90, artifact 3 gets the plot button and no hint; at floor 89 it gets the story
        // hint and no button. The first artifact and artifact 2 never show the button here, since
        // each has its own hint below.
        plot->SetActive(Data::UserData::Instance().Floor()->Value() >= PlotFloor &&
                        id != ArtifactViews::FirstArtifact && id != kPlotArtifact);
        OnClick(plot, [] { OpenPlotBook(); });
    }
    if (auto* hint = Part(_unlockHint)) {
        bool shown = true;
        if (id == ArtifactViews::FirstArtifact) {
            // The text is set once directly, so the label does not wait a second for the first
            // tick. The timer then holds the label weakly and asks for a fresh text on each tick.
            hint->SetText(CountDown());
            platform::WeakRef<platform::ui::UiLabel> label = hint;
            _timer = platform::rx::Interval(1.0).Subscribe([label](std::int64_t) {
                if (label)
                    label->SetText(CountDown());
            });
        } else if (id == kPlotArtifact) {
            hint->SetText(TranslationManager::GetTransResultById(PlotUnlockText));
        } else if (Data::UserData::Instance().Floor()->Value() >= PlotFloor) {
            shown = false;
        } else {
            hint->SetText(TranslationManager::GetTransResultById(StoryUnlockText));
        }
        hint->GetGameObject()->SetActive(shown);
    }
    UI::Show(Part(BtnDetail), false);
    ArtifactBox::SetDescription(&row);
    UI::Show(Part(_inBattleGo), false);
}

}  // namespace Orvex::Artifacts
