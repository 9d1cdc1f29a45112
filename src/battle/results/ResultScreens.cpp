#include "battle/results/ResultScreens.h"

#include <any>
#include <memory>
#include <string>

#include "Messages/PVPMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "app/AppSeams.h"
#include "app/MapLoadingMenu.h"
#include "battle/flow/ActivityRewards.h"
#include "battle/flow/BattleResultTargets.h"
#include "battle/results/BattleInfoMenuLogic.h"
#include "battle/results/BattleMaskMenu.h"
#include "battle/results/DetailDataMenu.h"
#include "battle/results/RewardPopups.h"
#include "battle/results/SettlementMenuLogic.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTable.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/PlayerBoxBase.h"
#include "ui/widgets/ReadablePrint.h"
#include "ui/widgets/UIJointCenter.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Data {
namespace {

using platform::GameObject;
using namespace UI::LayoutParts;

constexpr int kRewardCells = 5;
constexpr int kChests = 4;
constexpr int kCards = 2;
constexpr int kTrialCells = 4;
constexpr std::int32_t kFloorRewardTitle = 10080;  // "战斗胜利"
constexpr std::int32_t kDefeatTitle = 10086;       // "战斗失败"
constexpr const char* kRateCaption = "秒伤";       // the damage a second's caption

constexpr const char* kChestController = R"({
  "clips": [{"name": "open", "length": 0.5}],
  "layers": [{"defaultState": "Open", "states": [{"name": "Open", "clip": "open"}]}]})";

constexpr const char* kCloudController = R"({
  "clips": [{"name": "normal", "length": 3}, {"name": "up", "length": 1.5, "loop": true},
            {"name": "down", "length": 1.5, "loop": true}],
  "parameters": [{"name": "finish", "type": "bool"}],
  "layers": [{"defaultState": "Normal", "states": [{"name": "Normal", "clip": "normal"},
                                                   {"name": "UlmarchUp", "clip": "up"},
                                                   {"name": "UlmarchDown", "clip": "down"}]}]})";

std::string Indexed(const char* prefix, int i) {
    return prefix + std::to_string(i);
}

GameObject* Panel(GameObject* root, const char* name, const char* sprite, float height = 520) {
    GameObject* go = Sprite(root, name, sprite, 640, height, 0, 60)->GetGameObject();
    return Hidden(go);
}

// A fight's panel with its heading at its top, so the outcome reads at a glance. A panel that
// never holds more than its heading (a lost fight reveals nothing) is a band around it, not an
// empty frame.
GameObject* FightPanel(GameObject* root, const char* name, const char* sprite, bool victory,
                       float height) {
    GameObject* panel = Panel(root, name, sprite, height);
    const float band = static_cast<float>(SettlementMenuLogic::CommonBandHeight);
    Label(panel, "Title", 400, 0, height <= band ? 0.0f : height / 2 - 40, 40)
        ->SetText(
            UI::TranslationManager::GetTransResultById(victory ? kFloorRewardTitle : kDefeatTitle));
    return panel;
}

void BuildSettlement(GameObject& root, SettlementMenuLogic& menu, bool victory) {
    menu._playWinSound = victory;
    menu.CachedMenu = true;  // reused: every opening starts with its reset
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(70);
    // The common panel frames its heading over the row of revealed cells and cards (the cards
    // the tallest, 210), with no empty reach below them; the screen bands it when it reveals none.
    const float band = static_cast<float>(SettlementMenuLogic::CommonBandHeight);
    FightPanel(&root, "PlayMethodCommon", victory ? "win_bg" : "lose_bg", victory,
               victory ? 360.0f : band);
    // The duel panel: the points cell, the not-up sign and the new rank.
    GameObject* duel = FightPanel(&root, "Duel", "duel_bg", victory, 520);
    Hidden(ItemCell(duel, "Reward0", 0, -60))->AddComponent<UI::ItemBox>();
    // Each sign says what it means: the rank number alone reads as nothing.
    GameObject* notUp =
        Hidden(Sprite(duel, "RankNotUp", "rank_not_up", 200, 60, 0, 80)->GetGameObject());
    Label(notUp, "Caption", 200, 0, 0, 24)->SetText("排名未提升");
    // The new rank right after its caption, the two meeting at the panel's middle.
    auto* rank = Label(duel, "RankUp", 120, 70, 80, 34);
    rank->SetAlignment(platform::ui::TextAlignment::Left);
    GameObject* up = Hidden(rank->GetGameObject());
    auto* caption = Label(up, "Caption", 180, -156, 0, 24);
    caption->SetText("排名提升至");
    caption->SetAlignment(platform::ui::TextAlignment::Right);
    GameObject* trial = FightPanel(&root, "Trial", "trial_bg", victory, 520);
    GameObject* trialCells = Child(trial, "TrialRewards", 0, -140);
    std::vector<platform::ui::UiWidget*> trialTargets;
    for (int i = 0; i < kTrialCells; ++i) {
        GameObject* cell = Hidden(ItemCell(trialCells, Indexed("Reward", i).c_str(), 0, 0));
        cell->AddComponent<UI::ItemBox>();
        trialTargets.push_back(cell->GetComponent<platform::ui::UiWidget>());
    }
    // The shown cells side by side, centred: the name below each is wider than its cell.
    auto* joint = trialCells->AddComponent<UI::UIJointCenter>();
    joint->SetSpacingX(50);
    joint->SetTargets(trialTargets);
    FightPanel(&root, "BranchTask", "task_bg", victory, band);  // a side story reveals nothing
    // The rebirth's frame says what it shows above the magic cores it gained.
    Label(Panel(&root, "TowerRebirthBg", "rebirth_bg"), "Title", 400, 0, 220, 40)
        ->SetText("重生成功");
    Hidden(Sprite(&root, "Itembg", "item_strip", 700, 140, 0, 0)->GetGameObject());
    Hidden(Label(&root, "ContinueLabel", 400, 0, -420, 24)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("点击任意处继续");

    GameObject* rewards = Child(&root, "Rewards");
    for (int i = 0; i < kRewardCells; ++i)
        Hidden(ItemCell(rewards, Indexed("Reward", i).c_str(), 0, 0))->AddComponent<UI::ItemBox>();
    GameObject* chests = Child(&root, "Chests", 0, 40);
    const auto controller =
        platform::AnimatorController::FromJson("SettlementChest", kChestController);
    for (int i = 0; i < kChests; ++i) {
        GameObject* chest =
            Hidden(Child(chests, Indexed("Chest", i).c_str(), 150.0f * static_cast<float>(i), 0));
        Sprite(chest, "box", "chest_1", 120, 120, 0, 0);
        chest->AddComponent<platform::Animator>(controller);
    }
    auto& cards = UI::CardSeams::Current();
    GameObject* supporters = Child(&root, "Supporters");
    GameObject* artifacts = Child(&root, "Artifacts");
    for (int i = 0; i < kCards; ++i) {
        GameObject* holder = Hidden(Child(supporters, Indexed("Supporter", i).c_str()));
        UI::CardSeams::MakeCard("SupporterCard", cards.SupporterCard, holder);
        GameObject* artifact = Hidden(Child(artifacts, Indexed("Artifact", i).c_str()));
        UI::CardSeams::MakeCard("SupporterArtifactCard", cards.SupporterArtifactCard, artifact);
    }

    // The boss's damage and grade above the reward strip, which covered the grade.
    GameObject* boss = Hidden(Child(&root, "WorldBoss", 0, 220));
    Label(boss, "DamageDes", 560, 0, 60, 26);
    Label(boss, "Damage", 400, 0, 10, 34);
    GameObject* grade = Child(boss, "GradeHolder", 0, -80);
    Sprite(grade, "FinishGrade", "txt_d", 120, 80, 0, 0);
    boss->AddComponent<UIShowWorldBossReward>();

    GameObject* bar = Hidden(Child(&root, "FloatingBar", 0, 100));  // under the heading
    Label(bar, "Label", 400, 0, 40, 22);
    Label(bar, "Title", 400, 0, 0, 24);
    Label(bar, "Content", 400, 0, -40, 30);

    // What the opening reveals lies over the panels and the strip behind it: made under holders of
    // their own, the cells, chests, cards and the boss's and floating bar's lines would count their
    // depths from 0, under the panels (the trial's chests drew hidden under its panel).
    const int strip = root.Find("Itembg")->GetComponent<platform::ui::UiWidget>()->Depth();
    for (GameObject* holder : {rewards, chests, supporters, artifacts, boss, bar}) {
        for (auto* widget : holder->GetComponentsInChildren<platform::ui::UiWidget>(true))
            widget->SetDepth(widget->Depth() + strip + 1);
    }

    Hidden(Button(&root, "btnConfirm", "确定", "Label", 180, 64, -200, -380)->GetGameObject());
    Hidden(Button(&root, "btnContinue", "返回", "Label", 180, 64, 0, -380)->GetGameObject());
    Hidden(Button(&root, "btnDetail", "战斗数据", "Label", 180, 64, 200, -380)->GetGameObject());
    Hidden(Button(&root, "btnJump", "变强", "Label", 180, 64, 0, -470)->GetGameObject());
    // The tap anywhere: a clear area over the revealed cells (the buttons it would cover hide while
    // it shows).
    GameObject* trigger = Sprite(&root, "Trigger", "", 720, 1560, 0, 0)->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(trigger);
    trigger->AddComponent<platform::ui::UiButton>();
    Hidden(trigger);
}

void BuildVictory(GameObject& root, SettlementMenuLogic& menu) {
    BuildSettlement(root, menu, true);
}
void BuildFailure(GameObject& root, SettlementMenuLogic& menu) {
    BuildSettlement(root, menu, false);
}

// One record row: icon, name, rate, value, share bar, heading, arrow and the skill strip, on a
// back of its own colour (the hero's avatar drew in the raid line's and could not be seen).
GameObject* RecordRow(GameObject* root, const char* name, const char* back = "record_entry") {
    GameObject* row = Hidden(Sprite(root, name, back, 640, 120, 0, 0)->GetGameObject());
    row->AddComponent<platform::ui::UiButton>();
    Sprite(row, "icon", "", 90, 90, -260, 0);
    Label(row, "name", 200, -100, 30, 22);
    Sprite(row, "bg", "", 1, 1, 0, 0);
    // The rate's back names it, as the rate alone reads as nothing; each caption ends where its
    // value starts.
    GameObject* rate =
        Sprite(row->Find("bg"), "miaoshang", "dps_bg", 140, 30, 200, 30)->GetGameObject();
    auto* rateCaption = Label(rate, "Caption", 80, -114, 0, 18);
    rateCaption->SetText(kRateCaption);
    rateCaption->SetAlignment(platform::ui::TextAlignment::Right);
    Label(row, "dps", 124, 202, 30, 20)->SetAlignment(platform::ui::TextAlignment::Left);
    Label(row, "zhiliao", 120, -104, -10, 18)->SetAlignment(platform::ui::TextAlignment::Right);
    Label(row, "totalDmg", 140, 40, -10, 20)->SetAlignment(platform::ui::TextAlignment::Left);
    auto* bar = Sprite(row, "progress", "bar_bg", 360, 16, 0, -40)->GetGameObject();
    bar->AddComponent<platform::ui::UiProgressBar>();
    Label(bar, "Label", 200, 0, 0, 14);
    Sprite(row, "arrow", "arrow_down", 30, 20, 290, 0);
    GameObject* strip = Hidden(Child(row, "skillLayer", 0, -110));
    GameObject* grid = Child(strip, "grid");
    for (int i = 0; i < 3; ++i)
        Sprite(grid, std::to_string(i).c_str(), "skill_bg", 80, 80,
               -150.0f + 100.0f * static_cast<float>(i), 0);
    GameObject* artifact = Child(grid, "artifact", 160, 0);
    UI::CardSeams::MakeCard("ArtifactCard", UI::CardSeams::Current().ArtifactCard, artifact);
    return row;
}

void BuildRecord(GameObject& root, DetailDataMenu&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(75);
    Sprite(&root, "Bg", "dialog_bg", 700, 1200, 0, 0);
    GameObject* tabs = Child(&root, "tabs", 0, 520);
    const char* captions[DetailDataMenu::Tabs] = {"造成伤害", "治疗量", "承受伤害"};
    for (int i = 0; i < DetailDataMenu::Tabs; ++i) {
        GameObject* tab = Sprite(tabs, std::to_string(i).c_str(), "tab_bg", 200, 64,
                                 -210.0f + 210.0f * static_cast<float>(i), 0)
                              ->GetGameObject();
        auto* toggle = tab->AddComponent<platform::ui::UiToggle>();
        toggle->Group = DetailDataMenu::ToggleGroup;
        toggle->StartsActive = i == 0;
        Label(tab, "txt", 180, 0, 0, 24)->SetText(captions[i]);
        // The first row's top clear of the tabs' foot.
        GameObject* view = Child(&root, Indexed("sv", i).c_str(), 0, 420);
        Child(view, "grid");
    }
    RecordRow(&root, "hero");
    RecordRow(&root, "self");
    RecordRow(&root, "enemy", "record_opponent");  // the opponent's hero row tells the sides apart
    Button(&root, "btnReturn", "返回", "Label", 180, 64, 0, -540);
}

void BuildDrugReward(GameObject& root, DrugRewardMenu&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(65);
    Button(&root, "Mask", "", "Label", 720, 1560, 0, 0);
    Sprite(&root, "Bg", "dialog_bg", 560, 420, 0, 0);
    Label(&root, "BossCount", 500, 0, 120, 24);
    // Each count right after what it counts: the gold, the pieces and the two materials.
    const struct {
        const char* name;
        const char* caption;
        float y;
    } counts[] = {{"GoldCount", "金币", 50},
                  {"EquipCount", "装备", 0},
                  {"ShenliCount", "神器材料", -50},
                  {"YuntieCount", "陨铁", -100}};
    for (const auto& count : counts) {
        platform::ui::UiLabel* caption =
            Label(&root, (std::string(count.name) + "Caption").c_str(), 160, -70, count.y, 22);
        caption->SetText(count.caption);
        caption->SetAlignment(platform::ui::TextAlignment::Right);
        Label(&root, count.name, 200, 114, count.y, 22)
            ->SetAlignment(platform::ui::TextAlignment::Left);
    }
}

void BuildMask(GameObject& root, BattleMaskMenu&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(80);
    GameObject* cloud =
        Hidden(Sprite(&root, "CloudMask", "cloud", 720, 1560, 0, 0)->GetGameObject());
    cloud->AddComponent<platform::Animator>(
        platform::AnimatorController::FromJson("BattleMaskCloud", kCloudController));
}

void BuildRaidInfo(GameObject& root, BattleInfoMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(60);
    // The back takes the taps that land on it: no finger reaches the raid menu through it. It
    // reaches over the raid menu's return button, whose edge showed above it without its caption.
    platform::ui::UiTools::AddWidgetCollider(
        Sprite(&root, "Bg", "dialog_bg", 700, 1260, 0, 0)->GetGameObject());
    GameObject* tabs = Child(&root, "tabs", 0, 520);
    const char* names[] = {"damage", "heal", "takeHurt"};
    const char* captions[] = {"造成伤害", "治疗量", "承受伤害"};
    for (int i = 0; i < 3; ++i) {
        GameObject* tab =
            Sprite(tabs, names[i], "tab_bg", 200, 64, -210.0f + 210.0f * static_cast<float>(i), 0)
                ->GetGameObject();
        platform::ui::UiTools::AddWidgetCollider(tab);
        auto* uiTab = tab->AddComponent<UI::UITab>();
        uiTab->SetGroupId(36);
        uiTab->TabButton = tab->AddComponent<platform::ui::UiButton>();
        Label(tab, "Label", 180, 0, 0, 24)->SetText(captions[i]);
    }
    Child(&root, "table", -300, 460)->AddComponent<platform::ui::UiTable>()->SetColumns(1);
    GameObject* line =
        Hidden(Sprite(&root, "roleBox", "record_row", 600, 110, 0, 0)->GetGameObject());
    Sprite(line, "arrow", "arrow_down", 30, 20, 270, 0)
        ->GetGameObject()
        ->AddComponent<platform::ui::UiButton>();
    // The hero's card: name, rank and level, combat power; the encounter area fills it.
    auto* card = Child(line, "player", -230, 0)->AddComponent<UI::PlayerBoxBase>();
    card->Name.Set(Label(card->GetGameObject(), "Name", 160, 0, 30, 22));
    card->Level.Set(Label(card->GetGameObject(), "Level", 80, -40, 0, 18));
    card->Rank.Set(Label(card->GetGameObject(), "Rank", 80, 40, 0, 18));
    // The power right after its caption, which hides with it on a supporter's line.
    auto* power = Label(card->GetGameObject(), "CombatPoint", 100, 40, -30, 18);
    power->SetAlignment(platform::ui::TextAlignment::Left);
    card->CombatPoint.Set(power);
    auto* powerCaption = Label(power->GetGameObject(), "Caption", 50, -79, 0, 18);
    powerCaption->SetText("战力");
    powerCaption->SetAlignment(platform::ui::TextAlignment::Right);
    // A supporter's card in the same place, shown only on a supporter's line: on the hero's line
    // its picture and stars lay over the hero's combat power.
    GameObject* supporter = Child(line, "supporter", -230, 0);
    GameObject* supporterCard =
        UI::CardSeams::MakeCard("SupporterCard", UI::CardSeams::Current().SupporterCard, supporter);
    // At the line's height. The card's name and level read at the print of the hero's lines,
    // growing their boxes (the card's own would draw 7 or 8 points high at this scale); its other
    // small lines are hidden by its own keeper (a second keeper on this holder took the name for a
    // deeper widget's and hid it too).
    constexpr float kCardScale = 0.48f;
    supporter->GetTransform()->SetLocalScale({kCardScale, kCardScale, 1.0f});
    for (auto [part, points] : {std::pair{"Name", 18}, std::pair{"Rank", 16}}) {
        GameObject* go = supporterCard != nullptr ? supporterCard->Find(part) : nullptr;
        if (auto* label = go != nullptr ? go->GetComponent<platform::ui::UiLabel>() : nullptr) {
            label->SetFontSize(static_cast<int>(static_cast<float>(points) / kCardScale));
            label->SetOverflowMethod(platform::ui::UiLabel::Overflow::ResizeFreely);
        }
    }
    if (auto* print =
            supporterCard != nullptr ? supporterCard->GetComponent<UI::ReadablePrint>() : nullptr)
        print->Keep({"Name", "Rank"});  // the supporter's level; its evolution's bare number goes
    supporter->SetActive(false);
    GameObject* dps = Child(line, "dps", 150, 30);
    Label(dps, "Label", 124, 2, 0, 20)->SetAlignment(platform::ui::TextAlignment::Left);
    auto* rateCaption = Label(dps, "Caption", 80, -104, 0, 18);
    rateCaption->SetText(kRateCaption);
    rateCaption->SetAlignment(platform::ui::TextAlignment::Right);
    Label(line, "num", 160, 0, 0, 22);
    Label(line, "des", 140, -80, 30, 18);
    Sprite(line, "percent", "bar_bg", 320, 16, 0, -36)
        ->GetGameObject()
        ->AddComponent<platform::ui::UiProgressBar>();
    line->AddComponent<BattleInfoRoleBox>();
    GameObject* detail = Hidden(Child(&root, "roleSkillDetail"));
    GameObject* artifact = Child(detail, "artifact", -250, 0);
    UI::CardSeams::MakeCard("ArtifactCard", UI::CardSeams::Current().ArtifactCard, artifact);
    GameObject* supporterArtifact = Child(detail, "supporterArtifact", -250, 0);
    UI::CardSeams::MakeCard("SupporterArtifactCard", UI::CardSeams::Current().SupporterArtifactCard,
                            supporterArtifact);
    GameObject* skills = Child(detail, "skills", 60, 0);
    for (int i = 0; i < BattleInfoRoleSkillBox::SkillBoxes; ++i)
        Sprite(skills, std::to_string(i).c_str(), "skill_bg", 80, 80, 0, 0);
    skills->AddComponent<UI::UIJointCenter>()->SetSpacingX(100);
    detail->AddComponent<BattleInfoRoleSkillBox>();
    GameObject* heading = Hidden(Child(&root, "label"));
    Label(heading, "Label", 400, 0, 0, 24);
    Button(&root, "btnReturn", "返回", "Label", 180, 64, 0, -540);
}

// The record opened from a settlement screen, once open, until it closes.
platform::Routine WaitForRecord() {
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    if (global == nullptr)
        co_return;
    platform::WeakRef<DetailDataMenu> record = global->getMenu<DetailDataMenu>();
    if (record) {
        platform::Routine wait = record->WaitUnpop();
        co_await std::move(wait);
    }
}

// The floor change's loading screen while it is open.
platform::WeakRef<App::MapLoadingMenu>& FloorLoading() {
    static platform::WeakRef<App::MapLoadingMenu> loading;
    return loading;
}

// Opens the screen that stays until the change closes it; a screen still open is reused.
platform::Routine OpenLoadingScreen() {
    if (FloorLoading())
        co_return;
    App::IAppMenus* menus = App::AppSeams::Current().Menus;
    if (menus == nullptr)
        co_return;
    platform::Task<GameObject*> open = menus->PopMenu(App::MenuGroup::Battle, "LoadingMenu2", true);
    GameObject* opened = co_await std::move(open);
    auto* loading = opened != nullptr ? opened->GetComponent<App::MapLoadingMenu>() : nullptr;
    if (loading == nullptr)
        co_return;
    loading->InitMenu(false);
    FloorLoading() = loading;
}

std::any Pairs(const std::vector<std::pair<std::uint32_t, std::int64_t>>& rewards) {
    return SettlementMenuLogic::ItemCounts(rewards.begin(), rewards.end());
}

}  // namespace

platform::Routine ResultScreens::Settle(bool victory, UI::MenuBase::Param param,
                                        std::function<void()> onDestroyed) {
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    if (global == nullptr)
        co_return;
    auto opened = std::make_shared<platform::WeakRef<SettlementMenuLogic>>();
    std::function<void(SettlementMenuLogic*)> keep = [opened, onDestroyed](SettlementMenuLogic* m) {
        *opened = m;
        if (m != nullptr && onDestroyed)
            m->OnDestroyEvent.Add(onDestroyed);
    };
    platform::Routine open = global->popMenuAsync<SettlementMenuLogic>(
        victory ? SettlementMenuLogic::VictoryMenuName : SettlementMenuLogic::FailureMenuName,
        std::move(keep), true, std::move(param));
    co_await std::move(open);
    if (platform::WeakRef<SettlementMenuLogic> screen = *opened) {
        platform::Routine wait = screen->WaitUnpop();
        co_await std::move(wait);
    }
    platform::Routine record = WaitForRecord();
    co_await std::move(record);
}

namespace {

// The battle's result screens and the floor change's loading screens.
class BattleResults final : public BattleResultTargets {
public:
    platform::Routine OpenFloorLoading() override { return OpenLoadingScreen(); }
    void FloorLoadingProgress(float progress) override {
        if (App::MapLoadingMenu* loading = FloorLoading().Get())
            loading->OnProgress(progress);
    }
    void CloseFloorLoading() override {
        if (App::MapLoadingMenu* loading = FloorLoading().Get())
            loading->unpopMe();
        FloorLoading().Reset();
    }
    platform::Routine PlayBattleMask() override {
        auto* battle = UI::BattleMenuUIGroupManager::Instance();
        if (battle == nullptr)
            co_return;
        auto opened = std::make_shared<platform::WeakRef<BattleMaskMenu>>();
        std::function<void(BattleMaskMenu*)> keep = [opened](BattleMaskMenu* m) { *opened = m; };
        platform::Routine open =
            battle->popMenuAsync<BattleMaskMenu>(BattleMaskMenu::MenuName, std::move(keep));
        co_await std::move(open);
        if (platform::WeakRef<BattleMaskMenu> mask = *opened)
            mask->PlayOnce();
    }
    platform::Routine FloorBossSettlement(const Rewards& rewards) override {
        return ResultScreens::Settle(true, {SettlementType::FloorBoss, Pairs(rewards)});
    }
    void PopFloorReward(const Rewards& rewards) override {
        UI::KZExtensions::PopReward(UI::TranslationManager::GetTransResultById(kFloorRewardTitle),
                                    rewards);
    }
    platform::Routine ModeSettlement(std::int32_t type, bool victory, const Rewards& rewards,
                                     std::function<void()> onDestroyed) override {
        UI::MenuBase::Param param{static_cast<SettlementType>(type)};
        if (victory)
            param.push_back(Pairs(rewards));
        return ResultScreens::Settle(victory, std::move(param), std::move(onDestroyed));
    }
    platform::Routine WorldBossSettlement(float damage, const Message::WorldBossMsg* world,
                                          const Message::SingleBossMsg* single) override {
        std::any result;
        if (world != nullptr)
            result = *world;
        else if (single != nullptr)
            result = *single;
        return ResultScreens::Settle(true, {SettlementType::WorldBoss, damage, std::move(result)});
    }
    platform::Routine DuelSettlement(bool victory, const Message::PVPMsg& reply,
                                     std::function<void()> onDestroyed) override {
        return ResultScreens::Settle(victory, {SettlementType::Duel, reply},
                                     std::move(onDestroyed));
    }
    platform::Routine ActivitySettlement(bool victory, const ActivityRewards& rewards) override {
        UI::MenuBase::Param param{SettlementType::Activity};
        if (victory) {
            SettlementMenuLogic::MixedRewards mixed;
            for (const auto& item : rewards.items)
                mixed.emplace_back(std::pair<std::uint32_t, std::int64_t>(item.id(), item.count()));
            for (const auto& s : rewards.supporters)
                mixed.emplace_back(s);
            for (const auto& s : rewards.superfluous)
                mixed.emplace_back(s);
            for (const auto& a : rewards.artifacts)
                mixed.emplace_back(a);
            param.push_back(std::move(mixed));
        }
        return ResultScreens::Settle(victory, std::move(param));
    }
    void OpenDrugReward(bool battleGroup, const std::array<std::int64_t, 5>& counts) override {
        UI::UIManager* group =
            battleGroup ? static_cast<UI::UIManager*>(UI::BattleMenuUIGroupManager::Instance())
                        : static_cast<UI::UIManager*>(UI::MainMenuUIGroupManager::Instance());
        if (group == nullptr)
            return;
        group->popMenu<DrugRewardMenu>(DrugRewardMenu::MenuName, {}, true,
                                       {counts[0], counts[1], counts[2], counts[3], counts[4]});
    }
};

}  // namespace

void ResultScreens::Install() {
    ORVEX_MENU(SettlementMenuLogic::VictoryMenuName, SettlementMenuLogic, BuildVictory);
    ORVEX_MENU(SettlementMenuLogic::FailureMenuName, SettlementMenuLogic, BuildFailure);
    ORVEX_MENU(DetailDataMenu::MenuName, DetailDataMenu, BuildRecord);
    ORVEX_MENU(DrugRewardMenu::MenuName, DrugRewardMenu, BuildDrugReward);
    ORVEX_MENU(BattleMaskMenu::MenuName, BattleMaskMenu, BuildMask);
    ORVEX_MENU(BattleInfoMenuLogic::MenuName, BattleInfoMenuLogic, BuildRaidInfo);
    BattleResultTargets::Install(std::make_shared<BattleResults>());
}

}  // namespace Orvex::Data
