/*
 * Builds the page one box per frame and keeps its selection, equip caption and combat power in
 * step with the store. Init() resets the page and starts Build(), which calls AddBox() for each id
 * and then Finish(), where a default selection is made and the store subscriptions begin. Clicks
 * and AddBox() itself both select through SelectBox(), which Equip() relies on for its target. The
 * routine and the callbacks hold the menu by weak reference, because they can outlive it.
 */
#include "features/gear/artifacts/AllArtifactMenu.h"

#include <exception>
#include <string>
#include <utility>

#include "data/gear/ArtifactTable.h"
#include "data/hero/BattlePointRules.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "features/gear/artifacts/ArtifactViews.h"
#include "features/gear/artifacts/VaultArtifactBox.h"
#include "features/gear/artifacts/VaultMenuLogic.h"
#include "framework/ChildRefList.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuSeams.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Artifacts {
namespace {

using Data::UserData;

void SetCaption(platform::ui::UiLabel* label, std::int32_t textId) {
    if (label)
        label->SetText(UI::TranslationManager::GetTransResultById(textId));
}

}  // namespace

// The template references are copied relative to the source's object. Boxes, selection,
// subscriptions and the built flag are left at their defaults, so a clone starts unbuilt until its
// own Init().
AllArtifactMenu::AllArtifactMenu(const AllArtifactMenu& other) : UI::VaultPage(other) {
    const platform::GameObject* source = other.GetGameObject();
    _artifactBoxPrefab.CopyFrom(other._artifactBoxPrefab, source);
    _effectPrefabs = Flint::ChildRefList<platform::GameObject>::Copy(other._effectPrefabs, source);
    _grid.CopyFrom(other._grid, source);
    _btnEquip.CopyFrom(other._btnEquip, source);
    _btnEquipLabel.CopyFrom(other._btnEquipLabel, source);
    _battlePointLabel.CopyFrom(other._battlePointLabel, source);
}

AllArtifactMenu::~AllArtifactMenu() = default;

void AllArtifactMenu::OnDestroy() {
    _subscriptions.Dispose();
}

// Null covers both an id without a box and a box that has since been destroyed, as the map holds
// weak references.
VaultArtifactBox* AllArtifactMenu::Box(std::uint32_t id) const {
    const auto found = _boxes.find(id);
    return found == _boxes.end() ? nullptr : found->second.Get();
}

void AllArtifactMenu::Init() {
    platform::GameObject* root = GetGameObject();
    if (auto* equip = _btnEquip.Get(root)) {
        platform::WeakRef<AllArtifactMenu> self = this;
        platform::ui::UiEventListener::ReplaceClick(equip, [self] {
            if (self)
                self->Equip();
        });
    }
    // A kept menu opened again starts from an empty page.
    _subscriptions.Clear();
    for (auto& [id, box] : _boxes) {
        if (box)
            platform::GameObject::Destroy(box->GetGameObject());
    }
    _boxes.clear();
    // Reset by hand because Finish() picks a default only when nothing is selected.
    _currentSelectedBox = nullptr;
    _built = false;
    const auto table = Config::ArtifactTable::Instance();
    if (!table)
        Flint::FlintLog::LogError("AllArtifactMenu: the Artifact table is not loaded");
    // The boxes go on whichever tab is showing, so the build does not run on this page's object.
    platform::RoutineRunner::Main().StartCoroutine(
        Build(this, table ? table->GetAllArtifactsId() : std::vector<std::uint32_t>{}));
}

// A static routine with its arguments by value: the menu may be destroyed between frames, and the
// ids must outlive the Init() call that passed them. The wait comes before each box, so `self` is
// checked again after it. With three ids the boxes take three frames, and Finish() runs in the
// same frame as the third.
platform::Routine AllArtifactMenu::Build(platform::WeakRef<AllArtifactMenu> self,
                                         std::vector<std::uint32_t> ids) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        co_await platform::NextFrame{};
        if (!self)
            co_return;
        self->AddBox(ids[i], i);
    }
    if (self)
        self->Finish();
}

void AllArtifactMenu::AddBox(std::uint32_t id, std::size_t position) {
    platform::GameObject* root = GetGameObject();
    const platform::GameObject* prefab = _artifactBoxPrefab.Get(root);
    auto* grid = _grid.Get(root);
    if (!prefab || !grid)
        return;
    platform::GameObject* go = Flint::FlintExtensions::Clone(prefab);
    go->GetTransform()->SetParent(grid->GetTransform(), false);
    go->SetActive(true);
    auto* box = go->GetComponent<VaultArtifactBox>();
    if (!box)
        return;
    // Effects go by place in the id list, not by artifact id; a box beyond the end of the effect
    // list gets none.
    const platform::GameObject* effect =
        position < _effectPrefabs.size() ? _effectPrefabs[position].Get(root) : nullptr;
    box->SetDescription(id, effect);
    go->SetName("artifact" + std::to_string(id));
    platform::WeakRef<AllArtifactMenu> self = this;
    platform::WeakRef<VaultArtifactBox> weakBox = box;
    platform::ui::UiEventListener::Get(go)->onClick.Subscribe(
        [self, weakBox](platform::GameObject*) {
            if (self && weakBox)
                self->SelectBox(weakBox.Get());
        });
    // Comes after SetDescription, since SelectBox() ignores a box without artifact data. The
    // equipped artifact thus becomes the page's first selection.
    if (ArtifactViews::IsEquipped(id))
        SelectBox(box);
    _boxes[id] = box;
    grid->Reposition();
}

void AllArtifactMenu::Finish() {
    // Reached when no equipped artifact was selected during the build and the player has not
    // clicked a box either. If the first artifact has no data, SelectBox() refuses it and the page
    // stays without a selection.
    if (!_currentSelectedBox) {
        if (auto* first = Box(ArtifactViews::FirstArtifact))
            SelectBox(first);
    }
    UserData& user = UserData::Instance();
    platform::WeakRef<AllArtifactMenu> self = this;
    _subscriptions.Add(user.Artifacts()->ObserveAdd().Subscribe(
        [self](const platform::rx::CollectionAddEvent<std::shared_ptr<Data::ArtifactData>>& added) {
            if (!self || !added.Value)
                return;
            // An artifact gained while the page is open fills its existing box, which can be
            // selected from then on. The qualified call picks ArtifactBox's version, which takes
            // the data rather than an id and an effect.
            if (auto* box = self->Box(added.Value->ID()))
                box->ArtifactBox::SetDescription(added.Value);
        }));
    _subscriptions.Add(
        user.Artifact()->Subscribe([self](const std::shared_ptr<Data::ArtifactData>&) {
            if (self)
                self->UpdateBattlePoint();
        }));
    // Set before the guide check, so a guide resumed by it already finds Built() true and the
    // boxes in place.
    _built = true;
    UI::MenuSeams::Call("CheckUnfinishedGuide", UI::MenuSeams::Current().CheckUnfinishedGuide);
}

// A box without artifact data, such as a locked one, leaves the current selection untouched.
void AllArtifactMenu::SelectBox(VaultArtifactBox* box) {
    if (!box || !box->ArtifactData())
        return;
    // The old box is cleared before the new one is set; when both are the same box, the other
    // order would leave it unmarked.
    if (auto* previous = _currentSelectedBox.Get())
        previous->SetSelected(false);
    box->SetSelected(true);
    _currentSelectedBox = box;
    const std::uint32_t id = box->ID();
    SetCaption(_btnEquipLabel.Get(GetGameObject()),
               ArtifactViews::IsEquipped(id) ? EquippedCaption : EquipCaption);
    if (auto* main = UI::MainMenuUIGroupManager::Instance()) {
        if (auto* vault = main->getMenu<VaultMenuLogic>())
            vault->SetState(id == ArtifactViews::FirstArtifact ? 0
                                                               : static_cast<std::int32_t>(id) + 2);
    }
}

void AllArtifactMenu::Equip() {
    VaultArtifactBox* box = _currentSelectedBox.Get();
    if (!box || box->ID() == 0 || ArtifactViews::IsEquipped(box->ID()))
        return;
    // The caption changes at once, without waiting for the server's reply.
    SetCaption(_btnEquipLabel.Get(GetGameObject()), EquippedCaption);
    if (auto* rest = Net::OXRestClient::Instance())
        Artifacts::EquipArtifact(*rest, box->ID());
}

void AllArtifactMenu::UpdateBattlePoint() {
    auto* label = _battlePointLabel.Get(GetGameObject());
    if (!label)
        return;
    using Config::BattlePointRules;
    try {
        UserData& user = UserData::Instance();
        BattlePointRules::BuffDictionary artifactBuffs;
        BattlePointRules::AddArtifactBuffs(user, artifactBuffs);
        BattlePointRules::BuffDictionary allBuffs;
        // Called for the buffs it collects, not for its result: the power shown comes from the
        // artifact buffs alone, with the player's level and the full buff set as further input.
        BattlePointRules::CalculateBattlePoint(user, &allBuffs);
        const std::uint32_t power = BattlePointRules::Calculate(
            artifactBuffs, static_cast<std::int32_t>(user.Level()->Value()), &allBuffs);
        label->SetText(UI::MenuBaseExtensions::ToFormattedString(static_cast<std::int64_t>(power)));
    } catch (const std::exception& e) {
        // A failed calculation is logged and the label keeps its former text, so the exception
        // does not reach the store's notification that called this.
        Flint::FlintLog::LogError(std::string("AllArtifactMenu: no combat power: ") + e.what());
    }
}

}  // namespace Orvex::Artifacts
