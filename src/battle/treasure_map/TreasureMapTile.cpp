/*
 * Runs one tile of the board: it turns the map data into a picture and a state, judges clicks and
 * sends them to the server. Init binds the tile to its index, then Start subscribes to the map's
 * values, and each change of type or openness also makes the neighbours work out their state
 * again. A click passes CanClick and ProcessClick, which usually stores the request in PendingCall
 * and starts an effect whose coroutine sends it. The answer returns to one of the callbacks, which
 * show a reward, fly a chest or start a battle. PendingCall is one slot shared by the tiles, so a
 * request must be stored before its effect starts.
 */
#include "battle/treasure_map/TreasureMapTile.h"

#include <cstdio>
#include <utility>

#include "Messages/SearchMapMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/treasure_map/SearchMapRequests.h"
#include "battle/treasure_map/TreasureMapLayer.h"
#include "data/core/ItemTable.h"
#include "data/modes/SearchTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"
#include "net/OXRestClient.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Data {
namespace {

using UI::Show;

using TileState = TreasureMapTile::TileState;

// A borrowed pointer, null while the user data holds no map, so callers check it before use.
SearchMapDataDefine* Map() {
    return UserData::Instance().SearchMapData().get();
}

// The battle-start answer to a monster click: one type entry of raw 5 or 105 with raw detail 7.
bool IsBattleStart(const Message::SearchMapMsg& msg) {
    // The size checks stand first because they guard the reads at index 0.
    return msg.tiletype_size() == 1 && msg.detailtype_size() == 1 &&
           (msg.tiletype(0) == 5 || msg.tiletype(0) == 105) && msg.detailtype(0) == 7;
}

void CloseMenuOf(platform::GameObject* go) {
    if (auto* menu = go->GetComponentInParent<UI::MenuBase>(true))
        menu->unpopMe();
}

}  // namespace

// Reached both at the end of an effect and from OnDisable. An empty slot does nothing, so a
// request that has already gone out and emptied it is not sent again.
void TreasureMapTile::RunPendingCall() {
    // A copy runs: sending the request empties PendingCall while it runs.
    if (auto call = PendingCall)
        call();
}

// One instance made on first use and returned by reference, so starts installed through the seam
// slots at the end are the ones the tiles call.
TreasureMapTile::Battles& TreasureMapTile::TileBattles() {
    static Battles battles;
    return battles;
}

// Copies only the state and the sprite lists set on the template. Widget pointers, index and
// subscriptions keep their defaults, so a copy never points into the template; Init fills them in
// for the copy.
TreasureMapTile::TreasureMapTile(const TreasureMapTile& other)
    : Flint::FlintBehaviour(other),
      State(other.State),
      _bossSprites(other._bossSprites),
      _propSprites(other._propSprites),
      _endPoint(other._endPoint) {}

// Finds the children under this tile's own object, so each copy drives its own widgets. The names
// must match those given in BuildTile.
void TreasureMapTile::FindWidgets() {
    platform::GameObject* go = GetGameObject();
    _itemSprite = UI::PartAt<platform::ui::UiSprite>(go, "itemSprite");
    _itemBox = UI::PartAt<UI::ItemBox>(go, "itemBox");
    _cross = go->Find("cross");
    _highLight = go->Find("highLight");
    _remainning = UI::PartAt<platform::ui::UiLabel>(go, "remainning");
    _effectOpen = go->Find("effectOpen");
    _effectChest = go->Find("effectChest");
    _effectResourceBlock = go->Find("effectResourceBlock");
    _effectMattock = go->Find("effectMattock");
    _effectBomb = go->Find("effectBomb");
    _effectBattle = go->Find("effectBattle");
    _effectEndPoint = go->Find("effectEndPoint");
    _shadow = go->Find("shadow");
}

platform::GameObject* TreasureMapTile::Effect(const char* name) const {
    return GetGameObject()->Find(name);
}

// Has to run before Start, since Subscribe needs the index and the prop flags. The index goes
// unchecked into the map's lists, so it must be a valid tile number, and the prop vector is kept
// by pointer, so it must outlive the tile. Only Openned or NotExplorable is set here: Explorable
// depends on the neighbours and comes from RefreshSelfState.
void TreasureMapTile::Init(int index, const std::vector<Reactive<bool>>* propEnabled,
                           TreasureMapLayer* layer) {
    FindWidgets();
    _index = index;
    _propEnabled = propEnabled;
    _layer = layer;
    SearchMapDataDefine* map = Map();
    _type = map ? map->TileType(index) : 0;
    const bool opened = map && map->OpennedObservable()[static_cast<std::size_t>(index)]->Value() ==
                                   SearchMapDataDefine::OpennedObservable_Open;
    State = opened ? TileState::Openned : TileState::NotExplorable;
}

void TreasureMapTile::Start() {
    IsAnimationPlaying = false;
    Subscribe();
    RefreshIcon();
}

// Runs its body once. Without a map it returns before setting the flag, so a later call can still
// subscribe.
void TreasureMapTile::Subscribe() {
    SearchMapDataDefine* map = Map();
    if (_subscribed || map == nullptr)
        return;
    _subscribed = true;
    const auto i = static_cast<std::size_t>(_index);
    platform::WeakRef<TreasureMapTile> self(this);
    // The click handler holds a weak reference because it is not in _subscriptions, so OnDestroy
    // does not remove it. The subscriptions below may capture the tile directly, as OnDestroy
    // clears them.
    platform::ui::UiEventListener::ReplaceClick(GetGameObject(), [self] {
        if (self)
            self->OnTileClicked();
    });
    // A new detail alone redraws nothing: RefreshIcon reads the detail from the map when it runs.
    _subscriptions.Add(map->TileDetailDatas()[i]->Subscribe(
        [this](std::int32_t detail) { mTileDetailType = detail; }));
    _subscriptions.Add(map->TileTypeDatas()[i]->Subscribe([this](std::int32_t type) {
        // Must be worked out before _type is overwritten, because it compares the old type with
        // the new. For a change from 4 to 7 it is true; after the assignment it would compare 7
        // with 7 and give false.
        const bool chestTaken = IsPlayChestAnimation(type);
        mTileType = type;
        _type = type;
        // A taken chest keeps its icon until its flight to the chest button ends.
        if (!chestTaken)
            RefreshIcon();
        // The neighbours' clickability depends on this tile's type, for example when a monster
        // here is gone.
        RefreshSurroundingState();
    }));
    _subscriptions.Add(map->RemainningCurrent()[i]->Subscribe([this, map, i](std::int32_t current) {
        if (_remainning == nullptr)
            return;
        // Reads like "3/5". At 0 left the label is hidden, as it is for types that have no count.
        _remainning->SetText(std::to_string(current) + "/" +
                             std::to_string(map->RemainningTotal()[i]));
        Show(_remainning, current >= 1 && GetRemainningActive());
    }));
    // Init has already taken the present value, so it is skipped here; otherwise every tile would
    // announce a state change just by subscribing.
    _subscriptions.Add(
        map->OpennedObservable()[i]->SkipLatestValueOnSubscribe().Subscribe([this](std::int32_t v) {
            // A tile that is not open is first set to NotExplorable, and RefreshSelfState then
            // raises it to Explorable if a neighbour is open. OnStateChanged comes last, so its
            // listener sees this tile and its neighbours already settled.
            State = v == SearchMapDataDefine::OpennedObservable_Open ? TileState::Openned
                                                                     : TileState::NotExplorable;
            RefreshSelfState();
            RefreshIcon();
            RefreshSurroundingState();
            if (OnStateChanged)
                OnStateChanged(this);
        }));
    _subscriptions.Add(_clickable->Subscribe([this](bool) { ShowCross(); }));
    if (_propEnabled != nullptr) {
        for (int prop = 0; prop < static_cast<int>(_propEnabled->size()); ++prop) {
            _subscriptions.Add((*_propEnabled)[static_cast<std::size_t>(prop)]->Subscribe(
                [this, prop](bool selected) { ShowHighLight(prop, selected); }));
        }
    }
}

// The cross marks a tile that cannot be clicked. On an open tile it moves up to y 22, the height
// of the small item picture; on a closed one it sits in the middle.
void TreasureMapTile::ShowCross() {
    const bool shown = !_clickable->Value() && IsCrossActive();
    Show(_cross, shown);
    if (shown && _cross != nullptr) {
        _cross->GetTransform()->SetLocalPosition(
            State == TileState::Openned ? platform::Vector3(0, 22, 0) : platform::Vector3(0, 0, 0));
    }
}

// Prop 1 lights every open tile, prop 0 only those that pass IsPropHighlight. Both props share one
// highlight object with no record of which lit it, so the old prop must be set false before the
// new one is set true; in the other order the late false would hide the highlight.
void TreasureMapTile::ShowHighLight(int prop, bool selected) {
    const bool opened = State == TileState::Openned;
    Show(_highLight, selected && opened && (prop == 1 || IsPropHighlight()));
}

// Gives 0 without a map, which is also a real detail, so callers cannot tell the two apart.
std::int32_t TreasureMapTile::Detail() const {
    SearchMapDataDefine* map = Map();
    return map ? map->TileDetail(_index) : 0;
}

// The same four types that ProcessClick plays the resource block effect for. Types 1 to 5 each
// have a counterpart 100 higher that is handled alike.
bool TreasureMapTile::GetRemainningActive() const {
    return _type == 1 || _type == 2 || _type == 101 || _type == 102;
}

// True just for the step from a chest (4 or 104) to a taken one (7 or 107). It relies on _type
// still holding the old value.
bool TreasureMapTile::IsPlayChestAnimation(std::int32_t newType) const {
    return (_type == 4 || _type == 104) && (newType == 7 || newType == 107);
}

// Works out state and clickability from the neighbours' State and _type. An open tile stays open;
// any other is Explorable if at least one neighbour is open, else NotExplorable. It calls no
// neighbour, so a refresh started by RefreshSurroundingState ends after one step and cannot run in
// circles.
void TreasureMapTile::RefreshSelfState() {
    if (State != TileState::Openned) {
        bool beside = false;
        for (const TreasureMapTile* next : SurroundingTiles)
            beside = beside || (next != nullptr && next->State == TileState::Openned);
        State = beside ? TileState::Explorable : TileState::NotExplorable;
    }
    bool clickable = true;
    // A monster tile stays clickable itself but blocks each non-monster tile beside it. The
    // neighbour's State is not asked, so a monster on a tile that is still closed blocks as well.
    if (NoneMonster(_type)) {
        for (const TreasureMapTile* next : SurroundingTiles)
            clickable = clickable && (next == nullptr || NoneMonster(next->_type));
    }
    _clickable->SetValue(clickable);
    // The cross's place follows the state even when clickability stays.
    ShowCross();
}

// Null entries among the neighbours are skipped. Only direct neighbours are refreshed, which is
// enough because nothing in RefreshSelfState looks further than one tile.
void TreasureMapTile::RefreshSurroundingState() {
    for (TreasureMapTile* next : SurroundingTiles) {
        if (next != nullptr)
            next->RefreshSelfState();
    }
}

// The item box and the item sprite exclude each other: every path shows at most one and hides the
// other. A closed tile shows neither, and no shadow, so its content is not given away.
void TreasureMapTile::RefreshIcon() {
    if (State != TileState::Openned) {
        Show(_itemBox, false);
        Show(_itemSprite, false);
        RefreshShadow();
        return;
    }
    const std::int32_t detail = Detail();
    const auto pick = [&](const std::vector<std::string>& sprites, bool large) {
        // The negative check comes before the cast, since a negative number turned into size_t
        // would be huge. With the two prop sprites, detail 1 picks "tile_bomb" and detail 2 is
        // logged and shows nothing.
        if (detail < 0 || static_cast<std::size_t>(detail) >= sprites.size()) {
            // Details come from the server; one past the designer's list has no picture.
            Flint::FlintLog::LogError("treasure map: tile " + std::to_string(_index) + " detail " +
                                      std::to_string(detail) + " has no sprite");
            Show(_itemBox, false);
            Show(_itemSprite, false);
            return;
        }
        SetItemSprite(sprites[static_cast<std::size_t>(detail)], large);
    };
    switch (_type) {
        case 1:
        case 101: {
            const auto table = Config::SearchTable::Instance();
            const auto* row =
                table ? table->GetOneTileConfig(static_cast<Config::TileType>(_type)) : nullptr;
            // Here the detail is an index into the rewards of the type's table row, so a row with
            // two rewards accepts 0 and 1.
            if (row == nullptr || detail < 0 || detail >= row->reward_size()) {
                Flint::FlintLog::LogError("treasure map: tile " + std::to_string(_index) +
                                          " has no reward row for detail " +
                                          std::to_string(detail));
                Show(_itemBox, false);
                Show(_itemSprite, false);
            } else {
                SetItemBox(row->reward(detail).itemid());
            }
            break;
        }
        case 2:
        case 102: {
            const auto items = Config::ItemTable::Instance();
            SetItemSprite(items && items->ContainsItem(BLOCKITEMID)
                              ? items->GetItemById(BLOCKITEMID).ani()
                              : std::string(),
                          false);
            break;
        }
        case 3:
        case 103:
            pick(_propSprites, false);
            break;
        case 4:
        case 104:
            // A chest shows one fixed item whatever its detail is.
            SetItemBox(ChestItemId);
            break;
        case 5:
        case 105:
            pick(_bossSprites, true);
            break;
        case 6:
            SetItemSprite(_endPoint, true);
            break;
        default:
            // Type 0 and the taken chest types 7 and 107 end here, so this is where the chest's
            // icon goes once its delayed refresh runs.
            Show(_itemBox, false);
            Show(_itemSprite, false);
            break;
    }
    RefreshShadow();
}

// Despite its name, zeroOffset selects the large picture: 80 by 105 at y 15.5, used for monsters
// and the end point. The other case is 69 by 69 at y 22. Both set place and size in full, because
// one sprite serves either kind as the tile's type changes.
void TreasureMapTile::SetItemSprite(const std::string& name, bool zeroOffset) {
    Show(_itemBox, false);
    if (_itemSprite == nullptr)
        return;
    Show(_itemSprite, true);
    _itemSprite->SetSpriteName(name);
    if (zeroOffset) {
        _itemSprite->GetTransform()->SetLocalPosition({0, 15.5f, 0});
        _itemSprite->SetDimensions(80, 105);
    } else {
        _itemSprite->GetTransform()->SetLocalPosition({0, 22, 0});
        _itemSprite->SetDimensions(69, 69);
    }
}

void TreasureMapTile::SetItemBox(std::uint32_t itemId) {
    Show(_itemSprite, false);
    if (_itemBox == nullptr)
        return;
    Show(_itemBox, true);
    _itemBox->SetDescription(itemId);
}

// Resource, prop and chest tiles get a shadow when open; monsters, the end point and empty tiles
// do not.
void TreasureMapTile::RefreshShadow() {
    const bool opened = State == TileState::Openned;
    Show(_shadow, opened && ((_type >= 1 && _type <= 4) || (_type >= 101 && _type <= 104)));
}

void TreasureMapTile::OnTileClicked() {
    int prop = -1;
    if (CanClick(prop))
        ProcessClick(prop);
}

// Returns whether the click counts, with prop set to the prop to use or -1 for a plain click. A
// refusal can have side effects: a floating message, or the selected prop being dropped.
bool TreasureMapTile::CanClick(int& prop) {
    prop = -1;
    if (IsAnimationPlaying)
        return false;
    SearchMapDataDefine* map = Map();
    if (map == nullptr)
        return false;
    // Checked before the props, so using a prop is refused without action points too.
    if (map->ActionPoint()->Value() < 1) {
        StateTargets::Current().PopFloatingBar(
            UI::TranslationManager::GetTransResultById(NoPointsText));
        return false;
    }
    const bool prop0 = _propEnabled && (*_propEnabled)[0]->Value();
    const bool prop1 = _propEnabled && (*_propEnabled)[1]->Value();
    if (prop0 || prop1) {
        // The highlight itself is the test for whether the prop may be used here, so
        // ShowHighLight's rule also decides clicks. A tap on an unlit tile only deselects the prop
        // and does nothing else.
        if (_highLight != nullptr && _highLight->ActiveSelf()) {
            prop = prop0 ? 0 : 1;
            return true;
        }
        if (_layer != nullptr)
            _layer->CancelPropActive();
        return false;
    }
    switch (State) {
        case TileState::NotExplorable:
            return false;
        case TileState::Explorable:
            return _clickable->Value();
        case TileState::Openned:
            break;
    }
    // Detail 2 is the monster kind that starts an encounter in BattleStartCallback; it is refused
    // while a boss is present. Details 0 and 1 skip this check.
    if (AnyMonster(_type) && Detail() == 2) {
        auto* monsters = MonsterManager::Instance();
        if (monsters != nullptr && monsters->Boss() != nullptr) {
            StateTargets::Current().PopFloatingBar(
                UI::TranslationManager::GetTransResultById(BossRunningText));
            return false;
        }
    }
    return _clickable->Value() && _type != 0 && NoneEmpty(_type);
}

// Stores the request without sending it; RunPendingCall does that later. A second Send before then
// replaces the first. The index is copied, so the request can go out even when the tile is gone,
// and the weak reference then drops the answer.
void TreasureMapTile::Send(int prop,
                           void (TreasureMapTile::*handler)(const Message::SearchMapMsg&)) {
    platform::WeakRef<TreasureMapTile> self(this);
    const int index = _index;
    PendingCall = [self, index, prop, handler] {
        auto* rest = Net::OXRestClient::Instance();
        if (rest == nullptr) {
            Flint::FlintLog::LogError("treasure map: no request client to send tile " +
                                      std::to_string(index));
            // Nothing is sent on this path, so the slot is emptied by hand; otherwise the same
            // call would run again at the next chance.
            PendingCall = nullptr;
            return;
        }
        SearchMapRequests::Process(*rest, index, prop,
                                   [self, handler](const Message::SearchMapMsg& msg) {
                                       if (self)
                                           (self.Get()->*handler)(msg);
                                   });
    };
}

// In each branch Send comes before PlayEffect. With no wait and no animator the effect's coroutine
// reaches RunPendingCall before its first pause, and the other way round it would find the slot
// empty or holding an older request.
void TreasureMapTile::ProcessClick(int prop) {
    if (prop == 0 || prop == 1) {
        // Using a prop deselects it, which also puts out the highlights through the tiles'
        // subscriptions.
        if (_propEnabled != nullptr)
            (*_propEnabled)[static_cast<std::size_t>(prop)]->SetValue(false);
        Send(prop, &TreasureMapTile::GeneralCallback);
        PlayEffect(prop == 0 ? _effectMattock : _effectBomb, 0);
        return;
    }
    if (State == TileState::Explorable) {
        Send(-1, &TreasureMapTile::GeneralCallback);
        PlayEffect(_effectOpen, 0);
        return;
    }
    if (State != TileState::Openned)
        return;
    switch (_type) {
        case 1:
        case 2:
        case 101:
        case 102:
            Send(-1, &TreasureMapTile::GeneralCallback);
            PlayEffect(_effectResourceBlock, 0);
            return;
        case 3:
        case 103:
            Send(-1, &TreasureMapTile::GeneralCallback);
            PlayEffect(_effectChest, 0);
            return;
        case 4:
        case 104:
            Send(-1, &TreasureMapTile::ChestCallback);
            PlayEffect(_effectChest, 0);
            return;
        case 5:
        case 105:
            Send(-1, &TreasureMapTile::BattleStartCallback);
            PlayEffect(_effectBattle, 0);
            return;
        case 6: {
            // The request waits in PendingCall while the dialog is open. Confirming starts the
            // effect, which sends it after EndPointWait.
            Send(-1, &TreasureMapTile::GeneralCallback);
            platform::WeakRef<TreasureMapTile> self(this);
            // A declined confirmation drops the stored request, so nothing the player declined is
            // sent when a tile is disabled later.
            UI::KZExtensions::PopCommonMenu(
                UI::TranslationManager::GetTransResultById(NextFloorText),
                [self] {
                    if (self)
                        self->PlayEffect(self->_effectEndPoint, EndPointWait);
                },
                false, [] { PendingCall = nullptr; }, 0);
            return;
        }
        // Types without an effect are sent at once and bypass PendingCall.
        default: {
            auto* rest = Net::OXRestClient::Instance();
            if (rest == nullptr)
                return;
            platform::WeakRef<TreasureMapTile> self(this);
            SearchMapRequests::Process(*rest, _index, -1, [self](const Message::SearchMapMsg& msg) {
                if (self)
                    self->GeneralCallback(msg);
            });
            return;
        }
    }
}

// The layer hosts the coroutine when there is one, so disabling this tile alone does not stop it.
// Without a layer the tile hosts it itself.
void TreasureMapTile::PlayEffect(platform::GameObject* go, float callbackWait) {
    platform::Behaviour* host = _layer != nullptr ? static_cast<platform::Behaviour*>(_layer)
                                                  : static_cast<platform::Behaviour*>(this);
    host->StartCoroutine(InternalPlayEffect(go, callbackWait));
}

// After the first wait it uses only the shared PendingCall and the weak effect reference, not the
// tile's members, because the layer may keep it running after the tile is gone. A null effect
// still sends the request on time.
platform::Routine TreasureMapTile::InternalPlayEffect(platform::GameObject* go,
                                                      float callbackWait) {
    IsAnimationPlaying = true;
    _effectPlaying = go;
    platform::WeakRef<platform::GameObject> effect(go);
    if (go != nullptr)
        go->SetActive(true);
    auto* animator = go != nullptr ? go->GetComponentInChildren<platform::Animator>(true) : nullptr;
    if (animator != nullptr) {
        // As many seconds as clips play now on the first layer.
        const auto clips = animator->GetCurrentAnimatorClipInfo(0).size();
        // One playing clip means one second, two mean two seconds. The request goes out at the end
        // of that time, and callbackWait is not used on this path.
        co_await platform::WaitForSeconds{static_cast<float>(clips)};
        RunPendingCall();
        if (effect)
            effect->SetActive(false);
        co_return;
    }
    // With a wait of 0 the request goes out immediately and the effect stays for one more second;
    // otherwise the wait passes first and the second follows it.
    if (callbackWait != 0)
        co_await platform::WaitForSeconds{callbackWait};
    RunPendingCall();
    co_await platform::WaitForSeconds{1.0f};
    if (effect)
        effect->SetActive(false);
}

// The reward card belongs to the layer, so the tile only passes on the artifact's id. Answers that
// failed or carry no artifact change nothing.
void TreasureMapTile::CheckFullComplete(const Message::SearchMapMsg& msg) {
    if (msg.success() && msg.has_supporterartifact() && _layer != nullptr)
        _layer->ShowArtifactReward(msg.supporterartifact().eid());
}

void TreasureMapTile::GeneralCallback(const Message::SearchMapMsg& msg) {
    CheckFullComplete(msg);
}

// Finishes what the type subscription held back: the taken chest still shows its icon, and both
// branches here call RefreshIcon to remove it, after the flight or at once.
void TreasureMapTile::ChestCallback(const Message::SearchMapMsg& msg) {
    auto* hud = BattleMenuLogic::Instance();
    platform::GameObject* button = hud != nullptr ? hud->BtnBlessChest() : nullptr;
    if (msg.success() && msg.has_chest() && button != nullptr) {
        platform::WeakRef<TreasureMapTile> self(this);
        platform::GameObject* go = GetGameObject();
        StartCoroutine(Flint::FlintExtensions::MoveFromOneToOther(
            go, go->GetTransform()->Position(), button->GetTransform()->Position(), FlightSeconds,
            [self] {
                if (!self)
                    return;
                // The flight moved the tile's own object, so the grid has to lay it back in its
                // cell. The icon is refreshed first, so the chest does not show again on the
                // returned tile.
                self->RefreshIcon();
                auto* parent = self->GetTransform()->Parent();
                if (auto* grid = parent
                                     ? parent->GetGameObject()->GetComponent<platform::ui::UiGrid>()
                                     : nullptr)
                    grid->Reposition();
            }));
    } else if (msg.success() && msg.has_chest()) {
        // No HUD to fly to: the chest is gone at once.
        RefreshIcon();
    }
    CheckFullComplete(msg);
}

// An answer that is not a battle start is ignored. Details 0 and 1 start a hunt, with the detail
// as the hunter type, and 2 starts an encounter.
void TreasureMapTile::BattleStartCallback(const Message::SearchMapMsg& msg) {
    if (!IsBattleStart(msg))
        return;
    const std::int32_t d = Detail();
    if (d == 0 || d == 1)
        StartGameVitality(d);
    else if (d == 2)
        StartBattleEncounter();
}

void TreasureMapTile::StartGameVitality(int index) {
    GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->CanStartGameHunter())
        return;
    const auto& start = TileBattles().StartHunt;
    if (!start) {
        Flint::FlintLog::LogError("treasure map: no hunt start installed");
        return;
    }
    // Set only after the checks above, so a start refused by them leaves both the lock and the
    // map's mark untouched. The map is marked before the start call because its answer may come
    // later.
    game->LockFightFloorBoss = true;
    if (SearchMapDataDefine* map = Map())
        map->SetInMonsterGame(_index);
    platform::WeakRef<TreasureMapTile> self(this);
    start(index, [self, index](bool success, std::int32_t diffculty) {
        if (!success)
            return;
        // Starting the hunt needs no tile, so it goes ahead even if the tile is gone by now; only
        // closing the menu depends on it.
        if (GameManager* manager = GameManager::Instance())
            manager->StartGameHunter(static_cast<Config::BonusHunterType>(index), diffculty);
        if (self)
            CloseMenuOf(self->GetGameObject());
    });
}

// An installed StartEncounter wins over the registered menu, and with neither there is just a log
// line. The tile's own menu is closed last in all three cases.
void TreasureMapTile::StartBattleEncounter() {
    if (SearchMapDataDefine* map = Map())
        map->SetInMonsterGame(_index);
    const auto& open = TileBattles().StartEncounter;
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    if (open)
        open();
    else if (group != nullptr && platform::Resources::IsRegistered("UI/EncounterMenu"))
        group->popMenu("EncounterMenu");
    else
        Flint::FlintLog::Log("treasure map: no menu EncounterMenu");
    CloseMenuOf(GetGameObject());
}

void TreasureMapTile::OnDisable() {
    // A request whose effect was cut short is still sent.
    RunPendingCall();
    // The coroutine that would hide the effect may have stopped with its host, so it is hidden
    // here. The slot above is shared: the first tile to be disabled sends the request, whichever
    // tile stored it.
    if (_effectPlaying)
        _effectPlaying->SetActive(false);
    _effectPlaying = nullptr;
}

// The subscriptions hold a plain pointer to this tile, so they must be dropped before it goes; a
// later map change would otherwise call into a destroyed object.
void TreasureMapTile::OnDestroy() {
    IsAnimationPlaying = false;
    _subscriptions.Clear();
}

// Gives outside code named slots for the two battle starts. Both may stay empty: StartGameVitality
// then logs an error and stops, while StartBattleEncounter falls back to the menu.
ORVEX_SEAM_SLOTS_AS("TreasureMapTile.TileBattles", TreasureMapTile::Battles,
                    TreasureMapTile::TileBattles(), ("hub", StartHunt),
                    ("encounters", StartEncounter));

}  // namespace Orvex::Data
