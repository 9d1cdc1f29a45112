// The upper bar's group-raid hints: the room's state for a member, the full-room reminder for its
// owner, and the owner's news of members leaving or the room going away.
#include <memory>
#include <string>

#include "Messages/GroupRaidMsg.pb.h"
#include "data/modes/GroupRoomChangeMsg.h"
#include "data/modes/GroupRoomData.h"
#include "features/progression/hub/UpperBarLogic.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserData.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Hub {
namespace {

std::string RaidTerm(const char* term) {
    return UI::TranslationManager::GetTermTranslation(term);
}

// Points into the store's room and is null when none is held. Callers fetch it anew after a wait,
// since the room may have changed by then.
const Message::GroupRoomInfo* HeldRoom() {
    const auto& room = Data::UserData::Instance().GroupRoom();
    return room ? &room->Info : nullptr;
}

bool OwnsRoom(const Message::GroupRoomInfo& room) {
    return room.ownerid() == Data::UserData::Instance().ID()->Value();
}

// True for a room still gathering with, say, 4 players of 4; a full room that has started does not
// count.
bool WaitingAndFull(const Message::GroupRoomInfo& room) {
    return room.status() == Message::LFG && room.players_size() == room.maxplayer();
}

}  // namespace

// One message type carries two kinds of news: for a status change the room is read from the store,
// otherwise the message itself supplies it.
void UpperBarLogic::SubscribeRaidNews() {
    platform::WeakRef<UpperBarLogic> self(this);
    platform::rx::MessageBroker::Default()
        .Receive<Data::GroupRoomChangeMsg>()
        .Subscribe([self](const Data::GroupRoomChangeMsg& change) {
            UpperBarLogic* bar = self.Get();
            if (bar == nullptr)
                return;
            if (change.StatusChange)
                bar->ShowRaidState();
            else
                bar->ShowRoomChange(change);
        })
        .AddTo(this);
}

void UpperBarLogic::ShowRaidState() {
    const Message::GroupRoomInfo* room = HeldRoom();
    if (room == nullptr)
        return;
    // Stopped before the checks, so a status change never leaves two reminders running, and an
    // owner's room that is no longer waiting and full loses its reminder at once.
    StopCoroutine(_raidFullCoroutine);
    if (OwnsRoom(*room)) {
        if (WaitingAndFull(*room))
            _raidFullCoroutine = StartCoroutine(ShowRaidFull());
        return;
    }
    switch (room->status()) {
        case Message::LFG:
            return ShowHint(RaidTerm(RaidJoin));
        case Message::Started:
            return ShowHint(RaidTerm(RaidStart));
        case Message::Passed:
            return ShowHint(RaidTerm(RaidSuccess));
        case Message::Failed:
            return ShowHint(RaidTerm(RaidFail));
        default:
            return;
    }
}

// The room is looked up again on each round, so the reminder ends by itself once the room is gone,
// has started or has lost a player. The weak reference ends it when the bar goes.
platform::Routine UpperBarLogic::ShowRaidFull() {
    platform::WeakRef<UpperBarLogic> self(this);
    while (self) {
        const Message::GroupRoomInfo* room = HeldRoom();
        if (room == nullptr || !WaitingAndFull(*room))
            co_return;
        self->ShowHint(RaidTerm(RaidTeamFull));
        co_await platform::WaitForSeconds{RaidFullSeconds};
    }
}

void UpperBarLogic::ShowRoomChange(const Data::GroupRoomChangeMsg& change) {
    // Handled before the ownership test, which needs a room to read the owner from.
    if (!change.Room) {
        ShowHint(RaidTerm(RaidTeamDissolve));
        return;
    }
    if (!OwnsRoom(*change.Room))
        return;
    // This test and the next are independent, so one message can queue both hints. A player
    // joining adds no hint of its own.
    if (change.Room->players_size() == change.Room->maxplayer())
        ShowHint(RaidTerm(RaidTeamFull));
    if (change.PlayerChange && !change.PlayerChange->isjoin()) {
        // The name is another player's text: shown as typed, never as markup.
        const std::string name = UI::NewUIText::EscapeMarkup(change.PlayerChange->player().name());
        ShowHint(UI::TranslationManager::Format(RaidTerm(RaidPlayerQuit), name));
    }
}

}  // namespace Orvex::Hub
