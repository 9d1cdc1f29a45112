// The room list: one entry per channel of every server in directory order, the welcome line of the
// first server's first channel, the state mark clamped to the marks, no new entries on a
// reconnection, and a choice that closes the list and moves the chat client.
#include <gtest/gtest.h>

#include "app/chat/ChatClient.h"
#include "features/social/chat/ChatRoomSelecter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/TranslationManager.h"

namespace {

using Orvex::Chat::ChatClient;
using Orvex::Chat::ChatRoom;
using Orvex::Chat::ChatRoomSelecter;
using platform::GameObject;
namespace Msg = Orvex::Message;

// Keeps the last values the room list reported. Both fields start at the opposite of what a choice
// must leave behind (extended true, arrow false), so the choice test cannot pass on untouched
// defaults.
struct RoomTestMenu final : Orvex::Chat::IChatRoomMenu {
    void SetExtended(bool e) override { extended = e; }
    void ShowArrow(bool shown) override { arrow = shown; }
    bool extended = true;
    bool arrow = false;
};

// Builds a full room list by hand, next to a client whose directory holds two servers: port 1 with
// channels 10 and 11, port 2 with channels 20, 21 and 22. Init is left to the tests, because one
// of them changes the client first.
class ChatRoomListTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        client = GameObject::Create("Chat")->AddComponent<ChatClient>();
        auto directory = std::make_shared<Msg::ChatServerStatusMsg>();
        int id = 1;
        for (int channels : {2, 3}) {
            auto* server = directory->add_servers();
            // Loopback ports nobody listens on: a move connects nowhere.
            server->set_server("127.0.0.1");
            // Both servers share one address, so the port alone tells them apart. It also gives
            // the tens digit of the channel ids: port 2 with c = 1 is channel 21, "room 21".
            server->set_port(id);
            for (int c = 0; c < channels; ++c) {
                auto* channel = server->add_channels();
                channel->set_id(static_cast<std::uint32_t>(id * 10 + c));
                channel->set_name("room " + std::to_string(id * 10 + c));
                // With three marks the valid indices are 0 to 2, so 7 and -1 fall outside on
                // either side and exercise both ends of the clamp.
                channel->set_status(c == 0 ? 7 : -1);
            }
            ++id;
        }
        client->ServerStatus = directory;
        client->Server = "127.0.0.1";  // the client sits on the last server
        client->Port = 2;

        GameObject* root = GameObject::Create("ChatMenu2");
        selecter = root->AddComponent<ChatRoomSelecter>();
        auto* welcome = GameObject::Create("Welcome", root)->AddComponent<platform::ui::UiLabel>();
        selecter->WelcomeLabel.Set(welcome);
        caption = GameObject::Create("Caption", root)->AddComponent<platform::ui::UiLabel>();
        selecter->btnSelectLabel.Set(caption);
        selecter->btnSelect.Set(
            GameObject::Create("Select", root)->AddComponent<platform::ui::UiButton>());
        GameObject* list = GameObject::Create("SelectChannel", root);
        list->SetActive(false);
        selecter->SelectChannel.Set(list);
        selecter->Grid.Set(GameObject::Create("Grid", list)->AddComponent<platform::ui::UiGrid>());
        GameObject* templ = GameObject::Create("Room", root);
        auto* room = templ->AddComponent<ChatRoom>();
        room->ChatRoomName.Set(
            GameObject::Create("Name", templ)->AddComponent<platform::ui::UiLabel>());
        room->btnSubmit.Set(
            GameObject::Create("Submit", templ)->AddComponent<platform::ui::UiButton>());
        // The marks start inactive, so an active one was switched on by its room. Their order in
        // Status is the order the status number indexes.
        for (const char* name : {"M0", "M1", "M2"}) {
            GameObject* mark = GameObject::Create(name, templ);
            mark->SetActive(false);
            room->Status.emplace_back();
            room->Status.back().Set(mark);
        }
        templ->SetActive(false);
        selecter->ChatRoomPrefab.Set(templ);
        welcomeLabel = welcome;
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }
    // The successful login message is in place before IsAuthed turns true, so whatever reacts to
    // the flag can already read it. The three zero-length steps then give the engine frames
    // without advancing game time.
    void LogIn() {
        client->ChatLoginMsg = std::make_shared<Msg::ChatLoginMsg>();
        client->ChatLoginMsg->set_success(true);
        client->IsAuthed.SetValue(true);
        for (int i = 0; i < 3; ++i)
            platform::Engine::Instance().Step(0.0f);
    }

    ChatClient* client = nullptr;
    ChatRoomSelecter* selecter = nullptr;
    platform::ui::UiLabel* welcomeLabel = nullptr;
    platform::ui::UiLabel* caption = nullptr;
    RoomTestMenu menu;
};

TEST_F(ChatRoomListTest, EntriesFollowTheDirectoryOnceAfterTheLogin) {
    selecter->Init(&menu);
    // A frame after Init but before the login: the directory is already set, yet no entry may
    // appear.
    platform::Engine::Instance().Step(0.0f);
    EXPECT_TRUE(selecter->Rooms().empty());
    LogIn();
    const auto rooms = selecter->Rooms();
    ASSERT_EQ(rooms.size(), 5u);
    const std::uint32_t ids[] = {10, 11, 20, 21, 22};
    for (std::size_t i = 0; i < rooms.size(); ++i)
        EXPECT_EQ(rooms[i]->ChannelId(), ids[i]);
    EXPECT_EQ(welcomeLabel->Text(),
              Orvex::UI::TranslationManager::FormatById(ChatRoomSelecter::WelcomeText, "room 10"));
    // The caption names the first server's first channel although the fixture put the client on
    // port 2.
    EXPECT_EQ(caption->Text(), "room 10");

    // Status 7 of three marks shows the third; -1 the first.
    const GameObject* first = rooms[0]->GetGameObject();
    EXPECT_TRUE(first->Find("M2")->ActiveSelf());
    EXPECT_FALSE(first->Find("M0")->ActiveSelf());
    EXPECT_TRUE(rooms[1]->GetGameObject()->Find("M0")->ActiveSelf());

    // Dropping the flag first makes the second true a change of value, as on a reconnection.
    client->IsAuthed.SetValue(false);
    client->IsAuthed.SetValue(true);
    EXPECT_EQ(selecter->Rooms().size(), 5u);
}

TEST_F(ChatRoomListTest, AChoiceClosesTheListAndMovesTheClient) {
    // Room 21 belongs to port 2, where the fixture leaves the client. Starting from port 1 makes
    // the port expected below prove a move.
    client->Port = 1;
    selecter->Init(&menu);
    LogIn();
    selecter->btnSelect.Get(selecter->GetGameObject())->OnClick();
    EXPECT_TRUE(selecter->ShowSelectChannel());
    EXPECT_FALSE(menu.arrow);
    const auto rooms = selecter->Rooms();
    ASSERT_EQ(rooms.size(), 5u);
    // Entries run 10, 11, 20, 21, 22, so index 3 is the second channel of the second server.
    rooms[3]->btnSubmit.Get(rooms[3]->GetGameObject())->OnClick();
    EXPECT_FALSE(selecter->ShowSelectChannel());
    EXPECT_TRUE(menu.arrow);
    EXPECT_FALSE(menu.extended);
    EXPECT_EQ(client->Port, 2);
    EXPECT_EQ(client->DefaultChannelId(), 21u);
    EXPECT_EQ(caption->Text(), "room 21");
}

}  // namespace
