// The duel menu against the running local server, with two other players to be offered: the arena
// lists them (names escaped, the missing third an empty slot), shows the attempts and the unranked
// row; a challenge without loadouts starts at once with loadout 0 and a refused start shows the
// server's message; a short ranking keeps its fixed rows, a long one loads the block of twenty that
// holds a row while scrolling is blocked; the reward tiers carry their medals and double on the
// server's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Configs/PVPConfig.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/PVPMsg.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "features/modes/duel/DuelBattleRequests.h"
#include "net/RefusalShow.h"
#include "data/activities/ActivityPointTable.h"
#include "data/activities/ActivitySources.h"
#include "data/activities/ActivityTimeTable.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/GemTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/idle/ResEarly30Table.h"
#include "data/progression/DailyTaskConfigTable.h"
#include "data/progression/GrowthTaskConfigTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "data/progression/ProgressionSources.h"
#include "data/idle/ResPerFloorConfigTable.h"
#include "data/modes/PVPConfigTable.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/VipTable.h"
#include "features/modes/duel/DuelFeature.h"
#include "features/modes/duel/DuelMenuLogic.h"
#include "features/modes/duel/OpponentBox.h"
#include "features/modes/duel/OpponentDetailMenu.h"
#include "features/modes/duel/PVPRewardBox.h"
#include "features/modes/duel/PlayerDetailBox.h"
#include "features/modes/duel/ShowDuelArena.h"
#include "features/hero/ConfigSelectMenu.h"
#include "features/hero/HeroLayouts.h"
#include "features/social/rankings/RankingBox.h"
#include "features/gear/supporters/SupporterServerFixture.h"
#include "battle/flow/BattleDuelTargets.h"
#include "battle/flow/GameManager.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/engine/Routine.h"
#include "platform/rx/MessageBroker.h"
#include "state/records/ArtifactData.h"
#include "platform/engine/GameObject.h"
#include "platform/web/WebRequest.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWrapContent.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/records/PVPData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuFixture.h"
#include "ui/popups/FloatingBarMenu.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/PopupSeams.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Duel::test {
namespace {

using platform::GameObject;

// Joins the supporter fixture's running server with a menu world. Two more characters are made
// before the player signs in, so at most two opponents can be offered. No one is ranked at the
// start; a test that needs a ranking calls Rank before Open, because the menu asks for its data
// when it opens.
class DuelMenuTest : public Supporters::test::SupporterServer {
protected:
    void SetUp() override {
        SupporterServer::SetUp();
        rows.LoadSample<Config::PVPConfigTable>();
        rows.LoadSample<Config::VipTable>();
        rows.LoadSample<Config::TicketConfigTable>();
        rows.LoadSample<Config::ActivityTimeTable>();
        rows.LoadSample<Config::ResEarly30Table>();
        rows.LoadSample<Config::ResPerFloorConfigTable>();
        rows.LoadSample<Config::HeroUpgradeTable>();
        rows.LoadSample<Config::ArtifactTable>();
        rows.LoadSample<Config::GemTable>();
        // The seams are global hooks. They are reset before the popups register, so nothing that
        // another test set stays in place.
        UI::PopupSeams::Reset();
        UI::PopupMenus::RegisterAll();
        DuelFeature::Install();
        // A refusal the reply policy shows is server text on the floating bar, as the executable
        // installs it.
        Net::SetRefusalShow([](const std::string& text) {
            // The server's text is escaped before it reaches the bar, so brackets in it are shown
            // as characters and not read as markup.
            UI::KZExtensions::PopFloatingBar(UI::NewUIText::EscapeMarkup(text));
        });
        world = UI::test::MenuWorld::Make();
        // The peers exist before the sign-in, in a fixed order: peers[0] gets a name with a colour
        // tag below, peers[1] keeps the name from the sample.
        peers = {SampleCharacter("duel-peer-a"), SampleCharacter("duel-peer-b")};
        Rename(peers[0], "[ff0000]Bo");
        SignIn("duelist");
    }
    void TearDown() override {
        // The handler is global like the seams. An empty one is put in its place before the menus
        // and the server are taken down.
        Net::SetRefusalShow({});
        UI::PopupSeams::Reset();
        UI::CardSeams::Reset();
        SupporterServer::TearDown();
    }

    // Reads the stored record, changes the name and writes the whole record back, so the other
    // fields stay as they were. The id must belong to an existing character, since the lookup's
    // result is used unchecked.
    void Rename(std::uint32_t id, const std::string& name) {
        Data::CharacterDataProto r;
        r.ParseFromString(server.State().FindCharacter(id)->Data);
        r.set_name(name);
        server.State().SetCharacterData(id, r.SerializeAsString());
    }
    // Puts characters at ranks 1, 2, ... in this order.
    void Rank(const std::vector<std::uint32_t>& ids) {
        // The table is created here if it is not there yet, so that ranks can be set before the
        // server has handled any duel request.
        server.State().Execute(
            "CREATE TABLE IF NOT EXISTS duel_ranks (character INTEGER PRIMARY KEY, rank INTEGER "
            "NOT NULL)");
        // Rank is the position plus one: {peers[1], characterId, peers[0]} gives the ranks 1, 2
        // and 3. A character's earlier row is replaced, but characters left out of the list keep
        // theirs.
        for (std::size_t i = 0; i < ids.size(); ++i)
            server.State().Execute("INSERT OR REPLACE INTO duel_ranks VALUES (?, ?)",
                                   {std::int64_t{ids[i]}, static_cast<std::int64_t>(i + 1)});
    }
    // The menu arrives through a callback that may run some frames later, so the helper steps
    // until it is there and then until its first requests are answered. If it never comes, the
    // result is null and the failure is already recorded.
    DuelMenuLogic* Open() {
        DuelMenuLogic* menu = nullptr;
        world.Main->popMenu<DuelMenuLogic>(DuelMenuLogic::MenuName,
                                           [&](DuelMenuLogic* m) { menu = m; });
        EXPECT_TRUE(StepUntil([&] { return menu != nullptr; }));
        Settle();
        return menu;
    }
    // Steps until the requests the screen sends, and those their replies lead to, are answered.
    void Settle() {
        // Replies can lead to further requests, so the wait is repeated. Both counters have to
        // reach zero: the raw web requests in flight and the client's calls that have not
        // returned.
        for (int round = 0; round < 4; ++round) {
            platform::ui::UiDriver::Step(5);
            EXPECT_TRUE(StepUntil([&] {
                return platform::WebRequest::InFlight() == 0 && rest->NotReturnRpcCount() == 0;
            }));
        }
    }
    // Fires the node's own click event, so the handler that the menu attached to the button is
    // tested as well.
    static void Click(GameObject* go) {
        ASSERT_NE(go, nullptr);
        platform::ui::UiEventListener::Get(go)->onClick.Invoke(go);
    }
    static std::string Text(GameObject* root, const char* path) {
        GameObject* go = root->Find(path);
        auto* label = go != nullptr ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
        return label != nullptr ? label->Text() : "<none>";
    }
    // Counts the requests for one operation over all that the server lists, with the full path
    // compared. The count is never set back, so after an earlier request a test has to compare
    // with a value taken before.
    std::size_t Posts(const std::string& operation) {
        std::size_t n = 0;
        for (const auto& r : server.Requests())
            n += r.Path == "/UlmarchGame/PVP/" + operation ? 1 : 0;
        return n;
    }

    UI::test::MenuWorld world;
    std::vector<std::uint32_t> peers;
};

TEST_F(DuelMenuTest, TheArenaListsTheOfferedPlayersWithTheAttemptsAndTheUnrankedRow) {
    DuelMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    ShowDuelArena* arena = menu->_arena.Get();
    ASSERT_NE(arena, nullptr);
    ASSERT_TRUE(Data::UserData::Instance().PVPInfo()) << "the record is asked for at opening";

    // Slots are counted from 0, and the index kept in the opponent is that same position; a
    // challenge later passes it on.
    OpponentBox* first = arena->_opponents[0].Get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->Opponent().UserData());
    EXPECT_EQ(first->Opponent().Index(), 0);
    ASSERT_TRUE(arena->_opponents[1]->Opponent().UserData());
    EXPECT_TRUE(first->_haveDataGo->ActiveSelf());
    // The stored name starts with a colour tag. The label must hold the escaped form, otherwise
    // the tag would colour the text instead of being read as part of the name.
    EXPECT_EQ(Text(first->GetGameObject(), "HaveData/Detail/Name"),
              UI::NewUIText::EscapeMarkup("[ff0000]Bo"));
    EXPECT_EQ(Text(first->GetGameObject(), "HaveData/Rank"),
              UI::TranslationManager::GetTransResultById(OpponentBox::kUnrankedText));
    // Only two other players exist: the third slot is empty.
    OpponentBox* third = arena->_opponents[2].Get();
    // An empty slot keeps its box and switches between its two halves: the data part goes off and
    // the placeholder comes on.
    EXPECT_FALSE(third->Opponent().UserData());
    EXPECT_FALSE(third->_haveDataGo->ActiveSelf());
    EXPECT_TRUE(third->_noDataGo->ActiveSelf());

    const auto& user = Data::UserData::Instance();
    EXPECT_EQ(arena->_duelChance->Text(), std::to_string(user.PVPChance()->Value()) + "/10");
    EXPECT_FALSE(arena->_btnAddDuelChance->ActiveSelf());
    // Neither the player nor the peers have a row in the ranking here, so the unranked text takes
    // the place of the number.
    EXPECT_TRUE(arena->_notInRank->ActiveSelf());
    EXPECT_FALSE(arena->_rank->GetGameObject()->ActiveSelf());
    for (const auto& cell : arena->_rewards)
        EXPECT_FALSE(cell->GetGameObject()->ActiveSelf()) << "no tier while unranked";

    // A duel result redraws the rank row and asks for the opponents again.
    const std::size_t asked = Posts("GetOpponent");
    auto result = std::make_shared<Message::PVPMsg>();
    result->set_currentranking(7);
    // The cast names the published type as a pointer to a const message. A pointer to the mutable
    // message is a different type, and a subscriber to the const one would not be addressed by it.
    platform::rx::MessageBroker::Default().Publish(std::shared_ptr<const Message::PVPMsg>(result));
    Settle();
    // The 7 comes from the published message alone, as the server has no rank for this player. It
    // proves that the row is redrawn from the result.
    EXPECT_EQ(arena->_rank->Text(), "7");
    EXPECT_FALSE(arena->_notInRank->ActiveSelf());
    EXPECT_TRUE(arena->_rewards[0]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Posts("GetOpponent"), asked + 1);
}

TEST_F(DuelMenuTest, AChallengeWithoutLoadoutsStartsWithLoadoutZeroAndARefusalShowsTheMessage) {
    RecordForm("/PVP/StartDuel");
    // An empty loadout list on the client makes the challenge skip the chooser.
    Data::UserData::Instance().BattleConfig()->Clear();
    DuelMenuLogic* menu = Open();
    ShowDuelArena* arena = menu->_arena.Get();
    OpponentBox* second = arena->_opponents[1].Get();
    Click(second->_btnChallenge.Get());
    Settle();
    const auto& pvp = Data::UserData::Instance().PVPInfo();
    // Compares the pointers, not the contents: the duel record must hold the very object that the
    // slot shows.
    EXPECT_EQ(pvp->CurrentOpponentData, second->Opponent().UserData());
    EXPECT_EQ(pvp->CurrentOpponentIndex, 1);
    EXPECT_EQ(Posts("StartDuel"), 1u);
    ASSERT_FALSE(FormOf("/PVP/StartDuel").empty());
    EXPECT_EQ(FormOf("/PVP/StartDuel")[0].second, "0");

    // Registered only after the first challenge has gone through the server's own handler. From
    // here a start is answered with nothing but a message, which the client takes as a refusal.
    server.Endpoints().Add<Message::PVPMsg>(devserver::DevService::Game, "/PVP/StartDuel",
                                            [](const devserver::DevRequest&) {
                                                Message::PVPMsg refused;
                                                refused.set_message("no duel now");
                                                return refused;
                                            });
    // Taken just before the refused start, since the first challenge has already run. A refusal
    // must leave the number of attempts as it is.
    const std::int32_t chance = Data::UserData::Instance().PVPChance()->Value();
    Click(arena->_opponents[0]->_btnChallenge.Get());
    Settle();
    UI::FloatingBarMenu* bar = UI::UIPopMenuManager::Instance().FloatingBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Text(bar->GetGameObject(), "Content"), "no duel now");
    EXPECT_EQ(Data::UserData::Instance().PVPChance()->Value(), chance);
    EXPECT_EQ(pvp->CurrentOpponentIndex, 0) << "the choice is kept also when the start fails";
}

TEST_F(DuelMenuTest, WithLoadoutsAChallengeGoesThroughTheChooserFromTheRememberedOne) {
    Hero::HeroLayouts::RegisterAll();
    RecordForm("/PVP/StartDuel");
    auto& user = Data::UserData::Instance();
    // The remembered loadout is the second of the list, so two are needed; with the first one the
    // test could not tell remembering from a plain default.
    ASSERT_GE(user.BattleConfig()->Count(), 2);
    const std::uint32_t remembered = (*user.BattleConfig())[1]->id();
    user.BattleCfgVsPlayer()->SetValue(remembered);
    DuelMenuLogic* menu = Open();
    Click(menu->_arena->_opponents[0]->_btnChallenge.Get());
    Hero::ConfigSelectMenu* chooser = nullptr;
    ASSERT_TRUE(
        StepUntil([&] { return (chooser = world.Global->getMenu<Hero::ConfigSelectMenu>()); }));
    platform::ui::UiDriver::Step(3);
    EXPECT_EQ(Posts("StartDuel"), 0u) << "nothing starts before a loadout is chosen";
    // The chooser opens on the remembered loadout, so confirming without touching anything sends
    // that id and not 0 as in the case without loadouts.
    EXPECT_EQ(chooser->SelectId(), remembered);
    chooser->ClickConfirm();
    Settle();
    ASSERT_EQ(Posts("StartDuel"), 1u);
    EXPECT_EQ(FormOf("/PVP/StartDuel")[0].second, std::to_string(remembered));
}

TEST_F(DuelMenuTest, AShortRankingKeepsItsFixedRowsAndTheRestGo) {
    Rank({peers[1], characterId, peers[0]});
    DuelMenuLogic* menu = Open();
    GameObject* list = menu->UIWrap->GetGameObject();
    // Three entries fit the fixed rows, so the component that reuses rows while scrolling is
    // switched off.
    EXPECT_FALSE(menu->UIWrap->Enabled());
    // Rows are named after the rank they show. Those past the third are removed, not just hidden,
    // as the lookup finds nothing.
    for (const char* gone : {"4", "5", "6"})
        EXPECT_EQ(list->Find(gone), nullptr) << gone;
    EXPECT_EQ(Text(list, "3/Name"), UI::NewUIText::EscapeMarkup("[ff0000]Bo"));
    EXPECT_EQ(Data::UserData::Instance().PVPRanking(), 2);
    EXPECT_EQ(menu->_rankingData.size(), 3u);
}

TEST_F(DuelMenuTest, ALongRankingLoadsTheBlockHoldingARowWhileScrollingIsBlocked) {
    // A ranking of 120 served in blocks of twenty from "start".
    const auto summary = [](std::uint32_t rank) {
        Data::SimpleUserData s;
        s.set_name("p" + std::to_string(rank));
        return s;
    };
    // Replaces the server's ranking with 20 entries and a total of 120. The total is larger than
    // what was sent, which tells the menu that further blocks have to be fetched.
    server.Endpoints().Add<Message::TopTwentyMsg>(
        devserver::DevService::Game, "/PVP/GetTopTwenty", [summary](const devserver::DevRequest&) {
            Message::TopTwentyMsg top;
            for (std::uint32_t rank = 1; rank <= 20; ++rank) {
                auto* e = top.add_rankingdata();
                e->set_key(rank);
                *e->mutable_value() = summary(rank);
            }
            top.set_totalcount(120);
            return top;
        });
    std::vector<std::int64_t> starts;
    server.Endpoints().Add<Message::TwentyPlayerMsg>(
        devserver::DevService::Game, "/PVP/GetTwentyPVPPlayer",
        [summary, &starts](const devserver::DevRequest& request) {
            // The request names the first rank it wants and gets twenty from there: start 21
            // brings 21 to 40. Each start is noted so that the cases can check which block was
            // asked for.
            const std::int64_t start = request.Int("start");
            starts.push_back(start);
            Message::TwentyPlayerMsg block;
            for (std::int64_t rank = start; rank < start + 20; ++rank) {
                auto* e = block.add_rankingdata();
                e->set_key(static_cast<std::uint32_t>(rank));
                *e->mutable_value() = summary(static_cast<std::uint32_t>(rank));
            }
            return block;
        });
    DuelMenuLogic* menu = Open();
    platform::ui::UiWrapContent* wrap = menu->UIWrap.Get();
    ASSERT_TRUE(wrap->Enabled());
    // Rows count downwards from 0, so rank r lies at index 1 - r: rank 1 at 0 and rank 120 at
    // -119, the lowest index allowed.
    EXPECT_EQ(wrap->MinIndex, -119);
    auto* scroll =
        wrap->GetTransform()->Parent()->GetGameObject()->GetComponent<platform::ui::UiScrollView>();
    GameObject* row = wrap->GetGameObject()->Find("6");
    ASSERT_NE(row, nullptr);

    // The expected start is the first rank of the block of twenty that holds the row: (rank - 1) /
    // 20 * 20 + 1 in whole numbers. Rank 40 gives 39 / 20 = 1 and so 21, rank 41 gives 40 / 20 = 2
    // and so 41. The cases sit on both sides of that border.
    const struct {
        std::int32_t rank;
        std::int64_t start;
    } cases[] = {{25, 21}, {40, 21}, {41, 41}, {60, 41}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        starts.clear();
        wrap->MinIndex = -119;
        // The cases build on each other. The block fetched for 25 also holds 40, and the one for
        // 41 also holds 60, so for the second of each pair no request is demanded.
        const bool held = menu->_rankingData.count(static_cast<std::uint32_t>(c.rank)) != 0;
        // Called as the list would for a row it shows at this place.
        menu->InitializeRankingBox(row, 0, 1 - c.rank);
        if (!held) {
            // Checked straight after the call and before any frame is stepped, while the reply
            // cannot have been handled yet. After Settle the view has to be enabled again.
            EXPECT_FALSE(scroll->Enabled()) << "scrolling waits for the block";
        }
        Settle();
        EXPECT_TRUE(scroll->Enabled());
        if (!held) {
            // One request for the whole block, not one for each row.
            ASSERT_EQ(starts.size(), 1u);
            EXPECT_EQ(starts[0], c.start);
        }
        EXPECT_EQ(menu->_rankingData.count(static_cast<std::uint32_t>(c.rank)), 1u);
    }
}

TEST_F(DuelMenuTest, TiersByIdDescendingCarryTheMedalsAndDoubleOnTheServersClock) {
    // The duel window opens a day before the server's now, twenty years after the device's: only
    // the server's clock is inside it.
    const platform::DateTime serverNow = platform::DateTime::UtcNow().AddDays(20 * 365);
    // Moves the client's idea of the server time far ahead of the device's. A menu that read the
    // device's clock would find itself outside the window and show the plain amounts.
    Flint::ClientTime::setTime(serverNow);
    const auto openTime = Flint::ClientTime::ServerOpenTime;
    // The opening time is static and shared, so its old value is kept above and put back once the
    // menu is open.
    Flint::ClientTime::ServerOpenTime = Flint::ClientTime::Now().AddDays(-1);
    Rank({characterId});
    DuelMenuLogic* menu = Open();
    Flint::ClientTime::ServerOpenTime = openTime;
    // The reward tab shows the rows and marks the own tier (rank 1).
    menu->TabReward->SetState(true, true);
    Settle();

    const auto table = Config::PVPConfigTable::Instance();
    std::vector<std::uint32_t> ids;
    for (const auto& entry : table->Contents())
        ids.push_back(entry.key());
    // Sorting through reverse iterators puts the highest id first, the order in which the medals
    // are given out.
    std::sort(ids.rbegin(), ids.rend());
    // At least four tiers are needed, so that one row without a medal is tested as well.
    ASSERT_GE(ids.size(), 4u);
    // The highest id carries rank3_Tag and the third highest rank1_Tag; from the fourth row on the
    // medal is hidden.
    const char* medals[] = {"rank3_Tag", "rank2_Tag", "rank1_Tag"};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        PVPRewardBox* row = menu->_rewardBoxes.at(ids[i]).Get();
        ASSERT_NE(row, nullptr);
        platform::ui::UiSprite* medal = row->RankingTag.Get();
        EXPECT_EQ(medal->GetGameObject()->ActiveSelf(), i < 3);
        if (i < 3) {
            EXPECT_EQ(medal->SpriteName(), medals[i]);
        }
        const auto rewards =
            Config::PVPConfigTable::GetRewards(table->Contents().Find(ids[i])->value());
        // A row has a fixed set of cells. Those beyond the tier's rewards must be hidden, and the
        // others show twice the table's amount, so 50 would read "x100".
        for (std::size_t j = 0; j < row->Rewards.size(); ++j) {
            GameObject* cell = row->Rewards[j]->GetGameObject();
            EXPECT_EQ(cell->ActiveSelf(), j < rewards.size());
            if (j < rewards.size()) {
                EXPECT_EQ(Text(cell, "Count"), "x" + std::to_string(rewards[j].second * 2));
            }
        }
    }

    PVPRewardBox* own = menu->_lastBox.Get();
    ASSERT_NE(own, nullptr);
    // The marked row is found again through the table: rank 1 leads to its level, and that level's
    // id is the key of the row.
    EXPECT_EQ(own, menu->_rewardBoxes.at(table->Id(*table->GetPVPLevel(1))).Get());
    EXPECT_TRUE(own->CurrentBackground->ActiveSelf());
}

// The whole cycle on the server's ranking: the arena offers the peers ranked above the player, a
// challenge goes through the chooser and is started; the duel's end is reported as the duel mode
// reports it (the battle itself needs the battle world), which moves the stored ranking; the arena
// redraws from the result's notice as its rules publish it, the ranking tab lists all three and
// the result panel shows the rank the win reached.
TEST_F(DuelMenuTest, AChallengeFromTheArenaMovesTheRankingTheTabAndTheResultPanelShow) {
    Hero::HeroLayouts::RegisterAll();
    // What a won duel's booking reads: the task tables and the player.
    rows.LoadSample<Config::HeroTaskConfigTable>();
    rows.LoadSample<Config::DailyTaskConfigTable>();
    rows.LoadSample<Config::GrowthTaskConfigTable>();
    rows.LoadSample<Config::HeroGrowthConfigTable>();
    rows.LoadSample<Config::ActivityPointTable>();
    // The sources are installed after the sample tables have been loaded, and before the duel's
    // end, whose booking reads through them.
    Config::InstallProgressionSources();
    Config::ActivitySources::Install();
    Data::UserDataConfigsPlayer::Install();
    Rank({peers[0], peers[1], characterId});
    DuelMenuLogic* menu = Open();
    ShowDuelArena* arena = menu->_arena.Get();
    OpponentBox* chosen = nullptr;
    // The slot is found by the player's id and not by position, so the test does not depend on the
    // order in which the server offers the peers. Slots without a player are passed over before
    // the id is read.
    for (const auto& slot : arena->_opponents) {
        const auto& offered = slot->Opponent().UserData();
        if (offered && offered->ID()->Value() == peers[1])
            chosen = slot.Get();
    }
    ASSERT_NE(chosen, nullptr) << "the arena offers the peer ranked 2";
    EXPECT_EQ(arena->_rank->Text(), "3");
    Click(chosen->_btnChallenge.Get());
    Hero::ConfigSelectMenu* chooser = nullptr;
    ASSERT_TRUE(
        StepUntil([&] { return (chooser = world.Global->getMenu<Hero::ConfigSelectMenu>()); }));
    platform::ui::UiDriver::Step(3);
    chooser->ClickConfirm();
    Settle();
    ASSERT_EQ(Posts("StartDuel"), 1u);
    const auto& pvp = Data::UserData::Instance().PVPInfo();
    EXPECT_EQ(pvp->CurrentOpponentIndex, chosen->Opponent().Index());

    // The won duel's end, as the mode sends it, and the menu refresh it asks for.
    std::optional<Message::PVPMsg> result;
    // Captures nothing and takes all it needs as parameters, which a coroutine keeps in its frame
    // across suspensions. The result is passed by reference and must live until the reply has
    // come; the wait further down sees to that.
    auto report = [](Net::OXRestClient* client, std::int32_t index,
                     std::optional<Message::PVPMsg>& out) -> platform::Routine {
        const DataStructs::DetailPlayerBattleInfo record;
        // The task is held in a local and then moved into the await. The optional gets its value
        // only after the reply, which makes it the sign that the report is done.
        platform::Task<Message::PVPMsg> sent =
            Duel::ReportDuelResult(*client, true, index, record, record);
        out = co_await std::move(sent);
    };
    menu->StartCoroutine(report(rest, pvp->CurrentOpponentIndex, result));
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    // The player started at rank 3 and beat the peer at rank 2, so the two change places: the
    // player is 2, the peer 3, and the peer at rank 1 is untouched.
    ASSERT_EQ(result->currentranking(), 2) << "the winner takes the beaten peer's place";
    EXPECT_EQ(result->previousrank(), 3);
    EXPECT_EQ(Data::UserData::Instance().PVPRanking(), 2);
    // The report changes the stored ranking; this call is what makes the open menu redraw, and the
    // new requests are waited for after it.
    Data::BattleDuelTargets::Current().RefreshDuelMenu(true);
    Settle();
    EXPECT_EQ(arena->_rank->Text(), "2");

    // The ranking tab: the peer ranked 1, the player, the beaten peer in the player's old place.
    ASSERT_EQ(menu->_rankingData.size(), 3u);
    GameObject* list = menu->UIWrap->GetGameObject();
    EXPECT_EQ(Text(list, "1/Name"), UI::NewUIText::EscapeMarkup("[ff0000]Bo"));
    EXPECT_EQ(Text(list, "2/Name"),
              UI::NewUIText::EscapeMarkup(Data::UserData::Instance().Name()->Value().value_or("")));
    Data::CharacterDataProto beaten;
    // The beaten peer was never renamed, so the expected name is read from the server's record
    // instead of being written out here.
    beaten.ParseFromString(server.State().FindCharacter(peers[1])->Data);
    EXPECT_EQ(Text(list, "3/Name"), UI::NewUIText::EscapeMarkup(beaten.name()));

    // The result screen's duel panel shows the rank the win reached.
    GameObject* panel = GameObject::Create("Duel");
    // Builds only the two nodes that the panel code is expected to switch between, in place of the
    // full result screen.
    for (const char* part : {"RankNotUp", "RankUp"})
        GameObject::Create(part, panel);
    panel->Find("RankUp")->AddComponent<platform::ui::UiLabel>();
    panel->SetActive(false);
    UI::CardSeams::ShowDuelReward(panel, *result);
    // The text is read only after 80 frames, when it is expected to have reached its final value.
    platform::ui::UiDriver::Step(80);
    EXPECT_TRUE(panel->Find("RankUp")->ActiveSelf());
    // Shows the rank reached, 2, and not the number of places gained, which is 1 for a move from 3
    // to 2.
    EXPECT_EQ(Text(panel, "RankUp"), "2");
}

TEST_F(DuelMenuTest, TheDetailShowsTheOpponentsCopyAndMarksAMissingArtifact) {
    // Supporter cards that keep themselves shown (a missing card seam hides its card).
    UI::CardSeams::Current().ShowSupporter = [](GameObject*, std::shared_ptr<Data::SupporterData>) {
    };
    DuelMenuLogic* menu = Open();
    OpponentBox* slot = menu->_arena->_opponents[1].Get();
    // Holds the same object that the detail menu is given, so the artifact set on it further down
    // is what the menu reads when it is initialised again.
    const std::shared_ptr<Data::UserData> opponent = slot->Opponent().UserData();
    ASSERT_TRUE(opponent);
    Click(slot->_btnDetail.Get());
    OpponentDetailMenu* detail = nullptr;
    // Looks in both menu groups, so the test does not depend on the one in which the detail opens.
    ASSERT_TRUE(StepUntil([&] {
        return (detail = world.Main->getMenu<OpponentDetailMenu>()) ||
               (detail = world.Global->getMenu<OpponentDetailMenu>());
    }));
    platform::ui::UiDriver::Step(3);
    EXPECT_EQ(detail->Name->Text(),
              UI::NewUIText::EscapeMarkup(opponent->Name()->Value().value_or("")));
    EXPECT_EQ(detail->Badge->SpriteName(), "lv" + std::to_string(opponent->Level()->Value()));
    for (int i = 0; i < 3; ++i) {
        // Supporters are numbered from 1 in the player's data and from 0 in the menu, hence i + 1.
        // A null supporter and one with id 0 both mean an empty place.
        const auto supporter = opponent->Supporter(i + 1)->Value();
        EXPECT_EQ(detail->Supporters[i]->ActiveSelf(), supporter && supporter->ID() != 0) << i;
    }

    // The same player without an artifact (none after the summary is the default weapon), and
    // with one at levels 1 and 4.
    const auto artifacts = Config::ArtifactTable::Instance();
    ASSERT_GT(artifacts->Contents().size(), 0u);
    const std::uint32_t real = artifacts->Contents().EntryAt(0).key();
    // The default weapon and id 0 both count as no artifact. For a real one the label shows the
    // levels above the first: level 4 reads "+3", while level 1 keeps the label active with an
    // empty text.
    const struct {
        std::uint32_t id, level;
        bool none;
        const char* atfLv;
    } cases[] = {{Data::GameManager::DefaultWeaponID, 1, true, ""},
                 {0, 1, true, ""},
                 {real, 1, false, ""},
                 {real, 4, false, "+3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " level " + std::to_string(c.level));
        auto artifact = std::make_shared<Data::ArtifactData>();
        artifact->SetID(c.id);
        artifact->Level()->SetValue(c.level);
        opponent->Artifact()->SetValue(artifact);
        // Runs the open menu's initialisation again for each case instead of opening a new one, so
        // whatever the case before switched on or off has to be set anew. The argument is wrapped
        // as the shared pointer itself and leads to the same player object.
        detail->StartCoroutine(detail->Init({std::any(opponent)}));
        platform::ui::UiDriver::Step(2);
        EXPECT_EQ(detail->AtfLv->GetGameObject()->ActiveSelf(), !c.none);
        EXPECT_EQ(detail->ArtifactSkill->GetGameObject()->ActiveSelf(), !c.none);
        if (c.none) {
            EXPECT_EQ(detail->ArtifactName->Text(), UI::TranslationManager::GetTransResultById(
                                                        OpponentDetailMenu::kNoArtifactText));
            EXPECT_EQ(detail->ArtifactIcon->SpriteName(), OpponentDetailMenu::kNoArtifactSprite);
        } else {
            EXPECT_EQ(detail->AtfLv->Text(), c.atfLv);
        }
    }
}

}  // namespace
}  // namespace Orvex::Duel::test
