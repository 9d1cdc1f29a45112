// Two clients against the running local server: both fetch the chat directory from the account
// centre and log in to the local chat server, exchange a public and a private line and a raid
// invitation whose sender the server stamps; one opens a mail attachment, and a follow comes round
// to the other by the relation push. A connection that has not logged in is not answered.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Messages/ChatMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/EncounterMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "Messages/MailMsg.pb.h"
#include "Messages/MailRewardMsg.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/social/FriendRules.h"
#include "data/social/ISocialStateSink.h"
#include "data/social/MailBox.h"
#include "data/social/PushBody.h"
#include "data/social/ProtoMailList.h"
#include "devserver/social/chat/DevChat.h"
#include "devserver/social/DevGuilds.h"
#include "app/chat/ChatClient.h"
#include "app/chat/IChatUploadSource.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "net/RPCCmd.h"
#include "net/OXSocketClient.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/LocalServerSession.h"

namespace Orvex::Data {
namespace {

using Chat::ChatClient;
using Session = TestSupport::LocalServerSession;

// Two complete clients talk to a server running in the test's own process, and the tests check
// both the replies and what reaches the other player. Signing in creates a character over HTTP and
// opens its game socket; joining the chat comes second, because it uses that session's token and
// character id. HTTP posts return their answer directly, while socket replies, pushes and chat
// lines arrive only as the engine is stepped, so those are awaited with StepUntil. Received data
// is collected per player, and later stages of a test build on what earlier ones left on the
// server.
struct Gains final : ISocialStateSink {
    void AddItem(std::uint32_t id, std::int64_t count, const std::string&) override {
        items.push_back({id, count});
    }
    // The mail opened here carries only an item, so the other kinds of gain need no record.
    void ApplySupporter(const SupporterProto&) override {}
    void SetSuperfluousSupporter(const SuperfluousSupporterProto&) override {}
    void ApplySupporterArtifact(const SupporterArtifactProto&) override {}
    void AddFashion(const FashionProto&) override {}
    std::vector<std::pair<std::uint32_t, std::int64_t>> items;
};

// Collects everything one client receives. Subscriptions keep a reference to this object, so it
// must stay in place while the engine is being stepped.
struct SocialPlayer {
    explicit SocialPlayer(const devserver::DevServer& server) : session(server) {}
    Session session;
    std::uint32_t id = 0;
    Net::OXTCPManager* socket = nullptr;
    ChatClient* chat = nullptr;
    std::vector<std::uint8_t> pushes;
    // Both lists start empty and are filled only by the pushes handled in SignIn, so an entry
    // proves that a push arrived.
    google::protobuf::RepeatedPtrField<FriendProto> friends;
    google::protobuf::RepeatedPtrField<FriendInteractionProto> interactions;
    Data::test::ProtoMailList mailList;
    // The box works on the list above, which must therefore be declared first.
    MailBox mails{mailList};
    bool newMail = false;
    std::vector<Message::ChatMsg> publics, privates;
    std::vector<Message::RaidInviteMsg> invites;
};

class SocialLocalServerTest : public TestSupport::LocalServerTest {
protected:
    void TearDown() override {
        // The upload source is a static pointer to an object on the test body's stack. That object
        // is gone by now, also after a failed ASSERT, so the pointer is cleared before the rest is
        // torn down.
        ChatClient::SetUploadSource(nullptr);
        LocalServerTest::TearDown();
    }

    // Null until the first player joins the chat, which is how JoinChat tells the first player
    // from the others.
    Net::OXRestClient* rest = nullptr;

    // Returns nothing because the ASSERT macros need a void function; the results are left in p.
    void SignIn(SocialPlayer& p, const std::string& uid, const std::string& name) {
        // The name is pasted into the JSON as it is, so it must not contain characters that need
        // escaping.
        const auto created = p.session.SignInAndCreate(uid, R"({"Name":")" + name + R"("})");
        ASSERT_TRUE(created.success()) << created.message();
        // On success the message text is the new character's id in decimal.
        p.id = static_cast<std::uint32_t>(std::stoul(created.message()));
        p.socket = p.session.ConnectSocket(subscriptions);
        ASSERT_NE(p.socket, nullptr);
        p.socket->PushCommandObservable()
            .Subscribe([&p](const Net::OXTCPManager::PushCommand& push) {
                const std::string body(push.Body->begin(), push.Body->end());
                // Every command is logged, but only three kinds are acted on. A new-mail push
                // raises the flag only if its message is "1".
                p.pushes.push_back(push.Cmd);
                // Left at its default, since the tests look at ids and relations and not at times.
                google::protobuf::Timestamp now;
                if (push.Cmd == FriendRules::ChangeFriendRelation)
                    FriendRules::ApplyRelationPush(p.friends, body, now);
                else if (push.Cmd == FriendRules::FriendInteraction)
                    FriendRules::ApplyInteractionPush(p.interactions, body);
                else if (push.Cmd == MailBox::NewMail)
                    p.newMail = Data::ParsePushBody<Message::CommonMsg>(body)->message() == "1";
            })
            .AddTo(subscriptions);
    }

    // The chat login with the session's token. The first player's chat client asks the account
    // centre for the directory itself, through the HTTP client; the others are handed it.
    void JoinChat(SocialPlayer& p) {
        // Fetched for every player, the first included, to have a directory to compare the chat
        // client's own with.
        const auto directory =
            p.session.Post<Message::ChatServerStatusMsg>("/UlmarchCenter/ChatCenter/GetStatus", {});
        ASSERT_EQ(directory.servers_size(), 1);
        ASSERT_EQ(directory.servers(0).channels_size(), 2);
        p.chat = platform::GameObject::Create("Chat")->AddComponent<ChatClient>();
        if (rest == nullptr) {
            rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
            rest->CenterAPI().SetValue(server.CenterUrl() + "/");
            rest->Token().SetValue(p.session.token);  // the chat login's default token
        } else {
            // The default token belongs to the first player, so without a source of their own the
            // others would log in as that player. The token is captured by value and does not
            // depend on p.
            p.chat->SetTokenSource([token = p.session.token] { return token; });
            p.chat->ServerStatus = std::make_shared<Message::ChatServerStatusMsg>(directory);
        }
        // The local name is "me" on purpose: a line that arrives under the character's real name
        // must have been stamped by the server.
        p.chat->Self = {p.id, "me", 1};
        // All subscriptions are made before the client starts, so nothing that follows the login
        // can be missed.
        p.chat->PublicChannelMsg
            .Subscribe([&p](const Message::ChatMsg& m) { p.publics.push_back(m); })
            .AddTo(subscriptions);
        p.chat->PrivateChannelMsg
            .Subscribe([&p](const Message::ChatMsg& m) { p.privates.push_back(m); })
            .AddTo(subscriptions);
        p.chat->PublicInviteMsg
            .Subscribe([&p](const Message::RaidInviteMsg& m) { p.invites.push_back(m); })
            .AddTo(subscriptions);
        p.chat->StartClient();
        ASSERT_TRUE(Session::StepUntil([&] { return p.chat->IsAuthed.Value(); }));
        // For the first player this shows that the client fetched the same directory by itself.
        EXPECT_EQ(p.chat->ServerStatus->servers(0).port(), directory.servers(0).port());
        // Of the two channels listed, the login joins the first.
        EXPECT_EQ(p.chat->ChatLoginMsg->publicchannel().id(),
                  directory.servers(0).channels(0).id());
        // A new character has no guild; the guild channel appears only after a guild is founded.
        EXPECT_FALSE(p.chat->ChatLoginMsg->has_guildchannel());
    }
};

TEST_F(SocialLocalServerTest, TwoClientsChatMailAndFollowThroughTheLocalServer) {
    SocialPlayer ann(server), bob(server);
    SignIn(ann, "71", "Ann");
    SignIn(bob, "72", "Bob");
    // Ann joins first and so takes the path that fetches the directory over HTTP, while Bob is
    // handed his.
    JoinChat(ann);
    JoinChat(bob);

    // A public line reaches both, stamped with its sender; a private one only its partner, while
    // the sender sees its own copy.
    ASSERT_TRUE(ann.chat->SendLine(ChatChannel::Public, "hello"));
    ASSERT_TRUE(Session::StepUntil([&] { return !bob.publics.empty() && !ann.publics.empty(); }));
    EXPECT_EQ(bob.publics[0].id(), ann.id);
    EXPECT_EQ(bob.publics[0].name(), "Ann");
    EXPECT_EQ(bob.publics[0].message(), "hello");
    ASSERT_TRUE(ann.chat->SendLine(ChatChannel::Private, "just you", bob.id));
    ASSERT_TRUE(Session::StepUntil([&] { return !bob.privates.empty() && !ann.privates.empty(); }));
    EXPECT_EQ(bob.privates[0].target(), bob.id);
    // Seen from Bob, the other party of a private line he received is its sender.
    EXPECT_EQ(ChatRules::Concerned(bob.privates[0], true, bob.id), ann.id);
    EXPECT_TRUE(ChatRules::IsOwnLine(ann.privates[0], ann.id));
    // Refused through the return value at once, so there is no reply to wait for.
    EXPECT_TRUE(bob.chat->SendLine(ChatChannel::Guild, "x") == false);  // no guild channel

    // Ann opens a room. An invitation to it names a sender of its own and a room snapshot; the
    // server stamps the real sender and sends its stored room instead. Bob is no member of it.
    auto action = std::make_shared<Message::GroupRoomActionMsg>();
    action->set_mapid(65536 + 2 * 256);
    std::shared_ptr<Message::GroupRoomInfo> room;
    // The reply is delivered during later steps, so the request returns before room is set.
    ann.socket->RPC<Message::GroupRoomInfo>(Net::RPCCmd::GroupRaidCreate, action)
        .Subscribe([&](const std::shared_ptr<Message::GroupRoomInfo>& r) { room = r; })
        .AddTo(subscriptions);
    ASSERT_TRUE(Session::StepUntil([&] { return room != nullptr; }));
    Message::RaidInviteMsg invite;
    // Both values are false on purpose: Bob is not the sender when Ann sends this, and 99 can be
    // told from the stored room's maximum.
    invite.set_from(bob.id);
    invite.mutable_info()->set_id(room->id());
    invite.mutable_info()->set_maxplayer(99);
    // Optional, so that a request still waiting for its reply differs from one that was answered
    // with a refusal.
    std::optional<Message::CommonMsg> stranger, tooLong;
    // Bob is not in the room, so his invitation must fail even though it names him as the sender.
    bob.chat->SendInvite(invite, ChatRules::PublicRaidInvite,
                         [&](const Message::CommonMsg& r) { stranger = r; });
    // Eleven characters, or 33 bytes in UTF-8, are refused; "come along" below has ten and is
    // accepted.
    invite.set_description("一二三四五六七八九十十");
    ann.chat->SendInvite(invite, ChatRules::PublicRaidInvite,
                         [&](const Message::CommonMsg& r) { tooLong = r; });
    ASSERT_TRUE(Session::StepUntil([&] { return stranger && tooLong; }));
    EXPECT_FALSE(stranger->success());
    EXPECT_FALSE(tooLong->success());
    invite.set_description("come along");
    bool sent = false;
    ann.chat->SendInvite(invite, ChatRules::PublicRaidInvite,
                         [&](const Message::CommonMsg& r) { sent = r.success(); });
    // The reply to Ann and the invitation to Bob travel on separate connections and may come in
    // either order, so both are awaited.
    ASSERT_TRUE(Session::StepUntil([&] { return sent && !bob.invites.empty(); }));
    EXPECT_EQ(bob.invites[0].from(), ann.id);
    EXPECT_EQ(bob.invites[0].description(), "come along");
    EXPECT_EQ(bob.invites[0].info().maxplayer(), room->maxplayer()) << "the stored room";
    EXPECT_TRUE(bob.invites[0].has_time());
    EXPECT_TRUE(ann.invites.empty());  // not back to its sender
    std::vector<Message::RaidInviteMsg> privateInvites;
    bob.chat->PrivateInviteMsg
        .Subscribe([&](const Message::RaidInviteMsg& m) { privateInvites.push_back(m); })
        .AddTo(subscriptions);
    Message::RaidInviteMsg just;
    *just.mutable_info() = *room;
    // The recipient is given in the list of invited players, and the server fills in the "to"
    // field that Bob reads.
    just.add_invitedplayers(bob.id);
    // No player of this test has this id; it has to be replaced by Ann's.
    just.set_from(12345);
    // Sent without a reply handler, so its arrival at Bob is the only sign of success.
    ann.chat->SendInvite(just, ChatRules::PrivateRaidInvite);
    ASSERT_TRUE(Session::StepUntil([&] { return !privateInvites.empty(); }));
    EXPECT_EQ(privateInvites[0].from(), ann.id);
    EXPECT_EQ(privateInvites[0].to(), bob.id);

    // A guild founded: the upload brings the guild channel by push 7, and guild lines then go.
    devserver::DevGuilds::ChangeCharacter(server.State(), ann.id,
                                          [](Data::CharacterDataProto& r) { r.set_diamond(100); });
    ASSERT_TRUE(ann.session
                    .Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/Create",
                                                       {{"name", "Dawn"}, {"avatar", "emblem_1"}})
                    .success());
    std::vector<Message::ChatMsg> guildLines;
    ann.chat->GuildChannelMsg.Subscribe([&](const Message::ChatMsg& m) { guildLines.push_back(m); })
        .AddTo(subscriptions);
    // The upload carries nothing but the player's id, and the guild id is given as 0. The guild
    // channel that follows must therefore come from the server's own records.
    struct Digest final : Chat::IChatUploadSource {
        std::uint32_t id = 0;
        std::uint32_t CurrentGuildId() const override { return 0; }
        CharacterDataProto BuildUpload() const override {
            CharacterDataProto record;
            record.set_id(id);
            return record;
        }
    } digest;
    digest.id = ann.id;
    ChatClient::SetUploadSource(&digest);
    ann.chat->UploadUserData();
    // The login message held by the client gains the guild channel when the push arrives, without
    // a second login.
    ASSERT_TRUE(Session::StepUntil([&] { return ann.chat->ChatLoginMsg->has_guildchannel(); }));
    EXPECT_EQ(ann.chat->ChatLoginMsg->guildchannel().name(), "Dawn");
    ASSERT_TRUE(ann.chat->SendLine(ChatChannel::Guild, "to the guild"));
    ASSERT_TRUE(Session::StepUntil([&] { return !guildLines.empty(); }));
    EXPECT_EQ(guildLines[0].id(), ann.id);

    // A mail with an attachment: push 17, the listing, the opening into the record.
    const auto mailed = ann.session.Post<Message::CommonMsg>(
        "/UlmarchGame/Dev/SendMail",
        {{"player", std::to_string(bob.id)}, {"title", "gift"}, {"item", "100001:50:1"}});
    ASSERT_TRUE(mailed.success()) << mailed.message();
    ASSERT_TRUE(Session::StepUntil([&] { return bob.newMail; }));
    // The push only announces the mail; its content comes with this listing, which is merged into
    // Bob's box.
    bob.mails.Merge(bob.session.Post<Message::MailMsg>("/UlmarchGame/Mail/GetAll", {}));
    ASSERT_EQ(bob.mailList.Entries.size(), 1u);
    const std::uint32_t mailId = bob.mailList.Entries[0].Mail.id();
    ASSERT_TRUE(bob.mails.CanOpen(mailId));
    const auto opened = bob.session.Post<Message::MailRewardMsg>(
        "/UlmarchGame/Mail/Open", {{"type", "1"}, {"mailId", std::to_string(mailId)}});
    Gains gains;
    // Applying the server's answer hands the attachment to the sink, which the next check reads.
    ASSERT_TRUE(bob.mails.ApplyOpen(mailId, opened, gains)) << opened.message();
    // The first two numbers of the attachment text 100001:50:1 come back as item id and count.
    EXPECT_EQ(gains.items, (std::vector<std::pair<std::uint32_t, std::int64_t>>{{100001, 50}}));
    // Posted straight to the server, past the box's own check, to show that the server itself
    // refuses a second opening.
    EXPECT_FALSE(
        bob.session
            .Post<Message::MailRewardMsg>("/UlmarchGame/Mail/Open",
                                          {{"type", "1"}, {"mailId", std::to_string(mailId)}})
            .success());  // once only
    EXPECT_TRUE(
        bob.session.Post<Message::MailMsg>("/UlmarchGame/Mail/GetAll", {}).mails(0).isread());

    // Ann follows Bob: Bob's list gains Ann as a fan by push 15; Bob follows back: friends.
    ASSERT_TRUE(ann.session
                    .Post<Message::CommonMsg>(
                        "/UlmarchGame/Friend/Get",
                        {{"id", std::to_string(bob.id)}, {"act", "4"}, {"param", "1"}})
                    .success());
    // Bob asked for nothing, so his entry can only come from the push that Ann's request caused.
    ASSERT_TRUE(Session::StepUntil([&] { return bob.friends.size() == 1; }));
    EXPECT_EQ(bob.friends[0].id(), ann.id);
    EXPECT_EQ(bob.friends[0].relation(), FriendRules::Fans);
    // Following back is the same request with the ids swapped. Ann's entry then arrives by push
    // and already shows the mutual relation.
    ASSERT_TRUE(bob.session
                    .Post<Message::CommonMsg>(
                        "/UlmarchGame/Friend/Get",
                        {{"id", std::to_string(ann.id)}, {"act", "4"}, {"param", "1"}})
                    .success());
    ASSERT_TRUE(Session::StepUntil([&] { return ann.friends.size() == 1; }));
    EXPECT_TRUE(FriendRules::IsFriend(ann.friends[0]));
    // A greeting: the other hears it by push 16; a second one the same day is refused.
    const auto greeted = ann.session.Post<Message::CommonMsgWithParam>(
        "/UlmarchGame/Friend/Greet", {{"id", std::to_string(bob.id)}});
    ASSERT_TRUE(greeted.success()) << greeted.message();
    EXPECT_EQ(greeted.param(), "2");
    ASSERT_TRUE(Session::StepUntil([&] { return bob.interactions.size() == 1; }));
    EXPECT_EQ(FriendRules::InteractionText(bob.interactions[0]), "问候了你");
    EXPECT_EQ(bob.interactions[0].friendid(), ann.id);
    EXPECT_FALSE(ann.session
                     .Post<Message::CommonMsgWithParam>("/UlmarchGame/Friend/Greet",
                                                        {{"id", std::to_string(bob.id)}})
                     .success());
    EXPECT_EQ(bob.session
                  .Post<Message::SeveralPlayerMsg>("/UlmarchGame/Friend/GetAllFriendSimple",
                                                   {{"type", "10"}})
                  .playersdata(0)
                  .id(),
              ann.id);
    // Both characters created in this test are counted, so the server has to start without any
    // others.
    EXPECT_EQ(
        ann.session.Post<Message::TopTwentyMsg>("/UlmarchGame/CharacterData/GetTopTwentyCombat", {})
            .totalcount(),
        2);

    // Socket command 204: the summaries of the wanted players that exist, in the order asked.
    auto wanted = std::make_shared<Message::RepeatedIdMsg>();
    // Bob is asked for before Ann, the reverse of the order they were created in, and an unknown
    // id stands between them. It is dropped without leaving a gap, so three ids give two summaries
    // and Ann is at index 1.
    wanted->add_requestids(bob.id);
    wanted->add_requestids(999999);
    wanted->add_requestids(ann.id);
    std::shared_ptr<Message::SeveralPlayerMsg> several;
    ann.socket->Call<Message::SeveralPlayerMsg>(
        Net::RPCCmd::GetSimpleData, wanted,
        [&](const std::shared_ptr<Message::SeveralPlayerMsg>& r) { several = r; });
    ASSERT_TRUE(Session::StepUntil([&] { return several != nullptr; }));
    ASSERT_EQ(several->playersdata_size(), 2);
    EXPECT_EQ(several->playersdata(0).id(), bob.id);
    EXPECT_EQ(several->playersdata(1).name(), "Ann");

    // Encounters: the other player is met; an invitation grants a loot entry of the table.
    const auto met = ann.session.Post<Message::EncounterMsg>("/UlmarchGame/PVP/GetEncounter", {});
    ASSERT_TRUE(met.success());
    // Bob is the only other player on the server, which makes the opponent predictable.
    EXPECT_EQ(met.opponentdata().id(), bob.id);
    const auto invited =
        ann.session.Post<Message::EncounterMsg>("/UlmarchGame/PVP/InviteEncounter", {});
    ASSERT_TRUE(invited.success()) << invited.message();
    ASSERT_EQ(invited.otheritems_size(), 1);
    // The granted entry is not fixed, so only a positive count is checked.
    EXPECT_GT(invited.otheritems(0).count(), 0);
}

TEST_F(SocialLocalServerTest, AChatConnectionThatHasNotLoggedInIsNotAnswered) {
    // Bob is properly logged in and acts as the witness: anything the server passed on from the
    // other connection would reach him.
    SocialPlayer bob(server);
    SignIn(bob, "73", "Bob");
    JoinChat(bob);
    auto* chat = server.Part<devserver::DevChatPart>();
    ASSERT_NE(chat, nullptr);
    // Connects straight to the chat port without the chat client, so no login is ever sent.
    Net::OXSocketClient raw("127.0.0.1", chat->Port(), "127.0.0.1");
    bool connected = false;
    raw.NetworkConnectivityObservable()
        .Subscribe([&](bool c) { connected = c; })
        .AddTo(subscriptions);
    raw.Start();
    ASSERT_TRUE(Session::StepUntil([&] { return connected; }));
    std::exception_ptr error;
    auto line = std::make_shared<Message::StringMsg>(ChatRules::Line("spam"));
    // Only a failure is recorded. A reply would end the request without setting the error, and the
    // wait below would fail.
    raw.RPC<Message::CommonMsg>(ChatRules::PublicClientMessage, line)
        .Subscribe(nullptr, [&](std::exception_ptr e) { error = e; })
        .AddTo(subscriptions);
    Message::RaidInviteMsg invite;
    // The outcome of this request is not examined; what matters is that Bob receives no
    // invitation.
    raw.RPC<Message::CommonMsg>(ChatRules::PublicRaidInvite,
                                std::make_shared<Message::RaidInviteMsg>(invite))
        .Subscribe(nullptr, [&](std::exception_ptr) {})
        .AddTo(subscriptions);
    // Zero-length steps let the traffic move without advancing the clock, so a reply or a
    // broadcast has its chance before the time-out.
    for (int i = 0; i < 50; ++i)
        platform::Engine::Instance().Step(0.0f);
    platform::Engine::Instance().Step(20.5f);  // past the reply time-out
    ASSERT_TRUE(Session::StepUntil([&] { return error != nullptr; }));
    // Checked only after the time-out, when a forwarded line would have had time to arrive.
    EXPECT_TRUE(bob.publics.empty());
    EXPECT_TRUE(bob.invites.empty());
    raw.Stop();

    // A login with a token the account centre never issued is refused.
    auto* stranger = platform::GameObject::Create("Chat")->AddComponent<ChatClient>();
    // Needs its own source, because the default token is Bob's valid one.
    stranger->SetTokenSource([] { return std::string("not-a-token"); });
    // Bob's directory is reused, so the client has the server's address without asking the account
    // centre.
    stranger->ServerStatus = bob.chat->ServerStatus;
    stranger->StartClient();
    // Waits for the login answer and not for IsAuthed, which a refused login leaves false.
    ASSERT_TRUE(Session::StepUntil([&] { return stranger->ChatLoginMsg != nullptr; }));
    EXPECT_FALSE(stranger->ChatLoginMsg->success());
    EXPECT_FALSE(stranger->IsAuthed.Value());
}

}  // namespace
}  // namespace Orvex::Data
