/*
 * Builds the floor ranking menu in code and registers it under its name. BuildFloorMenu lays out
 * the header, the recommended loadout, the rows and the message panel, using BuildFloorRow and
 * BuildInputer for the last two. The child names are the contract with the rest:
 * FloorTimeRankMenu::OnAwake and FloorPlayerBox::Bind find their parts by these strings, so a
 * rename has to be made on both sides.
 */
#include "features/modes/floorrank/FloorRankScreens.h"

#include <string>

#include "features/gear/artifacts/ArtifactLayouts.h"
#include "features/modes/floorrank/FloorPlayerBox.h"
#include "features/modes/floorrank/FloorTimeRankMenu.h"
#include "features/hero/HeroFeature.h"
#include "features/hero/SkillBox.h"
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
#include "ui/text/AdvancedUILabel.h"
#include "ui/widgets/HintWidgets.h"

namespace Orvex::FloorRank {

namespace {

using platform::GameObject;

void BuildFloorRow(GameObject* row) {
    using namespace UI::LayoutParts;
    row->AddComponent<platform::ui::UiSprite>()->SetDimensions(660, 110);
    Sprite(row, "Avatar", "", 80, 80, -270, 0);
    Label(row, "Name", 200, -110, 25, 20);
    Label(row, "BattlePoint", 160, -110, -10, 16);
    Label(row, "Time", 140, 60, 25, 18);
    Label(row, "Message", 300, 60, -25, 16);
    Button(row, "BtnDetail", "阵容", "Label", 90, 44, 260, 25);
    // Shares its place with BtnHelp below. The two are not shown together, because this one
    // appears on the user's own row and help only on other players' rows.
    Button(row, "BtnLeaveMessage", "留言", "Label", 90, 44, 260, -25);
    GameObject* help = Button(row, "BtnHelp", "求助", "Label", 90, 44, 260, -25)->GetGameObject();
    Label(help, "Cost", 80, 0, -30, 14);
    // Added after the parts, because its Awake looks them up by name and binds only once.
    row->AddComponent<FloorPlayerBox>();
}

void BuildInputer(GameObject* panel) {
    using namespace UI::LayoutParts;
    // Depth 70 against the menu's 40 puts the panel in front of the rows.
    panel->AddComponent<platform::ui::UiPanel>()->SetDepth(70);
    Sprite(panel, "Bg", "dialog_bg", 560, 320, 0, 0);
    auto* title = Label(panel, "Title", 500, 44, 0, 110, 26);
    GameObject* input = Sprite(panel, "Input", "input_bg", 460, 60, 0, 20)->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(input);
    auto* field = input->AddComponent<platform::ui::UiInputField>();
    field->SetLabel(Label(input, "Text", 440, 50, 0, 0, 22));
    GameObject* confirm =
        Button(panel, "BtnConfirm", "确定", "Label", 180, 64, 120, -100)->GetGameObject();
    GameObject* close =
        Button(panel, "BtnClose", "取消", "Label", 180, 64, -120, -100)->GetGameObject();
    auto* inputer = panel->AddComponent<UI::StringInputer>();
    // The inputer gets its parts directly here, so the child names inside the panel matter less
    // than these four assignments.
    inputer->_title.Set(title);
    inputer->_input.Set(field);
    inputer->_btnConfirm.Set(confirm);
    inputer->_btnClose.Set(close);
    // Starts hidden, once the wiring is complete; it is needed only while a row waits for a
    // message.
    Hidden(panel);
}

void BuildFloorMenu(GameObject& root, FloorTimeRankMenu&) {
    using namespace UI::LayoutParts;
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    Sprite(&root, "Bg", "panel_bg", 720, 1280, 0, 0);
    Button(&root, "BtnReturn", "返回", "Label", 90, 90, -300, 580);
    Label(&root, "Title", 480, 0, 560, 28);
    Button(&root, "BtnArrowLeft", "<", "Label", 60, 90, -300, 460);
    Button(&root, "BtnArrowRight", ">", "Label", 60, 90, 300, 460);
    // The power right after its caption.
    auto* standardTitle = Label(&root, "StandardBattlePointTitle", 200, -120, 480, 20);
    standardTitle->SetText("推荐战力");
    standardTitle->SetAlignment(platform::ui::TextAlignment::Right);
    Label(&root, "StandardBattlePoint", 160, 70, 480, 20)
        ->SetAlignment(platform::ui::TextAlignment::Left);
    // The names count from 1 and the positions from 0: StandardSkill1 to StandardSkill3 stand at x
    // -200, -70 and 60, each at half size, with the artifact to their right at 220.
    for (int i = 0; i < 3; ++i)
        Hero::HeroFeature::AddSkillBox(&root, ("StandardSkill" + std::to_string(i + 1)).c_str(),
                                       -200.0f + 130.0f * static_cast<float>(i), 370)
            ->GetTransform()
            ->SetLocalScale({0.5f, 0.5f, 1});
    GameObject* artifact = Child(&root, "StandardArtifact", 220, 370);
    artifact->GetTransform()->SetLocalScale({0.4f, 0.4f, 1});
    Artifacts::ArtifactLayouts::BuildArtifactBox(*artifact);
    auto* tips = platform::ui::UiTools::AddWidget<UI::AdvancedUILabel>(&root, "Tips");
    tips->SetDimensions(640, 60);
    Place(tips->GetGameObject(), 0, 280);
    Label(&root, "Tip", 640, 0, 230, 18);
    GameObject* rows = Child(&root, "Rows", 0, 150);
    // Rows are named from "0" and placed 120 apart. At a height of 110 that leaves a gap of 10,
    // and row 2 sits at y -240. OnAwake uses the same kRows, so the number built and the number
    // looked up stay equal.
    for (int i = 0; i < FloorTimeRankMenu::kRows; ++i)
        BuildFloorRow(Child(rows, std::to_string(i).c_str(), 0, -120.0f * static_cast<float>(i)));
    // Hidden until ShowRows finds no records for the floor.
    Hidden(Label(&root, "NoItem", 300, 0, 0, 24)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("暂无记录");
    // The rows look for this panel by the name "Inputer" directly under the menu's object.
    BuildInputer(Child(&root, "Inputer"));
}

}  // namespace

void FloorRankScreens::Install() {
    ORVEX_MENU(FloorTimeRankMenu::MenuName, FloorTimeRankMenu, BuildFloorMenu);
}

}  // namespace Orvex::FloorRank
