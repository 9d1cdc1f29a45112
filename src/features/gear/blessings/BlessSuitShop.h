// BlessSuitShop: the panel of the blessing suit screen that sells single pieces of the current
// blessing, one goods box per entry of the blessing's shop row, in row order.
#pragma once

#include <cstdint>

#include "app/AppManager.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiGrid;
}  // namespace platform::ui
namespace Orvex::Config {
class BlessSuitGoodEntry;
class OneLevelBlessShop;
}  // namespace Orvex::Config

namespace Orvex::Blessings {

class BlessSuitShop : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t BuyQuestionText = 10667;  // "是否花费{0}{1}购买{2}x{3}？"
    // The Japanese edition asks before paying; tests set either edition.
    static inline bool Japanese = App::AppManager::IsJapanese();

    BlessSuitShop() = default;
    BlessSuitShop(const BlessSuitShop& other);
    PLATFORM_CLONABLE(BlessSuitShop)

    // Set in the template.
    platform::ui::ChildRef<platform::GameObject> _blessShopBoxPrefab;  // a CommodityBox
    platform::ui::ChildRef<platform::ui::UiGrid> _grid;
    platform::ui::ChildRef<platform::ui::UiButton> _btnClose;

    void Init(const Config::OneLevelBlessShop& cfg);
    // Entry `index` of the row: the question (Japanese edition), the payment check, the request.
    platform::Routine Buy(std::int32_t index, Config::BlessSuitGoodEntry entry);
};

}  // namespace Orvex::Blessings
