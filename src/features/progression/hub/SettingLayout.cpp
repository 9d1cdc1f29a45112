// The settings menu's layout on the 720 x 1560 UI root: the centre panel with the two volume
// slides and their mute buttons, the quality switch, the grid of buttons (two a row), the gift-code
// layer with its redeem button, the rebate button, the tips line and the hidden problem-report form.
#include "features/progression/hub/HubFeature.h"

#include <tuple>

#include "features/progression/hub/SettingMenu.h"
#include "features/shop/charge/CodeAndRebateParts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/Pivot.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/CommonMenuLogic.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/UISlide.h"

namespace Orvex::Hub {
namespace {

using platform::GameObject;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Label;
using UI::LayoutParts::Ref;
using UI::LayoutParts::Sprite;

constexpr int kSettingCellHeight = 110;
constexpr int kPanelHeight = 900;  // three rows of buttons
constexpr int kLanguageRow = 90;   // the language choice above them

GameObject* SettingTap(GameObject* parent, const char* name, const char* sprite, int w, int h,
                       float x, float y) {
    GameObject* go = Sprite(parent, name, sprite, w, h, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    return go;
}

void SettingSlide(GameObject* center, const char* name, const char* caption, const char* mute,
                  float y) {
    Label(center, (std::string(name) + "Caption").c_str(), 120, 36, -250, y, 24)->SetText(caption);
    // The slide moves its knob from the track's left edge by the value times the free length:
    // both hang from their left edges, so a full volume ends the knob at the track's end.
    auto* track =
        Sprite(center, (std::string(name) + "Track").c_str(), "slide_track", 360, 20, 0, y);
    track->SetPivot(platform::ui::Pivot::Left);
    auto* knobSprite = Sprite(track->GetGameObject(), name, "slide_knob", 40, 50, 0, 0);
    // Built where a value of 0 puts it: a slide opened at 0 sets nothing, and a knob left short of
    // that place turns each small drag into a value below 0, so it never leaves silence.
    knobSprite->SetRawPivot(platform::ui::Pivot::Left);
    GameObject* knob = knobSprite->GetGameObject();
    UiTools::AddWidgetCollider(knob);
    knob->AddComponent<UI::UISlide>();
    GameObject* button = SettingTap(center, mute, "btn_mute", 60, 60, 250, y);
    Hidden(Sprite(button, "Forbid", "mute_mark", 60, 60, 0, 0)->GetGameObject());
}

void BuildSettingMenu(GameObject& root, SettingMenu&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    // The veil takes the taps that land on it: no finger reaches the town through the panel.
    UiTools::AddWidgetCollider(Sprite(&root, "Mask", "mask", 720, 1560, 0, 0)->GetGameObject());
    // The panel hangs from its top edge: the rows the button grid gains or loses (the menu sets the
    // height by them) move its bottom edge, and the menu moves the layers under the grid with it.
    auto* panel = Sprite(&root, "Center", "panel_bg", 640, kPanelHeight + kLanguageRow, 0, 0);
    panel->SetPivot(platform::ui::Pivot::Top);
    GameObject* center = panel->GetGameObject();
    const auto y = [](float fromMiddle) { return fromMiddle - kPanelHeight / 2.0f; };
    Label(center, "Title", 300, 44, 0, y(400), 32)->SetText("设置");
    SettingTap(center, "btnClose", "btn_close", 70, 70, 280, y(400));
    SettingSlide(center, "MusicSlide", "音乐", "btnForbidMusic", y(300));
    SettingSlide(center, "SoundSlide", "音效", "btnForbidSound", y(220));
    // The switch shows the quality in use; a tap turns it to the other.
    Label(SettingTap(center, "btnOpenHighLevelImg", "btn_quality_low", 200, 60, 0, y(140)), "Label",
          180, 36, 0, 0, 24)
        ->SetText("高画质：关");
    Label(SettingTap(center, "btnCloseHighLevelImg", "btn_quality_high", 200, 60, 0, y(140)),
          "Label", 180, 36, 0, 0, 24)
        ->SetText("高画质：开");
    Label(center, "Tips", 560, 32, 0, y(80), 20);
    // Each language named in its own words, so a player who cannot read the current one finds it.
    GameObject* language = Child(center, "Language", 0, y(30));
    Label(language, "Caption", 100, 36, -250, 0, 24)->SetText("语言");
    for (int i = 0; i < 3; ++i) {
        GameObject* button = SettingTap(language, SettingMenu::LanguageButtons[i], "btn2", 150, 60,
                                        -110.0f + 160.0f * static_cast<float>(i), 0);
        // The face of the language shown.
        Hidden(Sprite(button, "Selected", "btn_language_on", 150, 60, 0, 0)->GetGameObject());
        Label(button, "Label", 140, 32, 0, 0, 22)->SetText(SettingMenu::LanguageCaptions[i]);
    }

    GameObject* grid = Child(center, "BtnGrid", -140, y(20) - kLanguageRow);
    auto* layout = grid->AddComponent<platform::ui::UiGrid>();
    layout->SetArrangement(platform::ui::UiGrid::Arrangement::Horizontal);
    layout->SetMaxPerLine(2);
    layout->SetCellSize(280, kSettingCellHeight);
    layout->SetHideInactive(true);  // a hidden button leaves no gap: the height counts shown ones
    const std::pair<const char*, const char*> buttons[] = {
        {"btnQuit", "切换角色"},    {"btnUserCenter", "用户中心"}, {"btnForum", "论坛"},
        {"btnCS", "客服"},          {"btnLogSwitch", "日志"},      {"btnNotification", ""},
        {"btnBinding", "绑定"},     {"btnAccountMove", "引继"},    {"BtnLaw", "隐私政策"},
        {"BtnStatute", "使用条款"}, {"BtnTolvan", "联系我们"},     {"btnBugReport", "问题反馈"},
    };
    for (const auto& [name, caption] : buttons) {
        GameObject* b = SettingTap(grid, name, "btn2", 260, 90, 0, 0);
        Label(b, "Label", 220, 36, 0, 0, 24)->SetText(caption);
    }

    GameObject* code = Child(center, "CDKeyLayer", 0, y(-300) - kLanguageRow);
    // The code is typed into the field; the layer reads what its label shows.
    GameObject* field = SettingTap(code, "Input", "input_bg", 380, 60, -80, 0);
    auto* input = Label(field, "Label", 360, 40, 0, 0, 24);
    auto* typed = field->AddComponent<platform::ui::UiInputField>();
    typed->SetLabel(input);
    typed->DefaultText = "请输入兑换码";
    auto* redeem = UI::LayoutParts::Button(code, "btnGet", "兑换", "txt", 140, 60, 200, 0);
    auto* layer = code->AddComponent<Charge::CDKeyLayerLogic>();
    layer->_btnGet = Ref(redeem->GetGameObject());
    layer->_inputCDKey = Ref(input);
    GameObject* rebate = Child(center, "Rebate", 0, y(-380) - kLanguageRow);
    auto* claim = UI::LayoutParts::Button(rebate, "btnGet", "返还", "txt", 200, 60, 0, 0);
    rebate->AddComponent<Charge::RebateMenu>()->_btnGet = Ref(claim);

    GameObject* form =
        Hidden(Sprite(&root, "BugReport", "panel_bg", 600, 500, 0, 0)->GetGameObject());
    Label(form, "Input", 520, 300, 0, 40, 22);
    SettingTap(form, "btnCancel", "btn2", 200, 70, -130, -180);
    SettingTap(form, "btnConfirm", "btn2", 200, 70, 130, -180);
}

// The question before an account move: OK opens the move code's menu.
void BuildMoveConfirm(GameObject& root, UI::CommonMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(60);
    UiTools::AddWidgetCollider(
        Sprite(&root, "ClickMask", "mask", 720, 1560, 0, 0)->GetGameObject());
    Sprite(&root, "Bg", "dialog_bg", 560, 320, 0, 0);
    Label(&root, "Content", 500, 150, 0, 40, 26)->SetText("是否生成引继码，将账号转移到其他设备？");
    for (const auto& [name, caption, x] :
         {std::tuple{"BtnOK", "确定", 130.0f}, std::tuple{"BtnCancel", "取消", -130.0f}})
        Label(SettingTap(&root, name, "btn2", 200, 70, x, -100), "Label", 180, 36, 0, 0, 24)
            ->SetText(caption);
}

}  // namespace

void HubFeature::RegisterSettingMenu() {
    ORVEX_MENU(SettingMenu::MenuName, SettingMenu, BuildSettingMenu);
    ORVEX_MENU(SettingMenu::MoveConfirmMenu, UI::CommonMenuLogic, BuildMoveConfirm);
}

}  // namespace Orvex::Hub
