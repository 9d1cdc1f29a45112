/*
 * Builds the ranking screen as a tree of objects and registers it under a menu name.
 * RankingMenuLogic and RankingBox later look up their parts by name and path, so an object renamed
 * or moved here is no longer found there. A page holds a list root, the root holds the scroll
 * view, and the scroll view holds the rows; the logic climbs the same chain from the rows upward.
 * Pages come before the tabs, because a tab is handed its finished page.
 */
#include "features/social/rankings/RankingMenuLayout.h"

#include <string>

#include "features/social/rankings/RankingBox.h"
#include "features/social/rankings/RankingMenuLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWrapContent.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Encounters {
namespace {

using platform::GameObject;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Label;
using UI::LayoutParts::Place;
using UI::LayoutParts::Sprite;

constexpr int kWidth = 660;
// Also the step between rows and the wrap's ItemSize, so fixed and recycled rows sit at the same
// spacing. The row background is 10 lower, which leaves that much gap between neighbours.
constexpr int kRowHeight = 110;

// One row: the widgets RankingBox finds by name; `guild` rows carry the guild's columns.
void BuildRow(GameObject* row, bool guild) {
    Sprite(row, "BG", "cell_bg", kWidth - 20, kRowHeight - 10, 0, 0);
    // Crown and rank number share the same place: a row shows one or the other.
    Sprite(row, "Crown", "ranking_1", 60, 60, -280, 0);
    Label(row, "Ranking", 70, -280, 0, 26);
    // The collider lets the portrait receive clicks, which the player card needs.
    UiTools::AddWidgetCollider(Sprite(row, "Avatar", "", 80, 80, -190, 0)->GetGameObject());
    // Each count of a row has its caption on its left: the columns are numbers alike.
    const auto caption = [row](const char* name, const char* text, float y) {
        Label(row, name, 60, 215, y, 18)->SetText(text);
    };
    if (guild) {
        Label(row, "GuildName", 220, -20, 20, 22);
        Label(row, "Level", 140, -60, -20, 18);
        caption("ActivityCaption", "活跃", 20);
        Label(row, "GuildActivity", 90, 265, 20, 20);
        caption("MemberCaption", "成员", -20);
        Label(row, "GuildMemberCount", 90, 265, -20, 18);
    } else {
        Sprite(row, "LevelIcon", "", 40, 40, -130, -30);
        Label(row, "Name", 200, -30, 24, 22);
        // Right of its badge, which would hide its first digit.
        Label(row, "Level", 40, -88, -20, 16);
        Label(row, "Rank", 50, -60, -20, 16);
        Label(row, "Promotion", 120, 30, -20, 16);
        Label(row, "GuildName", 110, 110, 24, 18);
        caption("CombatCaption", "战力", 24);
        Label(row, "CombatPoint", 90, 265, 24, 20);
        caption("FloorCaption", "层数", -20);
        Label(row, "FloorProgress", 90, 265, -20, 20);
    }
    // Added after the widgets, so they already exist when the row wakes and searches for them by
    // name.
    row->AddComponent<RankingBox>();
}

// A list page: the list root hidden while loading, its scroll view, seven rows and (for players)
// the own row.
GameObject* BuildList(GameObject& root, const char* page, const char* list, bool guild) {
    // The tab switches the page while loading hides the list root inside it. With two separate
    // objects, a list that finishes loading on an unselected tab does not bring its page into
    // view.
    GameObject* pageGo = Child(&root, page);
    GameObject* listGo = Child(pageGo, list);
    GameObject* view = Child(listGo, "Sv", 0, 60);
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(25);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    // 770 is seven rows of 110. With Wrap at 330 the row centres run from 330 to -330, so the rows
    // span 385 to -385 and fill the clip exactly.
    panel->SetBaseClipRegion({0, 0, kWidth, 770});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    GameObject* wrapGo = Child(view, "Wrap", 0, 330);
    auto* wrap = wrapGo->AddComponent<platform::ui::UiWrapContent>();
    wrap->ItemSize = kRowHeight;
    // Stays off until ShowFirstPage has set its range and callback; a list with fewer than seven
    // entries keeps the fixed positions given below.
    wrap->SetEnabled(false);
    for (int n = 1; n <= RankingMenuLogic::kRows; ++n) {
        GameObject* row =
            Child(wrapGo, std::to_string(n).c_str(), 0, static_cast<float>(-(n - 1) * kRowHeight));
        BuildRow(row, guild);
    }
    // Shown while the list has no entry at all.
    UI::LayoutParts::Hidden(Label(listGo, "Empty", 400, 40, 0, 300, 24)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText(guild ? "暂无公会上榜" : "暂无玩家上榜");
    // The own row hangs on the list root, not in the scroll view: it stays put while the list
    // scrolls and is hidden along with it. The clip ends at 60 - 385 = -325, above this row's top
    // edge at -365.
    if (!guild) {
        GameObject* self = Child(listGo, "Self", 0, -420);
        BuildRow(self, false);
    }
    return pageGo;
}

void AddTab(GameObject* tabs, const char* name, const char* text, float x, bool active,
            GameObject* page) {
    GameObject* go = Child(tabs, name, x, 0);
    auto* tab = go->AddComponent<UI::UITab>();
    tab->_groupId = RankingMenuLayout::kTabGroup;
    tab->_active = active;
    tab->TabButton = UI::LayoutParts::Button(go, "Button", text, "Label", 200, 60, 0, 0);
    tab->ModifyObject = true;
    tab->SetAttachedObject(page);
}

void BuildMenu(GameObject& root, RankingMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    Sprite(&root, "Bg", "dialog_bg", kWidth + 40, 1200, 0, 0)->SetDepth(0);
    Label(&root, "Title", 300, 44, 0, 560, 30)->SetText("排行榜");
    UiTools::AddWidgetCollider(
        Sprite(&root, "btnReturn", "btn_close", 56, 56, kWidth / 2 - 24, 560)->GetGameObject());
    GameObject* fp = BuildList(root, "FP", "FPRank", false);
    GameObject* cp = BuildList(root, "CP", "CPRank", false);
    GameObject* guild = BuildList(root, "Guild", "GuildRank", true);
    GameObject* tabs = Child(&root, "Tabs", 0, 480);
    AddTab(tabs, "FP", "层数", -210, true, fp);
    AddTab(tabs, "CP", "战力", 0, false, cp);
    AddTab(tabs, "Guild", "公会", 210, false, guild);
}

}  // namespace

// The name given here is the one the screen is opened by; it ties the logic class to the builder
// above.
void RankingMenuLayout::Register() {
    ORVEX_MENU("RankingListMenu", RankingMenuLogic, BuildMenu);
}

}  // namespace Orvex::Encounters
