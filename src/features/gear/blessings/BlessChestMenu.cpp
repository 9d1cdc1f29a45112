/*
 * Runs the blessing chest screen: an opening animation, the cards appearing one by one, a first
 * pick that opens the chest, then purchases of the remaining cards. Init picks the chest through
 * Show and starts PlayOpening once the menu is active; that leads to ShowCards, which unlocks the
 * card buttons at the end. Each card click enters ShowCard, where the chest's IsShow value decides
 * between opening and buying. The coroutines hold the menu weakly and test it after waiting, since
 * it can be destroyed meanwhile.
 */
#include "features/gear/blessings/BlessChestMenu.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "Messages/BlessChestMsg.pb.h"
#include "features/gear/blessings/BlessPieces.h"
#include "features/gear/blessings/BlessRequests.h"
#include "features/gear/blessings/BlessRewardBox.h"
#include "features/progression/guide/GuideSeams.h"
#include "framework/ChildRefList.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "state/model/UserData.h"
#include "state/records/BlessChestData.h"
#include "state/updates/StateTargets.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Blessings {

using Data::BlessChestData;
using Data::UserData;
using platform::GameObject;

namespace {

constexpr float kOpeningSeconds = 1.0f;

void Float(std::int32_t textId) {
    Data::StateTargets::Current().PopFloatingBar(BlessPieces::Says(textId));
}

void LogFailed(const char* what, const std::exception& e) {
    Flint::FlintLog::LogError(std::string("blessing chest ") + what + ": " + e.what(),
                              Flint::FlintLogType::UI);
}

}  // namespace

// Copies the two intervals and the template references. The shown chest, the watches and the
// opening and closing flags are not copied, so a new member that belongs to the template must be
// added here by hand.
BlessChestMenu::BlessChestMenu(const BlessChestMenu& other)
    : UI::MenuBase(other),
      _showCardInterval(other._showCardInterval),
      _revealInterval(other._revealInterval) {
    const GameObject* source = other.GetGameObject();
    _btnConfirm.CopyFrom(other._btnConfirm, source);
    _openChestGo.CopyFrom(other._openChestGo, source);
    _clickCardHintGo.CopyFrom(other._clickCardHintGo, source);
    _buyCardHintGo.CopyFrom(other._buyCardHintGo, source);
    _rewards = Flint::ChildRefList<BlessRewardBox>::Copy(other._rewards, source);
}

BlessChestMenu::~BlessChestMenu() {
    _watches.Dispose();
}

void BlessChestMenu::OnDestroy() {
    _watches.Dispose();
    UI::MenuBase::OnDestroy();
}

// Gives null for an index out of range as well as for a card the template lacks, so callers test
// the result instead of checking the index.
BlessRewardBox* BlessChestMenu::Card(int index) const {
    if (index < 0 || index >= static_cast<int>(_rewards.size()))
        return nullptr;
    return Part(_rewards[static_cast<std::size_t>(index)]);
}

void BlessChestMenu::ShowConfirm(bool shown) {
    UI::Show(BlessPieces::GameObjectOf(Part(_btnConfirm)), shown);
}

platform::Routine BlessChestMenu::Init() {
    platform::WeakRef<BlessChestMenu> self = this;
    if (auto* confirm = Part(_btnConfirm)) {
        confirm->SetOnClick([self] {
            if (self)
                self->OnBtnConfirmClicked(self->Part(self->_btnConfirm)
                                              ? self->Part(self->_btnConfirm)->GetGameObject()
                                              : nullptr);
        });
    }
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->HideAllMenusExcept<BlessChestMenu>();
    // Show must run before the test below: it sets `_showedChest`, and leaves it unset when no
    // chest is held.
    Show();
    if (!_showedChest) {
        // The battle screen offers the chest only while one is held; nothing to open or send.
        Flint::FlintLog::Log("BlessChestMenu: no blessing chest held", Flint::FlintLogType::UI);
        ShowConfirm(false);
        co_await UI::MenuBase::Init();
        if (self)
            self->unpopMe();
        co_return;
    }
    UI::Show(Part(_openChestGo), true);
    // A menu opens inactive: the opening starts once it is shown.
    _openingDue = true;
    StartOpeningWhenShown();
    _watches.Add(_showedChest->IsShow()->Subscribe([self](bool isShow) {
        if (self)
            self->ShowConfirm(isShow);
    }));
    co_await UI::MenuBase::Init();
}

// Called from both Init and OnEnable, because either may come last. The flag is cleared before the
// coroutine starts, so the opening plays once even if the menu is disabled and enabled again.
void BlessChestMenu::StartOpeningWhenShown() {
    if (!_openingDue || !GetGameObject()->ActiveInHierarchy())
        return;
    _openingDue = false;
    StartCoroutine(PlayOpening());
}

void BlessChestMenu::OnEnable() {
    UI::MenuBase::OnEnable();
    StartOpeningWhenShown();
}

platform::Routine BlessChestMenu::PlayOpening() {
    platform::WeakRef<BlessChestMenu> self = this;
    co_await platform::WaitForSeconds{kOpeningSeconds};
    if (!self)
        co_return;
    UI::Show(self->Part(self->_openChestGo), false);
    self->ShowCardInTurn();
}

void BlessChestMenu::Show() {
    const auto& chests = *UserData::Instance().BlessChests();
    std::shared_ptr<BlessChestData> lowest;
    // Picks the chest with the lowest ID and skips null entries: from 7, 3 and 5 it takes 3.
    for (const auto& chest : chests) {
        if (chest && (!lowest || chest->ID() < lowest->ID()))
            lowest = chest;
    }
    if (!lowest)
        return;
    _showedChest = lowest;
    platform::WeakRef<BlessChestMenu> self = this;
    // The two hints exclude each other: an unopened chest asks for a card to be clicked, an opened
    // one offers the rest for sale.
    _watches.Add(lowest->IsShow()->Subscribe([self](bool isShow) {
        if (!self)
            return;
        UI::Show(self->Part(self->_clickCardHintGo), !isShow);
        UI::Show(self->Part(self->_buyCardHintGo), isShow);
    }));
    const auto& rewards = lowest->Rewards();
    // Only indices with both a card and a reward are bound. With 5 cards and 3 rewards `_bound` is
    // 3, and cards 3 and 4 get no description and stay hidden; with 3 cards and 5 rewards the last
    // two rewards have no card.
    _bound = static_cast<int>(std::min(_rewards.size(), rewards.size()));
    if (_rewards.size() != rewards.size())
        Flint::FlintLog::LogWarning("BlessChestMenu: chest " + std::to_string(lowest->ID()) +
                                        " has " + std::to_string(rewards.size()) + " rewards for " +
                                        std::to_string(_rewards.size()) + " cards",
                                    Flint::FlintLogType::UI);
    for (int i = 0; i < static_cast<int>(_rewards.size()); ++i) {
        BlessRewardBox* card = Card(i);
        if (!card)
            continue;
        if (i < _bound) {
            card->SetDescription(rewards[static_cast<std::size_t>(i)], lowest->IsShow()->Value(),
                                 [self, lowest, i] {
                                     // The callback owns a reference to the chest, so the data
                                     // stays alive for a click even if the player's list drops it.
                                     if (self)
                                         self->StartCoroutine(self->ShowCard(lowest, i));
                                 });
        }
        card->GetGameObject()->SetActive(false);
    }
    DisableButtons();
}

void BlessChestMenu::ShowCardInTurn() {
    GetGameObject()->SetActive(true);
    StartCoroutine(ShowCards());
}

// The first card appears at once and each later one after a further interval: three cards come at
// 0, 1 and 2 intervals. The buttons, locked by Show, are released after the last card, so no card
// can be clicked while others are still appearing.
platform::Routine BlessChestMenu::ShowCards() {
    platform::WeakRef<BlessChestMenu> self = this;
    for (int i = 0; i < _bound; ++i) {
        if (i > 0) {
            co_await platform::WaitForSeconds{_showCardInterval};
            if (!self)
                co_return;
        }
        if (BlessRewardBox* card = self->Card(i))
            card->GetGameObject()->SetActive(true);
    }
    self->EnableButtons();
}

void BlessChestMenu::SetButtons(bool enabled) {
    for (int i = 0; i < static_cast<int>(_rewards.size()); ++i)
        if (BlessRewardBox* card = Card(i))
            BlessPieces::Enable(card->BtnShow(), enabled);
}

void BlessChestMenu::DisableButtons() {
    SetButtons(false);
}

void BlessChestMenu::EnableButtons() {
    SetButtons(true);
}

// One entry for two actions. While the chest is unopened, the clicked card is the pick that opens
// it; afterwards the same click is an offer to buy that card. The chest is passed in as a shared
// pointer so that it outlives the waits.
platform::Routine BlessChestMenu::ShowCard(std::shared_ptr<BlessChestData> chest, int index) {
    platform::WeakRef<BlessChestMenu> self = this;
    auto* rest = Net::OXRestClient::Instance();
    if (!chest || !rest || index < 0 || index >= static_cast<int>(chest->Rewards().size()))
        co_return;
    if (!chest->IsShow()->Value()) {
        state = StateTouched;
        // In this chest the pick always counts as card 0. A click on card 2 exchanges cards 2 and
        // 0, then calls this coroutine again with index 0, which skips this branch and sends the
        // request. Nothing is read from the menu after that wait.
        if (chest->ID() == FirstCardChestId && index != 0) {
            BlessRewardBox* touched = Card(index);
            BlessRewardBox* first = Card(0);
            if (touched && first)
                touched->Exchange(*first);
            co_await ShowCard(chest, 0);
            co_return;
        }
        // Locks every card while the request is out, so a second click cannot send another
        // opening.
        DisableButtons();
        std::optional<Message::BlessChestMsg> reply;
        try {
            platform::Task<Message::BlessChestMsg> sent =
                Blessings::ShowBlessChest(*rest, chest->ID(), index);
            reply = co_await sent;
        } catch (const std::exception& e) {
            LogFailed("opening", e);
        }
        if (!self)
            co_return;
        if (!reply) {
            // No reply means the request threw: the chest counts as unopened still, and the
            // buttons come back for another try.
            self->EnableButtons();
            co_return;
        }
        // A refusal that carries the chest is handled like a success, and the cards are revealed.
        // Only a refusal without it closes the menu.
        if (reply->success() || reply->has_targetchest()) {
            self->StartCoroutine(self->RevealCards(index));
            self->EnableButtons();
            Guide::GuideSeams::Trigger(OpenedGuide);
        } else {
            Float(OpenedBeforeText);
            self->unpopMe();
            co_return;
        }
        self->ShowConfirm(true);
        co_return;
    }

    const auto reward = chest->Rewards()[static_cast<std::size_t>(index)];
    // A missing reward or one already obtained makes the click do nothing, before any price is
    // looked up.
    if (!reward || reward->Got()->Value())
        co_return;
    const std::optional<std::int64_t> price = BlessRewardBox::CardPrice(*reward);
    if (!price)
        co_return;  // logged by the price look-up; nothing is sent for a card without a price
    platform::Task<Net::OXRestClient*> paid =
        UI::MenuBaseExtensions::Purchase(this, CoinId, *price);
    // The client pointer that Purchase yields is used just as a yes or no: null means the purchase
    // does not go ahead, and no request is sent.
    const bool mayBuy = co_await paid;
    if (!self)
        co_return;
    if (!mayBuy) {
        self->ShowConfirm(true);
        co_return;
    }
    std::optional<Message::BlessChestMsg> reply;
    try {
        platform::Task<Message::BlessChestMsg> sent =
            Blessings::ShowBlessChest(*rest, chest->ID(), index);
        reply = co_await sent;
    } catch (const std::exception& e) {
        LogFailed("purchase", e);
    }
    if (!self || !reply)
        co_return;
    BlessRewardBox* card = self->Card(index);
    if (reply->success()) {
        if (card)
            self->StartCoroutine(card->Buy());
    } else if (reply->has_targetchest()) {
        const auto& shown = reply->targetchest();
        // The size is tested first so that a shorter reward list is not read past its end. If the
        // returned chest marks this reward as obtained, the card plays its purchase despite the
        // refusal; otherwise the failure text is shown.
        if (index < shown.rewards_size() && shown.rewards(index).got()) {
            if (card)
                self->StartCoroutine(card->Buy());
        } else {
            Float(BuyFailedText);
        }
    } else {
        Float(ChestGoneText);
        self->unpopMe();
        co_return;
    }
    self->ShowConfirm(true);
}

// The chosen card turns first, the others together after one interval. The flag passed to Reveal
// tells the chosen card from the rest, and `index` is skipped in the loop so that it is not
// revealed twice.
platform::Routine BlessChestMenu::RevealCards(int index) {
    platform::WeakRef<BlessChestMenu> self = this;
    if (BlessRewardBox* chosen = Card(index))
        StartCoroutine(chosen->Reveal(true));
    co_await platform::WaitForSeconds{_revealInterval};
    if (!self)
        co_return;
    for (int i = 0; i < self->_bound; ++i) {
        BlessRewardBox* card = self->Card(i);
        if (i != index && card)
            self->StartCoroutine(card->Reveal(false));
    }
}

void BlessChestMenu::OnBtnConfirmClicked(GameObject* go) {
    (void)go;
    // The removal is sent only for an opened chest; closing before a pick sends nothing. The menu
    // closes either way, without waiting for an answer.
    if (_showedChest && _showedChest->IsShow()->Value())
        if (auto* rest = Net::OXRestClient::Instance())
            Blessings::RemoveChest(*rest, _showedChest->ID());
    unpopMe();
}

void BlessChestMenu::unpopMe(bool cached) {
    // Several paths can close the menu, among them a late reply after a confirm click. The flag
    // lets the first one through, so the menus hidden in Init are reverted once.
    if (_closing)
        return;
    _closing = true;
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->RevertAllMenus();
    UI::MenuBase::unpopMe(cached);
}

}  // namespace Orvex::Blessings
