/*
 * Builds the mail menu's object tree in code and registers it under the name "MailMenu". BuildMenu
 * lays out the root, the list and the buttons, and leaves the row template to BuildCell and the
 * detail panel to BuildDetail. The object names are the contract with the logic classes:
 * MailMenuLogic looks its widgets up by these names and paths, such as "Sv/Content", and passes
 * over a part it can't find, so a renamed object quietly loses its behaviour.
 */
#include "features/social/mail/MailMenuLayout.h"

#include "features/social/mail/MailDetail.h"
#include "features/social/mail/MailItemLogic.h"
#include "features/social/mail/MailMenuLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWrapContent.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/UIWrapContentExtension.h"

namespace Orvex::Mail {
namespace {

using platform::GameObject;
using platform::ui::UiTools;
using UI::LayoutParts::Label;
using UI::LayoutParts::Place;
using UI::LayoutParts::Sprite;

constexpr int kWidth = 660;
constexpr int kCellHeight = 130;

// Returns the object rather than the sprite, so a caller can hide it, as BuildCell does. The label
// is 20 narrower than the button: a width of 180 leaves 160 for the text.
GameObject* Button(GameObject* parent, const char* name, const char* text, int w, float x,
                   float y) {
    GameObject* b = Sprite(parent, name, "btn_x68_1", w, 64, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(b);
    Label(b, "txt", w - 20, 44, 0, 0, 24)->SetText(text);
    return b;
}

platform::ui::UiGrid* Grid(GameObject* parent, const char* name, int cell, float x, float y) {
    GameObject* g = GameObject::Create(name, parent);
    Place(g, x, y);
    auto* grid = g->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(cell, cell);
    return grid;
}

void BuildCell(GameObject* cell) {
    // The backdrop is 120 high in a row pitch of 130, which leaves a gap of 10 between
    // neighbouring rows.
    UiTools::AddWidgetCollider(
        Sprite(cell, "Bg", "cell_bg", kWidth - 20, kCellHeight - 10, 0, 0)->GetGameObject());
    Sprite(cell, "IconBg", "mail_icon_bg", 90, 90, -260, 0);
    Sprite(cell, "Icon", "mail_icon", 70, 70, -260, 0);
    Label(cell, "TxtTitle", 360, 36, -20, 30, 26);
    Grid(cell, "Grid", 60, -150, -25);
    GameObject* pref = Sprite(cell, "RewardPref", "item_frame", 54, 54, 0, 0)->GetGameObject();
    Label(pref, "count", 54, 20, 0, -20, 16);
    GameObject* del = Button(cell, "BtnDelete", "删除", 120, 240, 0);
    // Starts hidden, because only a read mail offers deletion.
    del->SetActive(false);
    // Added last, so the children it looks up by name are in place whenever it wakes.
    cell->AddComponent<MailItemLogic>();
}

void BuildDetail(GameObject& root) {
    GameObject* detail = GameObject::Create("MailDetail", &root);
    detail->AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    UiTools::AddWidgetCollider(Sprite(detail, "Mask", "mask", 720, 1280, 0, 0)->GetGameObject());
    Sprite(detail, "Bg", "dialog_bg", 600, 700, 0, 0);
    Label(detail, "Title", 520, 40, 0, 300, 30);
    Label(detail, "Desc", 520, 200, 0, 160, 22);
    Grid(detail, "Grid", 100, -200, -10);
    GameObject* pref = Sprite(detail, "Pref", "item_frame", 90, 90, 0, 0)->GetGameObject();
    Sprite(pref, "icon", "", 80, 80, 0, 0);
    Label(pref, "num", 90, 24, 0, -36, 18);
    Label(pref, "name", 100, 22, 0, -58, 16);
    // Above the floating bar's place (250 below the middle): a notice still showing as the mail
    // opens, such as a redeemed code's, lies under the claim button, not over it.
    Button(detail, "BtnGet", "领取", 180, 0, -150);
    detail->AddComponent<MailDetail>();
}

void BuildMenu(GameObject& root, MailMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    Sprite(&root, "Bg", "dialog_bg", kWidth + 40, 1200, 0, 0)->SetDepth(0);
    Label(&root, "Title", 300, 44, 0, 560, 30)->SetText("邮件");
    UiTools::AddWidgetCollider(
        Sprite(&root, "BtnReturn", "btn_close", 56, 56, kWidth / 2 - 24, 560)->GetGameObject());

    GameObject* view = GameObject::Create("Sv", &root);
    Place(view, 0, 40);
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    // The list's own panel sits between the menu's depth of 20 and the detail's 40, so an opened
    // detail covers the rows.
    panel->SetDepth(25);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, kWidth, 940});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    GameObject* content = GameObject::Create("Content", view);
    Place(content, 0, 400);
    // The wrapping pitch must match the height BuildCell lays the cell out for; a smaller value
    // would make rows overlap.
    content->AddComponent<platform::ui::UiWrapContent>()->ItemSize = kCellHeight;
    content->AddComponent<UI::UIWrapContentExtension>();

    // The template hangs under the root and not under Content, so it isn't taken for a list row.
    // MailMenuLogic hides it at start and hands it to the list to make rows from.
    GameObject* cell = GameObject::Create("ItemPref", &root);
    BuildCell(cell);
    Label(&root, "NoMail", 400, 40, 0, 40, 26)->SetText("暂无邮件");
    Button(&root, "BtnOneKeyDelete", "一键删除", 200, -160, -500);
    Button(&root, "BtnOneKeyGet", "一键领取", 200, 160, -500);
    BuildDetail(root);
}

}  // namespace

void MailMenuLayout::Register() {
    ORVEX_MENU("MailMenu", MailMenuLogic, BuildMenu);
}

}  // namespace Orvex::Mail
