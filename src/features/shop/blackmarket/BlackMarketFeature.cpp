#include "features/shop/blackmarket/BlackMarketFeature.h"

#include "data/shop/LimitGiftTable.h"
#include "features/shop/blackmarket/BuyTicketMenuLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GiftAvailability.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/popups/PopupSeams.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::BlackMarket {
namespace {

using platform::GameObject;
using namespace UI::LayoutParts;

void BuildBuyTicketMenu(GameObject& root, BuyTicketMenuLogic& menu) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(60);
    Sprite(&root, "Bg", "panel_bg", 520, 420, 0, 0);
    menu._content = Ref(Label(&root, "Content", 440, 0, 110, 22));
    menu._price = Ref(ItemCell(&root, "Price", 0, 10)->AddComponent<UI::ItemBox>());
    menu._cannotBuyGo =
        Ref(Hidden(Sprite(&root, "CannotBuy", "cannot_buy", 200, 84, 0, 10)->GetGameObject()));
    menu._btnConfirm = Ref(Button(&root, "BtnConfirm", "购买", "Label", 180, 64, 0, -130));
    menu._btnClose = Ref(Button(&root, "BtnClose", "X", "Label", 60, 60, 230, 180));
}

}  // namespace

bool BlackMarketFeature::LimitGiftAvailable(std::uint32_t itemId) {
    const auto table = Config::LimitGiftTable::Instance();
    if (!table)
        return false;
    for (const auto& gift : *Data::UserData::Instance().LimitGifts()) {
        if (gift == nullptr || !Data::GiftAvailability::Available(*gift))
            continue;
        for (const auto& reward : table->GetLimitGiftConfig(gift->Key())->reward())
            if (reward.item() == itemId)
                return true;
    }
    return false;
}

void BlackMarketFeature::Install() {
    static const bool registered = [] {
        UI::RegisterMenu<BuyTicketMenuLogic>(BuyTicketMenuLogic::MenuName, BuildBuyTicketMenu);
        return true;
    }();
    (void)registered;
    UI::PopupSeams::Current().LimitGiftAvailable = LimitGiftAvailable;
}

}  // namespace Orvex::BlackMarket
