#include "features/modes/raid/screens/RaidScreens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "features/modes/duel/DuelLayouts.h"
#include "features/modes/duel/PlayerDetailBox.h"
#include "features/hero/ConfigSelector.h"
#include "features/hero/HeroFeature.h"
#include "features/hero/SkillBox.h"
#include "features/modes/raid/screens/DefaultRaid.h"
#include "features/modes/raid/screens/GroupRaidInvite.h"
#include "features/modes/raid/screens/GroupRaidTeammateBox.h"
#include "features/modes/raid/screens/PossibleRewards.h"
#include "features/modes/raid/screens/RaidBattle.h"
#include "features/modes/raid/screens/RaidInviteLabel.h"
#include "features/modes/raid/screens/RaidListLayouts.h"
#include "features/modes/raid/screens/RaidMenuLogic.h"
#include "features/modes/raid/screens/RaidTeam.h"
#include "features/modes/raid/screens/ShowRaidMonster.h"
#include "features/modes/raid/screens/TeamDetailMenuLogic.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/ReadablePrint.h"
#include "ui/widgets/UIJointCenter.h"
#include "ui/widgets/UIShowPopUpItem.h"
#include "ui/widgets/UIShowPopUpList.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Raid {

using platform::GameObject;

GameObject* RaidScreens::Tappable(GameObject* go) {
    platform::ui::UiTools::AddWidgetCollider(go);
    return go;
}

UI::UITab* RaidScreens::Tab(GameObject* parent, const char* name, std::int32_t group, float x,
                            float y, const char* caption) {
    using namespace UI::LayoutParts;
    GameObject* go = Child(parent, name, x, y);
    auto* tab = go->AddComponent<UI::UITab>();
    tab->_groupId = group;
    if (caption != nullptr)
        tab->TabButton = Button(go, "Button", caption, "Label", 110, 56, 0, 0);
    return tab;
}

namespace {

// A small card's line on a member card at `points` (0: the least that reads at the card's scale),
// growing to its text. The card's ReadablePrint would enlarge a line shrunk or set too small only
// at the end of the frame its text came in, and the member cards fill as the room's news comes.
void ReadableLine(platform::ui::UiLabel& label, int points) {
    float scale = 1.0f;
    for (const platform::Transform* t = label.GetGameObject()->GetTransform();
         t != nullptr && t->GetGameObject()->Name() != "HaveData"; t = t->Parent())
        scale *= std::abs(t->LocalScale().y);
    const int readable =
        static_cast<int>(std::ceil(UI::ReadablePrint::kMinPoints / scale - 0.001f));
    label.SetFontSize(std::max({points, readable, label.FontSize()}));
    label.SetOverflowMethod(platform::ui::UiLabel::Overflow::ResizeFreely);
}

// Keeps a small supporter card's skill stars (and their full mark) in their row under its name,
// a quarter of a star below the name's foot, as the name's size changes: the card's ReadablePrint
// may enlarge the name further once the card is on the screen, at the end of a frame.
class StarsUnderName : public platform::Behaviour {
public:
    StarsUnderName() = default;
    // A copy finds its own card's parts.
    StarsUnderName(const StarsUnderName& other) : platform::Behaviour(other) {}
    PLATFORM_CLONABLE(StarsUnderName)

    void LateUpdate() override {
        if (!_name && !Find())
            return;
        platform::ui::UiLabel* name = _name.Get();
        if (name->FontSize() == _laidFor)
            return;
        _laidFor = name->FontSize();
        const float foot =
            name->GetTransform()->LocalPosition().y - static_cast<float>(name->FontSize()) / 2.0f;
        const float row = foot - static_cast<float>(_starHeight) * 0.75f;
        for (const char* part : {"Stars", "SkillFull"}) {
            if (platform::Transform* t = GetGameObject()->GetTransform()->Find(_at + part)) {
                platform::Vector3 p = t->LocalPosition();
                p.y = row;
                t->SetLocalPosition(p);
            }
        }
    }

private:
    // The card's name and first star, on the card or its scaled "Body".
    bool Find() {
        for (const char* body : {"", "Body/"}) {
            const std::string at(body);
            auto* name = UI::PartAt<platform::ui::UiLabel>(GetGameObject(), at + "Name");
            auto* star = UI::PartAt<platform::ui::UiSprite>(GetGameObject(), at + "Stars/Star1");
            if (name != nullptr && star != nullptr) {
                _name = name;
                _starHeight = star->Height();
                _at = at;
                return true;
            }
        }
        return false;
    }

    platform::WeakRef<platform::ui::UiLabel> _name;
    int _starHeight = 0;
    std::string _at;
    int _laidFor = -1;
};

}  // namespace

// One member card: the widgets GroupRaidTeammateBox finds by name.
void RaidScreens::BuildMemberCard(GameObject* card, bool formatted, bool withTank) {
    using namespace UI::LayoutParts;
    const auto& seams = UI::CardSeams::Current();
    Tappable(Sprite(card, "Bg", "cell_bg", 300, 300, 0, 0)->GetGameObject());
    GameObject* have = Child(card, "HaveData");
    Sprite(have, "Avatar", "", 90, 90, -90, 90);
    // The name under the kick button's foot, in the card's top right corner.
    Label(have, "Name", 180, 50, 104, 20);
    Label(have, "LevelAndRank", 180, 50, 80, 16);
    Label(have, "CombatPoint", 180, 50, 50, 16);
    Duel::DuelLayouts::SmallCard(have, "ArtifactCard", seams.ArtifactCard, "Artifact", -70, -40);
    // At this size the artifact card keeps its name and level as large as the member's own lines
    // (16 points drawn) and leaves its sentences to the detail, where they read.
    if (platform::Transform* small = have->GetTransform()->Find("Artifact")) {
        for (auto* label :
             small->GetGameObject()->GetComponentsInChildren<platform::ui::UiLabel>(true)) {
            const std::string& part = label->GetGameObject()->Name();
            if (part == "Name" || part == "Level")
                ReadableLine(*label, 36);
            else
                label->GetGameObject()->SetActive(false);
        }
    }
    Duel::DuelLayouts::SmallCard(have, "SupporterCard", seams.SupporterCard, "Supporter", 70, -40);
    // The supporter card's caption of its skill level would draw 6 points high here; its evolution
    // number keeps its caption, a number alone saying nothing.
    if (platform::Transform* employed = have->GetTransform()->Find("Supporter/Employed")) {
        for (auto* label :
             employed->GetGameObject()->GetComponentsInChildren<platform::ui::UiLabel>(true)) {
            if (label->GetGameObject()->Name() != "LevelCaption")
                label->GetGameObject()->SetActive(false);
        }
    }
    // Its name and evolution at the smallest size that reads; its skill stars keep their row under
    // the name, which prints taller than the card was drawn for.
    if (platform::Transform* small = have->GetTransform()->Find("Supporter")) {
        for (const char* part : {"Name", "Level", "Employed/LevelCaption", "Body/Name",
                                 "Body/Level", "Body/Employed/LevelCaption"}) {
            if (auto* label = UI::PartAt<platform::ui::UiLabel>(small->GetGameObject(), part))
                ReadableLine(*label, 0);
        }
        small->GetGameObject()->AddComponent<StarsUnderName>();
    }
    // At the card's foot, clear of the invite button the room shows over a member too.
    Button(have, "BtnDetail", "详情", "Label", 100, 44, 0, -128);
    GameObject* none = Child(card, "NoData");
    Sprite(none, "IconAdd", "img_wenhao", 90, 90, 0, 20);
    Hidden(Sprite(card, "Captain", "captain_mark", 48, 48, -125, 125)->GetGameObject());
    Button(card, "BtnKick", "踢出", "Label", 80, 32, 105, 131);
    Button(card, "BtnInvite", "邀请", "Label", 120, 50, 0, -80);
    if (withTank) {
        UI::UITab* tank =
            Tab(card, "TankTab", GroupRaidTeammateBox::kTankGroup, 110, -125, nullptr);
        Sprite(tank->GetGameObject(), "Mark", "tank_mark", 44, 44, 0, 0);
    }
    auto* box = card->AddComponent<GroupRaidTeammateBox>();
    box->_formatCombat = formatted;
    box->_formatLevel = formatted;
}

void RaidScreens::BuildSelector(GameObject* selector) {
    using namespace UI::LayoutParts;
    GameObject* list =
        Tappable(Sprite(selector, "_popUpList", "list_bg", 300, 56, 0, 0)->GetGameObject());
    list->AddComponent<UI::UIShowPopUpList>();
    Hidden(Child(list, "_dropDownHolder", 0, -56));
    GameObject* entry = Hidden(Tappable(
        Sprite(selector, "_popUpItemPrefab", "list_item_bg", 300, 56, 0, 0)->GetGameObject()));
    Sprite(entry, "DescriptionIcon", "", 44, 44, -120, 0);
    Label(entry, "DescriptionText", 220, 30, 0, 22);
    entry->AddComponent<UI::UIShowPopUpItem>();
    selector->AddComponent<Hero::ConfigSelector>();
}

namespace {

using namespace UI::LayoutParts;

void ItemBoxes(GameObject* parent, int count, float x, float y) {
    for (int i = 0; i < count; ++i)
        ItemCell(parent, std::to_string(i).c_str(), x + 95.0f * static_cast<float>(i), y)
            ->AddComponent<UI::ItemBox>();
}

// One skill of the preview on its cell: its icon at full size with the name and level under it.
// The preview shows what the boss can do, so a cell has no button and keeps no sentences.
platform::ui::UiWidget* BossSkillCell(GameObject* parent, int index, int depth) {
    auto* cell = Sprite(parent, std::to_string(index).c_str(), "cell_bg", 160, 190, 0, 0);
    cell->SetDepth(depth);
    GameObject* go = cell->GetGameObject();
    auto* box = go->AddComponent<Hero::SkillBox>();
    box->SkillIcon = Ref(Sprite(go, "SkillIcon", "", 90, 90, 0, 35));
    // Two lines for a long name at its own size rather than one shrunk under what reads.
    auto* name = Label(go, "SkillName", 150, 44, 0, -38, 18);
    name->SetMultiLine(true);
    name->SetMaxLineCount(2);
    box->SkillName = Ref(name);
    box->SkillLevel = Ref(Label(go, "SkillLevel", 90, 0, -78, 16));
    return cell;
}

// A row of skill cells, the shown ones centred under the boss.
void BossSkillRow(GameObject* preview, const char* name, int count, float y) {
    GameObject* row = Child(preview, name, 0, y);
    std::vector<platform::ui::UiWidget*> cells;
    // Each cell (and so what it holds) draws above the preview's back: a row's first cell alone
    // would count its depth from the row, which holds no widget, and draw under the back.
    for (int i = 0; i < count; ++i)
        cells.push_back(BossSkillCell(row, i, platform::ui::UiTools::CalculateNextDepth(preview)));
    auto* centre = row->AddComponent<UI::UIJointCenter>();
    centre->SetSpacingX(10);
    centre->SetTargets(cells);
}

void BuildBossPreview(GameObject* preview) {
    // A panel of its own above the page (and the page's scrolled rewards), so that everything it
    // shows draws on its back. The back covers what it lies over whole (the portraits, tabs and
    // rewards); the veil under it takes the taps on the rest of the screen, so that the page's foot
    // buttons, tabs and return stay out of reach until the preview is closed. The preview lies 40
    // points below the screen's centre on either page.
    preview->AddComponent<platform::ui::UiPanel>()->SetDepth(50);
    platform::ui::UiTools::AddWidgetCollider(
        Sprite(preview, "Mask", "mask", 720, 1560, 0, 40)->GetGameObject());
    auto* back = Sprite(preview, "Bg", "dialog_bg", 700, 800, 0, -20);
    platform::ui::UiTools::AddWidgetCollider(back->GetGameObject());
    Label(preview, "Title", 300, 0, 340, 26);
    Label(preview, "BossName", 400, 0, 292, 24);
    Sprite(preview, "RaceIcon", "", 40, 40, -200, 244);
    Label(preview, "BossRace", 140, -110, 244, 20);
    Sprite(preview, "ElementIcon", "", 40, 40, 60, 244);
    Label(preview, "BossElement", 140, 150, 244, 20);
    // The boss's view between its names and its skills, the page arrows either side of it.
    Child(preview, "ViewHolder", 0, 120);
    Button(preview, "BtnLeft", "<", "Label", 60, 80, -300, 120);
    Button(preview, "BtnRight", ">", "Label", 60, 80, 300, 120);
    BossSkillRow(preview, "Skills", ShowRaidMonster::kSkillBoxes, -50);
    BossSkillRow(preview, "ExtraSkills", ShowRaidMonster::kExtraSkillBoxes, -260);
    Button(preview, "BtnClose", "X", "Label", 60, 60, 300, 345);
    preview->AddComponent<ShowRaidMonster>();
    Hidden(preview);
}

void BuildPossibleRewards(GameObject* panel) {
    Sprite(panel, "Bg", "dialog_bg", 600, 600, 0, 0)->SetDepth(40);
    GameObject* scroll = Child(panel, "Scroll", 0, 20);
    auto* clip = scroll->AddComponent<platform::ui::UiPanel>();
    clip->SetDepth(45);
    clip->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    clip->SetBaseClipRegion({0, 0, 560, 420});
    scroll->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    auto* grid = Child(scroll, "Grid", -210, 160)->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(105, 105);
    grid->SetMaxPerLine(5);
    GameObject* box = Hidden(ItemCell(panel, "RewardTemplate", 0, 0));
    box->AddComponent<UI::ItemBox>();
    Button(panel, "BtnConfirm", "确定", "Label", 160, 60, 0, -250);
    panel->AddComponent<PossibleRewards>();
    Hidden(panel);
}

void BuildDefaultRaid(GameObject* page) {
    page->AddComponent<platform::ui::UiPanel>()->SetDepth(31);
    platform::ui::UiTools::AddWidget<platform::ui::Ui2DSprite>(page, "MapBg")
        ->SetDimensions(680, 420);
    Place(page->Find("MapBg"), 0, 200);
    Label(page, "RaidName", 400, 0, 390, 30);
    Label(page, "RaidRank", 300, 0, 350, 20);
    Hidden(Label(page, "RaidUnlock", 300, 0, 350, 20)->GetGameObject());
    Button(page, "BtnLeftArrow", "<", "Label", 60, 90, -310, 200);
    Button(page, "BtnRightArrow", ">", "Label", 60, 90, 310, 200);
    GameObject* monsters = Child(page, "Monsters", 0, 160);
    for (int i = 0; i < DefaultRaid::kBossSlots; ++i)
        Button(monsters, std::to_string(i).c_str(), "BOSS", "Label", 120, 120,
               -140.0f + 140.0f * static_cast<float>(i), 0);
    monsters->AddComponent<UI::UIJointCenter>()->SetSpacingX(20);
    GameObject* levels = Child(page, "Levels", 0, -40);
    for (int i = 0; i < DefaultRaid::kLevelTabs; ++i) {
        const std::string caption = "R" + std::to_string(i + 2);
        RaidScreens::Tab(levels, std::to_string(i).c_str(), DefaultRaid::kLevelGroup,
                         -240.0f + 160.0f * static_cast<float>(i), 0, caption.c_str());
    }
    GameObject* difficulties = Child(page, "Difficulties", 0, -110);
    const char* names[] = {"普通", "困难", "噩梦"};
    for (int i = 0; i < DefaultRaid::kDifficulties; ++i) {
        UI::UITab* tab =
            RaidScreens::Tab(difficulties, std::to_string(i).c_str(), DefaultRaid::kDifficultyGroup,
                             -200.0f + 200.0f * static_cast<float>(i), 0, names[i]);
        Sprite(tab->GetGameObject(), "Image", "raid_open", 40, 40, 70, 0);
        Hidden(Sprite(tab->GetGameObject(), "Lock", "lock", 32, 32, 70, 0)->GetGameObject());
    }
    Label(page, "RewardsTitle", 200, -220, -180, 22)->SetText("可能获得");
    ItemBoxes(Child(page, "Rewards", -140, -250), DefaultRaid::kRewardBoxes, 0, 0);
    Button(page, "BtnMore", "更多", "Label", 100, 56, 280, -250);
    // The count right after what it counts (the attempts or tickets left).
    Label(page, "TicketName", 160, -200, -360, 22)
        ->SetAlignment(platform::ui::TextAlignment::Right);
    Label(page, "TicketCount", 100, -60, -360, 22)->SetAlignment(platform::ui::TextAlignment::Left);
    Hidden(Button(page, "BtnAdd", "+", "Label", 56, 56, 20, -360)->GetGameObject());
    Button(page, "BtnDetail", "说明", "Label", 100, 56, 260, -360);
    Button(page, "BtnSolo", "单人", "Label", 200, 80, -130, -470);
    Button(page, "BtnCreate", "创建队伍", "Label", 200, 80, 130, -470);
    GameObject* detail = Hidden(Child(page, "Detail"));
    Sprite(detail, "Bg", "dialog_bg", 560, 400, 0, 0)->SetDepth(40);
    Label(detail, "RecommendTeam", 500, 300, 0, 0, 22);
    Button(detail, "BtnClose", "X", "Label", 60, 60, 250, 170);
    BuildBossPreview(Child(page, "BossPreview"));
    BuildPossibleRewards(Child(page, "PossibleRewards"));
    page->AddComponent<DefaultRaid>();
}

void BuildRaidTeam(GameObject* page) {
    Label(page, "Title", 600, 0, 400, 28);
    Label(page, "RecommendTeam", 600, 0, 360, 20);
    Label(page, "LeftTime", 200, 0, 320, 22);
    RaidScreens::BuildMemberCard(Child(page, "Captain", -170, 140), true);
    for (int i = 0; i < RaidTeam::kTeammateBoxes; ++i) {
        const float x = i == 0 ? 170.0f : (i == 1 ? -170.0f : 170.0f);
        const float y = i == 0 ? 140.0f : -180.0f;
        RaidScreens::BuildMemberCard(Child(page, ("Member" + std::to_string(i)).c_str(), x, y),
                                     true);
    }
    RaidScreens::BuildSelector(Child(page, "Selector", -160, -380));
    Button(page, "BtnShowMonster", "首领", "Label", 120, 60, 220, -380);
    Button(page, "BtnLeave", "离开", "Label", 180, 80, 0, -480);
    Button(page, "BtnDissolve", "解散", "Label", 180, 80, -140, -480);
    Button(page, "BtnEnter", "进入", "Label", 180, 80, 140, -480);
    BuildBossPreview(Child(page, "BossPreview"));
    RaidListLayouts::BuildInvitePanel(Child(page, "Invite"));
    page->AddComponent<RaidTeam>();
    Hidden(page);
}

void BuildRaidBattle(GameObject* page) {
    Label(page, "Title", 600, 0, 400, 28);
    Hidden(Label(page, "InBattle", 200, 0, 340, 24)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("战斗中");
    Hidden(Label(page, "Success", 200, 0, 340, 24)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("胜利");
    Hidden(Label(page, "Failed", 200, 0, 340, 24)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("失败");
    Label(page, "UsedTime", 160, 0, 300, 22);
    GameObject* bosses = Child(page, "Bosses", 0, 140);
    for (int i = 0; i < RaidBattle::kBossSlots; ++i) {
        UI::UITab* tab = RaidScreens::Tab(bosses, std::to_string(i).c_str(), RaidBattle::kBossGroup,
                                          -180.0f + 180.0f * static_cast<float>(i), 0, nullptr);
        RaidScreens::Tappable(
            Sprite(tab->GetGameObject(), "Icon", "cell_bg", 140, 140, 0, 0)->GetGameObject());
        Hidden(Sprite(tab->GetGameObject(), "Win", "raid_win", 60, 60, 40, 40)->GetGameObject());
        Hidden(Sprite(tab->GetGameObject(), "Fail", "raid_fail", 60, 60, 40, 40)->GetGameObject());
    }
    bosses->AddComponent<UI::UIJointCenter>()->SetSpacingX(40);
    GameObject* rewards = Hidden(Child(page, "RewardArea", -140, -60));
    ItemBoxes(rewards, RaidBattle::kRewardBoxes, 0, 0);
    Button(page, "BtnReward", "领取", "Label", 200, 80, 0, -300);
    Hidden(Button(page, "BtnRestore", "返回战斗", "Label", 200, 80, 0, -420)->GetGameObject());
    page->AddComponent<RaidBattle>();
    Hidden(page);
}

void BuildMenu(GameObject& root, RaidMenuLogic& menu) {
    menu.IsFullScreenMenu = true;
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    Sprite(&root, "Bg", "panel_bg", 720, 1280, 0, 0)->SetDepth(0);
    Label(&root, "Caption", 300, 44, 0, 580, 30)->SetText("团队副本");
    Button(&root, "BtnReturn", "返回", "Label", 90, 90, -300, 580);
    GameObject* team = Child(&root, "TeamPage", 0, -40);
    BuildDefaultRaid(Child(team, "DefaultRaid"));
    BuildRaidTeam(Child(team, "RaidTeam"));
    BuildRaidBattle(Child(team, "RaidBattle"));
    RaidListLayouts::BuildApplyListPage(Hidden(Child(&root, "ApplyPage", 0, -40)));
    RaidListLayouts::BuildRoomListPage(Hidden(Child(&root, "ListPage", 0, -40)));
    auto* grid = Child(&root, "Tabs", -220, 500)->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(220, 70);
    grid->SetMaxPerLine(3);
    grid->SetHideInactive(true);
    const char* captions[] = {"队伍", "申请", "列表"};
    const char* names[] = {"Team", "Apply", "List"};
    for (int i = 0; i < 3; ++i) {
        UI::UITab* tab = RaidScreens::Tab(grid->GetGameObject(), names[i], RaidMenuLogic::kTabGroup,
                                          220.0f * static_cast<float>(i), 0, captions[i]);
        tab->_active = i == 0;
    }
    GameObject* detail = Hidden(Child(&root, "PlayerDetail", 0, 0));
    Sprite(detail, "Bg", "dialog_bg", 680, 360, 0, 0)->SetDepth(50);
    Duel::DuelLayouts::BuildPlayerDetail(detail);
    Button(detail, "BtnHide", "X", "Label", 60, 60, 310, 150);
}

}  // namespace

void RaidScreens::Install() {
    ORVEX_MENU(RaidMenuLogic::MenuName, RaidMenuLogic, BuildMenu);
    ORVEX_MENU(TeamDetailMenuLogic::MenuName, TeamDetailMenuLogic,
               RaidListLayouts::BuildTeamDetailMenu);
    InstallChatInvites();
    RaidTeam::ShowInvite = [](RaidTeam& team) {
        platform::GameObject* panel = team._invite.Get();
        if (auto* invite = panel != nullptr ? panel->GetComponent<GroupRaidInvite>() : nullptr)
            invite->Show();
    };
}

}  // namespace Orvex::Raid
