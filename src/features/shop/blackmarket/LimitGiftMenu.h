// LimitGiftMenu ("LimitGiftMenu"): every limited gift and on-sale entry available when it opens, one
// box each, added one frame apart and sorted by the rows' Order. A box counts down to its end and
// turns its buy button off once past; a purchase pays through the shared price check, buys, closes
// the menu and shows the row's rewards.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "framework/FlintBehaviour.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/Routine.h"
#include "platform/ui/ChildRef.h"
#include "ui/menu/MenuBase.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform
namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class LimitGiftData;
class OnsaleGiftEntryData;
}  // namespace Orvex::Data
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::BlackMarket {

class LimitGiftBox : public Flint::FlintBehaviour {
public:
    static constexpr std::size_t kRewardCells = 4;

    LimitGiftBox() = default;
    LimitGiftBox(const LimitGiftBox& other);
    PLATFORM_CLONABLE(LimitGiftBox)

    platform::ui::ChildRef<platform::ui::UiLabel> _title, _cost, _leftTime, _discount;
    platform::ui::ChildRef<platform::ui::UiSprite> _icon;
    std::array<platform::ui::ChildRef<UI::ItemBox>, kRewardCells> _rewardItems;
    platform::ui::ChildRef<platform::ui::UiButton> _btnBuy;
    std::int32_t Order = 0;

    // A record without a row hides the box.
    void SetDescription(const Data::LimitGiftData* data,
                        std::function<void(std::uint32_t)> onClick);
    void SetDescription(const Data::OnsaleGiftEntryData* data, std::uint32_t key,
                        std::function<void(std::uint32_t, std::int32_t)> onClick);
    void ShowCountDown(platform::TimeSpan left);

private:
    template <class Row>
    void Fill(const Row& row, std::int64_t price, platform::DateTime end,
              std::function<void()> onClick);
    platform::Routine Countdown(platform::DateTime end);
};

class LimitGiftMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "LimitGiftMenu";

    LimitGiftMenu() = default;
    LimitGiftMenu(const LimitGiftMenu& other);
    PLATFORM_CLONABLE(LimitGiftMenu)

    platform::ui::ChildRef<platform::GameObject> _limitGiftPrefab;
    platform::ui::ChildRef<platform::ui::UiGrid> _grid;
    platform::ui::ChildRef<platform::ui::UiButton> _btnReturn;

    platform::Routine Init() override;
    platform::Routine InitAsync();
    static bool SortBox(const platform::Transform* x, const platform::Transform* y);
    platform::Routine OnGiftBoxClicked(std::uint32_t key);
    platform::Routine OnOnsaleGiftBoxClicked(std::uint32_t key, std::int32_t id);

private:
    LimitGiftBox* AddBox();
};

}  // namespace Orvex::BlackMarket
