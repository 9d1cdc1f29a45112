/*
 * Drives the trial page from the user's trial code, a single number from which the tables parse
 * trial id, floor and progress. Init subscribes to that code and redraws map, sweep rewards and
 * monster skills on each value, while a second subscription draws the attempt counter from chances
 * and tickets. The sweep and battle buttons share one payment check: with nothing to pay with they
 * open the purchase popup, otherwise both go through EnterTrial, with a flag telling them apart.
 * OnAwake must have cached the widgets before the rest runs, and the subscriptions live until the
 * next Init or OnDestroy.
 */
#include "features/modes/trial/TrialMenuLogic.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Configs/ChestConfig.pb.h"
#include "Messages/PlayMethodMsg.pb.h"
#include "app/AppSeams.h"
#include "battle/flow/GameManager.h"
#include "features/modes/trial/TrialRequests.h"
#include "battle/results/SettlementMenuLogic.h"
#include "battle/results/SettlementType.h"
#include "data/activities/ActivityTimeTable.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "data/modes/ChestConfigTable.h"
#include "data/modes/TrialConfigTable.h"
#include "data/shop/TicketType.h"
#include "features/progression/guide/GuideManager2.h"
#include "features/hero/ChooseLoadout.h"
#include "features/hero/SkillBox.h"
#include "battle/flow/StartAfterMapLoading.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CombineLatest.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "state/model/ItemData.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Trial {
namespace {

using platform::GameObject;
using TrialTables = Config::TrialConfigTable;

// Tints for the chest marks on the progress bar: plain white once the progress has reached the
// mark, cyan while it is still ahead.
constexpr platform::Color kMarkReached{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Color kMarkAhead{0.0f, 1.0f, 1.0f, 1.0f};

// A user without the ticket item has 0 tickets, not an error.
std::int64_t TrialTickets() {
    const auto item =
        Data::UserData::Instance().GetItemSafely(Config::ConfigsExtensions::TRIAL_TICKET_ID);
    return item != nullptr ? item->Count()->Value() : 0;
}

// Resolves a code in three steps: trial id to row, floor to that row's config, player level to the
// entry. The same code can therefore give different monsters and chests at different levels. A
// missing table throws, which the handler in Init catches and logs.
const TrialTables::Entry& TrialEntryOf(std::int32_t code) {
    const auto table = TrialTables::Instance();
    if (table == nullptr)
        throw std::runtime_error("no trial table");
    const auto& row = table->GetTrialConfig(TrialTables::ParseTrialId(code));
    return table->GetTrialEntryByPlayerLevel(
        table->GetConfigByFloor(row, TrialTables::ParseFloor(code)),
        Data::UserData::Instance().Level()->Value());
}

// Throws without a chest table, since a reference has no empty value to return.
const Config::OneChestConfig& TrialChestOf(std::uint32_t type) {
    const auto chests = Config::ChestConfigTable::Instance();
    if (chests == nullptr)
        throw std::runtime_error("no chest table");
    return chests->GetChestByQuality(type);
}

// True while the trial activity is enabled at the current client time, counted against the
// server's opening time. A missing table means no doubling.
bool DoubleTrialRewards() {
    const auto table = Config::ActivityTimeTable::Instance();
    return table != nullptr &&
           table->IsActivityEnabled(Flint::ClientTime::ServerOpenTime, Flint::ClientTime::Now(),
                                    Config::ActivityTimeTable::ActivityTimeType::Trial);
}

// "name x count" per item of the chest's first treasure, a line each.
std::string TrialChestDescription(const Config::OneChestConfig& chest, bool doubled) {
    // Each item adds a line break before its text, and the first one is cut off at the end. With
    // the pattern unchanged, items A x 5 and B x 1 doubled give "Ax10", a line break and "Bx2". A
    // chest without treasure gives an empty string.
    std::string text;
    if (chest.treasure().empty())
        return text;
    const auto items = Config::ItemTable::Instance();
    for (const auto& item : chest.treasure(0).itemgroup()) {
        const std::string name =
            items != nullptr ? items->GetName(items->GetItemById(item.itemid())) : std::string();
        text += "\n" + UI::TranslationManager::Format(
                           UI::TranslationManager::GetTermTranslation("{0}x{1}"), name,
                           item.itemcount() * (doubled ? 2 : 1));
    }
    return text.empty() ? text : text.substr(1);
}

// Every cell of a grid goes; the template lives outside it.
void ClearTrialGrid(GameObject* grid) {
    // Works on its own copy of the child list, so destroying cells cannot disturb the loop.
    const std::vector<platform::Transform*> cells = grid->GetTransform()->Children();
    for (platform::Transform* cell : cells)
        GameObject::Destroy(cell->GetGameObject());
}

}  // namespace

void TrialMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    using platform::ui::UiButton;
    using platform::ui::UiLabel;
    BtnMapDetail = UI::PartAt<UiButton>(root, "BtnMapDetail");
    BtnBattle = UI::PartAt<UiButton>(root, "BtnBattle");
    BtnReturn = UI::PartAt<UiButton>(root, "BtnReturn");
    BtnAddKey = UI::PartAt<UiButton>(root, "Counter/BtnAddKey");
    _btnFarm = UI::PartAt<UiButton>(root, "BtnFarm");
    GridReward = root->Find("GridReward");
    PrefabReward = root->Find("PrefabReward");
    GridSkill = root->Find("GridSkill");
    PrefabSkill = root->Find("PrefabSkill");
    noSkillLable = root->Find("noSkillLable");
    MapTitle = UI::PartAt<UiLabel>(root, "MapTitle");
    KeyCount = UI::PartAt<UiLabel>(root, "Counter/KeyCount");
    _ticketName = UI::PartAt<UiLabel>(root, "Counter/ticketName");
    _ticketCount = UI::PartAt<UiLabel>(root, "Counter/ticketCount");
    Progress = UI::PartAt<platform::ui::UiProgressBar>(root, "Progress");
    _progressLabel = UI::PartAt<UiLabel>(root, "Progress/Label");
    BackGround = UI::PartAt<platform::ui::UiSprite>(root, "BackGround");
    SkillInfoPanle = root->Find("SkillInfoPanle");
    _commonMenu = root->Find("CommonMenu");
    _commonMenuBtnClose = UI::PartAt<UiButton>(root, "CommonMenu/BtnClose");
    _bestChest = UI::PartAt<platform::ui::UiSprite>(root, "BestChest/Chest");
    // The lists are emptied before they are filled, so a second call would not append duplicates
    // and shift the indexes that ShowMapInfo relies on.
    _boxes.clear();
    for (int i = 0; i < 3; ++i)
        _boxes.push_back(
            UI::PartAt<platform::ui::UiSprite>(root, "Progress/box" + std::to_string(i)));
    _rewards.clear();
    for (int i = 0; i < RewardBoxes; ++i)
        _rewards.push_back(UI::PartAt<UI::ItemBox>(root, "BestChest/reward" + std::to_string(i)));
}

// Either currency is enough: 0 chances and 1 ticket can still pay, and only 0 of both sends the
// player to the purchase popup.
bool TrialMenuLogic::NothingToPayWith() {
    return Data::UserData::Instance().TrialChance()->Value() < 1 && TrialTickets() <= 0;
}

void TrialMenuLogic::onStart() {
    UI::MenuBase::onStart();
    // The buttons are wired once per menu object; later starts only run the base part.
    if (_wired)
        return;
    _wired = true;
    platform::WeakRef<TrialMenuLogic> self = this;
    // Binds a button to a member function through a weak reference, so a click after the menu is
    // gone does nothing. A button missing from the layout is skipped.
    const auto click = [self](platform::ui::UiButton* button, void (TrialMenuLogic::*act)()) {
        if (button != nullptr) {
            button->SetOnClick([self, act] {
                if (TrialMenuLogic* me = self.Get())
                    (me->*act)();
            });
        }
    };
    // Opening and closing the detail panel are the same handler with a different flag:
    // BtnMapDetail passes true, the panel's close button false.
    const auto show = [self](platform::ui::UiButton* button, bool shown) {
        if (button != nullptr) {
            button->SetOnClick([self, shown] {
                if (TrialMenuLogic* me = self.Get(); me != nullptr && me->_commonMenu != nullptr)
                    me->_commonMenu->SetActive(shown);
            });
        }
    };
    show(BtnMapDetail, true);
    show(_commonMenuBtnClose, false);
    click(_btnFarm, &TrialMenuLogic::OnBtnFarmClicked);
    click(BtnBattle, &TrialMenuLogic::OnBtnBattleClicked);
    click(BtnAddKey, &TrialMenuLogic::OnBtnAddDailyCountClicked);
    if (BtnReturn != nullptr) {
        BtnReturn->SetOnClick([self] {
            if (TrialMenuLogic* me = self.Get())
                me->unpopMe();
        });
    }
}

// The parameter is ignored: what the page shows comes from the user data alone.
platform::Routine TrialMenuLogic::Init(Param) {
    return Init();
}

platform::Routine TrialMenuLogic::Init() {
    // Drops the subscriptions of an earlier Init; without this, opening the page again would draw
    // every change twice.
    _subscriptions.Clear();
    auto& user = Data::UserData::Instance();
    platform::WeakRef<TrialMenuLogic> self = this;
    _subscriptions.Add(user.Trial()->Subscribe([self](std::int32_t code) {
        TrialMenuLogic* me = self.Get();
        if (me == nullptr)
            return;
        // A code the tables cannot answer leaves the menu as it was.
        try {
            // The three draws look the code up separately and may throw when a table or row is
            // missing. The exception is caught here so that it does not escape into the code that
            // publishes the new value.
            me->ShowMapInfo(code);
            me->ShowRewards(code);
            me->ShowMonsterSkills(code);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("TrialMenu: ") + e.what());
        }
    }));
    ShowKeyCount();
    _subscriptions.Add(
        platform::rx::CombineLatest(
            static_cast<const platform::rx::Observable<std::int32_t>&>(*user.TrialChance()),
            user.GetItemCountObservable(Config::ConfigsExtensions::TRIAL_TICKET_ID),
            [](std::int32_t chances, std::int64_t tickets) {
                return std::pair<std::int32_t, std::int64_t>(chances, tickets);
            })
            .Subscribe([self](const std::pair<std::int32_t, std::int64_t>& drawn) {
                if (TrialMenuLogic* me = self.Get())
                    me->DrawCounter(drawn.first, drawn.second);
            }));
    if (auto* guides = Guide::GuideManager2::Instance())
        guides->TriggerGuide(OpenGuide);
    co_await UI::MenuBase::Init();
}

// Writes the bare number of chances to KeyCount, apart from the counter text that DrawCounter
// builds. The subscription joins the same set, so Init and OnDestroy end it with the others.
void TrialMenuLogic::ShowKeyCount() {
    platform::WeakRef<TrialMenuLogic> self = this;
    _subscriptions.Add(Data::UserData::Instance().TrialChance()->Subscribe([self](std::int32_t n) {
        if (TrialMenuLogic* me = self.Get())
            UI::SetText(me->KeyCount, std::to_string(n));
    }));
}

void TrialMenuLogic::DrawCounter(std::int32_t chances, std::int64_t tickets) {
    // Chances are shown first, and tickets only take over when the chances are used up. With 2
    // chances and 3 tickets the text is 2 over the daily number; with 0 and 3 it is "3" under the
    // ticket name; with 0 and 0 it is the chances again.
    if (chances < 1 && tickets != 0) {
        UI::SetText(_ticketName, UI::TranslationManager::GetTransResultById(TicketsText));
        UI::SetText(_ticketCount, std::to_string(tickets));
    } else {
        UI::SetText(_ticketName, UI::TranslationManager::GetTransResultById(ChancesText));
        UI::SetText(_ticketCount, std::to_string(chances) + "/" + std::to_string(DailyChances));
    }
    // The add button appears only when both are 0, so a player who still has a ticket is not
    // offered more.
    if (BtnAddKey != nullptr)
        BtnAddKey->GetGameObject()->SetActive(chances == 0 && tickets == 0);
}

void TrialMenuLogic::ShowMapInfo(std::int32_t code) {
    const auto table = TrialTables::Instance();
    if (table == nullptr)
        return;
    const std::int32_t floor = TrialTables::ParseFloor(code);
    const std::int32_t progress = TrialTables::ParseProgress(code);
    const auto& row = table->GetTrialConfig(TrialTables::ParseTrialId(code));
    if (BackGround != nullptr)
        BackGround->SetSpriteName(TrialTables::GetSceneName(row));
    // The title is filled with the map name, the current floor and the row's param count, in that
    // order.
    UI::SetText(MapTitle,
                platform::SafeFormat(UI::TranslationManager::GetTransResultById(TitleText),
                                     table->GetMapName(row), floor, row.param_size()));
    // Progress is a percentage while the bar takes a fraction: 40 sets the bar to about 0.4 and
    // the label to "40%".
    if (Progress != nullptr)
        Progress->SetValue(static_cast<float>(progress) * 0.01f);
    UI::SetText(_progressLabel, platform::SafeFormat("{0}%", progress));
    const auto& chest = TrialChestOf(TrialEntryOf(code).chesttype());
    const std::string& sprite = Config::ChestConfigTable::GetChestQuality(chest);
    for (std::size_t i = 0; i < _boxes.size(); ++i) {
        if (_boxes[i] == nullptr)
            continue;
        _boxes[i]->SetSpriteName(sprite);
        // The index is capped at 2, the last mark, so an extra box would reuse it instead of
        // reading past the marks.
        const std::int32_t mark = MarkPercents[std::min<std::size_t>(i, 2)];
        // A mark counts as reached at exactly its percentage, not only above it.
        _boxes[i]->SetColor(progress >= mark ? kMarkReached : kMarkAhead);
    }
    if (_bestChest != nullptr)
        _bestChest->SetSpriteName(sprite);
    // Collects the item ids of all treasures in the chest, each id once and in the order first
    // met. Treasures with items 1, 2 and 2, 3 give 1, 2, 3. The search is linear, which suits such
    // short lists.
    std::vector<std::uint32_t> items;
    for (const auto& treasure : chest.treasure()) {
        for (const auto& item : treasure.itemgroup()) {
            if (std::find(items.begin(), items.end(), item.itemid()) == items.end())
                items.push_back(item.itemid());
        }
    }
    for (std::size_t i = 0; i < _rewards.size(); ++i) {
        if (_rewards[i] == nullptr)
            continue;
        // Boxes beyond the number of items are hidden, and items beyond the number of boxes are
        // not shown. Ids only are passed on, without counts.
        const bool shown = i < items.size();
        _rewards[i]->GetGameObject()->SetActive(shown);
        if (shown)
            _rewards[i]->SetDescription(items[i]);
    }
}

void TrialMenuLogic::ShowRewards(std::int32_t code) {
    const auto table = TrialTables::Instance();
    if (table == nullptr)
        return;
    // The player's level goes in along with the code, so the sweep's chests can differ between
    // players on the same floor.
    const auto chests = table->GetChests(code, Data::UserData::Instance().Level()->Value());
    // The button follows the code both ways: a code with chests gives the sweep back.
    if (_btnFarm != nullptr)
        _btnFarm->SetIsEnabled(!chests.empty());
    if (chests.empty() || GridReward == nullptr || PrefabReward == nullptr)
        return;
    ClearTrialGrid(GridReward);
    // Asked once before the loop, so all cells of one draw agree even if the activity ends
    // meanwhile.
    const bool doubled = DoubleTrialRewards();
    for (const auto& [type, count] : chests) {
        const auto& chest = TrialChestOf(type);
        GameObject* cell = GameObject::Instantiate(PrefabReward, GridReward);
        // The template is kept hidden in the layout, so its copy has to be switched on.
        cell->SetActive(true);
        if (auto* sprite = cell->GetComponent<platform::ui::UiSprite>())
            sprite->SetSpriteName(Config::ChestConfigTable::GetChestQuality(chest));
        if (GameObject* label = cell->Find("count"))
            UI::SetText(label->GetComponent<platform::ui::UiLabel>(), "x" + std::to_string(count));
        if (GameObject* label = cell->Find("info/desc"))
            UI::SetText(label->GetComponent<platform::ui::UiLabel>(),
                        TrialChestDescription(chest, doubled));
    }
    // The grid places its cells only after all of them have been added.
    if (auto* grid = GridReward->GetComponent<platform::ui::UiGrid>())
        grid->Reposition();
}

void TrialMenuLogic::ShowMonsterSkills(std::int32_t code) {
    if (GridSkill == nullptr || PrefabSkill == nullptr)
        return;
    // A new code replaces the earlier code's boxes.
    ClearTrialGrid(GridSkill);
    const auto& entry = TrialEntryOf(code);
    int added = 0;
    if (!entry.monsters().empty()) {
        // Only the first monster group is read. Ids of 0 are empty slots and get no box.
        for (const std::uint32_t id : entry.monsters(0).monsterextraskill()) {
            if (id == 0)
                continue;
            GameObject* cell = GameObject::Instantiate(PrefabSkill, GridSkill);
            cell->SetActive(true);
            if (auto* box = cell->GetComponent<Hero::SkillBox>())
                box->SetDescription(id, {}, 1);
            ++added;
        }
    }
    if (auto* grid = GridSkill->GetComponent<platform::ui::UiGrid>())
        grid->Reposition();
    // Counts the boxes really added, so a list holding nothing but zeros still shows the "no
    // skills" label.
    if (noSkillLable != nullptr)
        noSkillLable->SetActive(added == 0);
}

// State 1 starts the delayed display; any other state hides the panel at once. A pending display
// is stopped first in both cases, otherwise the panel could open after the button had been
// released.
void TrialMenuLogic::ShowSkillInfo(GameObject* btn, std::int32_t skillState,
                                   const std::string& des) {
    if (_showSkillCor.IsRunning())
        StopCoroutine(_showSkillCor);
    _showSkillCor = {};
    if (skillState == 1) {
        _showSkillCor = StartCoroutine(ShowSkillInfoLater(btn, des));
    } else if (SkillInfoPanle != nullptr) {
        SkillInfoPanle->SetActive(false);
    }
}

// The text is taken by value because the routine sleeps before using it, when the caller's string
// may be gone.
platform::Routine TrialMenuLogic::ShowSkillInfoLater(GameObject* btn, std::string des) {
    co_await platform::WaitForSeconds{SkillInfoDelay};
    if (SkillInfoPanle == nullptr)
        co_return;
    SkillInfoPanle->SetActive(true);
    if (GameObject* label = SkillInfoPanle->Find("des"))
        UI::SetText(label->GetComponent<platform::ui::UiLabel>(), des);
    // Hangs the panel under the button that asked for it. Without a button it stays under its
    // present parent.
    if (btn != nullptr)
        SkillInfoPanle->GetTransform()->SetParent(btn->GetTransform(), true);
}

void TrialMenuLogic::OnBtnFarmClicked() {
    if (NothingToPayWith()) {
        PopAddTrialChanceMenu();
        return;
    }
    MopUp();
}

void TrialMenuLogic::MopUp() {
    auto* game = Data::GameManager::Instance();
    // A sweep is refused while a mystery battle is running in the background; the player only gets
    // a short message.
    if (game != nullptr && game->CurrentMode() == Data::GameMode::Mystery &&
        game->isRunBackGround()) {
        UI::KZExtensions::PopFloatingBar(UI::TranslationManager::GetTransResultById(SweepBusyText));
        return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    // Captures nothing from the menu, so the result can be shown even if the trial page was closed
    // before the reply arrived.
    EnterTrial(*rest, true, 0, [](const Message::PlayMethodMsg& reply) {
        auto* global = UI::GlobalMenuUIGroupManager::Instance();
        if (global == nullptr)
            return;
        // The code is read when the reply is handled, not when the button was pressed.
        const auto code = static_cast<std::int32_t>(Data::UserData::Instance().Trial()->Value());
        Param param{Data::SettlementType::Trial, code};
        // The settlement menu gets its values by position: type, code, the rewards if there are
        // any, then the flag. With no rewards the flag moves up to third place, so a reader of
        // this list must tell the two apart by type.
        if (!reply.rewards().empty()) {
            Data::SettlementMenuLogic::TrialRewards rewards;
            for (const auto& entry : reply.rewards())
                rewards[entry.key()] = entry.value();
            param.emplace_back(std::move(rewards));
        }
        param.emplace_back(true);  // no battle record to show
        global->StartCoroutine(global->popMenuAsync<UI::MenuBase>(
            Data::SettlementMenuLogic::VictoryMenuName, {}, true, std::move(param)));
    });
}

void TrialMenuLogic::OnBtnBattleClicked() {
    // The play mode check comes before payment, so a player who may not enter is not asked to buy
    // chances first.
    if (!UI::MenuBaseExtensions::CanEnterPlayMode(
            static_cast<std::int32_t>(Data::GameMode::Mystery)))
        return;
    if (NothingToPayWith()) {
        PopAddTrialChanceMenu();
        return;
    }
    EnterBattle();
}

void TrialMenuLogic::EnterBattle() {
    platform::WeakRef<TrialMenuLogic> self = this;
    // The start is put off until a loadout has been chosen, with the saved mystery loadout as the
    // initial value. The chosen id comes back in the callback, which does nothing if the menu is
    // gone.
    StartCoroutine(Hero::ChooseLoadoutThenStart(
        Data::UserData::Instance().BattleCfgMystery()->Value(), [self](std::uint32_t id) {
            if (self)
                self->StartGame(id);
        }));
}

void TrialMenuLogic::StartGame(std::uint32_t battleCfgId) {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    // The entry always names loadout 0; the battle starts with the chosen one.
    EnterTrial(*rest, false, 0, [battleCfgId](const Message::PlayMethodMsg&) {
        // Runs in two stages: the entry reply starts the map loading, and the loading then starts
        // the battle. The loadout id is copied into both callbacks, so neither needs this menu,
        // which may be gone by then.
        Data::StartAfterMapLoading(
            [battleCfgId](Data::GameManager& game, std::function<void(float)> progress) {
                game.StartGameMystery(std::move(progress), battleCfgId);
            });
    });
}

void TrialMenuLogic::OnBtnAddDailyCountClicked() {
    PopAddTrialChanceMenu();
}

void TrialMenuLogic::PopAddTrialChanceMenu() {
    // The purchase popup is opened through the menu's own group, so without one there is nothing
    // to do.
    UI::UIManager* group = GroupController.Get();
    if (group == nullptr)
        return;
    // The group is passed as an argument instead of being captured. Arguments are copied into the
    // coroutine's frame, whereas captures belong to the temporary lambda, which is destroyed while
    // the routine is still waiting.
    StartCoroutine([](UI::UIManager* menus) -> platform::Routine {
        platform::Task<bool> confirmed = UI::MenuBaseExtensions::ShowBuyTicket(
            *menus, static_cast<std::int32_t>(Config::TicketType::Trial),
            static_cast<std::int32_t>(Data::UserData::Instance().TrialBuyDaily()->Value()));
        // Nothing is bought until the popup returns true, and the connection is looked up only
        // after the wait.
        if (!co_await confirmed)
            co_return;
        if (auto* rest = Net::OXRestClient::Instance())
            BuyTrialTimes(*rest);
    }(group));
}

void TrialMenuLogic::OnDestroy() {
    // Ends the subscriptions before the base class tears the menu down, so no value is drawn into
    // a half-destroyed page.
    _subscriptions.Dispose();
    UI::MenuBase::OnDestroy();
}

}  // namespace Orvex::Trial
