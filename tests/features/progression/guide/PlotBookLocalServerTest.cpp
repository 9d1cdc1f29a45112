// The plot book against the running local server with the sample character: the main-line chapter
// it has reached claimed (rewards in the stored record and the player's state, the next chapter
// followed), a branch bought for its key price from the branch tab, its win reported as the branch
// battle does and its chapter claimed; the server refuses what the record does not allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/BattleAnswers.h"
#include "DataStructs/UserData.pb.h"
#include "GuideTriggerFixture.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "battle/flow/BattleFlowSeams.h"
#include "features/progression/guide/plot/PlotBranchRequests.h"
#include "data/core/ItemTable.h"
#include "data/gear/ArtifactTable.h"
#include "data/progression/BookTable.h"
#include "data/progression/BranchTaskUnlockTable.h"
#include "data/progression/SublineTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevReply.h"
#include "devserver/http/DevRequest.h"
#include "devserver/http/EndpointRegistry.h"
#include "features/progression/guide/plot/PlotFeature.h"
#include "features/progression/guide/plot/PlotManager.h"
#include "features/progression/guide/plot/PlotMenuLogic.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiToggle.h"
#include "state/model/ItemData.h"
#include "state/model/ModelFixture.h"
#include "state/records/PlotData.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"

namespace Orvex::Guide::test {
namespace {

using Data::CharacterDataProto;

// Runs the plot book's client code against a DevServer started afresh for each test. The two sides
// are read apart: Stored() and Held() look at the server's record, Keys() and UserData at the
// client's state. Tests compare them, because a claim or a purchase must change both by the same
// amount.
class PlotBookLocalServerTest : public GuideWorld {
protected:
    // The order matters: the server must run before the session signs in, the record must be final
    // before UserData loads it, and the tables, the address and the token are in place before
    // PlotManager starts. A fatal assertion here makes gtest skip the test body.
    void SetUp() override {
        GuideWorld::SetUp();
        server.Start();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("117", R"({"Name":"Ann","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        // The creation reply carries the new character's id as decimal text in its message; the
        // same text goes back as CID in the next request.
        characterId = static_cast<std::uint32_t>(std::stoul(created.message()));
        ASSERT_TRUE(session
                        .Post<Message::CommonMsg>("/UlmarchGame/Dev/SampleCharacter",
                                                  {{"CID", created.message()}})
                        .success());
        // Back on the first floor, so the chapters' floors are still ahead.
        CharacterDataProto record = Stored();
        record.set_floor(1);
        // Stored() returns a copy, so the edit reaches the server only through this write. It
        // comes before InitWithProto below, which makes the client start on floor 1 too.
        server.State().SetCharacterData(characterId, record.SerializeAsString());
        rows.LoadSample<Config::BookTable>();
        rows.LoadSample<Config::SublineTable>();
        rows.LoadSample<Config::BranchTaskUnlockTable>();
        rows.LoadSample<Config::ItemTable>();
        rows.LoadSample<Config::ArtifactTable>();
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        UserData::Instance().InitWithProto(Stored());
        PlotFeature::Install();
        plot = platform::GameObject::Create("PlotManager")->AddComponent<PlotManager>();
        plot->Init();
    }
    // The battle seams and the token are static and outlive the fixture, so they are cleared lest
    // the next test inherit them. The server stops only after the world is torn down.
    void TearDown() override {
        Data::BattleFlowSeams::Reset();
        GuideWorld::TearDown();
        server.Stop();
        Net::OXTCPManager::Token.clear();
    }

    // Parses a new copy on each call: a record taken before a claim keeps its old values, and one
    // that is edited must be written back with SetCharacterData. The character must exist, since
    // the lookup's result is used unchecked.
    CharacterDataProto Stored() {
        CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(characterId)->Data);
        return record;
    }
    // The first entry with the id decides, and further entries with it are not added up. An item
    // the record lacks counts as 0.
    static std::int64_t Held(const CharacterDataProto& record, std::uint32_t id) {
        for (const auto& item : record.items())
            if (item.id() == id)
                return item.count();
        return 0;
    }
    // The tab is chosen after the menu opens but before the frame step, so the menu's first
    // stepped frame already knows it. The menu may be null, which callers assert before using it.
    PlotMenuLogic* OpenBook(int tab) {
        PlotMenuLogic* menu = Open<PlotMenuLogic>(Main, PlotMenuLogic::MenuName);
        if (menu != nullptr)
            menu->SetStartTab(tab);
        Step();
        return menu;
    }
    // Calls the listener directly, without a raycast, so the check for an active object is what
    // keeps a hidden button from being pressed. A failed assertion leaves only this helper; the
    // calling test goes on.
    static void Click(platform::GameObject* go) {
        ASSERT_NE(go, nullptr);
        ASSERT_TRUE(go->ActiveInHierarchy()) << go->Name();
        platform::ui::UiEventListener::Get(go)->OnClick();
    }
    template <class Cond>
    static bool StepUntil(Cond cond) {
        return TestSupport::LocalServerCalls::StepUntil(cond);
    }
    std::int64_t Keys() const { return UserData::Instance().GetItemCount(100008); }

    Data::ModelTest::PersistentFolder folder{"plot_book_local_server"};
    devserver::DevServer server;
    std::uint32_t characterId = 0;
    Net::OXRestClient* rest = nullptr;
    PlotManager* plot = nullptr;
};

// One continuous session in which each step needs the one before. The key count runs from keys to
// keys + 20 with the chapter's reward, to keys + 10 after the branch's price of 10, and to keys +
// 15 with the branch chapter's 5.
TEST_F(PlotBookLocalServerTest, TheBookClaimsTheReachedChapterAndPlaysABranchThroughItsFirstClaim) {
    const std::int64_t keys = Keys();
    ASSERT_EQ(keys, Held(Stored(), 100008));
    PlotMenuLogic* menu = OpenBook(0);
    ASSERT_NE(menu, nullptr);
    platform::GameObject* trunk = menu->Layers()[0].Get();
    ASSERT_TRUE(trunk->ActiveSelf());
    // The sample holds the keys chapter 1 asks for.
    EXPECT_EQ(plot->CurrentMainActive()->Value(), 1u);
    EXPECT_TRUE(plot->CurrentMainFinish()->Value());
    EXPECT_EQ(trunk->Find("chapter")->GetComponent<platform::ui::UiLabel>()->Text(), "第1章");
    EXPECT_EQ(trunk->Find("notice")->GetComponent<platform::ui::UiLabel>()->Text(), "")
        << "a NULL text";
    Click(trunk->Find("BtnGet"));
    // The reply arrives while frames are stepped, so the test waits for the client to follow
    // chapter 2 before it compares rewards and record.
    ASSERT_TRUE(
        StepUntil([&] { return UserData::Instance().PlotData()->MainActive()->Value() == 2; }));
    EXPECT_EQ(plot->CurrentMainActive()->Value(), 2u);
    EXPECT_FALSE(plot->CurrentMainFinish()->Value()) << "floor 10 not reached";
    EXPECT_EQ(Keys(), keys + 20);
    EXPECT_EQ(UserData::Instance().GetItemCount(100014), 5);
    CharacterDataProto stored = Stored();
    EXPECT_EQ(stored.plotdata().mainactive(), 2u);
    EXPECT_EQ(Held(stored, 100008), keys + 20);
    EXPECT_EQ(Held(stored, 100014), 5);

    // The sample has read the plot book's guide: the branch tab is open below floor 86 and plays
    // its opening once.
    EXPECT_TRUE(UserData::Instance().IsGuideFinished(PlotMenuLogic::GUIDEID));
    menu->SelectTab(1);
    platform::GameObject* branch = menu->Layers()[1].Get();
    ASSERT_TRUE(branch->ActiveSelf());
    platform::GameObject* mask = menu->Tabs()[1]->GetGameObject()->Find("mask");
    Step();
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_EQ(platform::PlayerPrefs::GetInt(PlotMenuLogic::BranchOpenPreference()), 1);

    Click(branch->Find("BranchChooseLayer/Icon1"));
    platform::GameObject* unlock = branch->Find("BranchSelectLayer/btnUnlock");
    ASSERT_TRUE(unlock->ActiveInHierarchy());
    EXPECT_EQ(unlock->Find("open/txt")->GetComponent<platform::ui::UiLabel>()->Text(), "10");
    // The folder is made first so that the picture has somewhere to go. The picture is for looking
    // at; no expectation depends on it.
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    platform::ui::UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/plot-book-branch.png",
                                       platform::ui::UiSnapshot::Render());
    Click(unlock);
    // Reads the live value on each call, so the same lambda serves both waits: for 60001 after the
    // purchase and for 60002 after the claim.
    const auto active = [] { return UserData::Instance().PlotData()->BranchActive()->Value(); };
    ASSERT_TRUE(StepUntil([&] { return active() == 60001; }));
    EXPECT_EQ(Keys(), keys + 20 - 10);
    EXPECT_EQ(Held(Stored(), 100008), keys + 20 - 10) << "record and store agree";
    EXPECT_EQ(Stored().plotdata().branchactive(), 60001u);

    // The branch battle's report of its win, then the book on the branch tab claims the chapter.
    bool answered = false;
    // The battle is not played; its win is reported through the same question the battle asks. The
    // callback writes to a local by reference, so the test waits for the answer before reading the
    // success flag.
    ASSERT_TRUE(Data::BattleAnswers::Ask(Data::BranchTaskWon{[&] { answered = true; }}));
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    EXPECT_TRUE(UserData::Instance().PlotData()->IsBranchSuccess()->Value());
    // The first book has to be gone before another is opened. Its menu and branch pointers are
    // then replaced by those of the new book.
    StepUntil([&] { return Main->getMenu<PlotMenuLogic>() == nullptr; });
    menu = OpenBook(1);
    ASSERT_NE(menu, nullptr);
    branch = menu->Layers()[1].Get();
    ASSERT_TRUE(branch->Find("BranchInfoLayer")->ActiveSelf());
    EXPECT_FALSE(branch->Find("BranchInfoLayer/BtnStartSubline")->ActiveSelf());
    EXPECT_EQ(branch->Find("BranchInfoLayer/info/chapter/chapterName")
                  ->GetComponent<platform::ui::UiLabel>()
                  ->Text(),
              "支线1-1");
    Click(branch->Find("BtnGet"));
    ASSERT_TRUE(StepUntil([&] { return active() == 60002; }));
    // The claim moves the active task on to 60002, keeps the claimed 60001 as the success id and
    // clears the win flag, so the earlier win does not count for the new task.
    EXPECT_EQ(PlotManager::BranchSuccessId(), 60001u);
    EXPECT_FALSE(UserData::Instance().PlotData()->IsBranchSuccess()->Value());
    EXPECT_EQ(Stored().plotdata().branchactive(), 60002u);
    EXPECT_EQ(Keys(), keys + 20 - 10 + 5) << "the chapter's rewards";
    EXPECT_EQ(Held(Stored(), 100008), Keys());
    EXPECT_EQ(UserData::Instance().Gold()->Value(), Stored().gold());
}

// Claims go straight through MarkFinishedPlot, without the book's buttons, so it is the server's
// own check of the record that answers.
TEST_F(PlotBookLocalServerTest, TheServerRefusesClaimsTheRecordDoesNotAllowAndStoresNothing) {
    const auto claim = [&](std::uint32_t id, bool trunk) {
        // An empty optional means no answer yet, which differs from a refusal. If none comes, the
        // wait fails and value_or(true) also fails the callers that expect a refusal.
        std::optional<bool> heard;
        Guide::MarkFinishedPlot(*rest, id, trunk, [&](bool ok) { heard = ok; });
        EXPECT_TRUE(StepUntil([&] { return heard.has_value(); }));
        return heard.value_or(true);
    };
    // Comparing the whole serialized record notices a change in any field, not just in the plot
    // data.
    const std::string before = Stored().SerializeAsString();
    EXPECT_FALSE(claim(2, true)) << "not the followed chapter";
    EXPECT_FALSE(claim(60001, false)) << "no branch in progress";
    EXPECT_EQ(Stored().SerializeAsString(), before);
    EXPECT_TRUE(claim(1, true));
    EXPECT_FALSE(claim(1, true)) << "claimed once only";
    EXPECT_FALSE(claim(2, true)) << "floor 10 not reached on the record";
    // Only the server's record is raised to floor 10. The same claim for chapter 2 that was
    // refused just above now passes, which shows that the floor on the record decides.
    CharacterDataProto record = Stored();
    record.set_floor(10);
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    EXPECT_TRUE(claim(2, true));
    EXPECT_EQ(Stored().plotdata().mainactive(), 3u);

    // An id that is not a number must be answered with a status other than 200.
    TestSupport::LocalServerCalls calls(server, 900);
    EXPECT_NE(calls.Status("/UlmarchGame/Plot/MarkFinished", {{"id", "x"}, {"trunk", "True"}}),
              200);
}

TEST_F(PlotBookLocalServerTest, ABranchClaimReportsItsGainsUsesUpCollectedItemsAndFlagsAnArtifact) {
    struct Claimed {
        std::vector<Data::ItemProto> gained;
        bool artifactFirst = false;
    };
    // Puts server and client into the same state, with the task active and already won. The client
    // is cleared before it loads the record, so it starts from that record alone. The item entry
    // is added even when collected is 0.
    const auto wonOn = [&](std::uint32_t task, std::int64_t collected) {
        CharacterDataProto record = Stored();
        record.mutable_plotdata()->set_branchactive(task);
        record.mutable_plotdata()->set_isbranchsuccess(true);
        auto* item = record.add_items();
        item->set_id(300001);
        item->set_count(collected);
        server.State().SetCharacterData(characterId, record.SerializeAsString());
        UserData::Instance().Clear();
        UserData::Instance().InitWithProto(record);
    };
    const auto claim = [&](std::uint32_t task) {
        std::optional<Claimed> heard;
        // This callback form receives the reply, the gains and the artifact flag, where the form
        // taking a single bool hears only the outcome.
        Guide::MarkFinishedPlot(*rest, task, false,
                                [&](const Message::SuperMarketGiftMsg& reply,
                                    const std::vector<Data::ItemProto>& gained, bool artifact) {
                                    EXPECT_TRUE(reply.success()) << reply.message();
                                    heard = Claimed{gained, artifact};
                                });
        EXPECT_TRUE(StepUntil([&] { return heard.has_value(); }));
        return heard.value_or(Claimed{});
    };
    wonOn(62001, 4);  // the last task of an item branch
    const std::int64_t coins = Stored().coin();
    Claimed claimed = claim(62001);
    EXPECT_FALSE(claimed.artifactFirst);
    // Stops the test before the list is indexed, as a claim without an answer returns an empty
    // one. The used-up items come first as a negative count, then the reward: -4 of 300001, then
    // 5, matching the record's 5 extra coins.
    ASSERT_EQ(claimed.gained.size(), 2u);
    EXPECT_EQ(claimed.gained[0].id(), 300001u);
    EXPECT_EQ(claimed.gained[0].count(), -4) << "the collected items are used up";
    EXPECT_EQ(claimed.gained[1].count(), 5);
    EXPECT_EQ(UserData::Instance().GetItemCount(300001), 0);
    EXPECT_EQ(Stored().coin(), coins + 5);
    // Task 62001 ended its branch, so 62 is entered as the first finished branch, at index 0.
    EXPECT_EQ(UserData::Instance().PlotData()->BranchFinished()->IndexOf(62), 0);

    wonOn(61001, 0);  // its first reward is an artifact the sample lacks
    claimed = claim(61001);
    EXPECT_TRUE(claimed.artifactFirst);
    // Unlike 62001, this task has a successor, so the branch stays in progress at 61002.
    EXPECT_EQ(UserData::Instance().PlotData()->BranchActive()->Value(), 61002u);
    // Stored() returns a temporary, so the list is copied; a reference into it would dangle once
    // this statement ends.
    const auto artifacts = Stored().artifacts();
    EXPECT_TRUE(
        std::any_of(artifacts.begin(), artifacts.end(), [](const auto& a) { return a.id() == 3; }));
}

// The reply claims success and offers 999 keys, but its message, where the plot record belongs,
// cannot be parsed. The client must parse before it applies anything, or the keys would rise
// although the chapter stayed at 1.
TEST_F(PlotBookLocalServerTest, AnAcceptedClaimWhoseRecordDoesNotParseAppliesNothing) {
    server.Endpoints().AddRaw(devserver::DevService::Game, "/Plot/MarkFinished",
                              [](const devserver::DevRequest&) {
                                  Message::SuperMarketGiftMsg reply;
                                  reply.set_success(true);
                                  reply.set_message("{not a plot record");
                                  reply.add_items()->set_id(100008);
                                  reply.mutable_items(0)->set_count(999);
                                  return devserver::DevReply::Json(reply);
                              });
    const std::int64_t keys = Keys();
    std::optional<bool> success;
    Guide::MarkFinishedPlot(*rest, 1, true,
                            [&](const Message::SuperMarketGiftMsg& reply,
                                const std::vector<Data::ItemProto>& gained, bool) {
                                // The reply handed to the callback no longer says success,
                                // although the server sent true, so a caller needs to check only
                                // this one flag.
                                success = reply.success();
                                EXPECT_TRUE(gained.empty());
                            });
    ASSERT_TRUE(StepUntil([&] { return success.has_value(); }));
    EXPECT_FALSE(*success) << "heard as a refusal";
    EXPECT_EQ(Keys(), keys);
    EXPECT_EQ(UserData::Instance().PlotData()->MainActive()->Value(), 1u);
    EXPECT_TRUE(Logged("plot record does not parse"));
}

// Keys and floor are changed on the client alone, and the server's record keeps its own values.
// The purchase therefore has to be stopped by the client's count of 3.
TEST_F(PlotBookLocalServerTest, TooFewKeysShowTheLackAndSendNothing) {
    UserData::Instance().GetItemSafely(100008)->Count()->SetValue(3);
    UserData::Instance().Floor()->SetValue(86);
    PlotMenuLogic* menu = OpenBook(1);
    ASSERT_NE(menu, nullptr);
    platform::GameObject* branch = menu->Layers()[1].Get();
    Click(branch->Find("BranchChooseLayer/Icon2"));
    const std::string before = Stored().SerializeAsString();
    Click(branch->Find("BranchSelectLayer/btnUnlock"));
    Step(5);
    // After five frames no request is waiting for a reply, and the unchanged record below shows
    // that none was carried out in the meantime.
    EXPECT_EQ(rest->NotReturnRpcCount(), 0);
    EXPECT_EQ(Stored().SerializeAsString(), before);
    EXPECT_EQ(UserData::Instance().PlotData()->BranchActive()->Value(), 0u);
    EXPECT_TRUE(branch->Find("BranchSelectLayer/btnUnlock")->ActiveSelf());
}

}  // namespace
}  // namespace Orvex::Guide::test
