/*
 * Runs the treasure-map board: its 25 tiles, two covering meshes, two prop buttons, the counters
 * and the artifact card. Awake finds the widgets, and the first OnEnable builds the tiles and
 * connects the labels to the player's record. When a tile changes state, UpdateGeometry recomputes
 * both masks from all tiles, and the meshes rebuild themselves from the new values. The prop
 * selection lives in _itemsEnabled, which the tiles share by pointer, and at most one prop is
 * switched on by the buttons. The card closes by click, by timer or when the board is disabled.
 */
#include "battle/treasure_map/TreasureMapLayer.h"

#include <bitset>
#include <exception>
#include <cstdio>
#include <string>

#include "battle/treasure_map/TileMesh.h"
#include "battle/treasure_map/TreasureMapTile.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/modes/SearchMapRules.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/TweenRotation.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Data {
namespace {

constexpr int kTiles = SearchMapDataDefine::kTiles;

// Pads to at least two digits: 7 becomes "07". The buffer holds seven characters, and snprintf
// cuts off anything longer.
std::string TwoDigits(std::int64_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

}  // namespace

// Looks up each part once by its path below the board. The paths are fixed by the prefab's object
// names, so renaming an object there leaves its field null.
void TreasureMapLayer::FindWidgets() {
    platform::GameObject* go = GetGameObject();
    _floor = UI::PartAt<platform::ui::UiLabel>(go, "floor");
    _props[0] = go->Find("prop0");
    _props[1] = go->Find("prop1");
    _actionPointBar = UI::PartAt<platform::ui::UiProgressBar>(go, "actionPoint");
    _time = UI::PartAt<platform::ui::UiLabel>(go, "time");
    TileGrid = UI::PartAt<platform::ui::UiGrid>(go, "Board/TileGrid");
    _tilePref = go->Find("TilePref");
    _tileBg = UI::PartAt<TileMesh>(go, "Board/TileBg");
    _tileMask = UI::PartAt<TileMeshMask>(go, "Board/TileMask");
    _artifactBox = go->Find("ArtifactBox");
}

void TreasureMapLayer::Awake() {
    FindWidgets();
    // Each attribute row: a name label with its number label as first child.
    platform::GameObject* grid = _artifactBox ? _artifactBox->Find("grid") : nullptr;
    if (grid == nullptr)
        return;
    // The two lists grow together, with a null entry where a label is missing, so index j means
    // the same row in both when ShowArtifactReward reads them.
    for (int i = 0; i < grid->GetTransform()->ChildCount(); ++i) {
        platform::GameObject* row = grid->GetTransform()->GetChild(i)->GetGameObject();
        _attrDes.push_back(row->GetComponent<platform::ui::UiLabel>());
        platform::GameObject* number = row->GetTransform()->ChildCount() > 0
                                           ? row->GetTransform()->GetChild(0)->GetGameObject()
                                           : nullptr;
        _attrNum.push_back(number ? number->GetComponent<platform::ui::UiLabel>() : nullptr);
    }
}

void TreasureMapLayer::OnEnable() {
    // The menu's tabs disable and enable this layer repeatedly. Building again would add another
    // set of tiles and subscriptions.
    if (_built)
        return;
    _built = true;
    if (_tilePref != nullptr)
        _tilePref->SetActive(false);
    platform::WeakRef<TreasureMapLayer> self(this);
    if (platform::GameObject* mask = _artifactBox ? _artifactBox->Find("mask") : nullptr) {
        platform::ui::UiEventListener::ReplaceClick(mask, [self] {
            if (self)
                self->HideArtifact();
        });
    }
    InitTile();
    // Publishes the masks once after the tiles exist, whether or not a tile reported a change
    // while being set up.
    UpdateGeometry(nullptr);
    Subscribe();
}

void TreasureMapLayer::OnDisable() {
    // The flag is static and outlives this board. Without the reset, a board hidden in the middle
    // of an animation would leave it set for the next showing.
    TreasureMapTile::IsAnimationPlaying = false;
    HideArtifact();
}

void TreasureMapLayer::OnDestroy() {
    // The subscriptions made in Subscribe capture a bare this, so they have to end before the
    // object does.
    _subscriptions.Clear();
}

// Gives null for an index outside the board, and also for a tile whose copy lacked the component.
TreasureMapTile* TreasureMapLayer::Tile(int index) const {
    return index >= 0 && index < kTiles ? _tiles[static_cast<std::size_t>(index)] : nullptr;
}

platform::GameObject* TreasureMapLayer::PropButton(int prop) const {
    return prop == 0 || prop == 1 ? _props[static_cast<std::size_t>(prop)] : nullptr;
}

// Works in three passes, since each needs the one before it complete: create all the tiles, give
// each its index and neighbours, then refresh their states.
void TreasureMapLayer::InitTile() {
    // After this return _built is still set, so enabling the board again does not retry. The tiles
    // stay null and UpdateGeometry treats them as not explorable.
    if (_tilePref == nullptr || TileGrid == nullptr) {
        Flint::FlintLog::LogError("treasure map: the board has no tile template or grid");
        return;
    }
    for (int i = 0; i < kTiles; ++i) {
        platform::GameObject* copy = Flint::FlintExtensions::Clone(_tilePref);
        copy->SetName(std::to_string(i));
        Flint::FlintExtensions::setParent(copy, TileGrid->GetTransform(), 1);
        _tiles[static_cast<std::size_t>(i)] = copy->GetComponent<TreasureMapTile>();
    }
    TileGrid->Reposition();
    for (int i = 0; i < kTiles; ++i) {
        TreasureMapTile* tile = _tiles[static_cast<std::size_t>(i)];
        if (tile == nullptr)
            continue;
        // All tiles get the same pointer to _itemsEnabled, so a prop selected by a button is seen
        // by each of them.
        tile->Init(i, &_itemsEnabled, this);
        // The order is left, up, right, down, with null at the board's edges. Tile 7 gets 6, 2, 8
        // and 12; tile 0 gets null, null, 1 and 5. The literals assume five tiles per row and 25
        // in all.
        tile->SurroundingTiles = {
            i % 5 != 0 ? Tile(i - 1) : nullptr, i >= 5 ? Tile(i - 5) : nullptr,
            i % 5 != 4 ? Tile(i + 1) : nullptr, i <= 19 ? Tile(i + 5) : nullptr};
        platform::WeakRef<TreasureMapLayer> self(this);
        // The tile calls back through a weak reference, so a late change after the board is gone
        // is ignored.
        tile->OnStateChanged = [self](TreasureMapTile* changed) {
            if (self)
                self->UpdateGeometry(changed);
        };
    }
    for (TreasureMapTile* tile : _tiles) {
        if (tile == nullptr)
            continue;
        // Runs only now that every tile has its neighbours, so a state worked out from them sees
        // the whole board.
        tile->RefreshSelfState();
        tile->GetGameObject()->SetActive(true);
    }
    // Laid out a second time because the copies have only now been activated.
    TileGrid->Reposition();
}

// Rebuilds both masks from scratch, so it does not matter which tile changed and the argument is
// ignored.
void TreasureMapLayer::UpdateGeometry(TreasureMapTile*) {
    // Each mask as 25 binary digits, tile 0 the last one.
    std::string opened, reachable;
    // Counts down because bitset reads the last character as bit 0. With only tiles 0 and 6 opened
    // the value is 1 + 64 = 65.
    for (int i = kTiles - 1; i >= 0; --i) {
        const TreasureMapTile* tile = Tile(i);
        const auto state = tile ? tile->State : TreasureMapTile::TileState::NotExplorable;
        opened += state == TreasureMapTile::TileState::Openned ? '1' : '0';
        // An opened tile counts as reachable too, so the opened mask is always a subset of this
        // one. A missing tile sets neither bit.
        reachable += state != TreasureMapTile::TileState::NotExplorable ? '1' : '0';
    }
    // TileMesh covers the tiles that are not opened, TileMeshMask those that cannot be explored
    // yet. With 25 bits the value stays clear of the sign bit of an int32.
    if (_tileBg != nullptr)
        _tileBg->Openned()->SetValue(static_cast<std::int32_t>(std::bitset<32>(opened).to_ulong()));
    if (_tileMask != nullptr)
        _tileMask->Openned()->SetValue(
            static_cast<std::int32_t>(std::bitset<32>(reachable).to_ulong()));
}

// Ties the widgets to the player's record. Without a record the board keeps its tiles but has no
// counters and no working prop buttons.
void TreasureMapLayer::Subscribe() {
    SearchMapDataDefine* map = UserData::Instance().SearchMapData().get();
    if (map == nullptr) {
        Flint::FlintLog::LogError("treasure map: the player has no treasure-map record");
        return;
    }
    _subscriptions.Add(map->ActionPoint()->Subscribe([this](std::int32_t points) {
        if (_actionPointBar == nullptr)
            return;
        // Both sides are cast to float, since an integer division would give 0 for any count below
        // the maximum.
        _actionPointBar->SetValue(static_cast<float>(points) /
                                  static_cast<float>(ActionPointCountdown::kMax));
        if (auto* label =
                UI::PartAt<platform::ui::UiLabel>(_actionPointBar->GetGameObject(), "Label"))
            label->SetText(std::to_string(points) + "/" +
                           std::to_string(ActionPointCountdown::kMax));
    }));
    _subscriptions.Add(map->ActionPointTimeObservable()->Subscribe([this](platform::TimeSpan left) {
        if (_time == nullptr)
            return;
        // Keeps only the remainder below one point's interval, so the label counts down to the
        // next point and not to a full bar. A remainder of 125 seconds reads "02m:05s".
        const auto r =
            static_cast<std::int64_t>(left.TotalSeconds()) % ActionPointCountdown::kSecondsPerPoint;
        _time->SetText(TwoDigits(r / 60) + "m:" + TwoDigits(r % 60) + "s");
    }));
    _subscriptions.Add(map->Floor()->Subscribe([this](std::int32_t floor) {
        if (_floor != nullptr)
            _floor->SetText(UI::TranslationManager::FormatById(FloorText, floor));
    }));
    // Bounded by the two buttons as well as by the record's prop count, so a shorter record leaves
    // the later button unwired.
    for (std::size_t i = 0; i < 2 && i < map->Props().size(); ++i) {
        platform::GameObject* button = _props[i];
        _subscriptions.Add(map->Props()[i]->Subscribe([button](std::int64_t count) {
            if (auto* txt = UI::PartAt<platform::ui::UiLabel>(button, "txt"))
                txt->SetText("x" + std::to_string(count));
        }));
        // The icon's rotation tween runs while the prop is selected.
        _subscriptions.Add(_itemsEnabled[i]->Subscribe([button](bool selected) {
            platform::GameObject* icon = button ? button->Find("icon") : nullptr;
            if (icon == nullptr)
                return;
            if (auto* tween = icon->GetComponent<platform::ui::TweenRotation>())
                tween->SetEnabled(selected);
            // Stopping the tween leaves the icon at whatever angle it had reached, so it is turned
            // back upright.
            if (!selected)
                icon->GetTransform()->SetLocalRotation(platform::Quaternion::Identity());
        }));
        platform::WeakRef<TreasureMapLayer> self(this);
        const int prop = static_cast<int>(i);
        platform::ui::UiEventListener::ReplaceClick(button, [self, prop] {
            if (self)
                self->OnPropClicked(prop);
        });
    }
}

// Toggles a prop, provided the player owns at least one: a first click selects it, a second one
// deselects it. The index is tested before it is used on the record's props.
void TreasureMapLayer::OnPropClicked(int prop) {
    SearchMapDataDefine* map = UserData::Instance().SearchMapData().get();
    if (map == nullptr || (prop != 0 && prop != 1) ||
        map->Props()[static_cast<std::size_t>(prop)]->Value() <= 0)
        return;
    // 1 - prop is the other button. It is switched off before this one goes on, so no subscriber
    // sees both selected.
    const auto& other = _itemsEnabled[static_cast<std::size_t>(1 - prop)];
    if (other->Value())
        other->SetValue(false);
    const auto& mine = _itemsEnabled[static_cast<std::size_t>(prop)];
    mine->SetValue(!mine->Value());
}

// Answers true only when a selection was actually dropped.
bool TreasureMapLayer::CancelPropActive() {
    // A hidden board returns false and keeps its selection, so a caller that wants it dropped has
    // to call before hiding the layer.
    if (!GetGameObject()->ActiveInHierarchy() ||
        (!_itemsEnabled[0]->Value() && !_itemsEnabled[1]->Value()))
        return false;
    _itemsEnabled[1]->SetValue(false);
    _itemsEnabled[0]->SetValue(false);
    return true;
}

void TreasureMapLayer::ShowArtifactReward(std::uint32_t id) {
    const auto table = Config::SupportArtifactTable::Instance();
    // An unknown id is logged and the card is left as it was, whether hidden or still showing an
    // earlier artifact.
    if (_artifactBox == nullptr || table == nullptr || !table->Contents().Contains(id)) {
        Flint::FlintLog::LogError("treasure map: no supporter artifact " + std::to_string(id) +
                                  " to show");
        return;
    }
    const auto& row = table->GetSupporterArtifactConfig(id);
    if (auto* name = UI::PartAt<platform::ui::UiLabel>(_artifactBox, "name"))
        name->SetText(UI::TranslationManager::GetTermTranslation(row.name()));
    const auto buffs = Config::BuffsPropertyTable::Instance();
    const std::size_t shown = static_cast<std::size_t>(row.properties_size());
    // Runs over the label rows, not the properties. With four rows and two properties, rows 0 and
    // 1 are shown and 2 and 3 hidden; properties beyond the last row are not shown.
    for (std::size_t j = 0; j < _attrDes.size(); ++j) {
        platform::ui::UiLabel* des = _attrDes[j];
        if (des == nullptr)
            continue;
        const bool on = j < shown;
        des->GetGameObject()->SetActive(on);
        if (!on || buffs == nullptr)
            continue;
        // An exception from one attribute is logged for that row alone, so the remaining rows are
        // still filled and the card still opens.
        try {
            UI::MenuBaseExtensions::SetAttributeLabel(
                buffs->GetDescriptionByIdAndLevel(row.properties(static_cast<int>(j)), 1, 1.0f),
                des, _attrNum[j]);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("treasure map: artifact attribute: ") + e.what());
        }
    }
    _artifactBox->SetActive(true);
    // A timer left from an earlier card would otherwise close this one too soon.
    if (_hideArtifact)
        StopCoroutine(_hideArtifact);
    _hideArtifact = StartCoroutine(CountArtifactReward());
}

// Waits ArtifactSeconds, then closes the card. It counts from the latest ShowArtifactReward, which
// replaces any earlier run.
platform::Routine TreasureMapLayer::CountArtifactReward() {
    co_await platform::WaitForSeconds{ArtifactSeconds};
    HideArtifact();
}

// Can be called when the card is already hidden. It does not stop the timer, whose later call then
// has nothing left to change.
void TreasureMapLayer::HideArtifact() {
    if (_artifactBox != nullptr)
        _artifactBox->SetActive(false);
}

}  // namespace Orvex::Data
