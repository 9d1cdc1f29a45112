// The pool select menu ("SelectPoolMenu", main-menu group) and its cards. Before the draw menu the
// player picks a pool: one card per open pool, laid out one after another with a pause between
// them, by each card's sort key (equal keys keep their template order). A card shows the pool's red
// point and, on the time-limited pools, the time left; its confirm button closes the select menu
// and opens "LuckyDrawMenu" on that pool (on the default pool when it has closed meanwhile).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform {
class Prefab;
class Transform;
}  // namespace platform

namespace Orvex::Draw {

class SelectDrawPoolMenu;

namespace DrawSelectParts {
inline constexpr const char* Confirm = "BtnConfirm";
inline constexpr const char* RedPoint = "RedPoint";
inline constexpr const char* RedPointCount = "RedPoint/Count";
inline constexpr const char* Timer = "Timer";
inline constexpr const char* Return = "BtnReturn";
inline constexpr const char* Grid = "Grid";
}  // namespace DrawSelectParts

class IDrawSelect {
public:
    virtual ~IDrawSelect() = default;
    virtual void Init(SelectDrawPoolMenu* menu) = 0;
    virtual std::uint32_t PoolId() const = 0;
    virtual platform::GameObject* gameObject() const = 0;
    virtual std::int32_t GetSortOrder() const = 0;
};

class DrawPoolSelector : public Flint::FlintBehaviour, public IDrawSelect {
public:
    DrawPoolSelector() = default;
    DrawPoolSelector(const DrawPoolSelector& other) = default;
    PLATFORM_CLONABLE(DrawPoolSelector)

    std::uint32_t _poolId = 0;
    std::int32_t _sortOrder = 0;

    void Init(SelectDrawPoolMenu* menu) override;
    std::uint32_t PoolId() const override { return _poolId; }
    platform::GameObject* gameObject() const override { return GetGameObject(); }
    std::int32_t GetSortOrder() const override { return _sortOrder; }

protected:
    void SetTimer(const std::string& text) const;
    // Shows the time left to target and, while any is left, ticks it every second.
    void CountDownTo(platform::DateTime target);
    virtual void ShowLeftTime(platform::TimeSpan left) { (void)left; }
};

// The first special pool: "H:M:S" to a day after the draw unlock.
class FirstPoolSelector : public DrawPoolSelector {
public:
    FirstPoolSelector() = default;
    FirstPoolSelector(const FirstPoolSelector& other) = default;
    PLATFORM_CLONABLE(FirstPoolSelector)

    void Init(SelectDrawPoolMenu* menu) override;
    void ShowLeftTime(platform::TimeSpan left) override;
};

// The weekly activity pool: "D:H:M:S" to the end of the current 7-day period from the opening.
class ActivityPoolSelector : public DrawPoolSelector {
public:
    ActivityPoolSelector() = default;
    ActivityPoolSelector(const ActivityPoolSelector& other) = default;
    PLATFORM_CLONABLE(ActivityPoolSelector)

    void Init(SelectDrawPoolMenu* menu) override;
    void ShowLeftTime(platform::TimeSpan left) override;
};

// An activity raid pool: "D:H:M:S" to its window's end; no countdown without a window.
class ActivityRaidPoolSelector : public ActivityPoolSelector {
public:
    ActivityRaidPoolSelector() = default;
    ActivityRaidPoolSelector(const ActivityRaidPoolSelector& other) = default;
    PLATFORM_CLONABLE(ActivityRaidPoolSelector)

    void Init(SelectDrawPoolMenu* menu) override;
};

class SelectDrawPoolMenu : public UI::MenuBase {
public:
    SelectDrawPoolMenu() = default;
    SelectDrawPoolMenu(const SelectDrawPoolMenu& other) = default;
    PLATFORM_CLONABLE(SelectDrawPoolMenu)

    // Settings of the template: the cards and the pauses (seconds).
    std::vector<std::shared_ptr<platform::Prefab>> _selectPoolPrefabs;
    float _firstInterval = 0;
    float _interval = 0;

    platform::Routine Init() override;
    // The comparison of two cards' sort keys (negative, zero, positive).
    static int CustomSort(const platform::Transform* x, const platform::Transform* y);
    // The cards placed so far, in order.
    std::vector<IDrawSelect*> Cards() const;

private:
    static platform::Routine InitSelector(platform::WeakRef<SelectDrawPoolMenu> self);
};

}  // namespace Orvex::Draw
