#include "ui/popups/PopupMenus.h"

#include <string>
#include <tuple>

#include "platform/engine/GameObject.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/AutoDepth.h"
#include "ui/menu/MaskMenu.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/UIShowConnectWaitingMenu.h"
#include "ui/popups/CommonMenuLogic.h"
#include "ui/popups/CommonMenuWithInput.h"
#include "ui/popups/FloatingRewardHint.h"
#include "ui/popups/LayoutParts.h"
#include "ui/popups/PointChangeBox.h"
#include "ui/popups/WhetherMenu.h"

namespace Orvex::UI {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;
using platform::ui::UiSprite;
using platform::ui::UiTools;

std::shared_ptr<platform::ui::DynamicFont>& FontSlot() {
    static std::shared_ptr<platform::ui::DynamicFont> font;
    return font;
}

using LayoutParts::Place;
using LayoutParts::Sprite;

UiLabel* Label(GameObject* parent, const char* name, int w, int h, float x, float y,
               int size = 26) {
    return LayoutParts::Label(parent, name, w, h, x, y, size);
}

// A touchable button sprite with a caption "Text" and a cost icon "Icon".
GameObject* Button(GameObject* parent, const char* name, float x, float y) {
    GameObject* b = Sprite(parent, name, "btn2", 220, 72, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(b);
    Label(b, "Text", 150, 40, 24, 0);
    // Close before the price it pays: a short price centred in its caption stood apart from it.
    Sprite(b, "Icon", "", 40, 40, -44, 0);
    return b;
}

void Panel(GameObject& root, int depth) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(depth);
}

void BuildWhetherMenu(GameObject& root, WhetherMenu& menu) {
    menu.CachedMenu = false;  // every dialog is a fresh one, so its depth raise applies once
    Panel(root, 50);
    // A veil dims the screen the question stands over and takes the taps that land on it: what it
    // covers reads as behind it.
    auto* mask = Sprite(&root, "Mask", "mask", 720, 1560, 0, 0);
    mask->SetDepth(-1);
    platform::ui::UiTools::AddWidgetCollider(mask->GetGameObject());
    Sprite(&root, "Bg", "dialog_bg", 580, 360, 0, 0);
    Label(&root, "Title", 520, 150, 0, 60);
    Button(&root, "btnLeft", -140, -110);
    Button(&root, "btnRight", 140, -110);
    GameObject* center = Button(&root, "btnCenter", 0, -110);
    // The failure notice's fixed caption of its one button.
    Label(center, "Confirm", 150, 40, 0, 0)->SetText("确定");
    GameObject* close = Sprite(&root, "btnClose", "btn_close", 56, 56, 262, 152)->GetGameObject();
    UiTools::AddWidgetCollider(close);
    GameObject* gift = GameObject::Create("LimitGift", &root);
    Place(gift, 0, -210);
    UiTools::AddWidgetCollider(
        Sprite(gift, "btnLimitGift", "limit_gift", 200, 56, 0, 0)->GetGameObject());
}

// The OK and cancel buttons of a dialog, each with its caption.
void DialogButtons(GameObject& root) {
    for (const auto& [name, caption, x] :
         {std::tuple{"BtnOK", "确定", 130.0f}, std::tuple{"BtnCancel", "取消", -130.0f}}) {
        GameObject* button = Sprite(&root, name, "btn2", 200, 70, x, -100)->GetGameObject();
        UiTools::AddWidgetCollider(button);
        Label(button, "Label", 180, 40, 0, 0)->SetText(caption);
    }
}

void BuildCommonMenu(GameObject& root, CommonMenuLogic&) {
    Panel(root, 50);
    GameObject* mask = Sprite(&root, "ClickMask", "mask", 720, 1560, 0, 0)->GetGameObject();
    UiTools::AddWidgetCollider(mask);
    Sprite(&root, "Bg", "dialog_bg", 560, 320, 0, 0);
    Label(&root, "Content", 500, 150, 0, 40);
    DialogButtons(root);
    UiTools::AddWidgetCollider(
        Sprite(&root, "BtnClose", "btn_close", 56, 56, 252, 132)->GetGameObject());
}

void BuildInputMenu(GameObject& root, CommonMenuWithInput&) {
    Panel(root, 50);
    // Like the question's, a veil takes the taps beside the dialog: nothing under it is pressed
    // while a name is typed.
    auto* mask = Sprite(&root, "Mask", "mask", 720, 1560, 0, 0);
    mask->SetDepth(-1);
    platform::ui::UiTools::AddWidgetCollider(mask->GetGameObject());
    Sprite(&root, "Bg", "dialog_bg", 560, 320, 0, 0);
    Label(&root, "Title", 500, 44, 0, 110, 30);
    GameObject* input = Sprite(&root, "InputText", "input_bg", 460, 60, 0, 20)->GetGameObject();
    UiTools::AddWidgetCollider(input);
    input->AddComponent<platform::ui::UiInputField>()->SetLabel(
        Label(input, "Text", 440, 50, 0, 0));
    DialogButtons(root);
}

// Above the application's screens (90) and its loading screens (100), whatever the menus' order.
constexpr std::int32_t kOverAppScreens = 110;

template <class T>
void BuildBar(GameObject& root, T& bar) {
    Panel(root, 200);
    bar.ClearOfTaps = true;
    // Made once and shown again for later notices: it stays over the menus opened after it, and
    // over the application's own screens (the login's, drawn at a fixed depth outside that order:
    // a refusal there was drawn under the screen that asked).
    auto* depth = root.AddComponent<AutoDepth>();
    depth->DepthType = AutoDepthType::AlwaysOnTop;
    depth->SetRelativeDepth(kOverAppScreens);
    // Below the battle screen's side columns (their buttons and counts reach down to 130 points
    // under the middle), over the field: higher, across the columns, it hid their buttons and the
    // chest's count.
    Sprite(&root, "Bg", "bar_bg", 600, 80, 0, -250);
    Label(&root, "Content", 560, 60, 0, -250);
}

// Over the menus opened after it, whatever panels they hold: a menu's own panels reach five above
// its base, and some raise one at a fixed depth (the chat's hint at 100); level with them, the
// pop-up could draw under the chat it lies over. Under the floating bar, whose notice reads over
// it.
void OverMenus(GameObject& root) {
    auto* depth = root.AddComponent<AutoDepth>();
    depth->DepthType = AutoDepthType::AlwaysOnTop;
    depth->SetRelativeDepth(kOverAppScreens - 10);
}

// The reward pop-ups' back: dark, so that the names in every quality's colour read on it.
UiSprite* RewardBack(GameObject& root, int w, int h, float x, float y) {
    UiSprite* bg = Sprite(&root, "Bg", "reward_bg", w, h, x, y);
    bg->SetColor(platform::ui::Color{0.3f, 0.3f, 0.35f, 1.0f});
    return bg;
}

void BuildRewardHint(GameObject& root, FloatingRewardHint&) {
    Panel(root, 210);
    // Made once and shown again for later gains: it stays over the menus opened after it.
    OverMenus(root);
    RewardBack(root, 520, 360, 0, 120);
    Label(&root, "TitleLabel", 480, 44, 0, 260, 30);
    Label(&root, "Content", 480, 280, 0, 100);
}

// The combat-power changes near the top of the screen: the total change as the title, then one line
// per attribute laid out by the grid, all on a back that grows down from its top edge with the
// lines (50 points a line).
void BuildPointChangeHint(GameObject& root, FloatingRewardHint&) {
    constexpr float top = 420;
    constexpr float line = 50;
    Panel(root, 210);
    // Made once and shown again for later changes, over the menus opened since.
    OverMenus(root);
    UiSprite* bg = RewardBack(root, 520, 160, 0, top);
    bg->SetRawPivot(platform::ui::Pivot::Top);
    // The title's own back: without change lines the back above is hidden, and the title alone
    // would be printed over the texts of the screen under it.
    Sprite(&root, "TitleBack", "reward_bg", 520, 80, 0, top - 40)
        ->SetColor(platform::ui::Color{0.3f, 0.3f, 0.35f, 1.0f});
    // The total's caption before it: the title is the bare signed change.
    auto* caption = Label(&root, "TitleCaption", 200, 44, -104, top - 40, 30);
    caption->SetText("战力");
    caption->SetAlignment(platform::ui::TextAlignment::Right);
    Label(&root, "TitleLabel", 236, 44, 122, top - 40, 30)
        ->SetAlignment(platform::ui::TextAlignment::Left);
    auto* grid = GameObject::Create("Grid", &root)->AddComponent<platform::ui::UiGrid>();
    Place(grid->GetGameObject(), 0, top - 100);
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(480, line);
    grid->SetMaxPerLine(0);
    GameObject* change = GameObject::Create("ChangeTemplate", &root);
    change->SetActive(false);
    Label(change, "NameLabel", 200, 40, -60, 0);
    Label(change, "ChangeLabel", 120, 40, 120, 0);
    Sprite(change, "AddArrow", "arrow_up", 24, 32, 200, 0);
    Sprite(change, "MinusArrow", "arrow_down", 24, 32, 200, 0);
    change->AddComponent<PointChangeBox>();
}

void BuildBoxRewardHint(GameObject& root, FloatingBarMenu&) {
    Panel(root, 210);
    RewardBack(root, 480, 220, 0, 0);
    Label(&root, "Content", 440, 44, 0, 70);
    Label(&root, "Name", 440, 44, 0, -40);
    Sprite(&root, "Icon", "", 80, 80, 0, 15);
}

// The switch cover of the battle's way to the town and back: black, clear until its fade, and
// catching the taps meanwhile.
void BuildMaskMenu(GameObject& root, MaskMenu& menu) {
    Panel(root, 950);
    platform::ui::UiSprite* mask = Sprite(&root, "Mask", "black", 720, 1560, 0, 0);
    mask->SetColor(platform::ui::Color{0, 0, 0, 1});
    mask->SetAlpha(0);
    platform::ui::UiTools::AddWidgetCollider(mask->GetGameObject());
    menu._mask = mask->GetGameObject();
}

void BuildWaitingMenu(GameObject& root, MenuBase&) {
    Panel(root, 900);
    auto* late = Sprite(&root, "Loading", "loading", 120, 120, 0, 0)->GetGameObject();
    root.AddComponent<UIShowConnectWaitingMenu>()->_delayActiveGo = late;
}

}  // namespace

std::shared_ptr<platform::ui::DynamicFont> PopupMenus::Font() {
    if (!FontSlot())
        FontSlot() = platform::ui::DynamicFont::Fixed();
    return FontSlot();
}

void PopupMenus::RegisterAll() {
    ORVEX_MENU("WhetherMenu", WhetherMenu, BuildWhetherMenu);
    ORVEX_MENU("CommonMenu", CommonMenuLogic, BuildCommonMenu);
    // The scripted first battles' skip offer: the message box whose OK skips.
    ORVEX_MENU("SkipMenu", CommonMenuLogic, BuildCommonMenu);
    ORVEX_MENU("CommonMenuWithInput", CommonMenuWithInput, BuildInputMenu);
    ORVEX_MENU("FloatingBar", FloatingBarMenu, BuildBar<FloatingBarMenu>);
    ORVEX_MENU("BoxRewardHint", FloatingBarMenu, BuildBoxRewardHint);
    ORVEX_MENU("CommonRewardHint", FloatingRewardHint, BuildRewardHint);
    ORVEX_MENU("CommonRewardHintBattlePoint", FloatingRewardHint, BuildPointChangeHint);
    ORVEX_MENU("ConnectWaitingMenu", MenuBase, BuildWaitingMenu);
    ORVEX_MENU("MaskMenu", MaskMenu, BuildMaskMenu);
}

void PopupMenus::SetFont(std::shared_ptr<platform::ui::DynamicFont> font) {
    FontSlot() = std::move(font);
}

}  // namespace Orvex::UI
