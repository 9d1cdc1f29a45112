// The layouts of the town's main menu and bottom bar on the 720 x 1560 UI root: the building buttons
// over the town, the notice line, the vault countdown and the secretary above; the eight bar buttons
// with their normal and highlighted backgrounds at the foot.
#include "features/progression/hub/HubFeature.h"

#include "features/gear/artifacts/ArtifactLayouts.h"
#include "features/modes/bossfight/MonsterFestivalMenu.h"
#include "features/progression/hub/BottomBarLogic.h"
#include "features/progression/hub/HubBars.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "data/progression/BuildingType.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/RedPointHelper.h"

namespace Orvex::Hub {
namespace {

using platform::GameObject;
using platform::ui::UiTools;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;

constexpr int kBarY = -700;

struct BuildingButton {
    const char* Caption;
    float X, Y;
};

// In type order 1 to 9, as MainMenuLogic::BuildingButtons; the castle clear of the button layer's
// right column.
constexpr BuildingButton kBuildings[] = {
    {"黑市", -220, 420}, {"铁匠铺", 0, 460}, {"主城", 170, 420},
    {"酒馆", -240, 180}, {"图书馆", 0, 220}, {"宝库", 240, 180},
    {"商店", -220, -80}, {"传送门", 0, -40}, {"抽卡", 220, -80},
};

GameObject* TapSprite(GameObject* parent, const char* name, const char* sprite, int w, int h,
                      float x, float y) {
    GameObject* o = Sprite(parent, name, sprite, w, h, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(o);
    return o;
}

void BuildMainMenu(GameObject& root, MainMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(5);
    HubBars::BuildMainMenuFrame(root);
    GameObject* names = GameObject::Create(MainMenuLogic::BuildingName, &root);
    for (int i = 0; i < 9; ++i) {
        const BuildingButton& b = kBuildings[i];
        GameObject* button =
            TapSprite(names, MainMenuLogic::BuildingButtons[i], "building_btn", 150, 64, b.X, b.Y);
        Label(button, "Name", 140, 40, 0, 0, 24)->SetText(b.Caption);
        HubFeature::BuildBuildingWidget(button, static_cast<std::uint32_t>(i + 1));
        // The castle holds the dispatch board: a mission done marks its button.
        if (i + 1 == static_cast<int>(Config::BuildingType::MainCastle))
            UI::RedPointHelper::AddMarker(*button, {Data::RedPointCondition::Mission_Reward}, 66,
                                          24);
    }
    // Below the upper bar and the button layer's row of offers, between its two columns (the plot
    // button's glow reaches x -245, the mail button begins at 252): a longer line shrinks on its
    // one line rather than run under them.
    auto* notice = Label(&root, MainMenuLogic::Notice, 476, 36, 4, 540, 22);
    notice->SetMaxLineCount(1);
    // With the building names, under the mask and the side menu that slide over the town.
    notice->SetDepth(1);
    Hidden(notice->GetGameObject());
    // Over the vault it counts down for, clear of the button layer's right column.
    GameObject* countdown =
        Hidden(TapSprite(&root, MainMenuLogic::BtnVaultCountDown, "btn_x68_1", 180, 56, 240, 260));
    // Like the notice, under the mask and the side menu that slide over it.
    countdown->GetComponent<platform::ui::UiSprite>()->SetDepth(1);
    // Until an unlock runs it reads the unlock's whole length, which the vault's card of artifact 1
    // names as the time it comes after.
    auto* remaining = Label(countdown, "CountDownText", 170, 40, 0, 0, 22);
    remaining->SetText(MainMenuLogic::FormatRemaining(
        platform::TimeSpan::FromMinutes(MainMenuLogic::UnlockMinutes)));
    remaining->SetDepth(2);
    Hidden(TapSprite(&root, MainMenuLogic::BtnSecretary, "secretary", 96, 96, -300, -540));
    // Above the button layer's chat strip, which runs along the secretary's row.
    Label(&root, MainMenuLogic::SecretaryHintLabel, 300, 60, -140, -410, 20)->SetAlpha(0);
    // The vault-unlock show flies the artifact to the vault's button.
    Artifacts::ArtifactLayouts::AddUnlockAnimation(root,
                                                   *names->Find(MainMenuLogic::BuildingButtons[5]));
}

void BarButton(GameObject* bar, const char* name, const char* caption, float x) {
    GameObject* button = TapSprite(bar, name, "bar_btn", 110, 110, x, kBarY);
    Sprite(button, "di", "bar_btn_di", 110, 110, 0, 0);
    Hidden(Sprite(button, "Selected", "bar_btn_selected", 120, 120, 0, 0)->GetGameObject());
    Label(button, "Caption", 110, 32, 0, -40, 20)->SetText(caption);
}

void BuildBottomBar(GameObject& root, BottomBarLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(6);
    Sprite(&root, "Bg", "bottom_bar_bg", 720, 160, 0, kBarY)->SetDepth(0);
    BarButton(&root, BottomBarLogic::BtnCharacter, "角色", -300);
    BarButton(&root, BottomBarLogic::BtnBag, "背包", -180);
    TapSprite(&root, BottomBarLogic::BtnFight, "btn_fight", 140, 140, 0, kBarY + 10);
    // The number is the floor the fight goes on at.
    Label(&root, "FloorCaption", 120, 24, 0, kBarY - 24, 18)->SetText("楼层");
    Label(&root, BottomBarLogic::Floor, 120, 32, 0, kBarY - 50, 22);
    BarButton(&root, BottomBarLogic::BtnFriends, "好友", 180);
    BarButton(&root, BottomBarLogic::BtnLeague, "公会", 300);
    GameObject* league = root.Find(BottomBarLogic::BtnLeague);
    Sprite(league, "Icon", "guild_icon", 60, 60, 0, 10);
    Hidden(Sprite(league, "Lock", "lock", 36, 36, 30, 30)->GetGameObject());
    // Captioned in their squares, clear of the bar below them.
    GameObject* back =
        TapSprite(&root, BottomBarLogic::BtnBack, "btn_back", 80, 80, 300, kBarY + 140);
    Label(back, "Caption", 80, 24, 0, -26, 18)->SetText("返回");
    // Its tap does nothing yet: a button no finger can use stays out of sight.
    Hidden(TapSprite(&root, BottomBarLogic::BtnMission, "btn_mission", 80, 80, -300, kBarY + 140));
    GameObject* team =
        TapSprite(&root, BottomBarLogic::BtnSupporterTeam, "btn_team", 80, 80, -180, kBarY + 140);
    Label(team, "Caption", 80, 24, 0, -26, 18)->SetText("阵容");
    Sprite(&root, BottomBarLogic::InBattle, "in_battle", 60, 24, 0, kBarY + 80);
    Hidden(Label(&root, BottomBarLogic::GotEquip, 120, 32, 0, kBarY + 200, 20)->GetGameObject());
}

}  // namespace

// Each install registers the menus again: a name registered since (a test's stand-in town menu)
// is the town's own once more.
void HubFeature::RegisterMenus() {
    ORVEX_MENU(MainMenuLogic::MenuName, MainMenuLogic, BuildMainMenu);
    ORVEX_MENU(BottomBarLogic::MenuName, BottomBarLogic, BuildBottomBar);
    RegisterPlayMethodMenus();
    BossFight::MonsterFestivalMenuLogic::Register();
    RegisterSettingMenu();
}

}  // namespace Orvex::Hub
