/*
 * Builds the widget trees of the duel menu and the opponent detail menu in code. Register ties
 * each menu's name and logic class to its builder. BuildMenu makes the three pages first and the
 * tabs last, because each tab is given its finished page. Components such as RankingBox and
 * PlayerDetailBox find their widgets by name, so renaming a child here means changing the lookup
 * too. Cards made elsewhere come in through CardSeams and SmallCard.
 */
#include "features/modes/duel/DuelLayouts.h"

#include <string>

#include "features/modes/duel/DuelMenuLogic.h"
#include "features/modes/duel/OpponentBox.h"
#include "features/modes/duel/OpponentDetailMenu.h"
#include "features/modes/duel/PVPRewardBox.h"
#include "features/modes/duel/PlayerDetailBox.h"
#include "features/modes/duel/ShowDuelArena.h"
#include "features/hero/HeroFeature.h"
#include "features/hero/SkillBox.h"
#include "features/social/rankings/RankingBox.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWrapContent.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Duel {
namespace {

using platform::GameObject;
using namespace UI::LayoutParts;

// 680 leaves 20 on each side of the 720 wide menu background; the cell backgrounds take another 20
// off.
constexpr int kWidth = 680;
// Serves as both the spacing of the ranking rows and the wrap's ItemSize, which have to agree. The
// row background is 10 lower, which leaves the gap between rows.
constexpr int kRowHeight = 110;

// Names count from 0 and cells stand 95 apart: three cells from x = 60 become Reward0 at 60,
// Reward1 at 155 and Reward2 at 250.
void Cells(GameObject* parent, int count, float x, float y) {
    for (int i = 0; i < count; ++i)
        ItemCell(parent, ("Reward" + std::to_string(i)).c_str(), x + 95.0f * static_cast<float>(i),
                 y)
            ->AddComponent<UI::ItemBox>();
}

// HaveData and NoData are siblings, so a slot can show one without the other. It is built with
// HaveData visible and NoData hidden.
void BuildOpponent(GameObject* page, int n, float y) {
    GameObject* slot = Child(page, ("Opponent" + std::to_string(n)).c_str(), 0, y);
    Sprite(slot, "Bg", "cell_bg", kWidth - 20, 280, 0, 0);
    GameObject* have = Child(slot, "HaveData");
    // The card's own positions shift 40 to the left here: its third supporter, at 160, ends up at
    // 120, while the slot's buttons, 120 wide around 250, begin at 190.
    DuelLayouts::BuildPlayerDetail(Child(have, "Detail", -40, 0));
    Child(have, "ViewHolder", -270, 50);
    Label(have, "Rank", 160, 240, 100, 20);
    Button(have, "BtnDetail", "详情", "Label", 120, 50, 250, 20);
    Button(have, "BtnChallenge", "挑战", "Label", 120, 60, 250, -60);
    // Hidden returns the game object and not the label, hence the second lookup before the text
    // can be set.
    Hidden(Label(slot, "NoData", 300, 0, 0, 22)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("--");
    // Added after the children, so they exist whenever the component first looks for them.
    slot->AddComponent<OpponentBox>();
}

GameObject* BuildArena(GameObject& root) {
    GameObject* page = Child(&root, "Duel");
    // The player's own rank under its caption (a rank number alone reads as nothing).
    Label(page, "RankCaption", 160, -230, 456, 18)->SetText("我的排名");
    Label(page, "Rank", 160, -230, 420, 30);
    // Shares the position of the Rank label as its alternative, so only one of the two should be
    // visible at a time; the label is the one shown at first.
    Hidden(Sprite(page, "NotInRank", "not_in_rank", 140, 40, -230, 420)->GetGameObject());
    Cells(page, 3, 0, 420);
    Label(page, "DuelChanceName", 160, -230, 330, 20);
    Label(page, "DuelChance", 120, -90, 330, 22);
    Hidden(Button(page, "BtnAddDuelChance", "+", "Label", 56, 56, 0, 330)->GetGameObject());
    Button(page, "BtnRematch", "换一批", "Label", 160, 60, 240, 330);
    Hidden(Sprite(page, "RematchIcon", "", 32, 32, 190, 280)->GetGameObject());
    // The price right after its coin's picture.
    Label(page, "RematchCost", 120, 270, 280, 18)->SetAlignment(platform::ui::TextAlignment::Left);
    // Slots count from 1, unlike the reward cells. They lie at y = 110, -190 and -490; with
    // backgrounds 280 high, a spacing of 300 leaves 20 between them.
    for (int n = 1; n <= 3; ++n)
        BuildOpponent(page, n, 110.0f - 300.0f * static_cast<float>(n - 1));
    page->AddComponent<ShowDuelArena>();
    return page;
}

// One ranking row: the widgets RankingBox finds by name.
void BuildRankingRow(GameObject* row) {
    Sprite(row, "BG", "cell_bg", kWidth - 20, kRowHeight - 10, 0, 0);
    Sprite(row, "Crown", "ranking_1", 60, 60, -290, 0);
    Label(row, "Ranking", 70, -290, 0, 26);
    // The collider lets the avatar take touches, which a sprite alone does not.
    platform::ui::UiTools::AddWidgetCollider(
        Sprite(row, "Avatar", "", 80, 80, -200, 0)->GetGameObject());
    Sprite(row, "LevelIcon", "", 40, 40, -140, -30);
    Label(row, "Name", 200, -40, 24, 22);
    Label(row, "Level", 50, -120, -20, 16);
    Label(row, "Promotion", 120, 20, -20, 16);
    Label(row, "GuildName", 110, 110, 24, 18);
    Label(row, "CombatCaption", 60, 215, 24, 18)->SetText("战力");
    Label(row, "CombatPoint", 90, 275, 24, 20);
    row->AddComponent<Encounters::RankingBox>();
}

GameObject* BuildRanking(GameObject& root) {
    GameObject* page = Child(&root, "Ranking");
    GameObject* view = Child(page, "Sv", 0, 60);
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    // Above the menu's own panel at 30, so the list draws over the menu background.
    panel->SetDepth(35);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    // The region is centred on the view, which sits at y = 60, so rows are visible from 450 down
    // to -330. The own row at -430 lies below that.
    panel->SetBaseClipRegion({0, 0, kWidth, 780});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    // Half the clip height is 390 and half a row is 55, so 335 puts the first row's cell flush
    // with the top edge of the region.
    GameObject* wrapGo = Child(view, "Wrap", 0, 335);
    auto* wrap = wrapGo->AddComponent<platform::ui::UiWrapContent>();
    wrap->ItemSize = kRowHeight;
    // While the wrap is off, the rows keep the positions they are given below.
    wrap->SetEnabled(false);
    // The number of row objects is fixed by kRows. Names start at "1", which stands at 0; "2"
    // stands at -110, "3" at -220.
    for (int n = 1; n <= DuelMenuLogic::kRows; ++n)
        BuildRankingRow(
            Child(wrapGo, std::to_string(n).c_str(), 0, static_cast<float>(-(n - 1) * kRowHeight)));
    // Built like the list rows but outside the scroll view, so the player's own row neither
    // scrolls nor gets clipped.
    BuildRankingRow(Child(page, "Self", 0, -430));
    return page;
}

GameObject* BuildRewards(GameObject& root) {
    GameObject* page = Child(&root, "Reward");
    auto* grid = Child(page, "List", 0, 380)->AddComponent<platform::ui::UiGrid>();
    // One column of cells 150 high; the row background of 140 leaves a gap of 10.
    grid->SetCellSize(kWidth, 150);
    grid->SetMaxPerLine(1);
    // This row stands hidden under Templates and not in List, so the grid starts out empty and the
    // row takes up no cell.
    GameObject* row = Hidden(Child(Child(&root, "Templates"), "PVPRewardBox"));
    Sprite(row, "Bg", "cell_bg", kWidth - 20, 140, 0, 0);
    // Measures 670 by 146 against the background's 660 by 140, so when shown it sticks out by 5 at
    // the sides and 3 above and below.
    Hidden(
        Sprite(row, "CurrentBackground", "select_frame", kWidth - 10, 146, 0, 0)->GetGameObject());
    Sprite(row, "RankingTag", "", 60, 60, -290, 20);
    Label(row, "RankingLabel", 240, -150, 20, 22);
    Cells(row, 3, 60, 0);
    row->AddComponent<PVPRewardBox>();
    return page;
}

void AddTab(GameObject* tabs, const char* name, const char* text, float x, bool active,
            GameObject* page) {
    GameObject* go = Child(tabs, name, x, 0);
    auto* tab = go->AddComponent<UI::UITab>();
    // The same id on all three tabs makes them one group; BuildMenu marks only Duel as active, so
    // the menu starts on a single page.
    tab->_groupId = DuelLayouts::kTabGroup;
    tab->_active = active;
    tab->TabButton = Button(go, "Button", text, "Label", 200, 60, 0, 0);
    tab->ModifyObject = true;
    tab->SetAttachedObject(page);
}

void BuildMenu(GameObject& root, DuelMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    Sprite(&root, "Bg", "panel_bg", 720, 1280, 0, 0)->SetDepth(0);
    Label(&root, "Title", 300, 44, 0, 580, 30)->SetText("决斗");
    Button(&root, "btnReturn", "返回", "Label", 90, 90, -300, 580);
    Button(&root, "btnShop", "商店", "Label", 110, 70, 290, 580);
    GameObject* duel = BuildArena(root);
    GameObject* ranking = BuildRanking(root);
    GameObject* rewards = BuildRewards(root);
    GameObject* tabs = Child(&root, "Tabs", 0, 500);
    AddTab(tabs, "Duel", "决斗", -220, true, duel);
    AddTab(tabs, "Ranking", "排行", 0, false, ranking);
    AddTab(tabs, "Reward", "奖励", 220, false, rewards);
}

void BuildDetailMenu(GameObject& root, OpponentDetailMenu&) {
    const auto& seams = UI::CardSeams::Current();
    // Above the duel menu's 30 and its ranking list's 35, so the details cover both.
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(60);
    Sprite(&root, "Bg", "dialog_bg", 660, 1000, 0, 0)->SetDepth(0);
    Button(&root, "btnClose", "X", "Label", 60, 60, 300, 470);
    Sprite(&root, "Avatar", "", 110, 110, -240, 380);
    Sprite(&root, "Badge", "", 50, 50, -240, 300);
    Label(&root, "Name", 260, -40, 420, 26);
    Label(&root, "Rank", 140, -90, 380, 20);
    Label(&root, "Promotion", 160, 60, 380, 20);
    Label(&root, "CombatPoint", 200, -60, 340, 20);
    Sprite(&root, "ArtifactIcon", "", 90, 90, -240, 200);
    Label(&root, "ArtifactName", 200, -80, 220, 22);
    Sprite(&root, "ArtifactSkill", "", 60, 60, 80, 200);
    Label(&root, "ArtifactSkillName", 160, 200, 200, 18);
    Label(&root, "AtfLv", 60, -190, 160, 18);
    GameObject* team = Child(&root, "Supporters", 0, 40);
    // Sits at the centre of the Supporters group and stands in for the cards when there are none;
    // NoAsist does the same for Assists.
    Label(&root, "NoSupporter", 200, 0, 40, 20);
    for (int i = 1; i <= 3; ++i)
        DuelLayouts::SmallCard(team, "SupporterCard", seams.SupporterCard,
                               std::to_string(i).c_str(),
                               -200.0f + 200.0f * static_cast<float>(i - 1), 0);
    GameObject* assists = Child(&root, "Assists", 0, -140);
    Label(&root, "NoAsist", 200, 0, -140, 20);
    // Assists are named "0" to "3", whereas supporters and skills run from "1" to "3"; lookups
    // must follow the right count. The four cards stand at -240, -80, 80 and 240.
    for (int i = 0; i < 4; ++i)
        DuelLayouts::SmallCard(assists, "SupporterCard", seams.SupporterCard,
                               std::to_string(i).c_str(), -240.0f + 160.0f * static_cast<float>(i),
                               0);
    GameObject* skills = Child(&root, "Skills", 0, -330);
    for (int i = 1; i <= 3; ++i)
        Hero::HeroFeature::AddOpponentSkillBox(skills, std::to_string(i).c_str(),
                                               -200.0f + 200.0f * static_cast<float>(i - 1), 0);
}

}  // namespace

void DuelLayouts::SmallCard(GameObject* parent, const char* seam, const UI::CardSeams::Make& make,
                            const char* name, float x, float y) {
    // MakeCard can return null. An empty child then takes the card's place, so code that looks for
    // the name still finds an object, though one without card components.
    GameObject* card = UI::CardSeams::MakeCard(seam, make, parent);
    if (card == nullptr)
        card = Child(parent, name);
    // A made card does not yet carry the name this layout needs, so it is set here for both cases.
    card->SetName(name);
    Place(card, x, y);
    card->GetTransform()->SetLocalScale({0.45f, 0.45f, 1});
}

// The player card the opponent slot embeds: the widgets PlayerDetailBox finds by name.
void DuelLayouts::BuildPlayerDetail(GameObject* detail) {
    const auto& seams = UI::CardSeams::Current();
    // Above: the avatar, the player's lines and the three supporters; below: the three skills, the
    // artifact and its skill, all left of the slot's buttons.
    Sprite(detail, "Avatar", "", 90, 90, -245, 60);
    Sprite(detail, "Badge", "", 44, 44, -245, -10);
    Label(detail, "Name", 200, -110, 95, 24);
    Label(detail, "LevelAndRank", 160, -120, 62, 18);
    Label(detail, "Profession", 160, -120, 34, 18);
    Label(detail, "CombatPoint", 160, -120, 6, 18);
    for (int i = 0; i < 3; ++i) {
        // Supporter1 to Supporter3 stand at x = 10, 85 and 160, close enough together only because
        // SmallCard shrinks the cards to 0.45.
        SmallCard(detail, "SupporterCard", seams.SupporterCard,
                  ("Supporter" + std::to_string(i + 1)).c_str(),
                  10.0f + 75.0f * static_cast<float>(i), 65);
        Hero::HeroFeature::AddOpponentSkillBox(detail, ("Skill" + std::to_string(i + 1)).c_str(),
                                               -245.0f + 80.0f * static_cast<float>(i), -80);
    }
    // The name must stay the one passed to Find below, or the collider would remain on the card.
    SmallCard(detail, "ArtifactCard", seams.ArtifactCard, "Artifact", 20, -75);
    // Another player's artifact is only shown: the box's collider, which selects it in lists,
    // takes no finger here.
    if (GameObject* artifact = detail->Find("Artifact")) {
        // The placeholder from SmallCard has no collider, so this check also covers a card that
        // could not be made.
        if (auto* collider = artifact->GetComponent<platform::ui::UiCollider>())
            platform::Component::DestroyImmediate(collider);
    }
    // The artifact's skill as the supporters' skills show: icon, name and level at their own size.
    Hero::HeroFeature::AddOpponentSkillBox(detail, "ArtifactSkill", 130, -80);
    // Attached here and not by the callers, who need only pass an empty object; it comes last so
    // that all its widgets are in place.
    detail->AddComponent<PlayerDetailBox>();
}

// Each builder's second parameter has the type of the logic class beside it, so class and builder
// must be changed together.
void DuelLayouts::Register() {
    ORVEX_MENU(DuelMenuLogic::MenuName, DuelMenuLogic, BuildMenu);
    ORVEX_MENU(OpponentDetailMenu::MenuName, OpponentDetailMenu, BuildDetailMenu);
}

}  // namespace Orvex::Duel
