/*
 * Drives the duel page: rank and rewards, attempts, re-match price and opponents, plus the
 * purchase, re-match and challenge flows. Init binds the widgets, hooks the buttons and the duel
 * result, then runs a routine that makes sure the duel record exists before subscribing to its
 * values. Opening the page and a re-match both ask for the rank first and the opponents second; a
 * finished duel brings its rank along and asks only for opponents. Flows that touch the page after
 * a wait hold it weakly and test that reference first.
 */
#include "features/modes/duel/ShowDuelArena.h"

#include <exception>
#include <string>
#include <utility>

#include "Messages/PVPMsg.pb.h"
#include "app/AppSeams.h"
#include "app/MapLoadingMenu.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "features/modes/duel/DuelBattleRequests.h"
#include "data/idle/OnHookCalculater.h"
#include "Configs/Item.pb.h"
#include "data/core/ItemTable.h"
#include "data/modes/PVPConfigTable.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/TicketType.h"
#include "features/modes/duel/DuelRequests.h"
#include "features/modes/duel/DuelScreenRules.h"
#include "features/modes/duel/OpponentBox.h"
#include "features/hero/ChooseLoadout.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/MenuSeams.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Duel {
namespace {

using platform::GameObject;
using Rules = DuelScreenRules;

// Hangs an action on a button and skips a null one, so callers can pass a widget that was not
// found.
void OnClick(GameObject* button, std::function<void()> action) {
    if (button != nullptr)
        platform::ui::UiEventListener::Get(button)->onClick.Replace(
            [action = std::move(action)](GameObject*) { action(); });
}

// The price of the next re-match: none when the ticket table has no such purchase.
std::optional<std::pair<std::uint32_t, std::int64_t>> NextRematchCost(std::int32_t refreshTimes) {
    // The table is asked about the purchase to come: after 2 re-matches it gets 3. The cost is an
    // out parameter and is returned only when the lookup reports success.
    const auto tickets = Config::TicketConfigTable::Instance();
    Config::TicketConfigTable::Cost cost{0, 0};
    if (!tickets ||
        !tickets->GetCostByIdAndTimes(Data::UserData::Instance(), Config::TicketType::DuelRematch,
                                      static_cast<std::uint32_t>(refreshTimes + 1), cost))
        return std::nullopt;
    return cost;
}

// The sprite name comes from the item's table row; a missing table or a throwing lookup gives an
// empty name, so the price text can still be shown.
std::string ItemIcon(std::uint32_t item) {
    const auto items = Config::ItemTable::Instance();
    if (!items)
        return {};
    try {
        return items->GetItemById(item).ani();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogWarning(std::string("duel re-match price: ") + e.what());
        return {};
    }
}

}  // namespace

void ShowDuelArena::Bind() {
    GameObject* root = GetGameObject();
    _rematchIcon = root->Find("RematchIcon");
    _notInRank = root->Find("NotInRank");
    _btnAddDuelChance = root->Find("BtnAddDuelChance");
    _btnRematch = root->Find("BtnRematch");
    _duelChanceName = UI::PartAt<platform::ui::UiLabel>(root, "DuelChanceName");
    _duelChance = UI::PartAt<platform::ui::UiLabel>(root, "DuelChance");
    _rematchCost = UI::PartAt<platform::ui::UiLabel>(root, "RematchCost");
    _rank = UI::PartAt<platform::ui::UiLabel>(root, "Rank");
    // Opponent widgets are named from 1 and stored from 0, so "Opponent1" is slot 0. The reward
    // cells below are named from 0.
    for (int i = 0; i < 3; ++i)
        _opponents[i] = UI::PartAt<OpponentBox>(root, "Opponent" + std::to_string(i + 1));
    // Emptied first, because the loop appends: a second Init would otherwise list every cell
    // twice.
    _rewards.clear();
    for (int i = 0;; ++i) {
        auto* cell = UI::PartAt<UI::ItemBox>(root, "Reward" + std::to_string(i));
        if (cell == nullptr)
            break;
        _rewards.emplace_back(cell);
    }
}

// The flows outlive the page's focus (the chooser, the purchase and the loading menus hide the duel
// menu), so they run on the shared runner and check the page after each wait.
void ShowDuelArena::Run(platform::Routine routine) {
    platform::RoutineRunner::Main().StartCoroutine(std::move(routine));
}

void ShowDuelArena::Init(UI::MenuBase* menu) {
    // Binding has to come first, since the click handlers below are put on the widgets it finds.
    Bind();
    _menu = menu;
    platform::WeakRef<ShowDuelArena> self = this;
    OnClick(_btnAddDuelChance.Get(), [self] {
        if (!self)
            return;
        // The lambda captures nothing and takes the page as a parameter. A coroutine keeps its
        // parameters in its own frame, while captures live in the closure object, which is
        // destroyed when this statement ends, possibly with the routine still waiting. The routine
        // at the end of Init is built the same way.
        self->Run([](platform::WeakRef<ShowDuelArena> arena) -> platform::Routine {
            // PopAddDuelChanceMenu lets exceptions through, so each caller catches them. The
            // result is not used here: the attempts line is redrawn by its own subscriptions.
            try {
                platform::Task<bool> bought = arena->PopAddDuelChanceMenu();
                co_await std::move(bought);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("duel attempt purchase: ") + e.what());
            }
        }(self));
    });
    OnClick(_btnRematch.Get(), [self] {
        if (self)
            self->Run(self->OnRematchClicked());
    });
    // A finished duel's result, as its reply rules publish it.
    platform::rx::MessageBroker::Default()
        .Receive<std::shared_ptr<const Message::PVPMsg>>()
        .Subscribe([self](const std::shared_ptr<const Message::PVPMsg>& msg) {
            if (self && msg)
                self->OnDuelFinished(*msg);
        })
        .AddTo(this);
    Run([](platform::WeakRef<ShowDuelArena> arena) -> platform::Routine {
        auto& user = Data::UserData::Instance();
        // The record is asked for only when the model has none. The subscriptions below go through
        // it, so they must not be reached without it.
        if (!user.PVPInfo()) {
            auto* rest = Net::OXRestClient::Instance();
            if (rest == nullptr)
                co_return;
            try {
                platform::Task<void> checked = Duel::CheckPVPChance(*rest);
                co_await std::move(checked);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("duel record: ") + e.what());
                co_return;
            }
            // A refused check leaves no record: the page stays as it is.
            if (!arena || !user.PVPInfo())
                co_return;
        }
        user.GetItemSafely(Rules::kDuelTicket);
        // The counter is made from both the attempts and the tickets held, so a change in either
        // redraws it.
        user.PVPChance()
            ->Subscribe([arena](std::int32_t) {
                if (arena)
                    arena->ShowAttempts();
            })
            .AddTo(arena.Get());
        user.GetItemCountObservable(Rules::kDuelTicket)
            .Subscribe([arena](std::int64_t) {
                if (arena)
                    arena->ShowAttempts();
            })
            .AddTo(arena.Get());
        user.PVPInfo()
            ->ArenaRefreshTimes()
            ->Subscribe([arena](std::int32_t times) {
                if (arena)
                    arena->ShowRematchPrice(times);
            })
            .AddTo(arena.Get());
        // This comes last because it waits for the server; by then the attempts and the price
        // already follow the model.
        co_await arena->ShowInArena();
    }(self));
}

void ShowDuelArena::ShowAttempts() {
    auto& user = Data::UserData::Instance();
    // Both counts are read afresh rather than passed in, so either subscription can call this. The
    // rules then pick the caption, the counter text and whether the buy button is shown.
    const Rules::Attempts shown = Rules::AttemptsShown(
        user.PVPChance()->Value(), user.GetItemCount(Rules::kDuelTicket), user.GetMaxPvpChance());
    UI::SetText(_duelChanceName.Get(),
                UI::TranslationManager::GetTransResultById(shown.CaptionText));
    UI::SetText(_duelChance.Get(), shown.Counter);
    UI::Show(_btnAddDuelChance.Get(), shown.BuyShown);
}

void ShowDuelArena::ShowRematchPrice(std::int32_t refreshTimes) {
    const auto cost = NextRematchCost(refreshTimes);
    // The cost may be none; the rules turn it, with the base gold reward, into the button's state,
    // the icon and the text.
    const Rules::Rematch shown = Rules::RematchShown(
        cost, Data::OnHookCalculater::GetBaseGoldReward(Data::UserData::Instance()));
    if (GameObject* button = _btnRematch.Get()) {
        if (auto* b = button->GetComponent<platform::ui::UiButton>())
            b->SetIsEnabled(shown.Enabled);
    }
    // Without an icon item the icon is hidden and its sprite name is left as it was.
    UI::Show(_rematchIcon.Get(), shown.IconItem.has_value());
    if (GameObject* icon = _rematchIcon.Get(); icon != nullptr && shown.IconItem) {
        if (auto* sprite = icon->GetComponent<platform::ui::UiSprite>())
            sprite->SetSpriteName(ItemIcon(*shown.IconItem));
    }
    // A text id of 0 means there is nothing to translate, and the text stands alone; otherwise the
    // translation is appended to it.
    UI::SetText(
        _rematchCost.Get(),
        shown.Text + (shown.TextId != 0 ? UI::TranslationManager::GetTransResultById(shown.TextId)
                                        : std::string{}));
}

platform::Routine ShowDuelArena::ShowInArena() {
    platform::WeakRef<ShowDuelArena> self = this;
    if (auto* menu = _menu.Get())
        menu->SetState(0);
    UI::MenuSeams::Call("CheckUnfinishedGuide", UI::MenuSeams::Current().CheckUnfinishedGuide);
    platform::Task<std::optional<std::int32_t>> asked = AskSelfRank();
    const std::optional<std::int32_t> rank = co_await std::move(asked);
    // None means that no rank could be had, and then the opponents are not asked for either. A
    // rank of 0 is a valid answer and goes on: the test is on the optional, not on the number in
    // it.
    if (!rank || !self)
        co_return;
    ShowRank(*rank);
    co_await GetAndShowOpponentData();
}

platform::Task<std::optional<std::int32_t>> ShowDuelArena::AskSelfRank() {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        co_return std::nullopt;
    try {
        platform::Task<std::int32_t> asked = Duel::GetSelfPvpRank(*rest);
        co_return co_await std::move(asked);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("duel rank: ") + e.what());
        co_return std::nullopt;
    }
}

// Rank 0 means unranked: the number is hidden and the NotInRank widget shown. With rank 12 the
// label reads "12" and that widget is hidden.
void ShowDuelArena::ShowRank(std::int32_t rank) {
    if (auto* label = _rank.Get()) {
        label->GetGameObject()->SetActive(rank != 0);
        if (rank != 0)
            label->SetText(std::to_string(rank));
    }
    UI::Show(_notInRank.Get(), rank == 0);
    const auto table = Config::PVPConfigTable::Instance();
    // The lookup runs for rank 0 as well. Without a tier the pointer is null, and doubling is not
    // even asked about.
    const auto* tier = table ? table->GetPVPLevel(rank) : nullptr;
    const auto rewards = Rules::TierRewards(tier, tier != nullptr && Rules::DoubledNow());
    // With five cells and three rewards, cells 3 and 4 are hidden, which also clears what a richer
    // tier had shown there.
    for (std::size_t i = 0; i < _rewards.size(); ++i) {
        UI::ItemBox* cell = _rewards[i].Get();
        if (cell == nullptr)
            continue;
        cell->GetGameObject()->SetActive(i < rewards.size());
        if (i < rewards.size())
            cell->SetDescription(rewards[i].first, rewards[i].second);
    }
}

platform::Routine ShowDuelArena::GetAndShowOpponentData() {
    platform::WeakRef<ShowDuelArena> self = this;
    // Hidden before the request, so the old opponents cannot be clicked while new ones are on
    // their way; after a failed request the boxes stay hidden.
    for (const auto& box : _opponents)
        UI::Show(box ? box->GetGameObject() : nullptr, false);
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        co_return;
    Message::PvpOpponentMsg reply;
    try {
        platform::Task<Message::PvpOpponentMsg> asked = Duel::GetDuelOpponent(*rest);
        reply = co_await std::move(asked);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("duel opponents: ") + e.what());
        co_return;
    }
    if (!self)
        co_return;
    // Success is not read: entries the reply lacks are empty slots.
    const auto slots = PvpOpponent::FromReply(reply);
    for (std::size_t i = 0; i < _opponents.size(); ++i) {
        OpponentBox* box = _opponents[i].Get();
        if (box == nullptr)
            continue;
        // An empty slot's box is shown too and gets an opponent without a model, so the box itself
        // must cope with that.
        box->GetGameObject()->SetActive(true);
        box->SetDescription(slots[i], [self](const PvpOpponent& opponent) {
            if (self)
                self->Run(self->OnChallengeClicked(opponent));
        });
    }
}

// The message carries the player's rank, so no rank request is needed before the opponents are
// refreshed.
void ShowDuelArena::OnDuelFinished(const Message::PVPMsg& msg) {
    ShowRank(msg.currentranking());
    Run(GetAndShowOpponentData());
}

// The opponent is taken by value: the routine keeps its own copy and does not depend on the
// caller's object still existing when it runs.
platform::Routine ShowDuelArena::OnChallengeClicked(PvpOpponent opponent) {
    platform::WeakRef<ShowDuelArena> self = this;
    auto& user = Data::UserData::Instance();
    // Kept even if the player then may not enter or does not buy, so LastChallenged gives the last
    // opponent clicked, not the last one fought.
    _opponentData = opponent;
    // Written before any check: the duel mode reads them whenever a duel starts.
    if (const auto& pvp = user.PVPInfo()) {
        pvp->CurrentOpponentData = opponent.UserData();
        pvp->CurrentOpponentIndex = opponent.Index();
    }
    if (!UI::MenuBaseExtensions::CanEnterPlayMode(
            static_cast<std::int32_t>(Data::GameMode::FightWithPlayer)))
        co_return;
    if (Rules::MustBuyFirst(user.PVPChance()->Value(), user.GetItemCount(Rules::kDuelTicket))) {
        // Stays false when the purchase throws, so a failed transfer ends the challenge just as a
        // declined purchase does.
        bool bought = false;
        try {
            platform::Task<bool> asked = PopAddDuelChanceMenu();
            bought = co_await std::move(asked);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("duel attempt purchase: ") + e.what());
        }
        if (!bought || !self)
            co_return;
    }
    // The chooser gets this callback, and the duel starts as a separate routine with the id it
    // passes in.
    Hero::ConfigSelectMenu::Selected start = [self](std::uint32_t id) {
        if (self)
            self->Run(self->StartGame(id));
    };
    platform::Routine choose =
        Hero::ChooseLoadoutThenStart(user.BattleCfgVsPlayer()->Value(), std::move(start));
    co_await std::move(choose);
}

platform::Routine ShowDuelArena::StartGame(std::uint32_t battleCfgId) {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        co_return;
    Message::PVPMsg reply;
    try {
        platform::Task<Message::PVPMsg> asked = Duel::StartDuel(*rest, battleCfgId);
        reply = co_await std::move(asked);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("duel start: ") + e.what());
        co_return;
    }
    // Nothing on screen has changed up to here, so a refusal leaves the player on the page; the
    // loading menu opens only after the server has accepted.
    if (!reply.success())  // the request shows a refusal
        co_return;
    App::MapLoadingMenu* loading = nullptr;
    // The loading menu is optional: without menus, or if the opened object lacks the component, no
    // progress callback is set and the duel still starts.
    if (App::IAppMenus* menus = App::AppSeams::Current().Menus) {
        platform::Task<GameObject*> open =
            menus->PopMenu(App::MenuGroup::Global, "LoadingMenu2", true);
        GameObject* opened = co_await std::move(open);
        loading = opened != nullptr ? opened->GetComponent<App::MapLoadingMenu>() : nullptr;
    }
    Data::GameManager::Progress progress;
    if (loading != nullptr) {
        loading->InitMenu(true);
        // Progress reports may outlast the loading menu; through the weak reference, late ones are
        // dropped.
        platform::WeakRef<App::MapLoadingMenu> screen(loading);
        progress = [screen](float p) {
            if (App::MapLoadingMenu* m = screen.Get())
                m->OnProgress(p);
        };
    }
    if (auto* game = Data::GameManager::Instance())
        game->StartGameVSPlayer(std::move(progress), battleCfgId);
    else
        Flint::FlintLog::LogError("duel start: no game manager");
}

// Gives true only when the popup returned true and the server then accepted the purchase; a
// missing menu group or request client gives false.
platform::Task<bool> ShowDuelArena::PopAddDuelChanceMenu() {
    auto* group = UI::MainMenuUIGroupManager::Instance();
    const auto& pvp = Data::UserData::Instance().PVPInfo();
    if (group == nullptr)
        co_return false;
    // The popup is told how many attempts were bought before, or 0 when there is no duel record
    // yet.
    platform::Task<bool> asked = UI::MenuBaseExtensions::ShowBuyTicket(
        *group, static_cast<std::int32_t>(Config::TicketType::DuelTicket),
        pvp ? static_cast<std::int32_t>(pvp->ChanceBuyTimes()->Value()) : 0);
    if (!co_await std::move(asked))
        co_return false;
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        co_return false;
    platform::Task<Message::PVPMsg> bought = Duel::BuyDuelChance(*rest);
    const Message::PVPMsg reply = co_await std::move(bought);
    co_return reply.success();
}

platform::Routine ShowDuelArena::OnRematchClicked() {
    platform::WeakRef<ShowDuelArena> self = this;
    const auto pvp = Data::UserData::Instance().PVPInfo();
    const auto cost =
        NextRematchCost(pvp ? pvp->ArenaRefreshTimes()->Value() : 0).value_or(std::pair{0u, 0});
    platform::Task<Net::OXRestClient*> paid =
        UI::MenuBaseExtensions::Purchase(_menu.Get(), cost.first, cost.second);
    // Purchase hands back the client to send the request with; null ends the flow before any
    // re-match is asked for.
    Net::OXRestClient* rest = co_await std::move(paid);
    if (rest == nullptr || !self)
        co_return;
    try {
        platform::Task<Message::PVPMsg> asked = Duel::RematchOpponent(*rest);
        const Message::PVPMsg reply = co_await std::move(asked);
        // The page is tested again because the request was another wait; the rank and opponents
        // are refreshed only after an accepted re-match.
        if (!reply.success() || !self)  // the request shows a refusal
            co_return;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("duel re-match: ") + e.what());
        co_return;
    }
    platform::Task<std::optional<std::int32_t>> ranked = AskSelfRank();
    const std::optional<std::int32_t> rank = co_await std::move(ranked);
    // If the rank cannot be had, the page keeps the rank and opponents it was showing, although
    // the re-match itself went through.
    if (!rank || !self)
        co_return;
    ShowRank(*rank);
    co_await GetAndShowOpponentData();
}

}  // namespace Orvex::Duel
