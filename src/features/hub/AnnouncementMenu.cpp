/*
 * Routes announcement messages, whether pushed or fetched at login, into one static store and then
 * on to the red point or the main menu. The list, top and player notices each have a handler that
 * updates the store first and reads the result back from it. Texts are escaped on their way to the
 * menu, and the escaped top notice is kept for Top. A player notice can arrive before the menu
 * exists, so a coroutine delivers it.
 */
#include "features/hub/AnnouncementMenu.h"

#include "Messages/AnnouncementMsg.pb.h"
#include "features/hub/MainMenuLogic.h"
#include "framework/FlintLog.h"
#include "net/OXTCPManager.h"
#include "net/RPCCmd.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/WaitForSeconds.h"
#include "state/local/LocalData.h"
#include "state/model/UserData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Hub {
namespace {

// The read flags as the player's local store keeps them, by title.
class LocalReadFlags final : public Data::IAnnouncementReadFlags {
public:
    Flags Load() const override {
        const auto& stored = Data::LocalData::Instance().Announcement();
        return Flags(stored.begin(), stored.end());
    }
    // Replaces the stored flags as a whole: a title that is not in the given set is dropped.
    void Save(const Flags& flags) override {
        auto& stored = Data::LocalData::Instance().Announcement();
        stored.clear();
        stored.insert(flags.begin(), flags.end());
    }
};

// Does nothing when the player's data has no subject for announcements.
void SetRedPoint(bool on) {
    auto& points = Data::UserData::Instance().RedPointSubjects();
    auto it = points.find(Data::RedPointCondition::Announcement);
    if (it != points.end() && it->second)
        it->second->SetValue(on);
}

}  // namespace

// Works on a copy, so the store keeps the raw texts and escaping is not applied twice to one
// message.
Data::AnnouncementProto AnnouncementMenu::Escaped(const Data::AnnouncementProto& a) {
    Data::AnnouncementProto out = a;
    out.set_title(UI::NewUIText::EscapeMarkup(a.title()));
    out.set_subtitle(UI::NewUIText::EscapeMarkup(a.subtitle()));
    out.set_contents(UI::NewUIText::EscapeMarkup(a.contents()));
    return out;
}

// Dispatches the pushed commands only; the login replies go straight to the handlers from the
// callbacks in FetchAfterLogin.
void AnnouncementMenu::Receive(std::uint8_t command, const Message::AnnouncementMsg& msg) {
    switch (command) {
        case SendAnnouncement:
            return ReceiveAnnouncement(&msg);
        case SendTopAnnouncement:
            return ReceiveTopAnnouncement(&msg);
        case SendPlayerAnnouncement:
            return ReceivePlayerAnnouncement(&msg);
        default:
            Flint::FlintLog::LogError("announcement push " + std::to_string(command) +
                                      " is not handled");
    }
}

void AnnouncementMenu::ReceiveAnnouncement(const Message::AnnouncementMsg* msg) {
    LocalReadFlags flags;
    _store.ApplyList(msg, flags);
    // A list only ever raises the red point; reading clears it.
    if (_store.RedPoint())
        SetRedPoint(true);
}

void AnnouncementMenu::ReceiveTopAnnouncement(const Message::AnnouncementMsg* msg) {
    _store.ApplyTop(msg);
    if (!_store.Top())
        return;
    // Kept even when there is no menu yet or the contents are empty, so Top can still return it;
    // only the hand-over to the menu depends on both.
    _topEscaped = Escaped(*_store.Top());
    MainMenuLogic* menu = MainMenuLogic::Instance();
    if (menu != nullptr && !_topEscaped->contents().empty())
        menu->SetTopOrPlayerAnnouncement(*_topEscaped, true);
}

void AnnouncementMenu::ReceivePlayerAnnouncement(const Message::AnnouncementMsg* msg) {
    // The coroutine reads the notice from the store, not from msg, so the message need not outlive
    // this call.
    _store.ApplyPlayerNotice(msg);
    platform::RoutineRunner::Main().StartCoroutine(HandPlayerNotice());
}

platform::Routine AnnouncementMenu::HandPlayerNotice() {
    // Polls once a second until the menu exists, and gives up when the store no longer holds a
    // notice. Both are tested again below because either can have ended the loop.
    while (MainMenuLogic::Instance() == nullptr && _store.PlayerNotice())
        co_await platform::WaitForSeconds{1};
    MainMenuLogic* menu = MainMenuLogic::Instance();
    if (menu != nullptr && _store.PlayerNotice())
        menu->SetTopOrPlayerAnnouncement(Escaped(*_store.PlayerNotice()), false);
}

void AnnouncementMenu::MarkAllRead() {
    auto& stored = Data::LocalData::Instance().Announcement();
    for (auto& [title, read] : stored)
        read = true;
    SetRedPoint(false);
    Data::LocalData::Instance().Save();
}

// Walks the stored list backwards: A, B, C comes out as C, B, A.
std::vector<Data::AnnouncementProto> AnnouncementMenu::Listed() {
    return {_store.List().rbegin(), _store.List().rend()};
}

// Points into the static copy, which the next top notice overwrites and Reset destroys, so callers
// should not hold on to it.
const Data::AnnouncementProto* AnnouncementMenu::Top() {
    return _topEscaped ? &*_topEscaped : nullptr;
}

void AnnouncementMenu::FetchAfterLogin() {
    Net::OXTCPManager* socket = Net::OXTCPManager::Instance();
    if (socket == nullptr) {
        Flint::FlintLog::Log("announcements: no game socket, nothing fetched");
        return;
    }
    // Both go at once, the list first: the socket keeps their order.
    socket->Call<Message::AnnouncementMsg>(
        Net::RPCCmd::GetAnnouncement, nullptr,
        [](const std::shared_ptr<Message::AnnouncementMsg>& msg) {
            ReceiveAnnouncement(msg.get());
        });
    socket->Call<Message::AnnouncementMsg>(
        Net::RPCCmd::GetTopAnnouncement, nullptr,
        [](const std::shared_ptr<Message::AnnouncementMsg>& top) {
            ReceiveTopAnnouncement(top.get());
        });
}

// Also drops the notice that a waiting HandPlayerNotice checks for. The red point and the locally
// stored read flags stay as they are.
void AnnouncementMenu::Reset() {
    _store = Data::Announcements{};
    _topEscaped.reset();
}

}  // namespace Orvex::Hub
