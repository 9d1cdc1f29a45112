/*
 * Shows another player's summary and lets the user follow, greet or invite them. Init takes the
 * summary from the menu parameter, fills the labels and sets the buttons, then keeps it in
 * _simpleUser, which the follow and greet handlers need. onStart wires the buttons, and each
 * action sends a request and updates the menu only if it still exists when the reply comes. The
 * encounter manager is reached through a replaceable slot, which may be empty.
 */
#include "features/social/encounters/SimpleRoleInfoLogic.h"

#include <exception>
#include <string>

#include "DataStructs/SimpleUserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/EncounterMsg.pb.h"
#include "battle/monsters/MonsterManager.h"
#include "data/hero/PromotionConfigTable.h"
#include "features/social/encounters/EncounterManager.h"
#include "features/social/encounters/EncounterRequests.h"
#include "ui/widgets/FindPart.h"
#include "features/social/friends/FriendInfoMenuLogic.h"
#include "features/social/friends/FriendMenuLayer.h"
#include "features/social/friends/FriendMenuLogic.h"
#include "features/social/friends/FriendRecords.h"
#include "features/social/friends/FriendRequests.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/FriendData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "state/updates/StateTargets.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Encounters {
namespace {

using Data::FriendData;
using UI::FindNamedPart;

void Sprite(const platform::WeakRef<platform::ui::UiSprite>& sprite, const std::string& name) {
    if (auto* s = sprite.Get())
        s->SetSpriteName(name);
}

void Enable(const platform::WeakRef<platform::ui::UiButton>& button, bool enabled) {
    if (auto* b = button.Get())
        b->SetIsEnabled(enabled);
}

// The handler keeps a raw pointer to the button's own object, which is enough because the handler
// is stored on that button. A missing button is simply not wired.
void OnClick(const platform::WeakRef<platform::ui::UiButton>& button,
             std::function<void(platform::GameObject*)> action) {
    if (auto* b = button.Get()) {
        platform::GameObject* go = b->GetGameObject();
        b->SetOnClick([go, action = std::move(action)] { action(go); });
    }
}

// Friend counts as following too; having a record with some other relation does not.
bool Following(const FriendData* record) {
    return record != nullptr &&
           (record->Relation() == FriendData::Follow || record->Relation() == FriendData::Friend);
}

// Gives nullptr for a player without a record, which ButtonsFor takes as a stranger.
std::shared_ptr<FriendData> RecordOf(std::uint32_t id) {
    if (const auto& friends = Data::UserData::Instance().Friends()) {
        for (const auto& entry : *friends) {
            if (entry != nullptr && entry->ID() == id)
                return entry;
        }
    }
    return nullptr;
}

}  // namespace

// The slot is a function-local static, so it is constructed on first use, even when the
// registration at the end of the file asks for it during static initialisation. It stays empty
// until something is installed, so callers test the function and then the pointer it returns.
std::function<std::shared_ptr<Data::EncounterManager>()>& SimpleRoleInfoLogic::Manager() {
    static std::function<std::shared_ptr<Data::EncounterManager>()> manager;
    return manager;
}

// Following is offered to anyone not yet followed. Greeting needs a record and no greeting sent
// today; the daily total limits only players already followed. With greetCount at GreetingTotal, a
// followed player cannot be greeted but a recorded, unfollowed one can. A stranger gets Follow on
// and Greet off, and the null test comes first because the later terms read the record.
SimpleRoleInfoLogic::ButtonStates SimpleRoleInfoLogic::ButtonsFor(const Data::FriendData* record,
                                                                  std::int32_t greetCount) {
    ButtonStates states;
    states.Follow = !Following(record);
    states.Greet = record != nullptr &&
                   (!Following(record) || greetCount < Friends::FriendMenuLogic::GreetingTotal) &&
                   record->LastSend().Date() < Flint::ClientTime::Today();
    return states;
}

void SimpleRoleInfoLogic::OnAwake() {
    MenuBase::OnAwake();
    platform::GameObject* root = GetGameObject();
    FindNamedPart(root, Icon, "Icon");
    FindNamedPart(root, RankIcon, "RankIcon");
    FindNamedPart(root, Name, "Name");
    FindNamedPart(root, Id, "Id");
    FindNamedPart(root, BattlePoint, "BattlePoint");
    FindNamedPart(root, Level, "Level");
    FindNamedPart(root, Rank, "Rank");
    FindNamedPart(root, Promotion, "Promotion");
    FindNamedPart(root, Guild, "Guild");
    FindNamedPart(root, Mood, "Mood");
    FindNamedPart(root, Stage, "Stage");
    FindNamedPart(root, _btnLookAt, "btnLookAt");
    FindNamedPart(root, _btnGreet, "btnGreet");
    FindNamedPart(root, _btnInvite, "btnInvite");
    FindNamedPart(root, _btnClose, "btnClose");
    FindNamedPart(root, _viewHolder, "viewHolder");
}

platform::Routine SimpleRoleInfoLogic::Init(Param param) {
    std::shared_ptr<Data::SimpleUserData> summary;
    try {
        // The cast needs exactly this shared pointer type; anything else throws and is logged. The
        // menu then still opens, with its texts unfilled and its follow and greet handlers doing
        // nothing.
        if (!param.empty())
            summary = std::any_cast<std::shared_ptr<Data::SimpleUserData>>(param[0]);
    } catch (const std::bad_any_cast&) {
        Flint::FlintLog::LogError("SimpleUserInfo: the parameter is not a player summary");
    }
    if (summary != nullptr) {
        InitOther(*summary);
        InitBtns(*summary);
    }
    _simpleUser = summary;
    // The parameter is moved away last, after the summary has been copied out of it.
    co_await MenuBase::Init(std::move(param));
}

// One try block covers all the fields, so an exception keeps what was already written and skips
// the rest. Init calls InitBtns separately, so the buttons are set even then.
void SimpleRoleInfoLogic::InitOther(const Data::SimpleUserData& d) {
    try {
        Sprite(Icon, d.avatar());
        UI::SetText(Name,
                    Friends::FriendInfoMenuLogic::GetNameWithColor(d.name(), d.gender() == 1));
        UI::SetText(Id, std::to_string(d.id()));
        // The sprite name is built from the level: level 12 gives "lv12".
        Sprite(RankIcon, "lv" + std::to_string(d.level()));
        UI::SetText(Level, std::to_string(d.level()));
        UI::SetText(BattlePoint, std::to_string(d.combatpoint()));
        UI::SetText(Rank, std::to_string(d.rank()));
        const auto promotions = Config::PromotionConfigTable::Instance();
        if (!promotions)
            throw std::runtime_error("no promotion table");
        // The title comes from two steps: the level picks the promotion config, and the internal
        // level picks the stage within it.
        UI::SetText(Promotion,
                    promotions
                        ->GetInternalStage(promotions->GetPromotionConfigByLevel(d.level()),
                                           d.internallevel())
                        .profession());
        UI::SetText(Guild, UI::NewUIText::EscapeMarkup(d.guildname()));
        UI::SetText(Stage, Friends::FriendInfoMenuLogic::FloorProgress(d.floor()));
        UI::SetText(Mood, UI::NewUIText::EscapeMarkup(d.mood()));
        auto* global = UI::GlobalMenuUIGroupManager::Instance();
        if (global != nullptr && _viewHolder.Get() != nullptr)
            global->ShowPlayerView(_viewHolder->GetTransform(), d);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("SimpleUserInfo: ") + e.what());
    }
}

// The _btnLookAt button carries the follow action, so it takes the Follow state. Inviting needs an
// installed manager that currently allows it.
void SimpleRoleInfoLogic::InitBtns(const Data::SimpleUserData& d) {
    const auto record = RecordOf(d.id());
    const ButtonStates states =
        ButtonsFor(record.get(), Data::UserData::Instance().GreetCount()->Value());
    Enable(_btnLookAt, states.Follow);
    Enable(_btnGreet, states.Greet);
    const auto manager = Manager() ? Manager()() : nullptr;
    Enable(_btnInvite, manager != nullptr && manager->CanInvite());
}

void SimpleRoleInfoLogic::onStart() {
    MenuBase::onStart();
    platform::WeakRef<SimpleRoleInfoLogic> self = this;
    OnClick(_btnClose, [self](platform::GameObject*) {
        // The player view belongs to the global UI manager, not to this menu, so closing the menu
        // has to hide it explicitly. That is done even if the menu itself is already gone.
        if (auto* global = UI::GlobalMenuUIGroupManager::Instance())
            global->HidePlayerView();
        if (self)
            self->unpopMe();
    });
    OnClick(_btnLookAt, [self](platform::GameObject* go) {
        if (self)
            self->FollowFriend(go);
    });
    OnClick(_btnGreet, [self](platform::GameObject* go) {
        if (self)
            self->GreetFriend(go);
    });
    OnClick(_btnInvite, [self](platform::GameObject* go) {
        if (self)
            self->Invite(go);
    });
}

void SimpleRoleInfoLogic::FollowFriend(platform::GameObject*) {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr || _simpleUser == nullptr)
        return;
    platform::WeakRef<SimpleRoleInfoLogic> self = this;
    Friends::Get(*rest, _simpleUser->id(), Friends::FriendRecords::ActFollow, "1",
                 [self](const Message::CommonMsg& reply) {
                     // Buttons change only on an accepted reply, so after a refusal the follow
                     // button can be tapped again. If the menu has been closed, the notice and the
                     // list refresh are skipped as well.
                     if (!reply.success() || !self)
                         return;
                     Enable(self->_btnLookAt, false);
                     Enable(self->_btnGreet, true);
                     Data::StateTargets::Current().PopFloatingBar(
                         UI::TranslationManager::GetTransResultById(FollowedText));
                     Friends::FriendMenuLayer::RefreshFriendsFansList();
                 });
}

void SimpleRoleInfoLogic::GreetFriend(platform::GameObject*) {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr || _simpleUser == nullptr)
        return;
    platform::WeakRef<SimpleRoleInfoLogic> self = this;
    Friends::Greet(*rest, _simpleUser->id(),
                   [self](const Message::CommonMsgWithParam& reply, const Data::ItemProto& item) {
                       if (!reply.success())
                           return;
                       // An item id of 0 means the greeting brought no reward. The reward is shown
                       // before the menu is tested, so it appears even if the user has closed the
                       // menu.
                       if (item.id() != 0)
                           Data::StateTargets::Current().PopReward({{item.id(), item.count()}},
                                                                   RewardTitleText);
                       if (self)
                           Enable(self->_btnGreet, false);
                   });
}

void SimpleRoleInfoLogic::Invite(platform::GameObject*) {
    // The returned task is not awaited, so nobody here would receive an exception; InviteAsync
    // catches and logs those of the request itself.
    InviteAsync();
}

platform::Task<void> SimpleRoleInfoLogic::InviteAsync() {
    auto* monsters = Data::MonsterManager::Instance();
    // A floor boss has to be dealt with first, so the user gets a notice and no invitation is
    // sent.
    if (monsters != nullptr && monsters->Boss() != nullptr) {
        Data::StateTargets::Current().PopFloatingBar(
            UI::TranslationManager::GetTransResultById(BossFirstText));
        co_return;
    }
    // Held as a local shared pointer so the manager stays alive across the wait, even if the menu
    // does not.
    const auto manager = Manager() ? Manager()() : nullptr;
    auto* rest = Net::OXRestClient::Instance();
    // One invitation at a time: a second tap while the first waits would be granted twice.
    if (manager == nullptr || !manager->CanInvite() || rest == nullptr || _inviting)
        co_return;
    _inviting = true;
    platform::WeakRef<SimpleRoleInfoLogic> self = this;
    try {
        const Message::EncounterMsg reply = co_await Encounters::InviteEncounterAysnc(*rest);
        // Cleared before the reply is judged, so a refused invitation can be tried again. The
        // catch block clears it too; otherwise one failed request would block the button's action
        // for as long as this menu lives.
        if (self)
            self->_inviting = false;
        if (!reply.success())
            co_return;
        // The fight starts whether or not the menu is still open, because the server has already
        // granted the invitation; only closing the menu needs it alive.
        manager->StartFight();
        if (self)
            self->unpopMe();
    } catch (const std::exception& e) {
        if (self)
            self->_inviting = false;
        Flint::FlintLog::LogError(std::string("InviteEncounter err=") + e.what());
    }
}

// Registers the slot under a name, so the manager can be supplied from outside this code.
ORVEX_SEAM_SLOT("SimpleRoleInfoLogic.Manager", "encounters", SimpleRoleInfoLogic::Manager());

}  // namespace Orvex::Encounters
