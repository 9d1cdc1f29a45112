// "SupporterDetailMenu" built in code for a 720-wide screen: the detail view with its card, story,
// voice lines, skill rows, team attributes, attribute table, artifact reset buttons, tabs and the
// upgrade and evolution panels; the arrows, the attribute slide and the red dots of the menu.
#include <string>

#include "features/gear/supporters/LayoutParts.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/gear/supporters/SupporterDetail.h"
#include "features/gear/supporters/SupporterDetailLayouts.h"
#include "features/gear/supporters/SupporterDetailMenuLogic.h"
#include "features/gear/supporters/SupporterEvolveMenu.h"
#include "features/gear/supporters/SupporterPassive.h"
#include "features/gear/supporters/SupporterUpgradeBox.h"
#include "features/gear/supporters/SupporterUpgradeMenu.h"
#include "features/gear/supporters/TavernMenuLogic.h"
#include "features/gear/supporters/TavernPanels.h"
#include "features/gear/supporters/UpgradeSupporterSkillMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTable.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/widgets/AttributeEntry.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/RedPointHelper.h"
#include "ui/widgets/SupporterCardSeams.h"
#include "ui/widgets/UIJointCenter.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Supporters {
namespace {

using namespace LayoutParts;
using platform::GameObject;

// Both tabs of the view get this number as their group id, which makes them one group; a tab added
// to the row needs it too.
constexpr std::int32_t kDetailTabs = 2815;
// The evolution panel makes this many cost cells once, named Cost1 to Cost5, and they are there
// before any cost is known.
constexpr int kCostCells = 5;
// The table has two columns, so these twelve entries make six lines.
constexpr int kAttributeRows = 12;

// An item cell: frame, icon, name and count (found by the cell's component when it wakes).
GameObject* Cell(GameObject* parent, const char* name, float x, float y) {
    // Offsets count from the middle of the 80 by 80 cell: the name at -54 lies below its lower
    // edge at -40, the count at 20, -28 inside its lower right corner.
    GameObject* go = Sprite(parent, name, "0_1", 80, 80, x, y)->GetGameObject();
    Sprite(go, "QualityFrame", "0_1", 80, 80, 0, 0);
    Sprite(go, "Icon", "", 70, 70, 0, 0);
    Label(go, "Name", 120, 0, -54, 16);
    Label(go, "Count", 80, 20, -28, 16);
    return go;
}

// The skill picture of the panels, with its description under it at 12 points. It has no collider
// and no unlock hint, unlike the cells made by DetailSkillCell.
GameObject* SkillWidget(GameObject* parent, const char* name, float x, float y) {
    GameObject* go = Sprite(parent, name, "skill_bg", 64, 64, x, y)->GetGameObject();
    Label(go, "SkillDescription", 200, 0, -44, 12);
    return go;
}

// A skill of the detail's rows: its icon, its name under it and, while locked, the rank that unlocks
// it over the icon. The cells stand too close for sentences under each: a finger holding one reads
// what the skill does.
GameObject* DetailSkillCell(GameObject* parent, const char* name, float x, float y) {
    GameObject* go = Sprite(parent, name, "skill_bg", 64, 64, x, y)->GetGameObject();
    // The cell is a sprite and not a button, so it needs a collider of its own to be touched.
    platform::ui::UiTools::AddWidgetCollider(go);
    Sprite(go, "SkillIcon", "", 56, 56, 0, 0);
    // Neighbouring cells stand 80 apart, so a name 78 wide wraps within its own cell and leaves 2
    // units to the next one.
    auto* skillName = Label(go, "SkillName", 78, 0, -52, 16);
    skillName->SetMultiLine(true);
    skillName->SetMaxLineCount(2);
    auto* hint = Label(go, "UnlockHint", 64, 0, 0, 16);
    hint->SetMultiLine(true);
    hint->SetDimensions(76, 72);  // its three lines at their own size
    hint->GetGameObject()->SetActive(false);
    // The hook runs after the icon, name and hint exist, so it gets a complete cell. With no hook
    // set, the skip is reported and the cell is returned without that extra.
    if (const auto& attach = SupporterCardSeams::Current().SkillBoxAttach)
        attach(go);
    else
        SupporterCardSeams::Skipped("SkillBoxAttach");
    return go;
}

// The helper sits on the dot's own object, so switching the helper's object off hides the dot
// itself. The menu relies on this to hide and show dots.
UI::RedPointHelper* Dot(GameObject* parent, const char* name, float x, float y) {
    GameObject* go = Sprite(parent, name, "red_point", 14, 14, x, y)->GetGameObject();
    return go->AddComponent<UI::RedPointHelper>();
}

}  // namespace

namespace SupporterDetailLayouts {

// The component is added after all its parts, so that a search by child name finds them when it
// wakes. A part made later would be missed by such a search.
SupporterUpgradeMenu* AddUpgradePanel(GameObject* parent, const char* name) {
    // The four panels below the tabs share this offset of -300, so they lie over one another and
    // their parts are placed from the same origin.
    GameObject* panel = Child(parent, name, 0, -300);
    SupporterCardLayouts::AddUpgradeCard(panel, "SupporterBox");
    Place(SupporterCardLayouts::AddUpgradeCard(panel, "SupporterExpBox")->GetGameObject(), 200, 0);
    // Two cards are made, and this one starts hidden; the other, moved 200 to the right, is the
    // one seen first.
    panel->Find("SupporterBox")->SetActive(false);
    for (int i = 0; i < 3; ++i) {
        const std::string potion = "Potion" + std::to_string(i + 1);
        // The three cells stand at -240, -120 and 0, which leaves the right side free for the card
        // and the two buttons at 200.
        GameObject* go = Cell(panel, potion.c_str(), -240 + i * 120.0f, -170);
        Label(go, "Exp", 100, 0, 50, 16);  // 16 points: smaller prints under 11
        Label(go, "UsedCount", 60, 0, 0, 18);
        // The use button covers the whole 80 by 80 cell. The plus and minus buttons hang at -80
        // with their upper edge at -62, below the cell's edge at -40, so the tap areas don't
        // overlap. The menu finds the first cell's button by the path Potion1/btnUse.
        Button(go, "btnUse", "", 80, 80, 0, 0);
        Button(go, "btnAdd", "btn_add", 36, 36, 36, -80);
        Button(go, "btnMinus", "btn_minus", 36, 36, -36, -80);
        // The chosen potion's mark lies behind its picture and counts (a depth tie draws in
        // the order made).
        Sprite(go, "AddGo", "select", 86, 86, 0, 0)
            ->SetDepth(go->GetComponent<platform::ui::UiWidget>()->Depth());
        go->AddComponent<SupporterExpPotion>();
    }
    Button(panel, "btnConfirm", "btn_confirm", 140, 56, 200, -180);
    Label(panel->Find("btnConfirm"), "Label", 130, 0, 0)->SetText("升级");
    Button(panel, "btnUpgrade", "btn_onekey", 140, 56, 200, -250);
    Label(panel->Find("btnUpgrade"), "Label", 130, 0, 0)->SetText("一键升级");
    // The preview's rank gain after its caption, which shows only with a gain.
    auto* addLevel = Label(panel, "AddLevel", 80, 30, 60, 20);
    addLevel->SetAlignment(platform::ui::TextAlignment::Left);
    // The caption is a child of the number, so it moves and hides with it. Its right edge is at
    // -94 + 50 = -44 and the left edge of the 80-wide number at -40; with the two alignments
    // facing each other, the texts stay 4 units apart whatever their length.
    auto* addCaption = Label(addLevel->GetGameObject(), "Caption", 100, -94, 0, 20);
    addCaption->SetText("等级");
    addCaption->SetAlignment(platform::ui::TextAlignment::Right);
    addCaption->GetGameObject()->SetActive(false);
    Label(panel, "AttackAdd", 100, -220, 90, 16);
    Label(panel, "SkillPowerAdd", 100, -100, 90, 16);
    Label(panel, "LifeAdd", 100, 20, 90, 16);
    return panel->AddComponent<SupporterUpgradeMenu>();
}

// The panel has two pages, Normal with the costs and Result with the ranks before and after. The
// result page starts hidden.
SupporterEvolveMenu* AddEvolvePanel(GameObject* parent, const char* name) {
    GameObject* panel = Child(parent, name, 0, -300);
    GameObject* normal = Child(panel, "Normal");
    Label(normal, "RankUp", 300, 0, 70, 20);  // below the passive slots above it
    GameObject* costs = Child(normal, "Costs", 0, -20);
    for (int i = 0; i < kCostCells; ++i) {
        const std::string cell = "Cost" + std::to_string(i + 1);
        // Every cell is made at 0, 0, since the joint added to their parent below does the
        // spacing.
        Cell(costs, cell.c_str(), 0, 0)->AddComponent<UI::ItemBox>();
    }
    auto* joint = costs->AddComponent<UI::UIJointCenter>();
    // Cells are 80 wide, so a spacing of 100 leaves 20 between two of them.
    joint->SetSpacingX(100);
    Button(normal, "btnEvolve", "btn_evolve", 140, 56, 0, -140);
    Label(normal->Find("btnEvolve"), "Label", 130, 0, 0)->SetText("进阶");
    GameObject* result = Child(panel, "Result");
    Label(result, "RankBefore", 120, -100, 80, 20);
    Label(result, "RankAfter", 120, 100, 80, 20);
    SkillWidget(result, "UnlockedSkill", 0, -10);
    // This button has the same place as btnEvolve on the other page, so the two pages are not
    // meant to be active together.
    Button(result, "btnConfirmAfterUpgrade", "btn_confirm", 140, 56, 0, -140);
    result->SetActive(false);
    return panel->AddComponent<SupporterEvolveMenu>();
}

UpgradeSupporterSkillMenu* AddSkillUpgradePanel(GameObject* parent, const char* name) {
    GameObject* panel = Child(parent, name, 0, -300);
    SupporterBoxTavern* card = SupporterCardLayouts::AddTavernCard(panel, "Card");
    card->_canBeEmpty = true;
    Place(card->GetGameObject(), -240, 60);
    // The five stars are centred on their row: i - 3 runs from -2 to 2, which puts them at -52,
    // -26, 0, 26 and 52. At 24 wide they leave 2 units between them.
    const auto stars = [](GameObject* row) {
        for (int i = 1; i <= 5; ++i)
            Sprite(row, ("Star" + std::to_string(i)).c_str(), "imgStar_2", 24, 24, (i - 3) * 26.0f,
                   0);
    };
    // The same two names are used in several rows; the row's own name tells them apart, so a
    // search has to go through the row.
    const auto skills = [](GameObject* row) {
        SkillWidget(row, "Active", -40, 0);
        SkillWidget(row, "Passive", 40, 0);
    };
    // Four lines run down from the block's origin in steps of 24. A block placed at 20 has them at
    // 20, -4, -28 and -52, clear of the count at -100.
    const auto entries = [](GameObject* block) {
        for (int i = 0; i < 4; ++i) {
            GameObject* row = Child(block, ("Row" + std::to_string(i)).c_str(), 0, -i * 24.0f);
            auto* entry = row->AddComponent<UI::AttributeEntry>();
            // The entry is given its labels directly, so it doesn't depend on the names Des and
            // Num.
            entry->_des.Set(Label(row, "Des", 120, -50, 0, 14));
            entry->_num.Set(Label(row, "Num", 80, 60, 0, 14));
        }
    };
    GameObject* normal = Child(panel, "Normal");
    // In both pages the column at 0 holds the state before and the one at 200 the state after, so
    // that each value stands beside its successor.
    stars(Child(normal, "TargetStars", 120, 140));
    skills(Child(normal, "CurrentSkills", 0, 80));
    skills(Child(normal, "TargetSkills", 200, 80));
    entries(Child(normal, "CurrentEntries", 0, 20));
    entries(Child(normal, "TargetEntries", 200, 20));
    Label(normal, "Count", 120, 100, -100, 18);
    Label(normal, "ItemCount", 200, 100, -126, 14);
    Button(normal, "btnUpgrade", "btn_upgrade", 140, 56, 100, -170);
    Label(normal->Find("btnUpgrade"), "Label", 130, 0, 0)->SetText("突破");
    GameObject* result = Child(panel, "Result");
    stars(Child(result, "PreStars", 0, 140));
    stars(Child(result, "CurStars", 200, 140));
    skills(Child(result, "Skills", 100, 80));
    entries(Child(result, "BeforeEntries", 0, 20));
    entries(Child(result, "Entries", 200, 20));
    // It takes the place of btnUpgrade on the other page, so showing the result also means hiding
    // Normal.
    Button(result, "btnConfirmAfterUpgrade", "btn_confirm", 140, 56, 100, -170);
    result->SetActive(false);
    return panel->AddComponent<UpgradeSupporterSkillMenu>();
}

SupporterPassive* AddPassivePanel(GameObject* parent, const char* name) {
    GameObject* panel = Child(parent, name, 0, -300);
    GameObject* slots = Child(panel, "PassiveSkills", 0, 120);
    GameObject* markers = Child(panel, "MaxEffects", 0, 120);
    for (int i = 1; i <= 6; ++i) {
        // Six places centred on the panel: slot 1 gets -2.5 * 90 = -225, slot 3 gets -45 and slot
        // 6 gets 225.
        const float x = (i - 3.5f) * 90.0f;
        SkillWidget(slots, ("Slot" + std::to_string(i)).c_str(), x, 0);
        // Each marker shares the x of its slot and is 70 wide against the slot's 64, so it shows a
        // rim of 3 units around it. Markers have a parent of their own and are switched one by
        // one.
        Sprite(markers, ("Max" + std::to_string(i)).c_str(), "max_effect", 70, 70, x, 0)
            ->GetGameObject()
            ->SetActive(false);
    }
    Button(panel, "btnShowInherit", "btn_inherit", 160, 56, 0, 20);
    Label(panel->Find("btnShowInherit"), "Label", 150, 0, 0)->SetText("传承");
    GameObject* inherit = Child(panel, "Inherit", 0, 100);
    // The window has its own panel at 70, above the menu's 50, so it draws over the rest of the
    // menu. The list inside it gets 72 to draw over the window's back in turn.
    inherit->AddComponent<platform::ui::UiPanel>()->SetDepth(70);
    Button(inherit, "Trigger", "mask", 720, 1280, 0, 0);
    GameObject* select = Child(inherit, "Select");
    Sprite(select, "Back", "inherit_bg", 640, 700, 0, 0);
    Label(select, "NoItemHint", 400, 0, 0, 18)->SetText("没有可传承的英雄");
    GameObject* scrollGo = Child(select, "Scroll", 0, 0);
    scrollGo->AddComponent<platform::ui::UiPanel>()->SetDepth(72);
    scrollGo->AddComponent<platform::ui::UiScrollView>();
    // The first column starts at -225, and four columns of 150 end at 225, so the list is centred
    // on the 640-wide back.
    auto* grid = Child(scrollGo, "Grid", -225, 250)->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(150, 180);
    grid->SetMaxPerLine(4);
    // Inactive cells take no place, so hiding one leaves no gap in the list.
    grid->SetHideInactive(true);
    // The template hangs under Select and outside the grid, and it is switched off below, so it
    // neither shows nor takes a place in the list.
    GameObject* spareGo = Child(select, "SupporterTemplate");
    // Here the component is added before its parts exist, so every reference is set by hand. A new
    // part has to be assigned the same way.
    auto* box = spareGo->AddComponent<SuperfluousSupporterPassiveBox>();
    box->_frameBG = RefTo(Picture(spareGo, "FrameBG", 60, 24, 0, 60));
    box->_drawGo = RefTo(Child(spareGo, "Draw"));
    box->_countLabel = RefTo(Label(spareGo, "Count", 60, 40, 60, 14));
    box->Avatar = RefTo(Sprite(spareGo, "Avatar", "", 90, 90, 0, 30));
    box->Name = RefTo(Label(spareGo, "Name", 140, 0, -30, 14));
    box->_inheritState = RefTo(Label(spareGo, "InheritState", 120, 0, -56, 14));
    // The button covers nearly all of the 150 by 180 grid cell, so a tap anywhere on the entry
    // reaches it.
    box->btnArrange = RefTo(Button(spareGo, "btnArrange", "", 140, 170, 0, 0));
    spareGo->SetActive(false);
    GameObject* item = Cell(select, "ItemTemplate", 0, 0);
    Label(item, "InheritState", 120, 0, -76, 14);
    SkillWidget(item, "TalentSkill", 40, 40);
    Button(item, "btnArrange", "", 80, 80, 0, 0);
    // Unlike the supporter template, this one gets its component after its parts and has no
    // references set here, so the child names have to stay as they are.
    item->AddComponent<SupporterPassiveItemBox>();
    item->SetActive(false);
    for (const char* result : {"GetTalent", "UpgradeTalent", "Fail"}) {
        // Each of these results is one large button, so the whole box takes the tap. ReplaceTalent
        // below is a plain sprite instead, because it offers two buttons to choose from.
        GameObject* go = Button(inherit, result, "result_bg", 500, 300, 0, 0)->GetGameObject();
        go->SetActive(false);
    }
    // The results are already switched off at this point, so this relies on Find reaching inactive
    // children.
    SkillWidget(inherit->Find("GetTalent"), "Skill", 0, 30);
    SkillWidget(inherit->Find("UpgradeTalent"), "Skill", 0, 30);
    Label(inherit->Find("Fail"), "Exp", 400, 0, 0, 18);
    GameObject* replace =
        Sprite(inherit, "ReplaceTalent", "result_bg", 500, 360, 0, 0)->GetGameObject();
    SkillWidget(replace, "Origin", -120, 60);
    SkillWidget(replace, "Target", 120, 60);
    Label(replace, "Exp", 400, 0, -30, 16);
    Button(replace, "btnRefuse", "btn_refuse", 140, 56, -110, -120);
    Button(replace, "btnConfirm", "btn_confirm", 140, 56, 110, -120);
    replace->SetActive(false);
    // The results and the window are switched off separately, so a result shows once both it and
    // the window are active.
    inherit->SetActive(false);
    return panel->AddComponent<SupporterPassive>();
}

// Builds the whole view and adds its component last, when all parts can be found. The menu logic
// also reaches into this tree by paths such as Detail/TabGrid/TabUpgradeSkill/RedPoint, so a
// renamed child has to be renamed there too.
SupporterDetail* AddDetailView(GameObject* parent, const char* name) {
    GameObject* view = Child(parent, name);
    SupporterBoxTavern* card = SupporterCardLayouts::AddTavernCard(view, "Card");
    card->_canBeEmpty = true;
    Place(card->GetGameObject(), -220, 380);
    Label(view, "Story", 380, 110, 420, 16);
    // The power right after its caption.
    auto* powerCaption = Label(view, "CombatPointCaption", 60, 70, 330, 24);
    powerCaption->SetText("战力");
    powerCaption->SetAlignment(platform::ui::TextAlignment::Right);
    // The caption ends at 70 + 30 = 100 and the number starts at 160 - 50 = 110. Aligned towards
    // each other, they keep a gap of 10 for a power of any length that fits.
    Label(view, "CombatPoint", 100, 160, 330, 24)->SetAlignment(platform::ui::TextAlignment::Left);
    Label(view, "UnlockDes", 380, 110, 290, 14);
    GameObject* lines = Child(view, "Lines", 110, 250);
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        // Four columns at -135, -45, 45 and 135. Button, text and lock share the column, and the
        // number in their names ties them together; the component holds four of each.
        const float x = (i - 2.5f) * 90.0f;
        Button(lines, ("btnLine" + n).c_str(), "btn_voice", 80, 36, x, 0);
        Label(lines, ("Line" + n).c_str(), 80, x, -30, 16)->SetText("语音" + n);
        // The lock lies on the middle of its button and is made active; unlocking a line has to
        // hide it.
        Sprite(lines, ("Tip" + n).c_str(), "lock", 24, 24, x, 0);
    }
    // The skill rows clear of the card's god word button above them: each cell takes its own taps.
    GameObject* skills = Child(view, "Skills", -220, 166);
    DetailSkillCell(skills, "Skill1", -40, 0);
    DetailSkillCell(skills, "Skill2", 40, 0);
    GameObject* captains = Child(view, "CaptainSkills", 0, 166);
    DetailSkillCell(captains, "Captain1", -40, 0);
    DetailSkillCell(captains, "Captain2", 40, 0);
    DetailSkillCell(Child(view, "SupportSkills", 220, 166), "Support1", 0, 0);
    GameObject* team = Child(view, "TeamAttr", 0, 90);
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        const float x = ((i - 1) % 2) * 320.0f - 160.0f;
        // Two columns, filled row by row. The division is between integers and has to stay so:
        // entries 1 and 2 get 0, entries 3 and 4 get 1, so entry 4 lands at 160, -30.
        const float y = -((i - 1) / 2) * 30.0f;
        Label(team, ("Des" + n).c_str(), 140, x - 50, y, 16);
        Label(team, ("Num" + n).c_str(), 100, x + 80, y, 16);
    }
    GameObject* artifacts = Child(view, "Artifacts", 0, 20);
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        Button(artifacts, ("btnReset" + n).c_str(), "btn_reset", 60, 30, (i - 2.5f) * 80.0f, 0);
        // The dot sits near the upper right corner of its 60 by 30 button. The menu pairs the dots
        // with artifact slots by the number in their names.
        Dot(artifacts, ("RedPoint" + n).c_str(), (i - 2.5f) * 80.0f + 26, 12);
    }
    Button(artifacts, "btnResetGodWord", "btn_reset", 60, 30, 260, 0);
    // One dot for the equipment as a whole: the menu gives it the conditions of every artifact
    // slot and one more.
    Dot(artifacts, "EquipRedPoint", 300, 12);
    GameObject* employed = Child(view, "Employed");
    Child(employed, "Owned");
    Child(view, "Employed2");
    Button(view, "UpgradeGo", "upgrade_hint", 200, 40, 0, -40);
    GameObject* tabs = Child(view, "TabGrid", 0, -90);
    auto* grid = tabs->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(180, 56);
    grid->SetMaxPerLine(2);
    for (auto [tabName, text, active] :
         {std::tuple{"TabDetail", "详情", true}, std::tuple{"TabUpgradeSkill", "升级", false}}) {
        auto* tab = Child(tabs, tabName)->AddComponent<UI::UITab>();
        // The shared group id and the single active tab go together: the detail tab starts on, the
        // other off.
        tab->_groupId = kDetailTabs;
        tab->_active = active;
        tab->TabButton = Button(tab->GetGameObject(), "Button", "tab_bg", 170, 56, 0, 0);
        Label(tab->GetGameObject(), "Label", 160, 0, 0, 20)->SetText(text);
    }
    // This dot stands on the tab itself and gathers the upgrade, evolution and skill conditions,
    // so it can show while the tab is closed.
    Dot(tabs->Find("TabUpgradeSkill"), "RedPoint", 70, 20);
    // The menu collects the children of each holder into a list of its own, so the holder decides
    // which condition a dot gets, and the dot's name plays no part.
    for (const char* dots : {"UpgradeDots", "EvolveDots", "SkillUpgradeDots"})
        Dot(Child(view, dots, 300, -90), "Dot", 0, 0);
    AddUpgradePanel(view, "UpgradePanel");
    AddEvolvePanel(view, "EvolvePanel");
    // The skill-upgrade tab shows the skill-upgrade panel, the detail tab the passive panel.
    GameObject* skillUpgrade = AddSkillUpgradePanel(view, "SkillUpgradePanel")->GetGameObject();
    GameObject* passive = AddPassivePanel(view, "PassivePanel")->GetGameObject();
    for (auto [tabName, page] :
         {std::pair{"TabDetail", passive}, std::pair{"TabUpgradeSkill", skillUpgrade}}) {
        auto* tab = tabs->Find(tabName)->GetComponent<UI::UITab>();
        tab->ModifyObject = true;
        // The pages are attached after the tabs because the panels are made later than the tab
        // row.
        tab->SetAttachedObject(page);
    }
    // Matches the tabs' starting state, in which the detail tab with its passive panel is the open
    // one.
    skillUpgrade->SetActive(false);
    // One screen width to the right, the same x as HidePos, so the attributes start out of sight
    // until the menu slides them in.
    GameObject* attributes = Child(view, "AttributePanel", 720, 0);
    GameObject* scrollGo = Child(attributes, "AttrScroll");
    scrollGo->AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    scrollGo->AddComponent<platform::ui::UiScrollView>();
    // Both columns, each a name and its value, inside the screen once the panel has slid in.
    GameObject* tableGo = Child(scrollGo, "AttrTable", -330, 0);
    tableGo->AddComponent<platform::ui::UiTable>()->SetColumns(2);
    for (int i = 0; i < kAttributeRows; ++i) {
        // All rows are made at one spot, and the table places them two to a line.
        GameObject* row = Child(tableGo, ("Row" + std::to_string(i)).c_str());
        auto* entry = row->AddComponent<UI::AttributeEntry>();
        entry->_des.Set(Label(row, "Des", 140, -60, 0, 16));
        entry->_num.Set(Label(row, "Num", 100, 70, 0, 16));
    }
    return view->AddComponent<SupporterDetail>();
}

}  // namespace SupporterDetailLayouts

namespace {

void BuildDetailMenu(GameObject& root, SupporterDetailMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(50);
    // Under every card of the menu, whose parts count their depths from 0.
    Sprite(&root, "Back", "detail_bg", 720, 1280, 0, 0)->SetDepth(-1);
    Button(&root, "btnReturn", "btn_return", kReturnSize, kReturnSize, kReturnX, kReturnY);
    GameObject* left =
        Button(&root, "btnArrowLeft", "arrow_left", 60, 90, -330, 380)->GetGameObject();
    GameObject* right =
        Button(&root, "btnArrowRight", "arrow_right", 60, 90, 330, 380)->GetGameObject();
    // The arrows stay hidden until the menu is given an order of ids, which also sets their click
    // handlers.
    left->SetActive(false);
    right->SetActive(false);
    Button(&root, "btnShowAttr", "btn_attr", 100, 48, 280, 520);
    // Both buttons have the same place and size, and only one is active at a time; each slide
    // swaps them.
    Button(&root, "btnHideAttr", "btn_attr", 100, 48, 280, 520)->GetGameObject()->SetActive(false);
    // The two markers give the ends of the attribute slide. Their local positions are applied to a
    // panel inside Detail, which works because Detail has no offset from the root; moving Detail
    // would shift the slide's ends.
    Child(&root, "ShowPos", 0, 0);
    Child(&root, "HidePos", 720, 0);
    SupporterDetailLayouts::AddDetailView(&root, "Detail");
}

}  // namespace

void RegisterSupporterDetailMenu() {
    ORVEX_MENU("SupporterDetailMenu", SupporterDetailMenuLogic, BuildDetailMenu);
    // The hooks let other features hand an order to this menu through its base type, without
    // knowing its class. A null menu or one of another type is ignored by the cast.
    SupporterCardSeams& seams = SupporterCardSeams::Current();
    seams.InitDetailOrderWith = [](UI::MenuBase* menu, const std::vector<std::uint32_t>& order) {
        if (auto* detail = dynamic_cast<SupporterDetailMenuLogic*>(menu))
            detail->InitOrder(order);
    };
    seams.InitDetailOrder = [](UI::MenuBase* menu) {
        auto* detail = dynamic_cast<SupporterDetailMenuLogic*>(menu);
        if (!detail)
            return;
        // The order is read from the tavern's list when the hook is called. With no list, nothing
        // is set and the arrows stay hidden.
        if (auto* list = TavernMenuLogic::SupporterList())
            detail->InitOrder(list->GetOrderedId());
    };
}

}  // namespace Orvex::Supporters
