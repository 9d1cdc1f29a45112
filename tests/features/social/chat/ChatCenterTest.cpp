// The chat centre on its own object: lines and invitations routed past the block list and the
// strip's switched-off channels, the private partner, the log written once and replayed, and the
// send checks with their hints.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "Messages/ChatMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "data/modes/TeamWorkTable.h"
#include "features/social/chat/ChatCenter.h"
#include "app/chat/ChatClient.h"
#include "app/chat/ChatData.h"
#include "features/social/chat/ChatPanelMsg.h"
#include "ChatTestViews.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Paths.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/storage/Storage.h"
#include "state/model/UserData.h"
#include "support/TableRows.h"
#include "ui/localization/TranslationManager.h"

namespace {

using Orvex::Chat::ChatCenter;
using Orvex::Chat::ChatClient;
using Orvex::Chat::ChatData;
using Orvex::Chat::ChatPanelMsg;
using Orvex::Data::ChatChannel;
using Orvex::Message::ChatMsg;

using CentreTestView = Orvex::Chat::test::ChatTestView;
using CentreTestMenu = Orvex::Chat::test::ChatTestMenu;

// Only sender, target and text are set; the other fields keep their protobuf defaults. A target of
// 0 is what the tests pass for lines that address nobody in particular.
ChatMsg LineFrom(std::uint32_t from, std::uint32_t to, const std::string& text) {
    ChatMsg line;
    line.set_id(from);
    line.set_target(to);
    line.set_message(text);
    return line;
}

// Comes to 66048. The unknown raid in the invitation test keeps the same level part and swaps the
// series for 99, so only the series differs.
constexpr std::int32_t kCentreRaid = 65536 + 2 * 256;  // series 1, level 2, normal

// An invitation from `from`, a player of the room it names.
Orvex::Message::RaidInviteMsg CentreInvite(std::uint32_t from, std::uint32_t to, std::int32_t map) {
    // The sender is also put into the room's player map, keyed by his id, because an invitation
    // from someone outside the room is dropped. A test that wants such a stranger changes `from`
    // afterwards and leaves the map alone.
    Orvex::Message::RaidInviteMsg invite;
    invite.set_from(from);
    invite.set_to(to);
    invite.mutable_info()->set_id(77);
    invite.mutable_info()->set_mapid(map);
    auto* entry = invite.mutable_info()->add_players();
    entry->set_key(from);
    entry->mutable_value()->set_id(from);
    return invite;
}

// The menu keeps raw pointers to the four view members, so they have to outlive the centre.
// TearDown resets the engine while the members still exist, which keeps that order.
class ChatCenterHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        // The process id in the name keeps test processes running side by side out of each other's
        // log.
        folder =
            std::filesystem::temp_directory_path() / ("chat_centre_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Has to come before any centre starts, since the private log is stored below this path
        // and would otherwise be looked for elsewhere.
        platform::Paths::SetPersistentDataPath(folder);
        ChatData::Clear();
        auto& user = Orvex::Data::UserData::Instance();
        // Player 5 is the local player throughout: lines with id 5 count as sent, lines with
        // target 5 as received.
        user.ID()->SetValue(5);
        user.BlackList().clear();
        client = platform::GameObject::Create("Chat")->AddComponent<ChatClient>();
        // The channels overlap on purpose. A public line has two takers (chat view and strip), a
        // public invitation two (strip and invitation view), a private line one.
        menu.views = {&chatMenuView, &strip, &privateView, &inviteView};
    }
    void TearDown() override {
        // Static, so a partner left here would carry over into the next test.
        ChatCenter::TargetFriendId = 0;
        Orvex::Data::UserData::Instance().BlackList().clear();
        Orvex::Data::UserData::Instance().ID()->SetValue(0);
        // Engine objects go first, then storage is closed, and the folder is deleted last, so
        // nothing in it is still open.
        platform::Engine::Instance().Reset();
        ChatData::Clear();
        platform::Storage::CloseAll();
        platform::Paths::SetPersistentDataPath({});
        std::filesystem::remove_all(folder);
    }
    // ChatMenu and GameLogin are assigned before Init, which throws without a menu. A second call
    // adds another centre and does not remove the first; the replay test uses this to read the log
    // again.
    ChatCenter* StartCentre() {
        auto* centre = platform::GameObject::Create("ChatMenu2")->AddComponent<ChatCenter>();
        centre->ChatMenu = &menu;
        centre->GameLogin = [this] { return platform::rx::Observable<bool>(gameLogin); };
        centre->Init();
        return centre;
    }
    // The result and hints of one typed line, after the frame it waits for.
    std::optional<bool> Send(ChatCenter& centre, const std::string& text) {
        // Stays empty when no answer comes. An empty optional equals neither true nor false, so
        // comparing with false also fails on a missing answer.
        std::optional<bool> result;
        auto sub = centre.TrySendMessage(text).Subscribe([&](bool ok) { result = ok; });
        // Steps at most three frames of zero length and stops at the first answer, so no timed
        // behaviour moves on.
        for (int i = 0; i < 3 && !result; ++i)
            platform::Engine::Instance().Step(0.0f);
        // The callback writes to a local by reference, so the subscription must end before this
        // method returns.
        sub.Dispose();
        return result;
    }

    std::filesystem::path folder;
    ChatClient* client = nullptr;
    platform::rx::ReactiveProperty<bool> gameLogin{false};
    CentreTestView chatMenuView{{ChatChannel::Public, ChatChannel::Guild}};
    // The one view built with the extra `true`; the switched-off channels are expected to act on
    // it alone.
    CentreTestView strip{{ChatChannel::Public, ChatChannel::PublicRaidInvite}, true};
    CentreTestView privateView{{ChatChannel::Private}};
    CentreTestView inviteView{{ChatChannel::PublicRaidInvite}};
    CentreTestMenu menu;
};

TEST_F(ChatCenterHostTest, InitNeedsAChatMenu) {
    auto* centre = platform::GameObject::Create("ChatMenu2")->AddComponent<ChatCenter>();
    // Supplied so that, of the two fields StartCentre fills, only the menu is missing when Init
    // throws.
    centre->GameLogin = [this] { return platform::rx::Observable<bool>(gameLogin); };
    EXPECT_THROW(centre->Init(), std::runtime_error);
}

TEST_F(ChatCenterHostTest, LinesReachTheirViewsPastTheBlockListAndTheSwitchedOffStrip) {
    ChatCenter* centre = StartCentre();
    // Set after Init and effective for the next line, so the switches can change while the centre
    // runs.
    centre->OffChannels = {ChatChannel::Public};
    client->PublicChannelMsg.OnNext(LineFrom(8, 0, "hello"));
    ASSERT_EQ(chatMenuView.got.size(), 1u);
    EXPECT_EQ(chatMenuView.got[0].first->Message(), "hello");
    EXPECT_TRUE(strip.got.empty());

    // Invitations are never filtered by the switches.
    Orvex::TestSupport::TableRows rows;
    rows.LoadSample<Orvex::Config::TeamWorkTable>();
    client->PublicInviteMsg.OnNext(CentreInvite(8, 0, kCentreRaid));
    EXPECT_EQ(strip.got.size(), 1u);
    EXPECT_EQ(inviteView.got.size(), 1u);

    centre->OffChannels.clear();
    // Player 9 is now blocked, so of the next two lines only the one from 8 arrives. The chat view
    // goes from one record to two, and the strip, holding just the invitation so far, also reaches
    // two.
    Orvex::Data::UserData::Instance().BlackList()[9] = true;
    client->PublicChannelMsg.OnNext(LineFrom(9, 0, "blocked"));
    client->PublicChannelMsg.OnNext(LineFrom(8, 0, "again"));
    EXPECT_EQ(chatMenuView.got.size(), 2u);
    EXPECT_EQ(strip.got.size(), 2u);
    // Each view holds its own record.
    EXPECT_NE(chatMenuView.got[1].first, strip.got[1].first);
}

TEST_F(ChatCenterHostTest, AnInvitationIsShownOnlyFromAMemberOfAKnownRaidToItsReceiver) {
    Orvex::TestSupport::TableRows rows;
    rows.LoadSample<Orvex::Config::TeamWorkTable>();
    StartCentre();
    Orvex::Data::UserData::Instance().ID()->SetValue(5);
    Orvex::Message::RaidInviteMsg stranger = CentreInvite(8, 0, kCentreRaid);
    // Only the sender changes; the room's player map still lists 8 alone.
    stranger.set_from(9);  // not in the room it names
    client->PublicInviteMsg.OnNext(stranger);
    client->PublicInviteMsg.OnNext(CentreInvite(8, 0, 99 * 65536 + 2 * 256));  // no such raid
    client->PrivateInviteMsg.OnNext(CentreInvite(8, 6, kCentreRaid));          // for another player
    EXPECT_TRUE(inviteView.got.empty());
    EXPECT_TRUE(privateView.got.empty());
    // The same two kinds of invitation, now valid, show that the empty views above came from the
    // checks and not from a dead route.
    client->PrivateInviteMsg.OnNext(CentreInvite(8, 5, kCentreRaid));
    client->PublicInviteMsg.OnNext(CentreInvite(8, 0, kCentreRaid));
    EXPECT_EQ(privateView.got.size(), 1u);
    EXPECT_EQ(inviteView.got.size(), 1u);
    Orvex::Data::UserData::Instance().ID()->SetValue(0);
}

TEST_F(ChatCenterHostTest, PrivateLinesAreLoggedOnceRoutedToThePartnerAndReplayed) {
    StartCentre();
    // Blocked after Init, so the refusal below depends on the list being consulted when a line
    // arrives.
    Orvex::Data::UserData::Instance().BlackList()[66] = true;
    client->PrivateChannelMsg.OnNext(LineFrom(5, 77, "to a friend"));
    client->PrivateChannelMsg.OnNext(LineFrom(77, 5, "back"));
    // Here the blocked player is the receiver and the sender is the local player, so the check has
    // to look at the other party, not just at the sender.
    client->PrivateChannelMsg.OnNext(LineFrom(5, 66, "to a blocked one"));
    ASSERT_EQ(privateView.got.size(), 2u);
    // The second value is the conversation partner: the target for a sent line, the sender for a
    // received one. Both directions therefore give 77.
    EXPECT_EQ(privateView.got[0].second, 77u);
    EXPECT_EQ(privateView.got[1].second, 77u);

    // A new centre replays the log, the line to the blocked player kept but not shown.
    ChatData::Clear();
    // Emptied so that the count below covers the replayed lines only.
    privateView.got.clear();
    StartCentre();
    ASSERT_EQ(privateView.got.size(), 2u);
    EXPECT_EQ(privateView.got[0].first->Message(), "to a friend");
    // Reads the stored bytes directly, because the views cannot show that the blocked line was
    // kept.
    const auto bytes = platform::Storage::ReadRaw(ChatData::Identifier());
    const std::string raw(bytes.begin(), bytes.end());
    EXPECT_NE(raw.find("to a blocked one"), std::string::npos);
    std::size_t records = 0;
    // Counts the two-character mark in the raw log, stepping past it each time. Three lines were
    // received, so three marks also prove that the replay wrote nothing back; logging replayed
    // lines again would raise the count.
    for (std::size_t at = raw.find("\r\t"); at != std::string::npos; at = raw.find("\r\t", at + 2))
        ++records;
    EXPECT_EQ(records, 3u);
}

TEST_F(ChatCenterHostTest, RefusedLinesShowOneHintAndYieldFalse) {
    using Orvex::UI::TranslationManager;
    ChatCenter* centre = StartCentre();
    // Exactly the longest line allowed; a single narrow letter added to it is enough for the
    // length refusal.
    std::string wide;
    for (int i = 0; i < 25; ++i)
        wide += "字";

    EXPECT_EQ(Send(*centre, "hi"), false);
    EXPECT_EQ(menu.hints.back(), TranslationManager::GetTransResultById(10701));

    // Both the flag and a login message are set, so that the cases below get past the sign-in
    // refusal just tested and reach their own checks.
    client->IsAuthed.SetValue(true);
    client->ChatLoginMsg = std::make_shared<Orvex::Message::ChatLoginMsg>();
    // Each case fails one check: only line breaks, too long, no guild, no party, no private
    // partner. The last relies on TargetFriendId still being 0.
    const struct {
        ChatChannel channel;
        std::string text;
        std::int32_t hint;
    } cases[] = {
        {ChatChannel::Public, "\n\r\n", 10704}, {ChatChannel::Public, wide + "a", 10705},
        {ChatChannel::Guild, "hi", 10706},      {ChatChannel::Party, "hi", 10707},
        {ChatChannel::Private, "hi", 10708},
    };
    for (const auto& c : cases) {
        centre->CurrentChannelToSend = c.channel;
        // Cleared per case, so a size of one means this refusal gave exactly one hint.
        menu.hints.clear();
        EXPECT_EQ(Send(*centre, c.text), false) << c.hint;
        ASSERT_EQ(menu.hints.size(), 1u) << c.hint;
        // The length hint takes the limit as an argument, so its expected text has to be formatted
        // with 25; the other hints are plain texts.
        EXPECT_EQ(menu.hints[0], c.hint == 10705 ? TranslationManager::FormatById(10705, 25)
                                                 : TranslationManager::GetTransResultById(c.hint));
    }

    // An empty member list is no party either.
    client->RaidChannelJoinObservable.OnNext({});
    centre->CurrentChannelToSend = ChatChannel::Party;
    EXPECT_EQ(Send(*centre, "hi"), false);
    // The last case's private hint is still in the list, so only the newest entry is compared.
    EXPECT_EQ(menu.hints.back(), TranslationManager::GetTransResultById(10707));
    client->IsAuthed.SetValue(false);
}

}  // namespace
