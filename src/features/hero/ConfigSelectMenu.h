// ConfigSelectMenu ("ConfigSelectMenu"): the loadout chooser before a fight: one toggle row per
// loadout (the current set-up first), a placeholder for a slot not yet bought, and a confirm button
// that hands the chosen id back, to a callback (InitMenu) or to an awaiting caller (InitMenuAsync,
// which gets -1 when the menu closes without a confirm).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Task.h"
#include "platform/engine/TaskCompletionSource.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiGrid;
}
namespace Orvex::Data {
class DbSimpleUserData;
}

namespace Orvex::Hero {

class UIShowOneBattleConfig;

class ConfigSelectMenu final : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "ConfigSelectMenu";
    static constexpr std::int32_t NotBoughtText = 10306;

    using Predicate = std::function<bool(const Data::DbSimpleUserData&)>;
    using Selected = std::function<void(std::uint32_t)>;

    ConfigSelectMenu() = default;
    ConfigSelectMenu(const ConfigSelectMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(ConfigSelectMenu)

    using MenuBase::Init;
    platform::Routine Init() override;
    void OnAwake() override;
    using MenuBase::unpopMe;
    void unpopMe(bool cached) override;

    void InitMenu(std::uint32_t startId, Selected onCfgSelected, Predicate predicate = {});
    platform::Task<std::int32_t> InitMenuAsync(std::uint32_t startId, Predicate predicate = {});
    void ClickConfirm();

    std::uint32_t SelectId() const { return _selectId; }
    const std::vector<platform::WeakRef<UIShowOneBattleConfig>>& AllItems() const {
        return _allItems;
    }

    // Widgets, found by these names under the menu.
    platform::WeakRef<UIShowOneBattleConfig> _conCfgPrefab;
    platform::WeakRef<platform::ui::UiGrid> _grid;
    platform::WeakRef<platform::GameObject> _btnConfirm, _trigger;

private:
    void AddClickEvent();
    void InitPopUpList(std::uint32_t startId);
    void OnToggleChange();
    void Answer(std::int32_t id);

    Selected _onCfgSelected;
    Predicate _predicate;
    std::uint32_t _selectId = 0;
    std::shared_ptr<platform::TaskCompletionSource<std::int32_t>> _selectSub;
    std::vector<platform::WeakRef<UIShowOneBattleConfig>> _allItems;
};

}  // namespace Orvex::Hero
