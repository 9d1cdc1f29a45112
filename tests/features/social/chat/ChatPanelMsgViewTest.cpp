// The chat message list: time labels, ignored invitations, following the end or counting while
// dragged, the jump after messages while hidden, the idle-cell cap and the level-1 name shift.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "features/social/chat/ChatPanelMsg.h"
#include "features/social/chat/ChatCenter.h"
#include "features/social/chat/ChatPanelMsgView.h"
#include "features/social/chat/MultiChannelMsgView.h"
#include "features/social/friends/FriendBox.h"
#include "state/model/UserDataIncludes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "ui/text/AdvancedUILabel.h"

namespace {

using Orvex::Chat::ChatMessageType;
using Orvex::Chat::ChatPanelItem;
using Orvex::Chat::ChatPanelMsg;
using Orvex::Chat::ChatPanelMsgView;
using platform::GameObject;

constexpr std::int64_t kStart = 1'700'000'000;

// Times are given as seconds after kStart, which keeps the gaps between messages easy to read and
// independent of the real clock. The default sender, 8, gives a left-hand bubble.
std::shared_ptr<ChatPanelMsg> ListLine(std::int64_t seconds, std::uint32_t level = 5,
                                       std::uint32_t from = 8) {
    Orvex::Message::ChatMsg line;
    line.set_id(from);
    line.set_message("hi");
    line.set_name("Bo");
    line.set_level(level);
    line.mutable_time()->set_seconds(kStart + seconds);
    return std::make_shared<ChatPanelMsg>(line);
}

std::shared_ptr<ChatPanelMsg> ListInvite() {
    Orvex::Message::RaidInviteMsg invite;
    invite.mutable_time()->set_seconds(kStart);
    return std::make_shared<ChatPanelMsg>(invite);
}

class ChatListViewTest : public ::testing::Test {
protected:
    // The heights chosen here are the basis of the sums in the tests: a time label takes 30 and a
    // one-line bubble 60. The view object stays inactive until its fields are filled and Init has
    // run, so it is first shown fully wired.
    void SetUp() override {
        platform::Engine::Instance().Reset();
        GameObject* templates = GameObject::Create("Templates");
        // The templates hang under an inactive parent, so they are not active in the scene
        // themselves.
        templates->SetActive(false);
        left = BubbleTemplate(templates, "Left");
        GameObject* time = GameObject::Create("Time", templates);
        time->AddComponent<platform::ui::UiWidget>()->SetHeight(30);
        GameObject::Create("TimeLabel", time)->AddComponent<platform::ui::UiLabel>();
        time->AddComponent<Orvex::Chat::ChatTimeLabel>();
        GameObject* system = GameObject::Create("System", templates);
        system->AddComponent<platform::ui::UiWidget>()->SetHeight(40);
        GameObject::Create("Title", system)->AddComponent<platform::ui::UiLabel>();
        system->AddComponent<Orvex::Chat::SystemMsgLabel>();

        GameObject* panelGo = GameObject::Create("Panel");
        panel = panelGo->AddComponent<platform::ui::UiPanel>();
        panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
        // Centred at -150 with a height of 300, the region reaches from 0 down to -300. The 300 in
        // the scroll sums below is this height.
        panel->SetBaseClipRegion({0.0f, -150.0f, 400.0f, 300.0f});  // the list's start at its top
        GameObject* viewGo = GameObject::Create("View", panelGo);
        viewGo->SetActive(false);
        view = viewGo->AddComponent<ChatPanelMsgView>();
        view->targetPanel = panel;
        view->LeftMessagePrefab = left;
        // Both sides share one template, as the tests tell the kinds apart by the record and not
        // by the cell.
        view->RightMessagePrefab = left;
        view->TimeLabelPrefab = time;
        view->SystemMsgPrefab = system;
        GameObject* newMsg = GameObject::Create("NewMsg", panelGo);
        newMsg->AddComponent<platform::ui::UiWidget>();
        view->_btnNewMsg = newMsg->AddComponent<platform::ui::UiButton>();
        view->_newMsgCountLabel =
            GameObject::Create("Count", newMsg)->AddComponent<platform::ui::UiLabel>();
        view->Init(std::vector<std::any>{});
        viewGo->SetActive(true);
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }

    // The badge width of 30 and the name's x of 50 are the inputs of the level-1 test, so changing
    // either changes its expected 20.
    static GameObject* BubbleTemplate(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<platform::ui::UiWidget>()->SetHeight(60);
        GameObject::Create("Message", go)
            ->AddComponent<Orvex::UI::AdvancedUILabel>()
            ->SetHeight(20);
        GameObject::Create("Background", go)->AddComponent<platform::ui::UiWidget>();
        GameObject::Create("Badge", go)->AddComponent<platform::ui::UiSprite>()->SetWidth(30);
        GameObject* nameGo = GameObject::Create("Name", go);
        nameGo->AddComponent<platform::ui::UiLabel>();
        nameGo->GetTransform()->SetLocalPosition({50.0f, 0.0f, 0.0f});
        go->AddComponent<ChatPanelItem>();
        return go;
    }
    // The list is keyed by offset, so walking it gives the kinds from top to bottom, time labels
    // included.
    std::vector<ChatMessageType> Kinds() const {
        std::vector<ChatMessageType> kinds;
        for (const auto& [key, msg] : view->List())
            kinds.push_back(msg->MsgType());
        return kinds;
    }
    // Runs 240 steps of 1/30 second, eight seconds of engine time, so that an animated scroll can
    // come to rest before its offset is read.
    static void Settle() {
        for (int i = 0; i < 240; ++i)
            platform::Engine::Instance().Step(1.0f / 30.0f);
    }

    GameObject* left = nullptr;
    platform::ui::UiPanel* panel = nullptr;
    ChatPanelMsgView* view = nullptr;
};

constexpr auto L = ChatMessageType::NormalLeftMessage;
constexpr auto T = ChatMessageType::TimeLabel;

TEST_F(ChatListViewTest, TimeLabelsComeOnlyAfterMoreThanTheInterval) {
    // Each gap is measured from the latest time so far. The first message has nothing before it
    // and gets a label. 180 is not above the limit, 361 - 180 = 181 is, and 100 lies before the
    // latest time, so it gets none and is still appended at the end.
    view->AddMsg(ListLine(0));
    view->AddMsg(ListLine(180));  // exactly three minutes
    view->AddMsg(ListLine(361));  // three minutes and a second
    view->AddMsg(ListLine(100));  // older than the latest
    EXPECT_EQ(Kinds(), (std::vector<ChatMessageType>{T, L, L, T, L, L}));
    EXPECT_EQ(view->CurrentLength(), 30 + 60 + 60 + 30 + 60 + 60);
    // Keys are the offsets: each message starts where the one before ended.
    int expected = 0;
    for (const auto& [key, msg] : view->List()) {
        EXPECT_EQ(key, expected);
        expected += msg->FinalHeight;
    }
}

TEST_F(ChatListViewTest, AnInvitationWhileIgnoredIsNotStored) {
    view->SetIgnoreInvite(true);
    view->AddMsg(ListInvite());
    EXPECT_TRUE(view->List().empty());
    // Switching the setting back does not recover the skipped invitation. The next one is the
    // first entry in the list, which is why a time label precedes it.
    view->SetIgnoreInvite(false);
    EXPECT_TRUE(view->List().empty());
    view->AddMsg(ListInvite());
    EXPECT_EQ(Kinds(), (std::vector<ChatMessageType>{T, ChatMessageType::RaidInvite}));
}

TEST_F(ChatListViewTest, ShortContentOnlyAddsCellsLongContentFollowsTheEnd) {
    // One time label and one bubble make 30 + 60 = 90, which fits the region, so the offset stays
    // at 0.
    view->AddMsg(ListLine(0));  // 90 of 300
    EXPECT_EQ(view->Shown().size(), 2u);
    EXPECT_FLOAT_EQ(view->ScrollOffset(), 0.0f);
    // Seven more bubbles bring the length to 90 + 7 * 60 = 510. The resting offset leaves 10 units
    // below the last message: 510 + 10 - 300 = 220.
    for (int i = 1; i < 8; ++i)
        view->AddMsg(ListLine(i));  // 510 in all
    Settle();
    EXPECT_NEAR(view->ScrollOffset(), 510 + 10 - 300, 1.0f);
    // Only what the region shows has cells.
    for (const auto& [key, cell] : view->Shown())
        EXPECT_GE(key + view->List().at(key)->FinalHeight, 220) << key;

    // From here new lines are counted and the list does not scroll. The counter keeps the true
    // number, 120, while its label stops at 99.
    view->OnDragStarted();
    for (int i = 0; i < 120; ++i)
        view->AddMsg(ListLine(10));
    EXPECT_EQ(view->NewMsgCount(), 120);
    EXPECT_EQ(view->_newMsgCountLabel->Text(), "99");
    EXPECT_NEAR(view->ScrollOffset(), 220, 1.0f);  // left where it was
    // Passing false moves at once, so no settling is needed before the offset is read. Reaching
    // the end also resets the counter.
    view->ToBottom(false);
    EXPECT_EQ(view->NewMsgCount(), 0);
    EXPECT_NEAR(view->ScrollOffset(), view->CurrentLength() + 10 - 300, 1.0f);
}

TEST_F(ChatListViewTest, MessagesWhileHiddenMakeTheNextShowJumpToTheEnd) {
    // Ten bubbles and a label make 630, so the end lies at 630 + 10 - 300 = 340. Jumping there
    // without animation gives an exact place to remember.
    for (int i = 0; i < 10; ++i)
        view->AddMsg(ListLine(i));
    view->ToBottom(false);
    view->SetActive(false);
    view->SetActive(true);
    EXPECT_NEAR(view->ScrollOffset(), 340.0f, 1.0f);  // the remembered place
    view->SetActive(false);
    // Two more bubbles add 120 to the length, which moves the end from 340 to 460.
    view->AddMsg(ListLine(20));
    view->AddMsg(ListLine(21));
    view->SetActive(true);
    // The remembered place would still be in range; the new messages make it jump to the end.
    EXPECT_NEAR(view->ScrollOffset(), 340.0f + 120.0f, 1.0f);
}

TEST_F(ChatListViewTest, ATwentyFirstIdleCellIsDestroyed) {
    // Init has already put ten idle left-hand cells in store. The count is kept per message kind.
    EXPECT_EQ(view->IdleCells(L), 10u);
    // The region must be tall enough for the whole list, 30 + 30 * 60 = 1830, or some messages
    // would get no cell and too few would come back to go over the cap. The 31 shown cells are 30
    // bubbles and one time label.
    view->SetClipHeight(3000.0f);
    for (int i = 0; i < 30; ++i)
        view->AddMsg(ListLine(0));
    view->ResetView(true);
    EXPECT_EQ(view->Shown().size(), 31u);
    view->Revert();  // every shown cell goes back
    // Thirty bubbles are handed back but 20 stay, so the cap limits the total in store, the ten
    // from Init included.
    EXPECT_EQ(view->IdleCells(L), 20u);
}

// Level 1 moves the name left by the badge's width: 50 - 30 = 20. Level 0 leaves it at 50, so the
// rule is "equal to 1" and not "below 2".
TEST_F(ChatListViewTest, LevelOneShiftsTheNameByTheBadge) {
    struct Case {
        std::uint32_t level;
        float x;
    } const cases[] = {{1, 20.0f}, {2, 50.0f}, {0, 50.0f}};
    for (const Case& c : cases) {
        view->AddMsg(ListLine(0, c.level));
        // The highest key is the lowest place in the list, which is the message just added. The
        // three bubbles and the label take 210 of 300, so its cell is among the shown ones.
        auto* cell =
            dynamic_cast<ChatPanelItem*>(view->Shown().at(view->List().rbegin()->first).Get());
        ASSERT_NE(cell, nullptr);
        EXPECT_FLOAT_EQ(cell->NameLabel()->GetTransform()->LocalPosition().x, c.x) << c.level;
    }
}

}  // namespace

namespace {

using Orvex::Chat::ChatCenter;
using Orvex::Chat::MultiChannelMsgView;
using Orvex::Chat::PrivateChatMsgView;
using Orvex::Friends::FriendBox;

// Adds a private-chat view on the same panel and templates as the base fixture. The base view
// stays active but gets no messages in these tests.
class PrivateChatViewTest : public ChatListViewTest {
protected:
    // The base setup has to run first, because it resets the engine and creates the templates and
    // panel used here.
    void SetUp() override {
        ChatListViewTest::SetUp();
        auto& user = Orvex::Data::UserData::Instance();
        user.ID()->SetValue(5);
        // The friends are added out of order, so a result that depends on the smallest id cannot
        // come from the order of adding.
        for (std::uint32_t id : {30u, 10u, 20u}) {
            auto f = std::make_shared<Orvex::Data::FriendData>();
            f->SetID(id);
            user.Friends()->Add(f);
        }
        // The box template joins the other templates under their inactive parent.
        GameObject* boxTemplate =
            GameObject::Create("Box", left->GetTransform()->Parent()->GetGameObject());
        GameObject::Create("btnSelect", boxTemplate)->AddComponent<platform::ui::UiButton>();
        GameObject::Create("btnClose", boxTemplate)->AddComponent<platform::ui::UiButton>();
        GameObject::Create("SelectFrame", boxTemplate);
        GameObject::Create("RedPoint", boxTemplate)->SetActive(false);
        boxTemplate->AddComponent<FriendBox>();
        outerPoint = GameObject::Create("OuterRedPoint");
        outerPoint->SetActive(false);

        GameObject* host = GameObject::Create("PrivateHost", panel->GetGameObject());
        host->SetActive(false);
        privateView = host->AddComponent<PrivateChatMsgView>();
        privateView->targetPanel = panel;
        privateView->LeftMessagePrefab = left;
        privateView->RightMessagePrefab = left;
        privateView->TimeLabelPrefab = view->TimeLabelPrefab;
        privateView->FriendGrid = GameObject::Create("Grid", host);
        privateView->FriendBoxPrefab = boxTemplate;
        privateView->_redPoints = {outerPoint};
        privateView->Init(std::vector<std::any>{});
        host->SetActive(true);
        // The hook is static and captures this fixture, so TearDown must clear it before the
        // fixture is destroyed. It collects the ids of opened cards.
        ChatPanelItem::OpenCard = [this](std::uint32_t id, std::int32_t) { cards.push_back(id); };
    }
    // Undoes the process-wide state first, then lets the base reset the engine. A friend list or
    // target left behind would leak into the next test.
    void TearDown() override {
        ChatPanelItem::OpenCard = nullptr;
        ChatCenter::TargetFriendId = 0;
        Orvex::Data::UserData::Instance().Clear();
        ChatListViewTest::TearDown();
    }
    // The sender equals the player id set above, 5, which makes this an own line. The conversation
    // it belongs to is given separately to AddMsg.
    static std::shared_ptr<ChatPanelMsg> Own(std::int64_t seconds) {
        Orvex::Message::ChatMsg line;
        line.set_id(5);
        line.set_message("mine");
        line.mutable_time()->set_seconds(kStart + seconds);
        return std::make_shared<ChatPanelMsg>(line);
    }
    bool BoxRed(std::uint32_t id) const { return privateView->BoxOf(id)->RedPoint()->ActiveSelf(); }

    PrivateChatMsgView* privateView = nullptr;
    GameObject* outerPoint = nullptr;
    std::vector<std::uint32_t> cards;
};

TEST_F(PrivateChatViewTest, ALineFromAStrangerOpensNothing) {
    // 99 is not in the friend list, so neither a tab nor a stored list is made and the chat target
    // stays at 0.
    privateView->AddMsg(ListLine(0), 99);
    EXPECT_EQ(privateView->BoxOf(99), nullptr);
    EXPECT_EQ(privateView->ListOf(99), nullptr);
    EXPECT_EQ(ChatCenter::TargetFriendId, 0u);
}

TEST_F(PrivateChatViewTest, TheFirstTabShowsAtOnceLaterOnesGoFirstInTheColumn) {
    // With no conversation shown yet, the line's channel becomes the current one. That also
    // selects its box and sets the shared chat target.
    privateView->AddMsg(ListLine(0, 5, 20), 20);
    EXPECT_EQ(privateView->CurrentChannelID(), 20u);
    EXPECT_EQ(ChatCenter::TargetFriendId, 20u);
    EXPECT_TRUE(privateView->BoxOf(20)->IsSelected());
    EXPECT_FALSE(BoxRed(20));  // the shown conversation

    // A conversation is already shown, so this line does not take over the view. It marks its own
    // box red and moves 30 to the front of the column.
    privateView->AddMsg(ListLine(60, 5, 30), 30);
    EXPECT_EQ(privateView->CurrentChannelID(), 20u);
    EXPECT_TRUE(BoxRed(30));
    EXPECT_EQ(privateView->SortedFriends(), (std::vector<std::uint32_t>{30, 20}));
    EXPECT_FALSE(outerPoint->ActiveSelf());  // the view is shown

    // Unlike an arriving line, TalkTo switches to the conversation, so the shared target changes
    // to 10.
    privateView->TalkTo(10);  // no lines yet, still first
    EXPECT_EQ(privateView->SortedFriends(), (std::vector<std::uint32_t>{10, 30, 20}));
    EXPECT_EQ(ChatCenter::TargetFriendId, 10u);
}

TEST_F(PrivateChatViewTest, WhileHiddenOnlyOthersLinesLightTheOuterPoints) {
    privateView->AddMsg(ListLine(0, 5, 20), 20);
    // Hiding the view does not deselect its conversation, so 20 remains the selected box
    // throughout.
    privateView->GetGameObject()->SetActive(false);
    privateView->AddMsg(Own(10), 20);
    EXPECT_FALSE(outerPoint->ActiveSelf());
    privateView->AddMsg(ListLine(20, 5, 20), 20);
    EXPECT_TRUE(outerPoint->ActiveSelf());
    // The selected box stays unmarked even while the view is hidden; the outer point carries the
    // notice until the view is shown again.
    EXPECT_FALSE(BoxRed(20));  // selected
    privateView->GetGameObject()->SetActive(true);
    EXPECT_FALSE(outerPoint->ActiveSelf());
}

TEST_F(PrivateChatViewTest, ClosingShowsTheSmallestIdLeftTheLastEmptiesTheView) {
    // The last TalkTo leaves 10 shown. ChangeTo then moves to 30, so that the first box deleted is
    // not the shown one.
    privateView->TalkTo(30);
    privateView->TalkTo(20);
    privateView->TalkTo(10);
    privateView->AddMsg(ListLine(0, 5, 30), 30);
    privateView->ChangeTo(30);
    // With 20 and 30 left, the view moves from 30 to 20, so deleting a box can change the
    // conversation even when another one was closed.
    privateView->DeleteFriendBox(10);  // not shown; still the smallest left is shown
    EXPECT_EQ(privateView->CurrentChannelID(), 20u);
    // The box's own close button removes the stored list as well as the tab. 20 was already shown
    // and stays the target.
    privateView->BoxOf(30)->btnClose()->OnClick();
    EXPECT_EQ(privateView->ListOf(30), nullptr);
    EXPECT_EQ(ChatCenter::TargetFriendId, 20u);
    // With no box left, both the current channel and the shared target go back to 0, and the
    // view's list is empty.
    privateView->DeleteFriendBox(20);
    EXPECT_EQ(privateView->CurrentChannelID(), 0u);
    EXPECT_EQ(ChatCenter::TargetFriendId, 0u);
    EXPECT_TRUE(privateView->List().empty());
}

TEST_F(PrivateChatViewTest, TheSelectedTabsClickOpensTheCardAnotherOnlySwitches) {
    // The second TalkTo leaves 30 selected, so the first click on 20 is a switch. The second click
    // finds 20 already selected and passes its id to the card hook.
    privateView->TalkTo(20);
    privateView->TalkTo(30);
    privateView->BoxOf(20)->btnSelect()->OnClick();
    EXPECT_EQ(privateView->CurrentChannelID(), 20u);
    EXPECT_TRUE(cards.empty());
    privateView->BoxOf(20)->btnSelect()->OnClick();
    EXPECT_EQ(cards, std::vector<std::uint32_t>{20});
}

TEST_F(ChatListViewTest, LinesBeforeTheFirstChannelGoWithTheStartingList) {
    GameObject* go = GameObject::Create("Rooms", panel->GetGameObject());
    auto* rooms = go->AddComponent<MultiChannelMsgView>();
    rooms->targetPanel = panel;
    rooms->LeftMessagePrefab = left;
    rooms->TimeLabelPrefab = view->TimeLabelPrefab;
    rooms->Init(std::vector<std::any>{});
    // No channel has been chosen yet, so the line and its time label go into the starting list.
    // Changing to 7 shows a separate, empty list instead of carrying them over.
    rooms->AddMsg(ListLine(0));
    EXPECT_EQ(rooms->List().size(), 2u);
    rooms->ChangeTo(7);
    EXPECT_TRUE(rooms->List().empty());
    rooms->AddMsg(ListLine(1));
    // Each channel judges time labels by its own messages: room 8 gets one although room 7 had a
    // line a second earlier. Both lists therefore hold two entries.
    rooms->AddMsg(ListLine(2), 8);  // another room: stored, not shown
    EXPECT_EQ(rooms->List().size(), 2u);
    EXPECT_EQ(rooms->ListOf(8)->size(), 2u);
    rooms->ChangeTo(8);
    // After the switch the length is that of room 8 alone: 30 for the label and 60 for the bubble.
    EXPECT_EQ(rooms->CurrentLength(), 90);
}

}  // namespace

#include "features/social/chat/ChatMenuTab.h"
#include "framework/FlintLog.h"
#include "ui/widgets/UITab.h"

namespace {

TEST_F(ChatListViewTest, ATabWithoutItsPartsSaysWhichIsMissing) {
    std::vector<std::string> lines;
    // The replacement sink writes into the local vector, so the previous sink must be back in
    // place before this test returns.
    auto previous =
        Flint::FlintLog::SetSink([&](platform::LogType, std::string_view line,
                                     const platform::EngineObject*) { lines.emplace_back(line); });
    // This object has neither a toggle nor a target view. Each getter returns null and logs one
    // line, in the order of the calls.
    auto* bare = GameObject::Create("Public")->AddComponent<Orvex::Chat::ChatMenuTab>();
    EXPECT_EQ(bare->Tab(), nullptr);
    EXPECT_EQ(bare->TargetView(), nullptr);
    GameObject* go = GameObject::Create("Private");
    auto* toggle = go->AddComponent<Orvex::UI::UITab>();
    // The toggle is found on the same object, while the target view is a field that has to be
    // assigned.
    auto* tab = go->AddComponent<Orvex::Chat::ChatMenuTab>();
    tab->_targetView = view;
    EXPECT_EQ(tab->Tab(), toggle);
    EXPECT_EQ(tab->TargetView(), view);
    // Restoring comes before the ASSERT on the count, because a failed ASSERT returns at once and
    // would leave the sink pointing at a destroyed vector.
    Flint::FlintLog::SetSink(std::move(previous));
    // Two lines in total also shows that the complete tab logged nothing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Component UITab is missed on Public."), std::string::npos);
    EXPECT_NE(lines[1].find("Target View of TabPublic is not assigned!"), std::string::npos);
}

}  // namespace
