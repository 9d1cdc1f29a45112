// Two players on the local server: one with the chat centre as the client runs it, one a protocol
// peer with its own chat client. The centre follows the game socket into the chat, shows the peer's
// public line, sends a private line both see and log, replays it after a new login, holds lines back
// by the channel intervals, and refuses an over-long line itself and, sent raw, by the server.
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Messages/ChatMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "features/social/chat/ChatCenter.h"
#include "app/chat/ChatClient.h"
#include "app/chat/ChatData.h"
#include "features/social/chat/ChatPanelMsg.h"
#include "ChatTestViews.h"
#include "features/social/chat/ChatRoomLayout.h"
#include "features/social/chat/ChatRoomSelecter.h"
#include "net/OXTCPManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Paths.h"
#include "platform/storage/Storage.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSnapshot.h"
#include "state/model/UserData.h"
#include "support/LocalServerSession.h"
#include "support/MenuRoot.h"
#include "ui/popups/PopupMenus.h"
#include "ui/localization/TranslationManager.h"

namespace {

using Orvex::Chat::ChatCenter;
using Orvex::Chat::ChatClient;
using Orvex::Chat::ChatData;
using Orvex::Chat::ChatPanelMsg;
using Orvex::Data::ChatChannel;
using Session = Orvex::TestSupport::LocalServerSession;
namespace Msg = Orvex::Message;

using LocalChatView = Orvex::Chat::test::ChatTestView;
using LocalChatMenu = Orvex::Chat::test::ChatTestMenu;

// Runs the chat centre and its chat clients against the local server, with test views and a test
// menu recording what the centre would show. A test signs in one session per player, gives each a
// ChatClient through ChatFor, and builds the centre with CentreFor on the first player's game
// socket. The centre then starts that player's chat once the socket is logged in, while other
// clients are started by hand. User id, private chat target and chat data are global state, so
// TearDown resets them, and the chat log lives in a folder made anew for each test.
class ChatCenterLocalServerTest : public Orvex::TestSupport::LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        // The process id keeps parallel runs apart, and the removal below clears what an aborted
        // run with the same id may have left. The folder must be set as the persistent path before
        // a test creates any chat object, or the log would go elsewhere.
        folder = std::filesystem::temp_directory_path() /
                 ("chat_centre_local_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::Paths::SetPersistentDataPath(folder);
        ChatData::Clear();
    }
    void TearDown() override {
        ChatCenter::TargetFriendId = 0;
        Orvex::Data::UserData::Instance().ID()->SetValue(0);
        ChatData::Clear();
        LocalServerTest::TearDown();
        // Open storage is closed before its folder is deleted, and the persistent path is reset so
        // that later tests do not point at a folder that is gone.
        platform::Storage::CloseAll();
        platform::Paths::SetPersistentDataPath({});
        std::filesystem::remove_all(folder);
    }

    // Creates the character and returns its id, which a successful reply carries as decimal text
    // in its message. The name is pasted into the JSON unescaped, so it must not contain quotes or
    // backslashes.
    std::uint32_t SignIn(Session& session, const std::string& uid, const std::string& name) {
        const auto created = session.SignInAndCreate(uid, R"({"Name":")" + name + R"("})");
        EXPECT_TRUE(created.success()) << created.message();
        return static_cast<std::uint32_t>(std::stoul(created.message()));
    }
    ChatClient* ChatFor(Session& session) {
        auto* chat = platform::GameObject::Create("Chat")->AddComponent<ChatClient>();
        // The token is copied into the closure, so the client does not depend on the session
        // object staying alive to log in.
        chat->SetTokenSource([token = session.token] { return token; });
        // The server list is fetched here, so a client from this helper already has its
        // ServerStatus before it is started.
        chat->ServerStatus = std::make_shared<Msg::ChatServerStatusMsg>(
            session.Post<Msg::ChatServerStatusMsg>("/UlmarchCenter/ChatCenter/GetStatus", {}));
        return chat;
    }
    // The fields have to be filled in before Init, which starts the centre's work. Channels and
    // intervals are parallel lists: Public is paired with 10 seconds, and no other channel has an
    // interval. GameLogin hands over the socket's login state, which the centre follows to start
    // the chat.
    ChatCenter* CentreFor(Orvex::Net::OXTCPManager* socket) {
        auto* centre = platform::GameObject::Create("ChatMenu2")->AddComponent<ChatCenter>();
        centre->ChatMenu = &menu;
        centre->ChannelList = {ChatChannel::Public};
        centre->IntervalList = {10};
        centre->GameLogin = [socket] { return socket->AuthenticationStateObservable(); };
        centre->Init();
        return centre;
    }
    // Returns the centre's verdict on a line, or no value if none came while stepping. Comparing
    // the result with true or false then fails in both cases, so a missing answer cannot pass for
    // a refusal.
    std::optional<bool> Send(ChatCenter& centre, const std::string& text) {
        std::optional<bool> result;
        centre.TrySendMessage(text).Subscribe([&](bool ok) { result = ok; }).AddTo(subscriptions);
        Session::StepUntil([&] { return result.has_value(); });
        return result;
    }

    std::filesystem::path folder;
    LocalChatView publicView{{ChatChannel::Public}};
    LocalChatView privateView{{ChatChannel::Private}};
    LocalChatMenu menu;
};

TEST_F(ChatCenterLocalServerTest, TheCentreChatsWithAPeerThroughTheLocalServer) {
    using Orvex::UI::TranslationManager;
    Session annSession(server), bobSession(server);
    const std::uint32_t ann = SignIn(annSession, "81", "Ann");
    const std::uint32_t bob = SignIn(bobSession, "82", "Bob");
    // No player record is loaded in this test, so the local player's id is set by hand before the
    // centre is built.
    Orvex::Data::UserData::Instance().ID()->SetValue(ann);
    menu.views = {&publicView, &privateView};

    ChatClient* annChat = ChatFor(annSession);
    // The centre is given no client, so the shared instance has to be Ann's. This is checked
    // before Bob's client is created in the same process.
    ASSERT_EQ(ChatClient::Instance(), annChat);
    auto* socket = annSession.ConnectSocket(subscriptions);
    ASSERT_NE(socket, nullptr);
    ChatCenter* centre = CentreFor(socket);
    // StartClient is not called for Ann. Her login can only come from the centre reacting to the
    // socket, which is what this wait proves.
    ASSERT_TRUE(Session::StepUntil([&] { return annChat->IsAuthed.Value(); }));

    ChatClient* bobChat = ChatFor(bobSession);
    bobChat->StartClient();
    ASSERT_TRUE(Session::StepUntil([&] { return bobChat->IsAuthed.Value(); }));
    std::vector<Msg::ChatMsg> bobPrivates;
    // Subscribed before any line is sent, so no private line to Bob can be missed.
    bobChat->PrivateChannelMsg.Subscribe([&](const Msg::ChatMsg& m) { bobPrivates.push_back(m); })
        .AddTo(subscriptions);

    ASSERT_TRUE(bobChat->SendLine(ChatChannel::Public, "hello Ann"));
    ASSERT_TRUE(Session::StepUntil([&] { return !publicView.got.empty(); }));
    EXPECT_EQ(publicView.got[0].first->Message(), "hello Ann");
    // For a received public line, FriendId is the sender's character id.
    EXPECT_EQ(publicView.got[0].first->FriendId(), bob);

    // Public lines: the first goes at once (25 units are allowed), the next within 10 s is held.
    std::string wide;
    // 25 characters of 3 bytes each make 75 bytes yet count as 25 units, exactly the limit. Adding
    // one "a" later gives 26 and is refused.
    for (int i = 0; i < 25; ++i)
        wide += "字";
    EXPECT_EQ(Send(*centre, wide), true);
    EXPECT_EQ(centre->SendCount[ChatChannel::Public]->Value(), 1);
    // Sent right after the accepted line and so well inside the 10 seconds. The refusal comes with
    // its own hint and nothing is sent.
    EXPECT_EQ(Send(*centre, "again"), false);
    EXPECT_EQ(menu.hints.back(), TranslationManager::GetTransResultById(10703));

    // Private: one line without a configured interval, then the channel counts as unknown.
    centre->CurrentChannelToSend = ChatChannel::Private;
    ChatCenter::TargetFriendId = bob;
    EXPECT_EQ(Send(*centre, "just you"), true);
    // Bob's copy and Ann's own copy arrive through different clients and in no fixed order, so
    // both are awaited.
    ASSERT_TRUE(
        Session::StepUntil([&] { return !bobPrivates.empty() && !privateView.got.empty(); }));
    EXPECT_EQ(bobPrivates[0].message(), "just you");
    // The second value is the other party of the conversation, so Ann's own line is filed under
    // Bob's id, and the message type marks it as hers by placing it on the right.
    EXPECT_EQ(privateView.got[0].second, bob);
    EXPECT_EQ(privateView.got[0].first->MsgType(),
              Orvex::Chat::ChatMessageType::NormalRightMessage);
    EXPECT_EQ(Send(*centre, "more"), false);
    EXPECT_EQ(menu.hints.back(), TranslationManager::GetTransResultById(10702));

    // 26 units: refused by the centre, and by the server when sent raw.
    centre->CurrentChannelToSend = ChatChannel::Guild;
    // Guild has had no line yet, so neither the Public interval nor the used-up Private channel
    // can cause this refusal. The hint names the limit of 25, which shows that the length was the
    // reason.
    EXPECT_EQ(Send(*centre, wide + "a"), false);
    EXPECT_EQ(menu.hints.back(), TranslationManager::FormatById(10705, 25));
    std::optional<Msg::CommonMsg> raw;
    // Goes through the chat client directly, past the centre's own checks, so the refusal is the
    // server's answer.
    annChat->SendMessage(wide + "a", Orvex::Data::ChatRules::PublicClientMessage,
                         [&](const Msg::CommonMsg& r) { raw = r; });
    ASSERT_TRUE(Session::StepUntil([&] { return raw.has_value(); }));
    EXPECT_FALSE(raw->success());
    EXPECT_EQ(raw->message(), "最长25个字");
    const struct {
        std::string text;
        const char* refusal;
    } rawLines[] = {
        {"\n", "内容不能为空"},
        {"/微笑/微笑/微笑/微笑/微笑/微笑/微笑/微笑/微笑/微笑/微笑/微笑/微笑", "最长25个字"}};
    // The server refuses a bare newline as empty instead of counting it as a character, and holds
    // a line of repeated slash codes to the same limit of 25.
    for (const auto& line : rawLines) {
        // Without the reset, the wait would end at once on the previous line's reply.
        raw.reset();
        annChat->SendMessage(line.text, Orvex::Data::ChatRules::PublicClientMessage,
                             [&](const Msg::CommonMsg& r) { raw = r; });
        ASSERT_TRUE(Session::StepUntil([&] { return raw.has_value(); }));
        EXPECT_FALSE(raw->success());
        EXPECT_EQ(raw->message(), line.refusal);
    }

    // A new login: the log brings the private line back.
    platform::Component::Destroy(centre);
    // The data in memory and the view's record are both emptied, so whatever the new centre shows
    // must come from the stored log.
    ChatData::Clear();
    privateView.got.clear();
    CentreFor(socket);
    // Checked without stepping, so Init itself replays the log. A count of exactly 1 also shows
    // that the refused line "more" was never logged.
    ASSERT_EQ(privateView.got.size(), 1u);
    EXPECT_EQ(privateView.got[0].first->Message(), "just you");
    EXPECT_EQ(privateView.got[0].second, bob);
}

// The room selector needs a menu to report to. This one ignores the calls, since the test reads
// the selector directly.
struct LocalRoomMenu final : Orvex::Chat::IChatRoomMenu {
    void SetExtended(bool) override {}
    void ShowArrow(bool) override {}
};

TEST_F(ChatCenterLocalServerTest, TheRoomListShowsTheServersChannelsAndMovesTheClient) {
    const char* cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    // The font only affects how the snapshot looks. On a machine without this file the test still
    // runs with the font already set.
    if (std::filesystem::exists(cjk))
        Orvex::UI::PopupMenus::SetFont(platform::ui::DynamicFont::LoadFile(cjk, "MicroHei"));
    Session annSession(server);
    SignIn(annSession, "83", "Ann");
    ChatClient* chat = ChatFor(annSession);
    auto* main = Orvex::TestSupport::MakeMainMenuRoot();
    auto* selecter = Orvex::Chat::ChatRoomLayout::Build(main->GroupRoot->GetGameObject());
    LocalRoomMenu roomMenu;
    // The selector is initialised before the client starts, so it is listening when the server's
    // channels come in. No centre exists in this test, which is why StartClient is called by hand.
    selecter->Init(&roomMenu);
    chat->StartClient();
    ASSERT_TRUE(Session::StepUntil([&] { return selecter->Rooms().size() == 2; }));
    const auto& channels = chat->ServerStatus->servers(0).channels();
    // The rooms must keep the order of the server's channel list, since the second room is later
    // picked by its index.
    EXPECT_EQ(selecter->Rooms()[0]->ChannelId(), channels[0].id());
    EXPECT_EQ(selecter->Rooms()[1]->ChannelId(), channels[1].id());
    selecter->btnSelect.Get(selecter->GetGameObject())->OnClick();
    // A few frames let the opened list be laid out before it is rendered.
    for (int i = 0; i < 3; ++i)
        platform::Engine::Instance().Step(0.0f);

    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/chat-room-list.png";
    platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render());
    EXPECT_GT(std::filesystem::file_size(path), 0u);

    // The second room: the client logs in again and its digest names that channel.
    auto* second = selecter->Rooms()[1];
    second->btnSubmit.Get(second->GetGameObject())->OnClick();
    // The click closes the list and sets the client's default channel at once, before any step.
    // Only the new login has to be waited for.
    EXPECT_FALSE(selecter->ShowSelectChannel());
    EXPECT_EQ(chat->DefaultChannelId(), channels[1].id());
    ASSERT_TRUE(Session::StepUntil([&] { return chat->IsAuthed.Value(); }));
    // Logging in again must rebuild or keep the list without adding the channels a second time, so
    // there are still 2 rooms.
    EXPECT_EQ(selecter->Rooms().size(), 2u);
    // The font is shared by the whole process, so the fixed one is put back for the tests that
    // follow.
    Orvex::UI::PopupMenus::SetFont(platform::ui::DynamicFont::Fixed());
}

}  // namespace
