// The market's code-built menu templates.
#include "features/shop/market/MarketFeature.h"
#include "features/shop/market/WholeSaleMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Market {
namespace {

using platform::GameObject;
using namespace UI::LayoutParts;

void BuildWholeSaleMenu(GameObject& root, WholeSaleMenu& menu) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(60);
    Sprite(&root, "Bg", "panel_bg", 520, 560, 0, 0);
    GameObject* item = ItemCell(&root, "Item", 0, 160);
    menu._item = Ref(item->AddComponent<UI::ItemBox>());
    menu._totalItemCount = Ref(Label(&root, "TotalItemCount", 200, 0, 80, 24));
    menu._btnMinus = Ref(Button(&root, "BtnMinus", "-", "Label", 70, 70, -160, 0));
    GameObject* input = Sprite(&root, "NumInput", "input_bg", 200, 60, 0, 0)->GetGameObject();
    auto* field = input->AddComponent<platform::ui::UiInputField>();
    field->SetLabel(Label(input, "Label", 180, 0, 0, 26));
    menu._numInput = Ref(field);
    menu._btnAdd = Ref(Button(&root, "BtnAdd", "+", "Label", 70, 70, 160, 0));
    menu._priceIcon = Ref(Sprite(&root, "PriceIcon", "", 36, 36, -50, -90));
    menu._totalPrice = Ref(Label(&root, "TotalPrice", 140, 30, -90, 24));
    menu._btnBuy = Ref(Button(&root, "BtnBuy", "购买", "Label", 180, 64, 0, -200));
    menu._btnClose = Ref(Button(&root, "BtnClose", "X", "Label", 60, 60, 230, 250));
}

}  // namespace

void MarketFeature::Install() {
    static const bool registered = [] {
        UI::RegisterMenu<WholeSaleMenu>(WholeSaleMenu::MenuName, BuildWholeSaleMenu);
        return true;
    }();
    (void)registered;
}

}  // namespace Orvex::Market
