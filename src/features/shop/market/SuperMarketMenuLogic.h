// SuperMarketMenuLogic ("SuperMarket"): the market screen. Its lists are built once at opening; each
// cell watches the player state and redraws itself, so a purchase never rebuilds a list. Purchases
// ask, pay through the shared price check, send, and celebrate with short routines that also serve
// the charge and charge-gift pushes. Several purchase flows may be pending at once: the server holds
// the limits.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Configs/Resource.pb.h"
#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "platform/engine/WeakRef.h"
#include "platform/engine/Routine.h"
#include "platform/ui/ChildRef.h"
#include "ui/menu/MenuBase.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::Config {
class OneShowConfig;
}
namespace Orvex::Equipment {
class FashionBox;
}
namespace Orvex::Data {
class ExtraParamData;
class GiftData;
}  // namespace Orvex::Data
namespace Orvex::UI {
class UIPlayerView;
class UITab;
}  // namespace Orvex::UI

namespace Orvex::Market {

class SuperMarketMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "SuperMarket";
    static constexpr std::uint32_t GIFT_CHARGE_KEY = 24;
    static constexpr std::uint32_t NewPlayerGift_Key = 21;
    static constexpr std::uint32_t LuxuryGift_Key = 22;

    SuperMarketMenuLogic() = default;
    SuperMarketMenuLogic(const SuperMarketMenuLogic& other);
    PLATFORM_CLONABLE(SuperMarketMenuLogic)

    // Tabs 1 charge, 2 gifts, 3 resources, 4 fashion, 5 gift charges.
    std::array<platform::ui::ChildRef<UI::UITab>, 5> _tabFunctions;
    platform::ui::ChildRef<platform::ui::UiGrid> _chargeGrid, _giftgrid, _resourceGrid,
        _giftChargeGrid;
    platform::ui::ChildRef<platform::GameObject> _monthCardBoxPrefab, _seasonCardBoxPrefab,
        _goldBoxPrefab, _chargeBoxPrefab, _resourceBoxPrefab, _giftBoxPrefab;
    platform::ui::ChildRef<platform::GameObject> _effectGold, _effectDiamond, _effectGift;
    platform::ui::ChildRef<platform::ui::UiButton> BtnReturn;
    // The fashion tab: one cell per Show row, and the try-on preview of the player's own look.
    platform::ui::ChildRef<platform::GameObject> _fashionBoxPrefab;
    platform::ui::ChildRef<platform::ui::UiGrid> _gridHead;
    platform::ui::ChildRef<UI::UIPlayerView> _preview;
    platform::ui::ChildRef<platform::GameObject> _previewGo;
    platform::ui::ChildRef<platform::ui::UiButton> _btnRevert, _btnHidePreview;
    platform::ui::ChildRef<platform::ui::UiLabel> _btnRevertAndWearLabel, _fashionbuff;

    // The market open in the main-menu group, else null.
    static SuperMarketMenuLogic* Current();
    // The gift records brought in line with the Gift table: records of no row go, rows without a
    // record get one at turn 1 with nothing bought.
    static void CheckGifts();

    platform::Routine Init() override;
    void TabToCharge();
    void TabToFashion();

    // The gold pack's amount when the market opened (the question's amount).
    std::int64_t GoldAmount() const { return _goldAmount; }

    // Purchase flows, each answered on its own.
    platform::Routine BuyGold();
    platform::Routine BuyGift(std::shared_ptr<Data::GiftData> record);
    platform::Routine BuyResource(Config::OneResourcePriceEntry entry);
    platform::Routine BuyGiftCharge(std::shared_ptr<Data::ExtraParamData> record,
                                    std::uint32_t key);
    void ShowCardMenu(bool month);
    // Try-on of a fashion over the look taken when the tab was built; the toggle between it and
    // the player's own look (nothing before a first try-on); closing the preview.
    void OnPreviewFashionClick(const Config::OneShowConfig* cfg);
    void OnRevert();
    void HidePreview();
    platform::Routine OnBuyFashionClick(const Config::OneShowConfig* cfg);
    Equipment::FashionBox* FashionCell(std::uint32_t id) const;
    bool InFashion() const { return _isInFashion; }
    const Data::SimpleUserData& ShownLook() const { return _shownLook; }

    // Success routines: the effect, a wait, then the reward pop-up (the effect hidden if it is still
    // there). Started on the base menu manager, so a closed market still shows the reward.
    static platform::Routine BuyGoldSuccess(platform::WeakRef<SuperMarketMenuLogic> market,
                                            std::int64_t gold);
    static platform::Routine ChargeSuccess(platform::WeakRef<SuperMarketMenuLogic> market,
                                           std::int64_t diamonds);
    static platform::Routine BuyGiftSuccess(platform::WeakRef<SuperMarketMenuLogic> market,
                                            std::vector<Data::ItemProto> rewards);
    // Starts a routine on the base menu manager (on the market itself when there is none).
    void StartOnBase(platform::Routine routine);

private:
    void LayOutTabs(bool fiveTabs);
    void LinkTabs();
    void BuildChargeTab();
    void BuildGiftList();
    void BuildResourceList();
    void BuildGiftChargeList();
    void BuildFashionTab();
    void ShowLook(const Data::SimpleUserData& look);

    std::int64_t _goldAmount = 0;
    std::map<std::uint32_t, platform::WeakRef<Equipment::FashionBox>> _allFashionBoxes;
    Data::SimpleUserData _simpleData;
    Data::SimpleUserData _shownLook;
    const Config::OneShowConfig* _cfg = nullptr;
    bool _isInFashion = false;
};

}  // namespace Orvex::Market
