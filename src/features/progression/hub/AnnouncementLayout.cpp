// The announcement menu's layout on the 720 x 1560 UI root: a centre panel with three list slots
// (title and date), the detail box (title, subtitle, text, date) over the same place, the return and
// close buttons.
#include <string>

#include "features/progression/hub/AnnouncementBox.h"
#include "features/progression/hub/AnnouncementMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"

namespace Orvex::Hub {
namespace {

using platform::GameObject;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;

// With more announcements than this, the menu shows the newest three.
constexpr int kAnnouncementSlots = 3;

// Builds a sprite with a collider, so that it can be tapped, and returns its object so that
// callers can hang labels below it.
GameObject* AnnouncementTap(GameObject* parent, const char* name, const char* sprite, int w, int h,
                            float x, float y) {
    GameObject* go = Sprite(parent, name, sprite, w, h, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    return go;
}

void BuildAnnouncementMenu(GameObject& root, AnnouncementMenu&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    Sprite(&root, "Mask", "mask", 720, 1560, 0, 0)->SetDepth(0);
    GameObject* center = Sprite(&root, "Center", "panel_bg", 640, 900, 0, 0)->GetGameObject();
    Label(center, "Caption", 300, 44, 0, 400, 32)->SetText("公告");
    AnnouncementTap(center, "btnClose", "btn_close", 70, 70, 280, 400);
    AnnouncementTap(center, "btnReturn", "btn_back", 70, 70, -280, 400);
    // AnnouncementMenu looks this up as "Center/Slots" and takes its children in order, so the
    // names and the order of creation tie the layout to the menu's code.
    GameObject* slots = Child(center, "Slots");
    for (int i = 0; i < kAnnouncementSlots; ++i) {
        const std::string name = "Slot" + std::to_string(i);
        // Slots 0, 1 and 2 sit at y 260, 90 and -80; at 140 high, a step of 170 leaves a gap of 30
        // between them.
        GameObject* slot =
            AnnouncementTap(slots, name.c_str(), "cell_bg", 580, 140, 0, 260 - 170.0f * i);
        // The box binds by these exact names. Without "SubTitle" and "Contents" its other two
        // labels stay null.
        Label(slot, "Title", 540, 36, 0, 24, 26);
        Label(slot, "Date", 540, 28, 0, -30, 20);
        Hidden(slot)->AddComponent<AnnouncementBox>();
    }
    // Shares the centre panel with the slots, so the menu hides one when it shows the other. The
    // box goes on this object itself, because the menu asks "Center/Detail" directly for the
    // component.
    GameObject* detail = Hidden(Child(center, "Detail"));
    Label(detail, "Title", 580, 40, 0, 320, 28);
    Label(detail, "SubTitle", 580, 32, 0, 270, 22);
    Label(detail, "Contents", 580, 560, 0, -20, 22);
    Label(detail, "Date", 580, 28, 0, -380, 20);
    detail->AddComponent<AnnouncementBox>();
}

}  // namespace

void AnnouncementMenu::Register() {
    ORVEX_MENU(MenuName, AnnouncementMenu, BuildAnnouncementMenu);
}

}  // namespace Orvex::Hub
