// GuildBossMenuLayer: one chest page of the guild boss menu (its `_type` says which): Trophy lists
// every chest item with its stock and applicants and counts down to the next full hour; Apply shows
// one item's queue, the player's place in it, apply and withdraw; Record lists the handed-out items,
// newest first. Each list is fetched at most once per guild record; later changes come through the
// chest caches, which the pages follow. Main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "features/social/guild/boss/GuildBossMenuLogic.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
class UiScrollView;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::UI {
class UIWrapContentExtension;
}

namespace Orvex::Guild {

class GuildBossMenuItem;

class GuildBossMenuLayer : public platform::Behaviour {
public:
    static constexpr std::uint32_t kFirstApplyRow = 5005;
    static constexpr std::uint32_t kApplyRowStep = 10;

    GuildBossMenuLayer() = default;
    GuildBossMenuLayer(const GuildBossMenuLayer& other)
        : platform::Behaviour(other), _type(other._type) {}
    PLATFORM_CLONABLE(GuildBossMenuLayer)

    GuildBossMenuLogic::Layer _type = GuildBossMenuLogic::Layer::Trophy;

    GuildBossMenuItem* NewItem();
    void Item_BtnApplyClicked(GuildBossMenuItem* cell);
    void Item_BtnDetailClicked(GuildBossMenuItem* cell);
    void DestroyItem(GuildBossMenuItem* cell);
    void Item_BtnUnApplyClicked();
    void BtnReturnClicked();
    void BtnHelpClicked();
    void BtnRecordClicked();

    void InitTrophyLayer();
    platform::Routine InitApplyLayer();
    void InitRecordLayer();
    platform::Routine FetchDataFromServer();

    // The chest item whose queue the Apply page shows, shared by every page.
    static std::uint32_t& ResourceItemId();
    std::uint32_t InitedItemId() const { return _initedItemId; }
    platform::ui::UiGrid* Grid() const { return _grid; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindParts();
    void GoTo(GuildBossMenuLogic::Layer layer);
    void AddApplyRow(std::uint32_t userId);
    void ShowPlace(std::uint32_t itemId);

    platform::GameObject* _pref = nullptr;
    platform::ui::UiGrid* _grid = nullptr;
    platform::ui::UiScrollView* _sv = nullptr;
    platform::ui::UiLabel* _time = nullptr;
    std::vector<platform::GameObject*> _btns;
    GuildBossMenuLogic* _parent = nullptr;
    UI::UIWrapContentExtension* _wrapContentExtension = nullptr;
    platform::ui::UiSprite* _resourceIcon = nullptr;
    platform::ui::UiLabel* _resourceName = nullptr;
    platform::ui::UiLabel* _resourceCount = nullptr;
    platform::ui::UiLabel* _countDown = nullptr;
    platform::ui::UiLabel* _rank = nullptr;
    platform::GameObject* _btnUnApply = nullptr;
    platform::GameObject* _btnApply = nullptr;
    platform::GameObject* _noApply = nullptr;
    platform::rx::CompositeDisposable _resourceDis;
    platform::rx::CompositeDisposable _resourceUserDis;
    platform::rx::CompositeDisposable _recordDis;
    std::uint32_t _initedItemId = 0;
    bool _isNeedRefreshRecordLayer = false;
    bool _found = false;
};

}  // namespace Orvex::Guild
