/*
 * Builds the object trees of both menus in code and registers them under their menu names, then
 * gives the draw screens a function that passes a draw result to the share menu. The part names
 * are a contract: the menus and SavePngShare find their parts by exactly these strings, so a name
 * changed here alone leaves a part unfound. Building only lays out parts and fixed texts; the
 * menus bind and fill them after opening.
 */
#include "features/social/sharing/SharingFeature.h"

#include <string>

#include "features/social/sharing/InviteMenu.h"
#include "features/social/sharing/SavePngShare.h"
#include "features/social/sharing/ShareMenu.h"
#include "features/shop/draw/DrawSeams.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"

namespace Orvex::Sharing {
namespace {

using platform::GameObject;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;

// The height is fixed at 60, so callers choose only width and place.
GameObject* Button(GameObject* parent, const char* name, const char* caption, int w, float x,
                   float y) {
    return UI::LayoutParts::Button(parent, name, caption, "txt", w, 60, x, y)->GetGameObject();
}

void BuildInvite(GameObject& root, InviteMenu&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    // The mask spans the 720 x 1280 layout and has a collider, so clicks beside the dialog land on
    // it and not on what lies beneath.
    UiTools::AddWidgetCollider(Sprite(&root, "Mask", "mask", 720, 1280, 0, 0)->GetGameObject());
    Sprite(&root, "Bg", "dialog_bg", 560, 480, 0, 0);
    Label(&root, "_myInviteCode", 300, 40, -60, 120, 26);
    Button(&root, "_btnCopy", "复制", 120, 190, 120);
    GameObject* input = Sprite(&root, "_inviteInput", "input_bg", 400, 56, 0, 10)->GetGameObject();
    // The field needs a collider of its own to be clicked, and a label to show what is typed.
    UiTools::AddWidgetCollider(input);
    auto* field = input->AddComponent<platform::ui::UiInputField>();
    field->SetLabel(Label(input, "Label", 380, 40, 0, 0, 22));
    field->DefaultText = "输入好友的邀请码";
    Button(&root, "_btnConfirm", "确定", 200, 0, -140);
    Button(&root, "_btnClose", "关闭", 60, 250, 210);
}

// One supporter's place in a picture: its model holder, name and quality badge.
void Slot(GameObject* parent, const char* name, float x, float y) {
    // Bind looks for "Holder", "Name" and "Quality" directly under the slot, and ShowAndSaveTen
    // takes the holder's parent as the slot, so nothing may be put between them.
    GameObject* slot = Child(parent, name, x, y);
    Child(slot, "Holder");
    Label(slot, "Name", 200, 30, 0, -160, 22);
    Sprite(slot, "Quality", "", 60, 60, -80, 140);
}

void BuildPicture(GameObject* share) {
    // Stays off until ShareMenu switches it on for a picture.
    share->SetActive(false);
    GameObject* camera = Child(share, "_camera");
    // Disabled so that it does not draw every frame; RenderAndSave calls Render when the layout is
    // ready.
    camera->AddComponent<platform::Camera>()->SetEnabled(false);
    GameObject* one = Child(share, "_saveHolderOne");
    // The background takes its size from the same constants as the texture, so the two stay equal.
    Sprite(one, "Bg", "share_bg_portrait", SavePngShare::OneWidth, SavePngShare::OneHeight, 0, 0);
    GameObject* holder = Child(one, "_supportHolderOne");
    (void)holder;
    Label(one, "_supportNameOne", 300, 40, 0, -400, 30);
    Sprite(one, "_supportQualityOne", "", 80, 80, -200, 400);
    GameObject* ten = Child(share, "_saveHolerTen");
    Sprite(ten, "Bg", "share_bg_landscape", SavePngShare::TenWidth, SavePngShare::TenHeight, 0, 0);
    // Two rows of five: x runs from -520 to 520 in steps of 260, y is 180, then -180. Slot 7 has
    // column 2, so it stands at x 0, y -180. Numbers must run without a gap, because Bind stops at
    // the first one missing.
    for (int i = 0; i < SharingFeature::TenPositions; ++i)
        Slot(ten, ("Slot" + std::to_string(i)).c_str(), -520.0f + 260.0f * (i % 5),
             i < 5 ? 180.0f : -180.0f);
    share->AddComponent<SavePngShare>();
}

void BuildShare(GameObject& root, ShareMenu&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    UiTools::AddWidgetCollider(Sprite(&root, "Mask", "mask", 720, 1280, 0, 0)->GetGameObject());
    Sprite(&root, "Bg", "dialog_bg", 600, 700, 0, 0);
    Label(&root, "_heroName", 520, 60, 0, 220, 26);
    Label(&root, "_myInviteCode", 300, 40, 0, 150, 24);
    // The share text: four groups of lines from the layout.
    const char* lines[][2] = {{"_shareTexts1", "我在游戏里召唤到了"},
                              {"_shareTexts2", "一起来冒险吧！"},
                              {"_shareTexts3", "招待码："},
                              {"_shareTexts4", "#Ulmarch"}};
    // The groups stand 40 apart, at y 80, 40, 0 and -40. Each holds one label named "0", the
    // number at which ShareMenu starts counting; further lines would be "1", "2" and so on.
    for (int g = 0; g < 4; ++g) {
        GameObject* group = Child(&root, lines[g][0], 0, 80.0f - 40.0f * g);
        auto* line = Label(group, "0", 500, 30, 0, 0, 20);
        line->SetText(lines[g][1]);
        // Over the dialog's backdrop: a label under an empty holder takes its depth from it alone.
        line->SetDepth(UiTools::CalculateNextDepth(&root));
    }
    Button(&root, "_btnLine", "LINE", 200, -120, -220);
    Button(&root, "_btnTwitter", "Twitter", 200, 120, -220);
    Button(&root, "_btnClose", "关闭", 60, 270, 320);
    // Set 2000 to the right, out of sight: the wider layout reaches 640 to each side, so its left
    // edge is at 1360, well past the mask's edge at 360.
    BuildPicture(Child(&root, "_savePng", 2000, 0));
}

}  // namespace

void SharingFeature::Install() {
    ORVEX_MENU(InviteMenu::MenuName, InviteMenu, BuildInvite);
    ORVEX_MENU(ShareMenu::MenuName, ShareMenu, BuildShare);
    Draw::DrawSeams::Current().ShareMenuInit =
        [](UI::MenuBase* menu, const std::map<std::uint32_t, std::int32_t>& counts,
           const std::vector<std::uint32_t>& ids) {
            // The draw side knows only the base menu type; a null or a different menu is ignored.
            auto* share = dynamic_cast<ShareMenu*>(menu);
            if (share == nullptr)
                return;
            // Rebuilt pair by pair, since the map's pairs have a const key and the menu keeps a
            // vector.
            share->InitMenu(ShareMenu::Counts(counts.begin(), counts.end()), ids);
        };
}

}  // namespace Orvex::Sharing
