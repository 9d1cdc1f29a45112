// GiftBox: the cell of a gift in the market's gift and gift-charge lists: name, icon, price,
// discount and what is left of its limit, veiled when sold out. It watches its record's count and
// redraws itself, so the lists are never rebuilt after a purchase.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneGiftEntry;
class OneGiftChargeEntry;
class OneTurnGift;
}  // namespace Orvex::Config
namespace Orvex::Data {
class ExtraParamData;
class GiftData;
}  // namespace Orvex::Data

namespace Orvex::UI {

class GiftBox : public Flint::FlintBehaviour {
public:
    GiftBox() = default;
    GiftBox(const GiftBox& other);
    PLATFORM_CLONABLE(GiftBox)

    // Set in the template; each may be absent.
    platform::ui::ChildRef<platform::ui::UiButton> BtnBuy;
    platform::ui::ChildRef<platform::GameObject> Mask;
    platform::ui::ChildRef<platform::ui::UiLabel> MaskLabel;
    platform::ui::ChildRef<platform::ui::UiLabel> NameLabel;
    platform::ui::ChildRef<platform::ui::UiSprite> Icon;
    platform::ui::ChildRef<platform::ui::UiLabel> Price;
    platform::ui::ChildRef<platform::ui::UiSprite> _costIcon;
    platform::ui::ChildRef<platform::ui::UiLabel> Discount;
    platform::ui::ChildRef<platform::ui::UiLabel> CountLabel;

    // The count texts: what is left of the limit, and the sold-out one.
    static std::string AvailableText(std::int32_t left, std::int32_t limit);
    static std::string SoldOutText(std::int32_t limit);

    // Binds a market gift's record (null hides the cell); the buy button hands it to `onClick`.
    void SetGiftDescription(std::shared_ptr<Data::GiftData> giftdata,
                            std::function<void(const std::shared_ptr<Data::GiftData>&)> onClick);
    // Binds a gift charge `key` and its purchase counter (null hides the cell).
    void SetGiftChargeDescription(
        std::shared_ptr<Data::ExtraParamData> data, std::uint32_t key,
        std::function<void(const std::shared_ptr<Data::ExtraParamData>&, std::uint32_t)> onClick);

    void UpdateDescription(const Data::GiftData& giftdata);
    void UpdateGiftChargeDescription(const Data::ExtraParamData& data, std::uint32_t key);
    // Name, icon, price and discount only.
    void SetGiftDescription(const Config::OneGiftEntry& cfg, const Config::OneTurnGift& giftCfg);
    void SetGiftChargeDescription(const Config::OneGiftChargeEntry& cfg);

    // The offer shown (market gift) or the entry shown (gift charge); null until drawn.
    const Config::OneTurnGift* _giftcfg = nullptr;
    const Config::OneGiftChargeEntry* _giftChargecfg = nullptr;

    // The pressed cell's contents: the gift's description, or a gift charge's rewards one a line.
    void OnPressed();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowSoldOut(std::int32_t textId, std::int32_t limit);
    void ShowAvailable(std::int32_t left, std::int32_t limit);

    platform::rx::Disposable _dis;
};

}  // namespace Orvex::UI
