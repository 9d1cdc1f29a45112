/*
 * Fills and runs one row of the floor ranking. The overload taking a floor sets the time and
 * message, passes the player summary to the other overload, which stores it in _data, and then
 * wires the buttons. RefreshHelp decides afresh whether help is on offer whenever the user's floor
 * or today's help count changes. The clicks start coroutines that can outlast the row, so they
 * hold it weakly and test it again after waiting. OnHelpClicked runs its checks before the
 * purchase and starts the fight after it, while LeaveMsg sends the entered text and then updates
 * the menu's cache and the row.
 */
#include "features/modes/floorrank/FloorPlayerBox.h"

#include <exception>
#include <string>
#include <utility>

#include "Configs/Stage.pb.h"
#include "DataStructs/RankData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "data/modes/StageTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/TicketType.h"
#include "features/modes/floorrank/FloorTimeRankMenu.h"
#include "features/progression/guide/GuideManager2.h"
#include "framework/FlintLog.h"
#include "features/modes/floorrank/FloorRankRequests.h"
#include "net/OXRestClient.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/HintWidgets.h"

namespace Orvex::FloorRank {

namespace {

constexpr std::int32_t kTimeText = 10739;
constexpr std::int32_t kMessageText = 10740;
constexpr std::int32_t kCannotFightText = 10741;
constexpr std::int32_t kGuideFirstText = 10742;
constexpr std::int32_t kLeaveTitleText = 10744;
constexpr std::int32_t kNewMessageText = 10745;
constexpr std::int32_t kPlaceholderText = 10822;

// Replace puts the new handler in place of the old one. Rows are refilled for each floor shown, so
// adding handlers instead would make one click run the actions of earlier floors too. A missing
// button is skipped.
void RowClick(const platform::WeakRef<platform::GameObject>& button, std::function<void()> click) {
    if (platform::GameObject* go = button.Get())
        platform::ui::UiEventListener::Get(go)->onClick.Replace(
            [click = std::move(click)](platform::GameObject*) {
                // Calling an empty std::function would throw, so an empty click does nothing.
                if (click)
                    click();
            });
}

bool FloorHelpUnlocked() {
    return Config::SystemUnlockConfigTable::IsSystemUnlocked(
        Data::UserData::Instance().SystemUnlock()->Value(), Config::SystemUnlockType::FloorHelp);
}

}  // namespace

void FloorPlayerBox::Awake() {
    Bind();
}

// The subscriptions hang on the user singleton's values, which do not belong to the row, so they
// are released here along with it.
void FloorPlayerBox::OnDestroy() {
    _dis.Dispose();
    FlintBehaviour::OnDestroy();
}

// Finds the parts by the child names BuildFloorRow gives them; a name changed there must change
// here too. Awake and both SetDescription overloads call this, so a row can be filled before its
// Awake has run.
void FloorPlayerBox::Bind() {
    if (_bound)
        return;
    // The copy constructor hands on only the base, so a cloned row starts with _bound false and
    // looks up its own children instead of keeping the source's.
    _bound = true;
    platform::GameObject* root = GetGameObject();
    _name = UI::PartAt<platform::ui::UiLabel>(root, "Name");
    _message = UI::PartAt<platform::ui::UiLabel>(root, "Message");
    _battlePoint = UI::PartAt<platform::ui::UiLabel>(root, "BattlePoint");
    _time = UI::PartAt<platform::ui::UiLabel>(root, "Time");
    _cost = UI::PartAt<platform::ui::UiLabel>(root, "BtnHelp/Cost");
    _avatar = UI::PartAt<platform::ui::UiSprite>(root, "Avatar");
    _btnDetail = root->Find("BtnDetail");
    _btnLeaveMessage = root->Find("BtnLeaveMessage");
    _btnHelp = root->Find("BtnHelp");
    // The message panel is the menu's, shared by its rows.
    if (auto* menu = GetGameObject()->GetComponentInParent<FloorTimeRankMenu>(true))
        _inputer = UI::PartAt<UI::StringInputer>(menu->GetGameObject(), "Inputer");
}

// Returns false when the price table is missing, when it has no price for this count, or when the
// lookup throws. Callers must read cost only after true.
bool FloorPlayerBox::NextHelpCost(std::pair<std::uint32_t, std::int64_t>& cost) {
    const auto tickets = Config::TicketConfigTable::Instance();
    if (!tickets)
        return false;
    auto& user = Data::UserData::Instance();
    try {
        // Prices count from one: with 2 helps used today, this asks for the price of the 3rd.
        return tickets->GetCostByIdAndTimes(
            user, Config::TicketType::FloorHelp,
            static_cast<std::uint32_t>(user.DailyFloorHelpCount()->Value()) + 1, cost);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("floor help price: ") + e.what());
        return false;
    }
}

// Refills the row for a player on the given floor. It may run many times on one row, so everything
// bound to the floor before is dropped or replaced.
void FloorPlayerBox::SetDescription(const Data::FloorPlayerProto& player, std::uint32_t floor) {
    Bind();
    // The old subscriptions captured the old floor. If they stayed after a move from floor 12 to
    // 13, a change of the user's floor would run RefreshHelp for both, and the later call would
    // decide the button.
    _dis.Clear();
    UI::SetText(_time, UI::TranslationManager::FormatById(kTimeText, player.seconds()));
    UI::SetText(_message, UI::TranslationManager::FormatById(
                              kMessageText, UI::NewUIText::EscapeMarkup(player.message())));
    // Stores _data, which RefreshHelp compares with the user, so it must come before the
    // subscriptions below.
    SetDescription(player.data());
    const bool own = player.data().id() == Data::UserData::Instance().ID()->Value();
    UI::Show(_btnDetail, !own);
    UI::Show(_btnLeaveMessage, own);
    platform::WeakRef<FloorPlayerBox> self = this;
    RowClick(_btnLeaveMessage, [self, floor] {
        if (self)
            self->StartCoroutine(self->LeaveMsg(floor));
    });
    // The help button depends on two changing values, the user's floor and today's count, and
    // either one triggers the same full recalculation. Both subscriptions go into _dis, which the
    // next fill clears.
    if (_btnHelp) {
        auto& user = Data::UserData::Instance();
        user.Floor()
            ->Subscribe([self, floor](std::uint32_t) {
                if (self)
                    self->RefreshHelp(floor);
            })
            .AddTo(_dis);
        user.DailyFloorHelpCount()
            ->Subscribe([self, floor](std::int32_t) {
                if (self)
                    self->RefreshHelp(floor);
            })
            .AddTo(_dis);
        RowClick(_btnHelp, [self] {
            if (self)
                self->StartCoroutine(self->OnHelpClicked());
        });
    }
}

// The button needs a price, the unlock, the user standing on this floor and a row that is not the
// user's own. For a user on floor 12, another player's row on floor 12 qualifies, but the same
// player's row on floor 11 does not. Without a price the label reads 0, on a hidden button.
void FloorPlayerBox::RefreshHelp(std::uint32_t floor) {
    std::pair<std::uint32_t, std::int64_t> cost{0, 0};
    const bool priced = NextHelpCost(cost);
    auto& user = Data::UserData::Instance();
    const bool own = _data != nullptr && _data->id() == user.ID()->Value();
    UI::Show(_btnHelp, priced && FloorHelpUnlocked() && user.Floor()->Value() == floor && !own);
    UI::SetText(_cost, std::to_string(priced ? cost.second : 0));
}

void FloorPlayerBox::SetDescription(const Data::SimpleUserData& data) {
    Bind();
    // A private copy, so the row does not depend on the lifetime of the caller's message or of the
    // menu's cached ranking.
    _data = std::make_shared<Data::SimpleUserData>(data);
    UI::SetText(_name, UI::NewUIText::EscapeMarkup(data.name()));
    if (platform::ui::UiSprite* avatar = _avatar.Get())
        avatar->SetSpriteName(data.avatar());
    UI::SetText(_battlePoint, std::to_string(data.combatpoint()));
    const bool other = data.id() != Data::UserData::Instance().ID()->Value();
    UI::Show(_btnDetail, other);
    // The handler shares ownership of the summary and does not touch the row, so it needs no weak
    // reference.
    std::shared_ptr<Data::SimpleUserData> summary = _data;
    RowClick(_btnDetail, [summary] {
        auto record = std::make_shared<Data::UserData>();
        try {
            // The summary is expanded into a fresh record, leaving the user singleton alone. If
            // that throws, the error is logged and no menu opens.
            record->InitWithSimpleData(*summary);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("floor ranking: loadout not shown: ") + e.what());
            return;
        }
        auto* battle = UI::BattleMenuUIGroupManager::Instance();
        if (battle == nullptr)
            return;
        UI::MenuBase::Param param;
        param.emplace_back(std::move(record));
        battle->popMenu<UI::MenuBase>("ConfigEditorMenu", {}, true, std::move(param));
    });
}

// Each refusal returns before Purchase, so nothing is charged for a help that cannot start.
platform::Routine FloorPlayerBox::OnHelpClicked() {
    auto* game = Data::GameManager::Instance();
    if (game == nullptr || !game->CanFightWithFloorBoss()) {
        UI::KZExtensions::PopFloatingBar(
            UI::TranslationManager::GetTransResultById(kCannotFightText));
        co_return;
    }
    auto& user = Data::UserData::Instance();
    if (const auto stages = Config::StageTable::Instance()) {
        try {
            const auto& stage = Config::StageTable::GetStageConfigByLevel(
                stages->GetStageByFloor(static_cast<std::int32_t>(user.Floor()->Value())),
                user.Level()->Value());
            auto* guides = Guide::GuideManager2::Instance();
            // Only the first condition of type 1 counts. With types 2, 1, 1 the first is skipped,
            // the second is tested and the break leaves the third unread. Without a guide manager
            // the condition does not block.
            for (const auto& guide : stage.guidecondition()) {
                if (guide.type() != 1)
                    continue;
                if (guides != nullptr && !guides->isGuideFinished(guide.guideid())) {
                    UI::KZExtensions::PopFloatingBar(
                        UI::TranslationManager::GetTransResultById(kGuideFirstText));
                    co_return;
                }
                break;
            }
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("floor help: ") + e.what());
        }
    }
    std::pair<std::uint32_t, std::int64_t> cost{0, 0};
    // Asked again at the click, so the purchase uses the current count and not the price last
    // drawn.
    if (!NextHelpCost(cost)) {
        Flint::FlintLog::LogError("今日邀请已达上限");
        co_return;
    }
    platform::WeakRef<FloorPlayerBox> self = this;
    Net::OXRestClient* const paid =
        co_await UI::MenuBaseExtensions::Purchase(nullptr, cost.first, cost.second);
    // The row may have been destroyed during the purchase, so self is tested before _data is read
    // through it.
    if (!paid || !self)
        co_return;
    // The client only checks the price; the fight's own request books the help.
    if (auto* current = Data::GameManager::Instance())
        current->FightWithBoss(self->_data);
    // Closing the ranking comes last, since nothing after it uses the row.
    if (auto* battle = UI::BattleMenuUIGroupManager::Instance()) {
        if (auto* menu = battle->getMenu<FloorTimeRankMenu>())
            menu->unpopMe();
    }
}

platform::Routine FloorPlayerBox::LeaveMsg(std::uint32_t floor) {
    UI::StringInputer* inputer = _inputer.Get();
    if (inputer == nullptr)
        co_return;
    platform::WeakRef<FloorPlayerBox> self = this;
    const auto text = co_await inputer->WaitForInput(
        FloorTimeRankMenu::FloorTitle(kLeaveTitleText, floor),
        UI::TranslationManager::GetTransResultById(kPlaceholderText));
    // Without an entered text the routine ends before a request is made.
    if (!text)
        co_return;
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        co_return;
    // The namespace is needed: inside the class, plain LeaveMsg would find the member and not the
    // request function.
    const Message::CommonMsg reply = co_await FloorRank::LeaveMsg(*rest, floor, *text);
    // A refused message was not stored (the request shows why): the row keeps the old one.
    if (!reply.success())
        co_return;
    if (!self)
        co_return;
    // Without this, a later visit to the floor would redraw the old message from the cache. The
    // raw text is stored because SetDescription escapes it when drawing; storing it escaped would
    // escape it twice.
    if (auto* menu = self->GetGameObject()->GetComponentInParent<FloorTimeRankMenu>(true))
        menu->RememberMessage(floor, Data::UserData::Instance().ID()->Value(), *text);
    UI::SetText(self->_message, UI::TranslationManager::FormatById(
                                    kNewMessageText, UI::NewUIText::EscapeMarkup(*text)));
}

}  // namespace Orvex::FloorRank
