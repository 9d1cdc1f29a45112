/*
 * Draws the tower's talent tab from the player's tower data and the config tables, and starts its
 * purchases, rebirths and shop trips. Start binds the parts, fills texts and cells, then
 * subscribes to the shown floor and the coin count. A floor change redraws the texts alone, while
 * a finished purchase comes back through the callback given to each cell and redraws both.
 * ReloadTexts also leaves the rebirth threshold in _targetFloor, which the rebirth click tests
 * before it asks its question. The rebirth settlement and the walk to the shop run on the main
 * runner or the UI manager and hold no pointer to the layer, so they carry on after it closes.
 */
#include "features/idle/tower/TowerTalentLayer.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "Configs/TowerPassiveSkill.pb.h"
#include "battle/flow/BattleResultTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/results/SettlementType.h"
#include "data/activities/ActivityTimeTable.h"
#include "data/core/ItemTable.h"
#include "data/progression/BuildingType.h"
#include "data/hero/SkillTable.h"
#include "data/idle/TowerPassiveSkillTable.h"
#include "data/idle/TowerRebirthRules.h"
#include "data/idle/TowerRebirthSkillTable.h"
#include "data/idle/TowerRewardTable.h"
#include "data/idle/TowerStageTable.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "features/progression/hub/MainScene.h"
#include "features/shop/blackmarket/BlackMarketMenuLogic.h"
#include "features/idle/tower/TestTowerMenuLogic.h"
#include "features/idle/tower/TowerRequests.h"
#include "framework/AtlasManager.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/tower/TowerRecords.h"
#include "state/tower/TowerUserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Tower {
namespace {

using platform::GameObject;
using UI::TranslationManager;

// A null component is skipped, so callers can pass parts without checking them first.
template <class T>
void ShowObjectOf(T* component, bool shown) {
    if (component != nullptr)
        component->GetGameObject()->SetActive(shown);
}

// Turns a missing table into an exception, so a caller handles every table it needs in one catch.
// Holding the returned shared pointer keeps the table alive while the caller reads rows from it.
template <class T>
std::shared_ptr<const T> TableOrThrow(const char* name) {
    auto table = T::Instance();
    if (table == nullptr)
        throw std::runtime_error(std::string("the ") + name + " table is not loaded");
    return table;
}

// Level 0 stands for a rebirth talent not yet learned, whether its entry is absent from the cache
// or present but null.
std::uint32_t RebirthLevel(const Data::TowerUserData& tower) {
    const auto& cached = tower.CachedPassiveSkill();
    const auto it = cached.find(TowerMenuTalentLayer::REBIRTH_SKILL_ID);
    return it != cached.end() && it->second ? it->second->Level()->Value() : 0;
}

// The battle's floor wins whenever a game manager exists, even while it is still 0; the saved
// floor is used only without a manager. A result of 0 is possible, so callers must cope with a
// floor that has no stage row.
std::uint32_t ShownFloor() {
    if (auto* game = Data::GameManager::Instance())
        return game->ShowTowerFloor.Value();
    const auto& tower = Data::TowerUserData::Instance();
    return tower ? tower->Floor()->Value() : 0;
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// matched again: "%" to "%%" turns "5%" into "5%%" and stops. An empty pattern is returned early
// because it would match at every position and the loop could run without end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty())
        return text;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Scans the skill's rows for an exact level. Init calls it with the current level plus one to
// learn whether there is a next level to describe.
bool HasLevel(const Config::OneSkill& skill, std::uint32_t level) {
    for (const auto& property : skill.properties()) {
        if (property.skilllevel() == level)
            return true;
    }
    return false;
}

}  // namespace

// ---- TowerMenuTalentLayer ----

void TowerMenuTalentLayer::Bind() {
    GameObject* root = GetGameObject();
    // This label is a child of the "NextMilepost" object, so hiding the parent in ReloadTexts
    // hides both.
    _turnedTimes = UI::PartAt<platform::ui::UiLabel>(root, "NextMilepost/TurnedTimes");
    _nextMilepost = UI::PartAt<platform::ui::UiLabel>(root, "NextMilepost");
    _rebirthReward = UI::PartAt<platform::ui::UiLabel>(root, "RebirthReward");
    _rebirthTip = UI::PartAt<platform::ui::UiLabel>(root, "RebirthTip");
    _firstTaskFloor = UI::PartAt<platform::ui::UiLabel>(root, "FirstTaskFloor");
    _isFinished = UI::PartAt<platform::ui::UiLabel>(root, "IsFinished");
    _rewardItemName = UI::PartAt<platform::ui::UiLabel>(root, "RewardItemName");
    _rewardItemCount = UI::PartAt<platform::ui::UiLabel>(root, "RewardItemCount");
    _test_Coin_Count = UI::PartAt<platform::ui::UiLabel>(root, "TestCoinCount");
    _sv = UI::PartAt<platform::ui::UiScrollView>(root, "Sv");
    _grid = UI::PartAt<platform::ui::UiGrid>(root, "Sv/Grid");
    _pref = root->Find("Cell");
    _btnRebirth = UI::PartAt<platform::ui::UiButton>(root, "btnRebirth");
    _btnShop = UI::PartAt<platform::ui::UiButton>(root, "btnShop");
}

// Bind has to come first, since the two fills below write to the parts it finds.
void TowerMenuTalentLayer::Start() {
    Bind();
    ReloadTexts();
    InitTowerTalents();
    // The handlers below can fire after the layer is destroyed, so they capture a weak reference
    // and look the layer up again on each call.
    platform::WeakRef<TowerMenuTalentLayer> self = this;
    if (auto* game = Data::GameManager::Instance()) {
        // Only the texts depend on the floor, so the cells are not rebuilt here. AddTo ends the
        // subscription together with the layer.
        game->ShowTowerFloor
            .Subscribe([self](std::uint32_t) {
                if (TowerMenuTalentLayer* me = self.Get())
                    me->ReloadTexts();
            })
            .AddTo(this);
    }
    Data::UserData::Instance()
        .GetItemCountObservable(TowerCoin)
        .Subscribe([self](std::int64_t count) {
            if (TowerMenuTalentLayer* me = self.Get())
                UI::SetText(me->_test_Coin_Count, UI::MenuBaseExtensions::ToFormattedString(
                                                      static_cast<std::int32_t>(count)));
        })
        .AddTo(this);
    if (_btnRebirth != nullptr) {
        _btnRebirth->SetOnClick([self] {
            if (TowerMenuTalentLayer* me = self.Get())
                me->OnRebirthBtnClicked();
        });
    }
    if (_btnShop != nullptr) {
        _btnShop->SetOnClick([self] {
            if (TowerMenuTalentLayer* me = self.Get())
                me->OnShopBtnClicked();
        });
    }
}

// A purchase needs both halves: a new level of the rebirth talent moves the threshold in the
// texts, and the cores spent change which cells can still be afforded.
void TowerMenuTalentLayer::Reload() {
    ReloadTexts();
    InitTowerTalents();
}

// Recomputes each text from the tables, so it may be called at any time after Bind. A missing
// table raises an exception that ends the redraw at that point and is logged; labels not yet
// reached keep their former texts.
void TowerMenuTalentLayer::ReloadTexts() {
    const auto& tower = Data::TowerUserData::Instance();
    if (tower == nullptr)
        return;
    try {
        const auto stages = TableOrThrow<Config::TowerStageTable>("tower stage");
        const auto rebirths = TableOrThrow<Config::TowerRebirthSkillTable>("tower rebirth");
        const std::uint32_t floor = ShownFloor();
        const Config::OneTowerStage* stage = stages->GetStageByFloor(floor);
        if (stage == nullptr) {
            // Before the first tower battle no floor is shown yet: the labels keep their texts.
            Flint::FlintLog::LogError("tower talents: no stage row for floor " +
                                      std::to_string(floor));
            return;
        }
        const float multiple = stage->rewardmultiple();
        const Config::OneTowerStage* next = nullptr;
        // Takes the first row in table order with a larger multiple, which is the nearest
        // milestone only while the rows run by ascending floor. With multiples 1, 1, 1.5, 2 and
        // the current row at 1, the 1.5 row is chosen. The pointer stays valid because `stages` is
        // held for the whole block.
        for (const auto& e : stages->Contents()) {
            if (e.value().rewardmultiple() > multiple) {
                next = &e.value();
                break;
            }
        }
        if (next != nullptr) {
            UI::SetText(_turnedTimes, TranslationManager::FormatById(MilestoneText, next->floor(),
                                                                     next->rewardmultiple()));
            ShowObjectOf(_nextMilepost, true);
        } else {
            // No row has a higher multiple, so there is no milestone left to announce.
            ShowObjectOf(_nextMilepost, false);
        }
        // Stored in a field because the rebirth click compares against it later. It must be set
        // before the button test and the tip below, which both read it.
        _targetFloor =
            Config::TowerRebirthRules::TargetFloor(RebirthLevel(*tower), *rebirths, *stages);
        // This compares the saved floor, not the one the battle shows. With a threshold of 31,
        // floor 30 greys the button, and so does floor 31 without a trial coin.
        if ((tower->Floor()->Value() < _targetFloor ||
             Data::UserData::Instance().GetItemCount(TrialCoin) <= 0) &&
            _btnRebirth != nullptr)
            UI::GreyButton(_btnRebirth->GetGameObject());
        UI::SetText(_rebirthTip, TranslationManager::FormatById(RebirthTipText, _targetFloor));
        // The week reward catches its own exceptions, so a week without targets does not keep the
        // preview below from being drawn.
        ReloadWeekReward();
        ReloadRebirthPreview(multiple);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("tower talents: ") + e.what());
    }
}

// Expects a loaded tower, which ReloadTexts has already checked. It shows the first target above
// the best floor, or the highest target once that is reached. With targets 30, 50 and 80, a best
// floor of 30 shows 50, and a best floor of 80 shows 80 marked as done.
void TowerMenuTalentLayer::ReloadWeekReward() {
    const auto& tower = Data::TowerUserData::Instance();
    const std::uint32_t best = tower->BestFloor()->Value();
    try {
        const auto rewards = TableOrThrow<Config::TowerRewardTable>("tower reward");
        const auto& targets = rewards->GetRewardConfig(tower->CurrentWeek()).target();
        if (targets.empty())
            throw std::runtime_error("the week has no targets");
        // The highest floor is found in a pass of its own, because the choice below depends on
        // whether the best floor has already reached it.
        std::uint32_t highest = 0;
        for (const auto& t : targets)
            highest = std::max(highest, t.floor());
        const Config::TowerRewardTarget* target = nullptr;
        for (const auto& t : targets) {
            // Once everything is reached the match is on the top floor itself; before that, the
            // first larger floor wins, so the targets need to be listed in ascending order for it
            // to be the nearest.
            if (best >= highest ? t.floor() == highest : t.floor() > best) {
                target = &t;
                break;
            }
        }
        // With a nonempty list one of the two conditions is met by at least the highest target, so
        // this only guards the dereferences below.
        if (target == nullptr)
            throw std::runtime_error("no target above the best floor");
        UI::SetText(_firstTaskFloor, TranslationManager::FormatById(
                                         FirstReachText, std::to_string(target->floor())));
        if (const auto items = Config::ItemTable::Instance())
            UI::SetText(_rewardItemName, items->GetName(items->GetItemById(target->rewarditem())));
        // Rewards count double while the tower activity runs, so a reward of 50 reads ×100.
        // Without the time table the plain amount is shown.
        const auto times = Config::ActivityTimeTable::Instance();
        const bool doubled =
            times != nullptr &&
            times->IsActivityEnabled(Flint::ClientTime::ServerOpenTime, Flint::ClientTime::Now(),
                                     Config::ActivityTimeTable::ActivityTimeType::Tower);
        UI::SetText(_rewardItemCount,
                    "×" + std::to_string(target->rewardnum() * (doubled ? 2 : 1)));
        // For a highest floor of 1 or more this is the same as best >= highest: with 80, a best of
        // 79 is not done (79 > 79 fails) and 80 is.
        UI::SetText(_isFinished, TranslationManager::GetTransResultById(
                                     best > highest - 1u ? DoneText : NotDoneText));
    } catch (const std::exception& e) {
        // Ends here for an empty week as well as for a missing table. Only the floor label gets a
        // fallback text.
        Flint::FlintLog::Log(std::string("tower talents: no first-reach reward: ") + e.what());
        UI::SetText(_firstTaskFloor, NoWeekFloorText);
    }
}

// Both the reward and the multiple belong to the shown floor, so the preview follows the battle
// and not the saved floor. It has no catch of its own; a missing table is handled by ReloadTexts.
void TowerMenuTalentLayer::ReloadRebirthPreview(float multiple) {
    const auto stages = TableOrThrow<Config::TowerStageTable>("tower stage");
    const float reward = Config::TowerRebirthRules::RebirthReward(ShownFloor(), *stages);
    UI::SetText(_rebirthReward, TranslationManager::FormatById(
                                    RebirthRewardText,
                                    UI::MenuBaseExtensions::ToFormattedString(reward), multiple));
}

// Cells are created only while the grid is empty, so later calls refresh the existing ones. A
// missing grid gives false here and is reported by LoadGrid.
void TowerMenuTalentLayer::InitTowerTalents() {
    LoadGrid(_grid != nullptr && _grid->GetGameObject()->GetTransform()->ChildCount() == 0);
}

// With isAdd it clones one cell per table row; without it, it refills the children already there.
// Cells and rows are paired by position, so the grid's children must stay in table order and
// nothing else may be placed among them.
void TowerMenuTalentLayer::LoadGrid(bool isAdd) {
    // The template itself must not be seen; each clone is switched on separately below.
    if (_pref != nullptr)
        _pref->SetActive(false);
    const auto talents = Config::TowerPassiveSkillTable::Instance();
    // The template is needed only for cloning, so a refresh works without it.
    if (talents == nullptr || _grid == nullptr || (isAdd && _pref == nullptr)) {
        Flint::FlintLog::LogError(
            "tower talents: the talent table or the cell template is missing");
        return;
    }
    platform::Transform* cells = _grid->GetGameObject()->GetTransform();
    const int shown = cells->ChildCount();
    int i = 0;
    platform::WeakRef<TowerMenuTalentLayer> self = this;
    for (const auto& entry : talents->Contents()) {
        // A refresh never creates cells: with 5 cells and 6 rows, the sixth row is passed over.
        if (!isAdd && i >= shown)
            break;
        GameObject* cell =
            isAdd ? Flint::FlintExtensions::Clone(_pref) : cells->GetChild(i)->GetGameObject();
        cell->SetActive(true);
        cell->SetName(std::to_string(entry.key()));
        auto* item = cell->GetComponent<TowerTalentItem>();
        if (isAdd) {
            // Passing false keeps the clone's local placement instead of its world placement when
            // the parent changes; the scale is then set to 1 explicitly.
            cell->GetTransform()->SetParent(cells, false);
            cell->GetTransform()->SetLocalScale({1, 1, 1});
            if (item != nullptr) {
                // Given once, at creation, because the cell keeps it through later refreshes. The
                // cell calls it after a purchase, and by then the layer may be gone, hence the
                // weak reference.
                item->ReloadAllTalentItems = [self] {
                    if (TowerMenuTalentLayer* me = self.Get())
                        me->Reload();
                };
            }
        }
        if (item != nullptr)
            item->Init(entry.key(), entry.value());
        ++i;
    }
    // Layout and scroll position are touched only after cells were created. On a refresh,
    // resetting the scroll would throw the player back to the start of the list after each
    // purchase.
    if (isAdd) {
        _grid->Reposition();
        if (_sv != nullptr)
            _sv->ResetPosition();
    }
}

void TowerMenuTalentLayer::OnShopBtnClicked() {
    GotoShop();
}

// Checks the floor, works out where the rebirth restarts, asks the player, and sends the request
// only on a yes. The battle reset and the settlement follow when the server has answered.
void TowerMenuTalentLayer::OnRebirthBtnClicked() {
    const auto& tower = Data::TowerUserData::Instance();
    if (tower == nullptr)
        return;
    // The floor is tested again because it can differ from what it was when the button was drawn.
    // Until ReloadTexts has computed a threshold, _targetFloor holds its initial 31.
    if (tower->Floor()->Value() < _targetFloor) {
        if (_btnRebirth != nullptr)
            UI::GreyButton(_btnRebirth->GetGameObject());
        return;
    }
    // Worked out before the dialog opens, since the question names this floor. If the table is
    // missing no question is asked, so the initial 1 is never shown.
    std::uint32_t restart = 1;
    try {
        const auto rebirths = TableOrThrow<Config::TowerRebirthSkillTable>("tower rebirth");
        restart = Config::TowerRebirthRules::RestartFloor(RebirthLevel(*tower), *rebirths);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("tower rebirth: ") + e.what());
        return;
    }
    const std::string title = TranslationManager::FormatById(RebirthQuestionText, restart);
    auto* base = UI::UIManager::BaseInstance();
    if (base == nullptr)
        return;
    // The title is captured by value because the dialog is created later, after this method has
    // returned.
    base->StartCoroutine(base->popMenuAsync<UI::WhetherMenu>(
        "WhetherMenu", UI::MenuGroup::Global,
        [title](UI::WhetherMenu* dialog) {
            if (dialog == nullptr)
                return;
            // The server's answer can arrive after the dialog was closed, so the dialog is looked
            // up again before it is closed from here.
            platform::WeakRef<UI::WhetherMenu> asked = dialog;
            dialog->ShowTrueOrFalse(title, [asked] {
                auto* rest = Net::OXRestClient::Instance();
                if (rest == nullptr)
                    return;
                Tower::TowerRebirth(*rest, [asked](double gain) {
                    if (UI::WhetherMenu* open = asked.Get())
                        open->unpopMe();
                    // Runs on the main runner, not on the dialog just closed or on the layer, so
                    // that neither one's end cuts the settlement short.
                    platform::RoutineRunner::Main().StartCoroutine(LoadRebirthMenu(gain));
                });
            });
        },
        true, {}));
}

// Awaits the battle reset fully before the settlement opens, so the result appears over a battle
// already restarted. Without a game manager the reset is skipped and the settlement still shows.
platform::Routine TowerMenuTalentLayer::LoadRebirthMenu(double corecount) {
    if (auto* game = Data::GameManager::Instance()) {
        platform::Routine reset = game->ResetGameTowerUlmarch({});
        co_await std::move(reset);
    }
    if (!Data::BattleResultTargets::Installed()) {
        Flint::FlintLog::LogError("tower rebirth: no settlement menu");
        co_return;
    }
    // The gain is cut to a whole number for the item list: 12.7 cores are shown as 12.
    platform::Routine shown = Data::BattleResultTargets::Current().ModeSettlement(
        static_cast<std::int32_t>(Data::SettlementType::TowerRebirth), true,
        {{RebirthCoreItem, static_cast<std::int64_t>(corecount)}}, {});
    co_await std::move(shown);
}

// Closes the tower's battle menu and leaves the battle; the rest of the trip runs in the callback
// handed to LeaveBattle.
void TowerMenuTalentLayer::GotoShop() {
    if (auto* battle = UI::BattleMenuUIGroupManager::Instance())
        battle->unpopMenu<TestTowerBattleMenuLogic>(false);
    // Captures nothing, so it can run after the talent layer is destroyed along with the battle's
    // menus.
    const auto onQuit = [] {
        auto* base = UI::UIManager::BaseInstance();
        if (base == nullptr)
            return;
        // This coroutine lambda must stay free of captures: the closure is a temporary that is
        // gone once the statement ends, and a resumed coroutine would read its captures through a
        // dangling pointer.
        base->StartCoroutine([]() -> platform::Routine {
            if (auto* main = UI::MainMenuUIGroupManager::Instance())
                main->BackToMainMenu();
            // The menus closed above (the portal's among them) give the town back only once they
            // are gone: a building clicked before that is refused without a word.
            while (true) {
                // Menu and town are looked up again on each frame, because either may not exist
                // yet while the game is returning from battle.
                auto* menu = Hub::MainMenuLogic::Instance();
                Hub::MainScene* town = menu != nullptr ? menu->GetMainScene() : nullptr;
                if (town != nullptr && town->IsFree()) {
                    town->StartCoroutine(town->OnBuildingClick(town->GetBuilding(
                        static_cast<std::uint32_t>(Config::BuildingType::BlackMarket))));
                    break;
                }
                co_await platform::NextFrame{};
            }
            // The black market opens after its building's own routine: no time limit.
            while (true) {
                auto* main = UI::MainMenuUIGroupManager::Instance();
                auto* market =
                    main != nullptr ? main->getMenu<BlackMarket::BlackMarketMenuLogic>() : nullptr;
                if (market != nullptr) {
                    market->TabToTowerShop();
                    co_return;
                }
                co_await platform::NextFrame{};
            }
        }());
    };
    // The hook may be unset, and calling an empty one would fail, so it is tested first.
    if (Hub::AllButtonMenuLogic::GiveBackTo.LeaveBattle)
        Hub::AllButtonMenuLogic::GiveBackTo.LeaveBattle(onQuit);
    else
        Flint::FlintLog::Log("tower talents: no battle to leave for the shop");
}

// ---- TowerTalentItem ----

void TowerTalentItem::Bind() {
    // Init runs on each refresh, so the lookups are done once per cell and skipped afterwards.
    if (_bound)
        return;
    _bound = true;
    GameObject* root = GetGameObject();
    _icon = UI::PartAt<platform::ui::UiSprite>(root, "Icon");
    _desc = UI::PartAt<platform::ui::UiLabel>(root, "Desc");
    _nextDesc = UI::PartAt<platform::ui::UiLabel>(root, "NextDesc");
    _cost = UI::PartAt<platform::ui::UiLabel>(root, "Cost");
    _floortip = UI::PartAt<platform::ui::UiLabel>(root, "FloorTip");
    _lv = UI::PartAt<platform::ui::UiLabel>(root, "Lv");
    _alreadyMax = UI::PartAt<platform::ui::UiLabel>(root, "AlreadyMax");
    _upgradeBtn = UI::PartAt<platform::ui::UiButton>(root, "btnUpgrade");
}

// Draws the whole cell from the current data. Since the same cell is refilled after each purchase,
// states a former pass may have left, such as the floor tip or a greyed button, are reset before
// they are decided anew.
void TowerTalentItem::Init(std::uint32_t talentKey, const Config::OneTowerPassiveSkill& talentRow) {
    Bind();
    // Keeps the row's address, not a copy; the purchase later needs only the key.
    _talent = {talentKey, &talentRow};
    ShowObjectOf(_floortip, false);
    const auto& tower = Data::TowerUserData::Instance();
    std::uint32_t level = 0;
    if (tower != nullptr) {
        // A talent without an entry here has not been bought, and its level stays 0.
        for (const auto& passive : *tower->PassiveSkills()) {
            if (passive && passive->Id() == talentKey) {
                level = passive->Level()->Value();
                break;
            }
        }
    }
    try {
        if (tower == nullptr)
            throw std::runtime_error("no tower character");
        ShowObjectOf(_lv, level != 0);
        UI::SetText(_lv, std::to_string(level));
        const auto skills = TableOrThrow<Config::SkillTable>("skill");
        const Config::OneSkill& skill = skills->GetSkillInfoById(talentRow.passiveskill());
        if (_icon != nullptr) {
            if (auto* atlases = Flint::AtlasManager::Instance())
                atlases->SetSpriteBySkillSpriteName(Config::SkillTable::GetIconName(skill), _icon);
        }
        GameObject* button = _upgradeBtn != nullptr ? _upgradeBtn->GetGameObject() : nullptr;
        // The colour comes back first, because an earlier pass may have greyed the button; the
        // checks further down grey it again if needed.
        if (button != nullptr)
            UI::ColourButton(button);
        // cost(level) is the price of the step from this level to the next. With three costs,
        // levels 0, 1 and 2 pay cost(0), cost(1) and cost(2), and level 3 shows the maximum mark.
        if (level < static_cast<std::uint32_t>(talentRow.cost_size())) {
            _costCount = talentRow.cost(static_cast<int>(level));
            UI::SetText(_cost, UI::MenuBaseExtensions::ToFormattedString(_costCount));
            ShowObjectOf(_alreadyMax, false);
        } else {
            ShowObjectOf(_upgradeBtn, false);
            ShowObjectOf(_alreadyMax, true);
        }
        const double cores = tower->MagicCore()->Value();
        // Whether a next level can be described comes from the skill's own rows, while the price
        // above comes from the talent row's cost list.
        const bool hasNext = HasLevel(skill, level + 1);
        const std::string next =
            hasNext ? TranslationManager::FormatById(NextLevelText,
                                                     skills->GetDescription(skill, level + 1, 1))
                    : std::string();
        // The rebirth talent's values are floors, but the skill text writes them as percentages.
        // With the texts noted in the header, "3000%层" becomes "30层". The longer pattern has to go
        // first: the shorter one is its ending and would leave "3000层".
        if (talentKey == TowerMenuTalentLayer::REBIRTH_SKILL_ID) {
            const std::string floorWord = TranslationManager::GetTransResultById(FloorWord);
            const std::string percentFloor = TranslationManager::GetTransResultById(PercentFloor);
            const std::string percent = TranslationManager::GetTransResultById(Percent);
            UI::SetText(_desc, level == 0
                                   ? std::string()
                                   : ReplaceAll(ReplaceAll(skills->GetDescription(skill, level, 1),
                                                           percentFloor, floorWord),
                                                percent, floorWord));
            if (hasNext) {
                const std::string nextWord = TranslationManager::GetTransResultById(NextFloorWord);
                UI::SetText(_nextDesc, ReplaceAll(ReplaceAll(next, percentFloor, nextWord), percent,
                                                  nextWord));
                ShowObjectOf(_nextDesc, true);
                const auto rebirths = TableOrThrow<Config::TowerRebirthSkillTable>("tower rebirth");
                // The next level may also demand a best floor. A missing row throws, and the catch
                // below then takes the upgrade button away.
                const auto* row = rebirths->GetConfigByLevel(level + 1);
                if (row == nullptr)
                    throw std::runtime_error("no rebirth row for level " +
                                             std::to_string(level + 1));
                const std::uint32_t need = row->needfloor();
                const std::uint32_t best = tower->BestFloor()->Value();
                // Reaching the floor exactly is enough: with a need of 50, a best floor of 49
                // shows the tip and 50 does not.
                if (best < need) {
                    ShowObjectOf(_floortip, true);
                    UI::SetText(_floortip, TranslationManager::FormatById(NeedFloorText, need));
                }
                // Either lack greys the button, while the tip above appears only for the floor.
                if ((cores < _costCount || best < need) && button != nullptr)
                    UI::GreyButton(button);
            } else {
                ShowObjectOf(_nextDesc, false);
            }
        } else {
            if (cores < _costCount && button != nullptr)
                UI::GreyButton(button);
            UI::SetText(_desc,
                        level == 0 ? std::string() : skills->GetDescription(skill, level, 1));
            UI::SetText(_nextDesc, next);
            ShowObjectOf(_nextDesc, hasNext);
        }
    } catch (const std::exception& e) {
        // A cell whose data could not be read in full offers no purchase: price and next level are
        // blanked and the button is hidden.
        UI::SetText(_cost, "");
        UI::SetText(_nextDesc, "");
        ShowObjectOf(_upgradeBtn, false);
        ShowObjectOf(_nextDesc, false);
        Flint::FlintLog::LogError(std::string("tower talent ") + std::to_string(talentKey) + ": " +
                                  e.what());
    }
    if (_upgradeBtn != nullptr) {
        platform::WeakRef<TowerTalentItem> self = this;
        _upgradeBtn->SetOnClick([self] {
            if (TowerTalentItem* me = self.Get())
                me->OnUpgradeBtnClicked();
        });
    }
}

// The cores are compared again at the click, as they may have been spent since the cell was drawn.
// Too few cores end the click without a message.
void TowerTalentItem::OnUpgradeBtnClicked() {
    const auto& tower = Data::TowerUserData::Instance();
    auto* rest = Net::OXRestClient::Instance();
    if (tower == nullptr || rest == nullptr || tower->MagicCore()->Value() < _costCount)
        return;
    platform::WeakRef<TowerTalentItem> self = this;
    Tower::BuyPassive(*rest, _talent.first, [self] {
        // The cell may be gone when the server answers. If it is still there, the whole tab is
        // redrawn and not just this cell, because the cores spent affect the others too.
        TowerTalentItem* me = self.Get();
        if (me != nullptr && me->ReloadAllTalentItems)
            me->ReloadAllTalentItems();
    });
}

}  // namespace Orvex::Tower
