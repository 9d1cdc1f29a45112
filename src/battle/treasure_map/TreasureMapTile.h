// One tile of the treasure-map board: its picture from the tile's type and detail, whether a click
// is allowed (action points, the selected prop, the neighbours, a running floor boss), the effect
// played before the exploring request, the request and its reply handler, and the battle a monster
// tile starts. Only one effect or request runs at a time (IsAnimationPlaying); the request waits in
// PendingCall until the effect ends, or until the tile is disabled, which sends it at once.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "state/model/ModelMembers.h"

namespace platform {
class GameObject;
namespace ui {
class UiLabel;
class UiSprite;
}  // namespace ui
}  // namespace platform

namespace Orvex::Message {
class SearchMapMsg;
}
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Data {

class TreasureMapLayer;

class TreasureMapTile final : public Flint::FlintBehaviour {
public:
    enum class TileState { NotExplorable = 0, Explorable = 1, Openned = 2 };

    static constexpr std::uint32_t BLOCKITEMID = 100100;
    static constexpr std::uint32_t ChestItemId = 300000;
    static constexpr std::int32_t NoPointsText = 10614;
    static constexpr std::int32_t BossRunningText = 10381;
    static constexpr std::int32_t NextFloorText = 10615;
    static constexpr float EndPointWait = 2.5f;
    static constexpr float FlightSeconds = 0.5f;

    // A tile effect or the request that follows it is under way: clicks are refused.
    static inline bool IsAnimationPlaying = false;
    // The request to send when the playing effect ends.
    static inline std::function<void()> PendingCall;

    // The tile battles' entries, installed where the hunt and encounter requests live. An unset
    // hunt logs and starts nothing. StartHunt sends the hunt's start for the battle kind and calls
    // back with the reply's success and difficulty; StartEncounter opens the encounter screen
    // (unset: "EncounterMenu" by name in the battle menu group, logged while it does not exist).
    struct Battles {
        std::function<void(int kind, std::function<void(bool success, std::int32_t diffculty)>)>
            StartHunt;
        std::function<void()> StartEncounter;
    };
    static Battles& TileBattles();
    // Sends the stored request, if any.
    static void RunPendingCall();

    TreasureMapTile() = default;
    TreasureMapTile(const TreasureMapTile& other);
    PLATFORM_CLONABLE(TreasureMapTile)

    TileState State = TileState::NotExplorable;
    // Sprite names, designer data: of monster tiles by detail (battle kind), of prop tiles by detail,
    // and of the end point.
    std::vector<std::string> _bossSprites;
    std::vector<std::string> _propSprites;
    std::string _endPoint;
    std::function<void(TreasureMapTile*)> OnStateChanged;
    // Left, up, right, down; null at the board's edge.
    std::array<TreasureMapTile*, 4> SurroundingTiles{};

    void Init(int index, const std::vector<Reactive<bool>>* propEnabled, TreasureMapLayer* layer);
    void Subscribe();
    void RefreshSelfState();
    void RefreshSurroundingState();
    void RefreshIcon();
    void SetItemSprite(const std::string& name, bool zeroOffset);
    void SetItemBox(std::uint32_t itemId);
    void RefreshShadow();
    bool CanClick(int& prop);
    void ProcessClick(int prop);
    void GeneralCallback(const Message::SearchMapMsg& msg);
    void CheckFullComplete(const Message::SearchMapMsg& msg);
    void StartGameVitality(int index);
    void StartBattleEncounter();
    void PlayEffect(platform::GameObject* go, float callbackWait);

    // The click as a finger gives it: CanClick, then ProcessClick.
    void OnTileClicked();

    int Index() const { return _index; }
    std::int32_t Type() const { return _type; }
    bool Clickable() const { return _clickable->Value(); }
    platform::GameObject* Cross() const { return _cross; }
    platform::GameObject* HighLight() const { return _highLight; }
    platform::ui::UiSprite* ItemSprite() const { return _itemSprite; }
    UI::ItemBox* ItemCell() const { return _itemBox; }
    platform::ui::UiLabel* RemainningLabel() const { return _remainning; }
    platform::GameObject* Effect(const char* name) const;

    static bool AnyMonster(std::int32_t type) { return type == 5 || type == 105; }
    static bool NoneMonster(std::int32_t type) { return !AnyMonster(type); }
    static bool NoneEmpty(std::int32_t type) { return type != 7 && type != 107; }
    bool GetRemainningActive() const;
    bool IsPlayChestAnimation(std::int32_t newType) const;
    bool IsCrossActive() const { return NoneEmpty(_type); }
    bool IsPropHighlight() const { return _type == 2 || _type == 102; }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindWidgets();
    platform::Routine InternalPlayEffect(platform::GameObject* go, float callbackWait);
    void ChestCallback(const Message::SearchMapMsg& msg);
    void BattleStartCallback(const Message::SearchMapMsg& msg);
    void Send(int prop, void (TreasureMapTile::*handler)(const Message::SearchMapMsg&));
    void ShowCross();
    void ShowHighLight(int prop, bool selected);
    std::int32_t Detail() const;

    int _index = 0;
    platform::ui::UiSprite* _itemSprite = nullptr;
    UI::ItemBox* _itemBox = nullptr;
    platform::GameObject* _cross = nullptr;
    platform::GameObject* _highLight = nullptr;
    platform::ui::UiLabel* _remainning = nullptr;
    platform::GameObject* _effectOpen = nullptr;
    platform::GameObject* _effectChest = nullptr;
    platform::GameObject* _effectResourceBlock = nullptr;
    platform::GameObject* _effectMattock = nullptr;
    platform::GameObject* _effectBomb = nullptr;
    platform::GameObject* _effectBattle = nullptr;
    platform::GameObject* _effectEndPoint = nullptr;
    platform::GameObject* _shadow = nullptr;
    std::int32_t _type = 0;
    Reactive<bool> _clickable = MakeReactive<bool>(true);
    const std::vector<Reactive<bool>>* _propEnabled = nullptr;
    std::int32_t mTileType = 0;
    std::int32_t mTileDetailType = 0;
    TreasureMapLayer* _layer = nullptr;
    platform::WeakRef<platform::GameObject> _effectPlaying;
    bool _subscribed = false;
    platform::rx::CompositeDisposable _subscriptions;
};

}  // namespace Orvex::Data
