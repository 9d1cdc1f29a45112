// The templates of the festival raid pages: names as the pages find them.
#include <string>

#include "features/activities/ActivityRaidMenuBase.h"
#include "features/modes/activityraid/ActivityRaidFeature.h"
#include "features/modes/activityraid/BossRaidPages.h"
#include "features/modes/activityraid/ResourceRaidBase.h"
#include "features/modes/activityraid/ResourceRaid.h"
#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "features/hero/HeroFeature.h"
#include "features/hero/SkillBox.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "features/modes/raid/WorldBossGradeRule.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/AutoDepth.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::ActivityRaid {
namespace {

using platform::GameObject;
using UI::LayoutParts::Button;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::ItemCell;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;

platform::ui::UiGrid* RaidPageGrid(GameObject* parent, const char* name, float x, float y,
                                   float cellW, float cellH, int perLine) {
    auto* grid = Child(parent, name, x, y)->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(cellW, cellH);
    grid->SetMaxPerLine(perLine);
    grid->SetHideInactive(true);
    return grid;
}

void RaidPageItems(GameObject* parent, const char* name, int count, float x, float y) {
    GameObject* holder = Child(parent, name, x, y);
    for (int i = 0; i < count; ++i)
        ItemCell(holder, std::to_string(i).c_str(), 95.0f * static_cast<float>(i), 0)
            ->AddComponent<UI::ItemBox>();
}

// The supporter bonuses as a band hanging from `top`: the two summary cells in a column on the
// left, the fielded supporters' cards at their full size beside them (a card shrunk to 0.6 printed
// its bonus 10 points high) and the equipped artifacts' rows under the cards, each at a scale that
// prints its 12-point lines at 16.
constexpr float kCardStep = Supporters::SupporterCardLayouts::CardWidth;
constexpr float kArtifactScale = 1.34f;
constexpr float kArtifactStep = 155;

void RootBuffLayout(GameObject* page, float top) {
    GameObject* buffs = Child(page, "rootBuff", 0, top);
    ItemCell(buffs, "supporterItem", -290, -50)->AddComponent<UI::ItemBox>();
    ItemCell(buffs, "supporterArtifactItem", -290, -170)->AddComponent<UI::ItemBox>();
    GameObject* supporters = RaidPageGrid(buffs, "supporters", -172, -105, kCardStep,
                                          Supporters::SupporterCardLayouts::CardHeight, 0)
                                 ->GetGameObject();
    for (int i = 0; i < 4; ++i)
        Supporters::SupporterCardLayouts::AddSupporterBox(supporters, std::to_string(i));
    GameObject* artifacts =
        RaidPageGrid(buffs, "artifacts", -150, -245, kArtifactStep, 36, 0)->GetGameObject();
    for (int i = 0; i < 4; ++i)
        Supporters::SupporterCardLayouts::AddArtifactBox(artifacts, std::to_string(i))
            ->GetTransform()
            ->SetLocalScale({kArtifactScale, kArtifactScale, 1});
    Hidden(Label(buffs, "noSupporter", 300, 30, 60, -105, 20)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("未上阵特殊支援者");
    Hidden(Label(buffs, "noArtifact", 300, 30, 60, -245, 20)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("未装备特殊神器");
}

// The attempts left right after their caption on one line (centred in boxes of their own the
// two drew too far apart to read as one).
void AttemptsLeft(GameObject* page, float y) {
    platform::ui::UiLabel* title = Label(page, "leftChanceTitle", 160, 30, 120, y, 20);
    title->SetText("剩余次数");
    title->SetAlignment(platform::ui::TextAlignment::Right);
    Label(page, "leftChance", 80, 30, 250, y, 20)->SetAlignment(platform::ui::TextAlignment::Left);
}

void BuildResourceRaidPage(GameObject* page) {
    Label(page, "raidName", 400, 36, 0, 330, 26);
    AttemptsLeft(page, 280);
    GameObject* box = Hidden(Child(page, "boxPref"));
    platform::ui::UiTools::AddWidget<platform::ui::Ui2DSprite>(box, "bg")->SetDimensions(600, 96);
    Label(box, "difficulty", 160, 30, -200, 30, 22);
    // The recommended combat power under its caption (a bare number read as nothing).
    Label(box, "bpTitle", 90, 26, -240, -10, 18)->SetText("推荐战力");
    Label(box, "bp", 80, 26, -150, -10, 18);
    Label(box, "raidRank", 200, 26, 0, -10, 18);
    Button(box, "btnChallenge", "挑战", "txt", 140, 56, 220, 0);
    box->AddComponent<ResourceRaidBox>();
    // Today's difficulties one under another (a vertical grid of one a column laid them side by
    // side, past the screen's edge), four above the supporter bonuses.
    RaidPageGrid(page, "boxes", 0, 180, 600, 100, 0)
        ->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    RootBuffLayout(page, -175);  // under the fourth difficulty
}

// The band of the boss pages' grade rules: below the reward cells' names, above the single boss's
// supporter bonuses.
constexpr float kRulesTop = -80;
constexpr float kRulesHeight = 68;  // two lines of grades; the rest scroll
constexpr int kRuleWidth = 600;
constexpr float kRuleLine = Raid::WorldBossGradeRule::LineHeight;

// A boss skill as a cell at half the skill row's size: its icon, its level on the icon's foot and
// its name under it, each line printed at twice its points so it reads 16 on screen (the row's own
// 22 and 16 read 11 and 8), side by side at a cell's width (the row's width let them run into
// each other); its detail button lies behind the icon.
constexpr float kSkillCell = 90;
constexpr float kSkillScale = 0.5f;

void BossSkillCell(GameObject* holder, int i) {
    Hero::SkillBox* box = Hero::HeroFeature::AddSkillBox(holder, std::to_string(i).c_str(),
                                                         kSkillCell * static_cast<float>(i), 0);
    // Held, a boss's skill shows what it does.
    box->ShowSkillInfo = true;
    GameObject* go = box->GetGameObject();
    go->GetTransform()->SetLocalScale({kSkillScale, kSkillScale, 1});
    if (auto* icon = box->SkillIcon.Get(go))
        icon->GetTransform()->SetLocalPosition({0, 24, 0});
    if (auto* level = box->SkillLevel.Get(go)) {
        level->GetTransform()->SetLocalPosition({0, -6, 0});
        level->SetFontSize(32);
        level->SetDimensions(90, 40);
    }
    if (auto* name = box->SkillName.Get(go)) {
        name->GetTransform()->SetLocalPosition({0, -50, 0});
        name->SetFontSize(32);
        name->SetDimensions(static_cast<int>(kSkillCell / kSkillScale) - 6, 40);
    }
    // The cell has nothing to tap: the finger holds the cell itself, over its icon and level.
    if (auto* button = box->Button.Get(go))
        GameObject::DestroyImmediate(button->GetGameObject());
    box->Button.Set(nullptr);
    auto* area = go->AddComponent<platform::ui::UiWidget>();
    area->SetDimensions(90, 110);
    platform::ui::UiTools::AddWidgetCollider(go);
}

// The parts both boss pages have.
void BossPageLayout(GameObject* page) {
    Label(page, "bossName", 300, 36, -140, 340, 26);
    // Below the name and the element and race rows.
    Label(page, "bossDesc", 560, 40, 0, 255, 18);
    Sprite(page, "elementSprite", "", 40, 40, 120, 340);
    Label(page, "bossElement", 100, 28, 190, 340, 20);
    Sprite(page, "raceSprite", "", 40, 40, 120, 300);
    Label(page, "bossRace", 100, 28, 190, 300, 20);
    Child(page, "viewHolder", -160, 150);
    GameObject* skills = Child(page, "skills", 60, 200);
    for (int i = 0; i < 4; ++i)
        BossSkillCell(skills, i);
    GameObject* extra = Child(page, "extraSkills", 60, 130);
    for (int i = 0; i < 3; ++i)
        BossSkillCell(extra, i);
    GameObject* bar = Child(page, "progress", 0, 80);
    auto* progress = bar->AddComponent<platform::ui::UiProgressBar>();
    progress->SetForeground(Sprite(bar, "Fill", "bar_fill", 560, 18, 0, 0));
    // The bar's percent and the attempts left on one line under it, the rewards close below.
    Label(page, "progressTxt", 200, 26, -150, 52, 18);
    AttemptsLeft(page, 52);
    RaidPageItems(page, "fightRewards", 4, -250, -16);
    RaidPageItems(page, "defeatRewards", 2, 130, -16);
    // The reward ranks' damage grades: a row per rank, as tall as its grades (two a line), in a
    // band between the rewards and what follows them, scrolled when the rows run past it.
    GameObject* view = Child(page, "rulesView", 0, kRulesTop - kRulesHeight / 2);
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    view->AddComponent<UI::AutoDepth>()->SetRelativeDepth(2);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, kRuleWidth + 20, kRulesHeight});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    auto* rules =
        RaidPageGrid(view, "rules", 0, kRulesHeight / 2, kRuleWidth, kRuleLine * 4 + 6, 1);
    rules->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    // A row hangs from its top: its background grows down with its grades.
    GameObject* rule = Hidden(Child(page, "rulePref"));
    Sprite(rule, "bg", "cell_bg", kRuleWidth, kRuleLine * 2, 0, 0)
        ->SetPivot(platform::ui::Pivot::Top);
    Label(rule, "level", 100, 24, -kRuleWidth / 2 + 60, -kRuleLine / 2, 18);
    for (int k = 0; k < 7; ++k) {
        const std::string n = std::to_string(k);
        const float x = -120.0f + 220.0f * static_cast<float>(k % 2);
        const float y = -kRuleLine / 2 - kRuleLine * static_cast<float>(k / 2);
        // The grade's damage right after its name, as one reading.
        Label(rule, ("name" + n).c_str(), 96, 22, x, y, 18)
            ->SetAlignment(platform::ui::TextAlignment::Right);
        Label(rule, ("damage" + n).c_str(), 110, 22, x + 110, y, 18)
            ->SetAlignment(platform::ui::TextAlignment::Left);
    }
    rule->AddComponent<Raid::WorldBossGradeRule>();
    Button(page, "btnChallenge", "挑战", "txt", 200, 68, 0, -460);
}

void BuildWorldBossPage(GameObject* page) {
    BossPageLayout(page);
    Label(page, "buff", 200, 28, -150, -400, 20);
    Label(page, "buffHint", 400, 28, 60, -400, 18);
    Hidden(Sprite(page, "victory", "victory", 200, 100, -160, 150)->GetGameObject());
}

void BuildSingleBossPage(GameObject* page) {
    BossPageLayout(page);
    RootBuffLayout(page, kRulesTop - kRulesHeight - 5);  // clear of the rules' band
}

}  // namespace

void ActivityRaidFeature::BuildRaidPages(GameObject& menuRoot) {
    GameObject* pages = Child(&menuRoot, "raidPages", 0, -60);
    GameObject* resource = Hidden(Child(pages, "resourceRaid"));
    BuildResourceRaidPage(resource);
    resource->AddComponent<ResourceRaidBase>();
    GameObject* world = Hidden(Child(pages, "worldBoss"));
    BuildWorldBossPage(world);
    world->AddComponent<WorldBossBase>();
    GameObject* single = Hidden(Child(pages, "singleBoss"));
    BuildSingleBossPage(single);
    single->AddComponent<SingleBossBase>()->_index = 2;
}

void ActivityRaidFeature::Install() {
    Activities::ActivityRaidMenuBase::RaidPages() = &ActivityRaidFeature::BuildRaidPages;
    ResourceRaid::Install();
}

}  // namespace Orvex::ActivityRaid
