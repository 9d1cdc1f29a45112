#include "features/social/friends/FriendLayouts.h"

#include <string>

#include "battle/flow/GameManager.h"
#include "features/social/friends/FriendInfoMenuLogic.h"
#include "features/social/friends/FriendMenuItem.h"
#include "features/social/friends/FriendMenuLayer.h"
#include "features/social/friends/FriendMenuLogic.h"
#include "features/hero/HeroFeature.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiWidget.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWrapContent.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/UIWrapContentExtension.h"

namespace Orvex::Friends {
namespace {

using platform::GameObject;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;

constexpr int kWidth = 660;
constexpr int kCellHeight = 120;

GameObject* Button(GameObject* parent, const char* name, const char* text, int w, float x,
                   float y) {
    GameObject* b = Sprite(parent, name, "btn_x68_1", w, 56, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(b);
    Label(b, "txt", w - 16, 40, 0, 0, 22)->SetText(text);
    return b;
}

// A player's lines in two columns, as the card and the add panel show them: each number with its
// caption on its left, the caption ending at `split` and the number starting just after it.
void InfoLines(GameObject* info) {
    const struct {
        const char* name;
        float x, y;
    } lines[] = {{"Name", -20, 120},  {"Server", 120, 15}, {"Promotion", -20, -20},
                 {"Guild", 120, -20}, {"Stage", -20, -55}, {"Mood", -20, -90}};
    for (const auto& l : lines)
        Label(info, l.name, 260, 30, l.x, l.y, 20);
    const struct {
        const char* name;
        const char* caption;
        float split, y;
        int w;
    } numbers[] = {{"Id", "ID:", -100, 85, 180},
                   {"Level", "R.", -100, 50, 80},
                   {"Rank", "Lv.", 90, 50, 80},
                   {"BattlePoint", "战力", -100, 15, 140}};
    for (const auto& n : numbers) {
        const std::string caption = std::string(n.name) + "Caption";
        auto* c = Label(info, caption.c_str(), 60, 30, n.split - 34, n.y, 20);
        c->SetText(n.caption);
        c->SetAlignment(platform::ui::TextAlignment::Right);
        Label(info, n.name, n.w, 30, n.split + 4 + static_cast<float>(n.w) / 2, n.y, 20)
            ->SetAlignment(platform::ui::TextAlignment::Left);
    }
}

GameObject* Panel(GameObject* parent, const char* name, int depth) {
    GameObject* go = Child(parent, name);
    go->AddComponent<platform::ui::UiPanel>()->SetDepth(depth);
    UiTools::AddWidgetCollider(Sprite(go, "Mask", "mask", 720, 1280, 0, 0)->GetGameObject());
    Sprite(go, "Bg", "dialog_bg", 560, 520, 0, 0);
    return go;
}

platform::ui::UiInputField* Input(GameObject* parent, const char* name, int w, float x, float y) {
    GameObject* go = Sprite(parent, name, "input_bg", w, 56, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    auto* input = go->AddComponent<platform::ui::UiInputField>();
    input->SetLabel(Label(go, "Label", w - 20, 40, 0, 0, 22));
    return input;
}

// One cell with every child the three forms use.
void BuildCell(GameObject* cell, float iconX) {
    Sprite(cell, "Bg", "cell_bg", kWidth - 20, kCellHeight - 10, 0, 0);
    UiTools::AddWidgetCollider(Sprite(cell, "icon", "", 84, 84, iconX, 0)->GetGameObject());
    Sprite(cell, "rankIcon", "", 36, 36, iconX + 30, -30);
    Label(cell, "name", 200, -100, 30, 22);
    // The rank by its badge, then the level and the combat power behind their captions, and the
    // time since the last login before its unit.
    Label(cell, "lv", 50, -185, -10, 16);
    Label(cell, "lv2Caption", 30, 30, -150, -10, 16)->SetText("Lv.");
    Label(cell, "lv2", 40, -120, -10, 16);
    Label(cell, "atkCaption", 40, 30, -75, -10, 16)->SetText("战力");
    Label(cell, "atk", 80, -15, -10, 16);
    Label(cell, "status", 40, -160, -40, 16)->SetAlignment(platform::ui::TextAlignment::Right);
    Label(cell, "status2", 120, -78, -40, 16)->SetAlignment(platform::ui::TextAlignment::Left);
    Label(cell, "longing", 60, 60, 30, 18);
    Sprite(cell, "heart", "heart", 30, 30, 100, 30);
    Label(cell, "act", 160, -60, -40, 16);
    Label(cell, "time", 100, 100, -40, 16);
    Label(cell, "signature", 220, 0, -40, 16);
    Label(cell, "cause", 100, 120, 30, 16);
    Button(cell, FriendMenuItem::BTNGREETING, "问候", 120, 230, 0);
    Button(cell, FriendMenuItem::BTNFOLLOW, "关注", 120, 230, 0)->SetActive(false);
    Button(cell, FriendMenuItem::BTNGET, "领取", 120, 230, 0)->SetActive(false);
    cell->AddComponent<FriendMenuItem>();
}

// A page: its scroll view and list (a wrapping list for the relation pages, a grid otherwise),
// the left and right cell templates and the empty-list label.
void BuildPage(GameObject* layers, int type) {
    GameObject* page = Child(layers, std::to_string(type).c_str());
    GameObject* view = Child(page, "Sv", 0, 0);
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(25);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, kWidth, 800});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    GameObject* grid = Child(view, "Grid", 0, 340);
    if (type <= FriendMenuLayer::FANS) {
        grid->AddComponent<platform::ui::UiWrapContent>()->ItemSize = kCellHeight;
        grid->AddComponent<UI::UIWrapContentExtension>();
    } else {
        auto* g = grid->AddComponent<platform::ui::UiGrid>();
        g->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
        g->SetCellSize(kWidth, kCellHeight);
        g->SetMaxPerLine(0);
    }
    GameObject* templ = Child(page, "ItemPref");
    BuildCell(templ, -250);
    // A fan is followed back from its row.
    if (type == FriendMenuLayer::FANS)
        if (GameObject* follow = templ->Find(FriendMenuItem::BTNFOLLOW)) {
            follow->SetActive(true);
            UI::LayoutParts::Place(follow, 100, 0);
        }
    if (type == FriendMenuLayer::INTERACTIONS)
        BuildCell(Child(page, "RightItemPref"), 250);
    Label(page, "NoFriendLabel", 400, 40, 0, 0, 24)->GetGameObject()->SetActive(false);
    if (type == FriendMenuLayer::FRIENDS || type == FriendMenuLayer::FOLLOWERS)
        Label(page, "GreetingLimit", 160, 240, 430, 22);
    if (type == FriendMenuLayer::SEARCH) {
        Input(page, "Input", 360, -100, 430);
        Button(page, "BtnSearch", "搜索", 140, 180, 430);
    }
    page->AddComponent<FriendMenuLayer>();
}

void BuildTab(GameObject* tabs, int index, const char* text) {
    GameObject* tab = Sprite(tabs, std::to_string(index).c_str(), "tab_bg", 128, 60,
                             -264.0f + 132.0f * static_cast<float>(index), 0)
                          ->GetGameObject();
    UiTools::AddWidgetCollider(tab);
    auto* toggle = tab->AddComponent<platform::ui::UiToggle>();
    toggle->Group = FriendMenuLogic::kTabGroup;
    toggle->StartsActive = index == 0;
    // The shown tab's picture, under its caption: the toggle shows it while on.
    toggle->SetActiveSprite(Sprite(tab, "Selected", "tab_selected", 128, 60, 0, 0));
    Label(tab, "Label", 120, 40, 0, 0, 22)->SetText(text);
    Label(tab, "txt", 120, 40, 0, 0, 24)->SetText(text);
}

void BuildFriendMenu(GameObject& root, FriendMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    Sprite(&root, "Bg", "dialog_bg", kWidth + 40, 1200, 0, 0)->SetDepth(0);
    Label(&root, "Title", 300, 44, 0, 560, 30)->SetText("好友");
    UiTools::AddWidgetCollider(
        Sprite(&root, "btnBack", "btn_close", 56, 56, kWidth / 2 - 24, 560)->GetGameObject());
    Label(&root, "FollowerLimit", 160, 40, -220, 560, 22);
    GameObject* tabs = Child(&root, "Tabs", 0, 490);
    const char* names[] = {"好友", "关注", "粉丝", "互动", "添加"};
    for (int i = 0; i < 5; ++i)
        BuildTab(tabs, i, names[i]);
    GameObject* center = Child(&root, "center", 0, -20);
    GameObject* layers = Child(center, "layer");
    for (int i = 0; i < 5; ++i)
        BuildPage(layers, i);
    // The add panel beside the pages: a card without its own-card panels and a follow button.
    GameObject* add = Child(layers, "add");
    add->AddComponent<platform::ui::UiPanel>()->SetDepth(45);
    // Shown over the search results: its mask hides them and takes their taps until it closes.
    auto* addMask = Sprite(add, "Mask", "mask", 720, 1280, 0, 0);
    addMask->SetDepth(-2);
    UiTools::AddWidgetCollider(addMask->GetGameObject());
    Sprite(add, "Bg", "dialog_bg", 600, 700, 0, 0)->SetDepth(-1);
    Button(add, "btnAdd", "关注", 200, 0, -300);
    UiTools::AddWidgetCollider(
        Sprite(add, "btnClose", "btn_close", 56, 56, 280, 330)->GetGameObject());
    GameObject* info = Child(add, "Info", 0, 150);
    Sprite(info, "Icon", "", 100, 100, -200, 80);
    Sprite(info, "RankIcon", "", 40, 40, -200, 20);
    InfoLines(info);
    add->AddComponent<FriendInfoMenuLogic>()->isAddEvent = false;
    add->SetActive(false);
    Button(&root, "btnRefresh", "换一批", 160, 220, -520);
}

// The card: the summary lines, the artifact, the two bottom bars and the four own-card panels.
void BuildCard(GameObject& root, FriendInfoMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    // The mask and the back lie under every part, the first button of a bar included.
    auto* mask = Sprite(&root, "Mask", "mask", 720, 1280, 0, 0);
    mask->SetDepth(-2);
    UiTools::AddWidgetCollider(mask->GetGameObject());
    Sprite(&root, "Bg", "dialog_bg", 640, 1000, 0, 0)->SetDepth(-1);
    UiTools::AddWidgetCollider(
        Sprite(&root, "btnClose", "btn_close", 56, 56, 300, 470)->GetGameObject());
    // From the top: the player's lines, the artifact, the three skills, the team's and the
    // assists' cards at seven tenths (each with its slots and god word below it) and the buttons.
    GameObject* info = Child(&root, "Info", 0, 300);
    Sprite(info, "Icon", "", 110, 110, -230, 80);
    Sprite(info, "RankIcon", "", 40, 40, -190, 20);
    InfoLines(info);
    Child(&root, "ViewHolder", 0, 20);
    constexpr float cards = 0.7f;
    GameObject* team = Child(&root, "Supporters", 0, -84);
    team->GetTransform()->SetLocalScale({cards, cards, 1});
    for (int i = 0; i < 3; ++i)
        Supporters::SupporterCardLayouts::AddTavernCard(team, std::to_string(i))
            ->GetGameObject()
            ->GetTransform()
            ->SetLocalPosition({(static_cast<float>(i) - 1.0f) * 150.0f / cards, 0, 0});
    GameObject* assist = Child(&root, "Assists", 0, -293);
    assist->GetTransform()->SetLocalScale({cards, cards, 1});
    for (int i = 0; i < 4; ++i)
        Supporters::SupporterCardLayouts::AddTavernCard(assist, std::to_string(i))
            ->GetGameObject()
            ->GetTransform()
            ->SetLocalPosition({(static_cast<float>(i) - 1.5f) * 150.0f / cards, 0, 0});
    GameObject* skills = Child(&root, "Skills", 0, 40);
    for (int i = 0; i < 3; ++i)
        Hero::HeroFeature::AddOpponentSkillBox(skills, std::to_string(i).c_str(),
                                               -200.0f + 200.0f * static_cast<float>(i), 0);
    GameObject* artifact = Child(&root, "Artifact", 0, 140);
    Sprite(artifact, "Icon", "", 80, 80, -230, 0);
    Sprite(artifact, "Skill", "", 50, 50, -130, 0);
    Label(artifact, "Name", 200, 30, 0, 20, 20);
    // On the icon's corner, as a cell shows its count: the level is the artifact's.
    Label(artifact, "Lv", 60, 30, -212, -26, 18)->SetAlignment(platform::ui::TextAlignment::Right);
    Label(artifact, "SkillName", 200, 30, 0, -20, 18);
    GameObject* bottom = Child(&root, "Bottom", 0, -465);
    GameObject* other = Child(bottom, "Other");
    // The sparring and guild buttons do nothing on this card: no finger is offered them.
    const char* otherButtons[][2] = {
        {"btnTrack", "追踪"}, {"btnChat", "私聊"}, {"btnFollow", "关注"}, {"btnForbid", "拉黑"}};
    for (int i = 0; i < 4; ++i)
        Button(other, otherButtons[i][0], otherButtons[i][1], 96, -150.0f + 100.0f * i, 0);
    GameObject* mine = Child(bottom, "Mine");
    const char* mineButtons[][2] = {{"btnName", "改名"},
                                    {"btnIcon", "头像"},
                                    {"btnMood", "心情"},
                                    {"btnChargeInfo", "钻石"},
                                    {"btnInvite", "邀请"}};
    for (int i = 0; i < 5; ++i)
        Button(mine, mineButtons[i][0], mineButtons[i][1], 110, -240.0f + 120.0f * i, 0);

    GameObject* rename = Panel(&root, "ChangeName", 40);
    // Each field says what it takes; the rename's price in diamonds reads beside the diamond.
    Input(rename, "input", 360, 0, 40)->DefaultText = "请输入新名字";
    GameObject* change = Button(rename, "btnChange", "0", 180, 0, -120);
    Sprite(change, "CostIcon", "icon_diamond", 28, 28, -50, 0);
    UiTools::AddWidgetCollider(
        Sprite(rename, "btnClose", "btn_close", 56, 56, 250, 230)->GetGameObject());
    rename->SetActive(false);
    GameObject* mood = Panel(&root, "ChangeMood", 40);
    Input(mood, "input", 420, 0, 40)->DefaultText = "请输入心情";
    Button(mood, "btnConfirm", "确定", 180, 0, -120);
    UiTools::AddWidgetCollider(
        Sprite(mood, "btnClose", "btn_close", 56, 56, 250, 230)->GetGameObject());
    mood->SetActive(false);
    GameObject* avatars = Panel(&root, "ChangeAvatar", 40);
    GameObject* sv = Child(avatars, "sv", 0, 40);
    auto* grid = Child(sv, "Grid", -200, 150)->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(110, 110);
    grid->SetMaxPerLine(4);
    // The entry's own area takes the tap that picks it (its portrait and marks lie on it).
    GameObject* entry = Child(avatars, "0");
    auto* area = entry->AddComponent<platform::ui::UiWidget>();
    area->SetDimensions(104, 104);
    UiTools::AddWidgetCollider(entry);
    area->SetDepth(Sprite(entry, "Icon", "", 96, 96, 0, 0)->Depth() + 1);
    Sprite(entry, "lock", "lock", 40, 40, 30, -30)->GetGameObject()->SetActive(false);
    Sprite(entry, "select", "select", 104, 104, 0, 0)->GetGameObject()->SetActive(false);
    entry->SetActive(false);
    Button(avatars, "btnConfirm", "确定", 180, 0, -220);
    // Like the other panels of the card, the chooser closes without choosing.
    UiTools::AddWidgetCollider(
        Sprite(avatars, "btnClose", "btn_close", 56, 56, 250, 230)->GetGameObject());
    avatars->SetActive(false);
    GameObject* charge = Panel(&root, "ChargeInfo", 40);
    Label(charge, "Valuable", 200, 30, 0, 40, 22);
    Label(charge, "Free", 200, 30, 0, 0, 22);
    UiTools::AddWidgetCollider(
        Sprite(charge, "btnClose", "btn_close", 56, 56, 250, 230)->GetGameObject());
    charge->SetActive(false);
}

}  // namespace

void FriendLayouts::Register() {
    ORVEX_MENU("FriendMenu", FriendMenuLogic, BuildFriendMenu);
    ORVEX_MENU("FriendInfo", FriendInfoMenuLogic, BuildCard);
    UI::CardSeams::Current().FillPlayerCard = [](GameObject* card, std::uint32_t id,
                                                 std::int32_t server) {
        if (auto* logic = card->GetComponent<FriendInfoMenuLogic>())
            logic->Init(id, server);
    };
    Data::GameManager::LogoutResets()["friends"] = &FriendMenuLayer::ClearSharedState;
}

}  // namespace Orvex::Friends
