// The "RoleMenu" resource laid out in code for a 720-wide screen: the model holder in the middle
// with the turn arrows, four equipment slots down each side (the fashion slots in their place on
// the fashion tab), the attribute and promotion-skill panels below, and the buttons along the
// bottom. The menu finds its widgets by these names when it is made.
#include <string>

#include "features/hero/RoleMenuLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"

namespace Orvex::Hero {

// Builds the role menu's widget tree under root from small helpers for tappable sprites, captioned
// buttons and equipment slots. Names are the link to the logic: slot buttons are called by their
// number, which the click handlers parse, and the parts inside a slot or gem hole carry the names
// the drawing code looks up, so renaming one here breaks the other side. Parts that depend on the
// player's data start hidden or blank and are filled in later. Coordinates are relative to the
// parent, with root's origin at the middle of the screen.
void BuildRoleMenu(platform::GameObject& root, RoleMenuLogic& menu);

namespace {

using platform::GameObject;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;

GameObject* Tappable(GameObject* parent, const char* name, const char* sprite, int w, int h,
                     float x, float y) {
    GameObject* go = Sprite(parent, name, sprite, w, h, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    go->AddComponent<platform::ui::UiButton>();
    return go;
}

GameObject* Captioned(GameObject* parent, const char* name, const char* caption, int w, float x,
                      float y) {
    return UI::LayoutParts::Button(parent, name, caption, "Label", w, 64, x, y)->GetGameObject();
}

// A slot button named `name` whose first child holds its parts.
GameObject* Slot(GameObject* parent, const char* name, float x, float y, bool withLevel) {
    GameObject* button = Tappable(parent, name, "slot_frame", 110, 110, x, y);
    GameObject* face = Child(button, "face");
    Sprite(face, "di", "0_1", 100, 100, 0, 0);
    Sprite(face, "icon", "", 84, 84, 0, 0);
    Hidden(Sprite(face, "bg_lv", "btn_Lv1", 100, 100, 0, 0)->GetGameObject());
    Label(Sprite(face, "baseIcon", "slot_empty", 60, 60, 0, 0)->GetGameObject(), "txt", 80, 0, 0,
          16);
    // Only equipment slots get a level label and a gem grid. The grid starts without children;
    // UpdateGemCount adds up to three holes, which fit on one line of 30-wide cells.
    if (withLevel) {
        Label(face, "count", 80, 25, 35, 18);
        auto* grid = Child(face, "Grid", -30, -42)->AddComponent<platform::ui::UiGrid>();
        grid->SetMaxPerLine(3);
        grid->SetCellSize(30, 30);
    }
    return button;
}

}  // namespace

void BuildRoleMenu(GameObject& root, RoleMenuLogic& menu) {
    (void)menu;
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    Sprite(&root, "Bg", "role_bg", 720, 1280, 0, 0);
    Label(&root, "Title", 400, 0, 590, 32)->SetText("角色");
    Tappable(&root, "BtnBack", "btn_back", 90, 90, -300, 590);

    GameObject* holder = Child(&root, "ViewHolder", 0, 260);
    Child(holder, "scale");
    Sprite(holder, "BaseInViewHolder", "model_stand", 260, 60, 0, -180);
    // A child of root and not of the holder, so hiding ViewHolder leaves it in place. Its size is
    // set before the collider is added.
    auto* view = UiTools::AddWidget<platform::ui::UiWidget>(&root, "ViewCollider");
    view->SetDimensions(360, 480);
    UI::LayoutParts::Place(view->GetGameObject(), 0, 260);
    UiTools::AddWidgetCollider(view->GetGameObject());
    // What works on the model goes with it: a detail panel that covers the model hides them too.
    Tappable(holder, "ArrowLeft", "arrow_left", 50, 80, -150, -200);
    Tappable(holder, "ArrowRight", "arrow_right", 50, 80, 150, -200);
    // The holder sits at y 260, so -300 puts these at -40 on the screen. Their top edge is then at
    // -8, just under the lowest slots, which end at 50 - 55 = -5.
    Hidden(Captioned(holder, "btnOneKeyRefine", "一键强化", 160, -260, -300));
    Hidden(Captioned(holder, "btnOneKeyChangeEquip", "一键装备", 160, 260, -300));

    GameObject* equip = Child(&root, "EquipUI");
    // Hidden to match the equipment side being the one shown first. Both sides name their slots
    // from "0", so a lookup has to go through the right parent.
    GameObject* fashion = Hidden(Child(&root, "FashionUI"));
    // Slots 0 to 3 run down the left side and 4 to 7 down the right: slot 5 lands at x 280 and y
    // 440 - 130 = 310.
    for (int s = 0; s < 8; ++s)
        Slot(equip, std::to_string(s).c_str(), s < 4 ? -280.0f : 280.0f,
             440.0f - 130.0f * static_cast<float>(s % 4), true);
    for (int f = 0; f < 4; ++f)
        Slot(fashion, std::to_string(f).c_str(), f < 2 ? -280.0f : 280.0f,
             440.0f - 130.0f * static_cast<float>(f % 2), false);

    // The template for gem holes, hidden itself and copied into the slot grids. Its children "0",
    // "1" and "2" are the locked, empty and filled looks, of which UpdateGems shows one at a time.
    GameObject* gem = Hidden(Child(&root, "GemPref"));
    Sprite(gem, "0", "gem_locked", 26, 26, 0, 0);
    Sprite(gem, "1", "gem_empty", 26, 26, 0, 0);
    GameObject* filled = Child(gem, "2");
    Sprite(filled, "gem", "", 26, 26, 0, 0);

    GameObject* artifact = Tappable(&root, "BtnArtifact", "cell_bg", 100, 100, 0, -40);
    Sprite(artifact, "icon", "", 84, 84, 0, 0);
    Hidden(Sprite(artifact, "bg_lv", "artifact_lv", 40, 24, 30, -35)->GetGameObject());
    Label(artifact, "count", 40, 30, -35, 16);

    // Below the artifact's button, clear of it.
    Captioned(&root, "BtnEquip", "装备", 140, -80, -122);
    Captioned(&root, "BtnFashion", "时装", 140, 80, -122);

    GameObject* attrPanel = Child(&root, "AttrPanel", 0, -300);
    Sprite(attrPanel, "Bg", "panel_bg", 660, 300, 0, 0);
    GameObject* rows = Child(attrPanel, "Rows");
    // Two columns, even indexes left and odd ones right, with i / 2 as the line: i = 5 lands at x
    // 160 and y 120 - 60 = 60.
    for (int i = 0; i < RoleMenuLogic::COL; ++i) {
        GameObject* row =
            Child(rows, ("Attr" + std::to_string(i)).c_str(), i % 2 ? 160.0f : -160.0f,
                  120.0f - 30.0f * static_cast<float>(i / 2));
        Label(row, "name", 160, -70, 0, 20);
        Label(row, "txt", 140, 80, 0, 20);
    }
    // Shares its place with AttrPanel, so only one of the two should be visible at a time.
    GameObject* skills = Hidden(Child(&root, "SkillPanel", 0, -300));
    for (int r = 0; r < 3; ++r) {
        GameObject* row = Child(skills, ("Skill" + std::to_string(r)).c_str(), 0,
                                100.0f - 90.0f * static_cast<float>(r));
        Sprite(row, "icon", "", 70, 70, -270, 0);
        auto* text = Label(row, "txt", 500, 40, 0, 18);
        text->SetMultiLine(true);
        text->SetMaxLineCount(3);
    }
    Tappable(&root, "BtnArrow", "arrow_right", 50, 80, 310, -300);

    GameObject* transfer = Captioned(&root, "BtnTransfer", "晋升角色", 150, -255, -520);
    (void)transfer;
    GameObject* library = Tappable(&root, "BtnSkill", "btn2", 150, 64, -85, -520);
    Label(library, "txt", 140, 0, 0, 20)->SetText("技能");
    // Locked, each says under it what opens it.
    for (GameObject* locked : {Captioned(&root, "BtnBless", "祝福", 150, 85, -520),
                               Captioned(&root, "BtnConfig", "配置", 150, 255, -520)}) {
        // The width of 166 stays below the 170 between neighbouring buttons, so two tips side by
        // side do not run into each other.
        platform::ui::UiLabel* tip = Label(locked, RoleMenuLogic::LockTipName, 166, 0, -52, 16);
        tip->SetMultiLine(true);
        tip->SetMaxLineCount(2);
        Hidden(tip->GetGameObject());
    }
}

}  // namespace Orvex::Hero
