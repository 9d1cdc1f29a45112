// The treasure-map board against the running local server: a board opened to its end point and
// the next floor, the click rules (neighbours, monsters, props, action points, the end point's
// confirmation), the effect's wait, the labels and the tile pictures.
#include <optional>
#include <utility>

#include <gtest/gtest.h>

#include "Messages/SearchMapMsg.pb.h"
#include "TreasureMapFixture.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/treasure_map/TileMesh.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "ui/widgets/ItemBox.h"
#include "features/modes/vitality/VitalityRequests.h"

namespace Orvex::Data::TreasureMapTest {
namespace {

// Tests shape the sign-in reply first, then act on tiles and props of the opened menu and check up
// to three places: the board's objects, the client's map data and the server's stored copy.
class TreasureMapBoardTest : public TreasureMapFixture {
protected:
    void ItemsLoaded() { Tables.LoadSample<Config::ItemTable>(); }
    void SetUp() override {
        TreasureMapFixture::SetUp();
        ItemsLoaded();
    }
    static bool Shown(const platform::GameObject* go) { return go && go->ActiveSelf(); }
    // For components, asks the object they sit on. A GameObject pointer still picks the overload
    // above, as a plain function is preferred to a template that fits equally well.
    template <class C>
    static bool Shown(const C* part) {
        return part && part->GetGameObject()->ActiveSelf();
    }
};

TEST_F(TreasureMapBoardTest, ABoardIsOpenedToItsEndPointAndTheNextFloor) {
    // The server knows tiles 1 to 13 (resources and empty ones, no monster on the way), so the
    // fifteenth tile opened, 14, is where it places the end point.
    SignIn([](CharacterDataProto& r) {
        StartAtTileZero(r);
        // Odd tiles are resources with one yield, even ones empty. The last argument packs two
        // counts as high * 16 + low: 17 is 1 and 1, and the 2 * 16 + 2 used further down gives the
        // label "2/2".
        for (int t = 1; t <= 13; ++t)
            SetTile(r, t, t % 2 ? 1 : 7, 0, false, t % 2 ? 17 : 0);
    });
    ASSERT_NE(OpenMenu(), nullptr);
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Tile(0)->State, TileState::Openned);
    EXPECT_EQ(Tile(1)->State, TileState::Explorable);
    EXPECT_EQ(Tile(2)->State, TileState::NotExplorable);
    EXPECT_EQ(Board()->TileBg()->Openned()->Value(), 1);
    // The two covers keep different masks. The background drops the opened tile 0, so its value is
    // 1; the shadow also drops the explorable neighbours 1 and 5, and bits 0, 1 and 5 give
    // 0b100011.
    EXPECT_EQ(Board()->TileMask()->Openned()->Value(), 0b100011);

    // Tiles in index order, monsters left alone, until the end point shows.
    int end = -1;
    for (int step = 0; step < 25 && end < 0; ++step) {
        TreasureMapTile* next = nullptr;
        for (int t = 0; t < 25 && !next; ++t) {
            // Explorable alone isn't enough: a neighbouring monster can lock a tile, and a click
            // on it would do nothing.
            if (Tile(t)->State == TileState::Explorable && Tile(t)->Clickable())
                next = Tile(t);
        }
        ASSERT_NE(next, nullptr) << "no tile to open at step " << step;
        next->OnTileClicked();
        EXPECT_TRUE(TreasureMapTile::IsAnimationPlaying);
        // The playing flag and the pending call are static, shared by the tiles, so one click has
        // to settle before the next tile is tried.
        ASSERT_TRUE(Settled());
        EXPECT_EQ(next->State, TileState::Openned);
        // The server's reply decides where the end point lies, so type 6 is looked for again after
        // each opening.
        for (int t = 0; t < 25; ++t) {
            if (Tile(t)->Type() == 6)
                end = t;
        }
    }
    ASSERT_EQ(end, 14);
    EXPECT_EQ(Board()->TileBg()->Openned()->Value(), Map().Openned()->Value());
    EXPECT_EQ(Stored().searchmapdata().openned(), Map().Openned()->Value());
    EXPECT_EQ(Map().ActionPoint()->Value(), 136);  // one point per tile opened
    EXPECT_FLOAT_EQ(Board()->ActionPointBar()->Value(), 136.0f / 150.0f);
    EXPECT_EQ(Board()->TimeLabel()->Text().size(), 7u);

    ASSERT_TRUE(Tile(end)->Clickable());
    const std::size_t sent = Sent();
    Tile(end)->OnTileClicked();
    ASSERT_NE(Confirmation(), nullptr);
    Confirmation()->BtnOKClicked(nullptr);
    StepSeconds(2.4f);  // the end point's effect plays before its request
    EXPECT_EQ(Sent(), sent);
    // 2.4 s + 0.2 s = 2.6 s: the request is still held back at the first mark, and the wait for
    // floor 2 starts after the second.
    StepSeconds(0.2f);
    ASSERT_TRUE(Arrived([&] { return Map().Floor()->Value() == 2; }));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Stored().searchmapdata().floor(), 2);
    EXPECT_EQ(Board()->FloorLabel()->Text().find("2") != std::string::npos, true);
    int opened = 0;
    for (int t = 0; t < 25; ++t)
        opened += Tile(t)->State == TileState::Openned ? 1 : 0;
    // The new floor starts with a single opened tile, so nothing of the old floor's mask is
    // carried over.
    EXPECT_EQ(opened, 1);
}

TEST_F(TreasureMapBoardTest, NeighboursStopAtTheEdges) {
    SignIn(StartAtTileZero);
    ASSERT_NE(OpenMenu(), nullptr);
    const auto around = [&](int t) { return Tile(t)->SurroundingTiles; };
    // Left, up, right, down.
    EXPECT_EQ(around(0)[0], nullptr);
    EXPECT_EQ(around(0)[1], nullptr);
    EXPECT_EQ(around(0)[2], Tile(1));
    EXPECT_EQ(around(24)[2], nullptr);
    EXPECT_EQ(around(24)[3], nullptr);
    // Rows are five wide. Tile 5 follows tile 4 by index but begins the next row, so 4 has no
    // right neighbour. Down is t + 5 (4 to 9) and up is t - 5 (20 to 15).
    EXPECT_EQ(around(4)[2], nullptr);
    EXPECT_EQ(around(4)[3], Tile(9));
    EXPECT_EQ(around(20)[0], nullptr);
    EXPECT_EQ(around(20)[1], Tile(15));
}

TEST_F(TreasureMapBoardTest, AMonsterLocksItsNeighboursUntilItsTypeChanges) {
    SignIn([](CharacterDataProto& r) {
        StartAtTileZero(r);
        SetTile(r, 1, 5, 0, true);
    });
    ASSERT_NE(OpenMenu(), nullptr);
    TreasureMapTile* hidden = Tile(2);
    // Tile 2 can be explored because the opened tile 1 borders it, but the monster there, type 5,
    // locks it. State and Clickable are separate answers, and a click needs both.
    EXPECT_EQ(hidden->State, TileState::Explorable);
    EXPECT_FALSE(hidden->Clickable());
    EXPECT_TRUE(Shown(hidden->Cross()));
    EXPECT_TRUE(Tile(1)->Clickable());  // the monster itself can be fought
    hidden->OnTileClicked();
    EXPECT_FALSE(TreasureMapTile::IsAnimationPlaying);

    // Setting the observable type to 4, a chest, unlocks the neighbour straight away, with no
    // request and no step in between.
    Map().TileTypeDatas()[1]->SetValue(4);
    EXPECT_TRUE(hidden->Clickable());
    EXPECT_FALSE(Shown(hidden->Cross()));
}

TEST_F(TreasureMapBoardTest, TheMattockHighlightsOpenedBlocksAndAMissCancelsIt) {
    SignIn([](CharacterDataProto& r) {
        StartAtTileZero(r);
        // Type 2 is the block that prop 0 works on, type 1 a resource. Both tiles are opened, so
        // being opened isn't enough for the highlight.
        SetTile(r, 1, 2, 0, true, 2 * 16 + 2);
        SetTile(r, 5, 1, 0, true, 17);
        r.mutable_searchmapdata()->set_props(0, 2);
    });
    ASSERT_NE(OpenMenu(), nullptr);
    EXPECT_EQ(TextOf(Board()->PropButton(0), "txt"), "x2");
    EXPECT_EQ(TextOf(Board()->PropButton(1), "txt"), "x0");
    Board()->OnPropClicked(0);
    EXPECT_TRUE(Board()->ItemsEnabled()[0]->Value());
    EXPECT_TRUE(Shown(Tile(1)->HighLight()));
    EXPECT_FALSE(Shown(Tile(5)->HighLight()));
    EXPECT_FALSE(Shown(Tile(2)->HighLight()));
    Board()->OnPropClicked(1);  // none held: nothing
    EXPECT_TRUE(Board()->ItemsEnabled()[0]->Value());

    // With a prop selected, a click on the wrong kind of tile cancels the selection and does
    // nothing else. It isn't taken as an ordinary click, so no request goes out in the 40 steps
    // that follow.
    Tile(5)->OnTileClicked();
    EXPECT_FALSE(Board()->ItemsEnabled()[0]->Value());
    EXPECT_FALSE(Shown(Tile(1)->HighLight()));
    EXPECT_FALSE(TreasureMapTile::IsAnimationPlaying);
    Step(40);
    EXPECT_EQ(Sent(), 0u);

    // On the block it is used: deselected before its request, which names the prop.
    Board()->OnPropClicked(0);
    Tile(1)->OnTileClicked();
    EXPECT_FALSE(Board()->ItemsEnabled()[0]->Value());
    ASSERT_TRUE(Settled());
    ASSERT_EQ(Sent(), 1u);
    EXPECT_EQ(server.LastRequest()->Body.find("prop=0") != std::string::npos, true);
}

TEST_F(TreasureMapBoardTest, WithoutActionPointsEveryTileSaysSoAndPropsStillSelect) {
    SignIn([](CharacterDataProto& r) {
        StartAtTileZero(r);
        SetTile(r, 1, 6, 0, true);
        SetTile(r, 5, 2, 0, true, 17);
        r.mutable_searchmapdata()->set_props(0, 1);
        r.mutable_searchmapdata()->set_actionpoint(0);
    });
    ASSERT_NE(OpenMenu(), nullptr);
    Map().ActionPoint()->SetValue(0);
    // Tile 1 is the end point, 5 a block, 2 and 6 are unopened neighbours. Clearing the bars first
    // makes the count belong to this click.
    for (int t : {1, 2, 5, 6}) {
        recorded->bars.clear();
        Tile(t)->OnTileClicked();
        ASSERT_EQ(recorded->bars.size(), 1u) << t;
    }
    Board()->OnPropClicked(0);
    EXPECT_TRUE(Board()->ItemsEnabled()[0]->Value());
    recorded->bars.clear();
    // Unlike a click on the wrong tile, a lack of action points keeps the prop selected.
    Tile(5)->OnTileClicked();
    EXPECT_EQ(recorded->bars.size(), 1u);
    EXPECT_TRUE(Board()->ItemsEnabled()[0]->Value());
    // The points are checked before the end point asks its question, so no dialog opened for tile
    // 1.
    EXPECT_EQ(Confirmation(), nullptr);
    Step(40);
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(TreasureMapBoardTest, ARefusedReplyChangesNothingAndFreesTheBoard) {
    SignIn([](CharacterDataProto& r) {
        StartAtTileZero(r);
        SetTile(r, 1, 1, 0, true, 2 * 16 + 2);
        r.mutable_searchmapdata()->set_actionpoint(0);  // the server refuses every yield
    });
    ASSERT_NE(OpenMenu(), nullptr);
    // The client now believes it has three points while the server holds none, so the click passes
    // the local check and the refusal comes from the server.
    Map().ActionPoint()->SetValue(3);
    Tile(1)->OnTileClicked();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Sent(), 1u);
    EXPECT_EQ(Map().TileType(1), 1);
    EXPECT_EQ(Map().RemainningCurrent()[1]->Value(), 2);
    EXPECT_EQ(Map().ActionPoint()->Value(), 3);
    EXPECT_EQ(Tile(1)->RemainningLabel()->Text(), "2/2");
    Tile(1)->OnTileClicked();  // the board takes clicks again
    EXPECT_TRUE(TreasureMapTile::IsAnimationPlaying);
    ASSERT_TRUE(Settled());
}

TEST_F(TreasureMapBoardTest, AnEffectWithAnAnimatorWaitsASecondPerClip) {
    SignIn(StartAtTileZero);
    ASSERT_NE(OpenMenu(), nullptr);
    platform::GameObject* effect = Tile(1)->Effect("effectOpen");
    ASSERT_NE(effect, nullptr);
    // One clip in the controller means a wait of one second; the clip's own length of 3.0 doesn't
    // count.
    effect->AddComponent<platform::Animator>(platform::AnimatorController::FromJson("Open", R"({
      "clips": [{"name": "Open", "length": 3.0, "loop": false}],
      "layers": [{"name": "Base", "defaultState": "Open",
        "states": [{"name": "Open", "clip": "Open"}]}]})"));
    Tile(1)->OnTileClicked();
    EXPECT_TRUE(Shown(effect));
    StepSeconds(0.9f);
    EXPECT_EQ(Sent(), 0u);
    // At 0.9 s the call is still held here; 0.9 + 0.2 = 1.1 s is past the one second, and the
    // request may go.
    EXPECT_TRUE(TreasureMapTile::PendingCall != nullptr);
    StepSeconds(0.2f);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Sent(), 1u);
    EXPECT_FALSE(Shown(effect));
}

TEST_F(TreasureMapBoardTest, TheTimeLabelShowsTheNextPoint) {
    SignIn(StartAtTileZero);
    ASSERT_NE(OpenMenu(), nullptr);
    // The label shows what is left after whole steps of five minutes: 599 - 300 = 299 s, which is
    // 04m:59s.
    Map().ActionPointTimeObservable()->SetValue(platform::TimeSpan::FromSeconds(599));
    EXPECT_EQ(Board()->TimeLabel()->Text(), "04m:59s");
    Map().ActionPointTimeObservable()->SetValue(platform::TimeSpan::Zero());
    EXPECT_EQ(Board()->TimeLabel()->Text(), "00m:00s");
}

TEST_F(TreasureMapBoardTest, ADeclinedEndPointSendsNothingWhenTheTileGoes) {
    SignIn([](CharacterDataProto& r) {
        StartAtTileZero(r);
        SetTile(r, 1, 6, 0, true);
    });
    ASSERT_NE(OpenMenu(), nullptr);
    Tile(1)->OnTileClicked();
    ASSERT_NE(Confirmation(), nullptr);
    // The call is stored while the question is open. Declining must clear it, or it would still be
    // there when the tile is deactivated below.
    EXPECT_TRUE(TreasureMapTile::PendingCall != nullptr);
    Confirmation()->BtnCancelClicked(nullptr);
    EXPECT_FALSE(TreasureMapTile::PendingCall != nullptr);
    Tile(1)->GetGameObject()->SetActive(false);
    Step(40);
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(Map().Floor()->Value(), 1);
}

TEST_F(TreasureMapBoardTest, TilePicturesFollowTypeAndDetail) {
    SignIn([](CharacterDataProto& r) {
        StartAtTileZero(r);
        SetTile(r, 1, 5, 1, true);   // a bandit hunt
        SetTile(r, 2, 5, 7, true);   // a detail the sprite list lacks
        SetTile(r, 3, 4, 0, true);   // a chest
        SetTile(r, 4, 6, 0, false);  // not opened yet: no picture
    });
    ASSERT_NE(OpenMenu(), nullptr);
    EXPECT_TRUE(Shown(Tile(1)->ItemSprite()));
    EXPECT_EQ(Tile(1)->ItemSprite()->SpriteName(), "tile_bandit");
    EXPECT_EQ(Tile(1)->ItemSprite()->Width(), 80);
    // A missing sprite is logged and leaves the tile without a picture; the item cell doesn't
    // stand in for it.
    EXPECT_FALSE(Shown(Tile(2)->ItemSprite()));
    EXPECT_FALSE(Shown(Tile(2)->ItemCell()));
    EXPECT_TRUE(Logged("tile 2 detail 7 has no sprite"));
    EXPECT_TRUE(Shown(Tile(3)->ItemCell()));
    EXPECT_FALSE(Shown(Tile(4)->ItemSprite()));

    // A chest turned empty keeps its picture until its flight ends; with no HUD to fly to, at once.
    Map().TileTypeDatas()[3]->SetValue(7);
    EXPECT_TRUE(Shown(Tile(3)->ItemCell()));
}

TEST_F(TreasureMapBoardTest, AChestFliesToTheHudButtonBeforeItsPictureGoes) {
    BattleMenuLogic::Install();
    platform::GameObject* hud =
        platform::Resources::Load<platform::Prefab>("UI/BattleMenu")->Instantiate();
    hud->SetActive(true);
    Step();
    ASSERT_NE(BattleMenuLogic::Instance(), nullptr);
    // The chest's picture flies to this button, so the HUD has to be up before the chest is
    // clicked.
    ASSERT_NE(BattleMenuLogic::Instance()->BtnBlessChest(), nullptr);
    SignIn([](CharacterDataProto& r) {
        StartAtTileZero(r);
        SetTile(r, 1, 4, 0, true, 17);
    });
    // The HUD's treasure-map button opens the menu.
    auto* button =
        BattleMenuLogic::Instance()->BtnSearchMap()->GetComponent<platform::ui::UiButton>();
    ASSERT_NE(button, nullptr);
    button->OnClick();
    // The menu is opened by the HUD button and not by OpenMenu, so the test itself waits until the
    // board and its tiles exist.
    ASSERT_TRUE(Arrived([&] { return Board() != nullptr && Tile(1) != nullptr; }));
    Step(2);
    TreasureMapTile* chest = Tile(1);
    const platform::Vector3 cell = chest->GetTransform()->LocalPosition();
    chest->OnTileClicked();
    // The type turns to 7, empty, with the reply, but the picture stays up until the flight ends,
    // within the 0.7 s stepped below.
    ASSERT_TRUE(Arrived([] { return Map().TileType(1) == 7; }));
    EXPECT_TRUE(Shown(chest->ItemCell()));
    ASSERT_FALSE(UserData::Instance().BlessChests()->Count() == 0);
    StepSeconds(0.7f);
    EXPECT_FALSE(Shown(chest->ItemCell()));
    EXPECT_EQ(chest->GetTransform()->LocalPosition().x, cell.x);
    EXPECT_EQ(chest->GetTransform()->LocalPosition().y, cell.y);
    ASSERT_TRUE(Settled());
}

TEST_F(TreasureMapBoardTest, AHunterTileStartsItsHuntForItsTileAndTakesItsResult) {
    SignIn([](CharacterDataProto& r) {
        StartAtTileZero(r);
        SetTile(r, 1, 5, 0, true);  // a rogue hunt
        r.set_vitalityhp(1);
    });
    ASSERT_NE(OpenMenu(), nullptr);
    Vitality::InstallVitalityRequests();
    // The click asks the server for the fight; without a battle to hunt in nothing starts.
    Tile(1)->OnTileClicked();
    ASSERT_TRUE(Settled());
    // Without an argument Sent counts requests to whatever path, with one those to that path. The
    // click sent one request, and it wasn't a start.
    EXPECT_EQ(Sent(), 1u);
    EXPECT_EQ(Sent("/Vitality/Start"), 0u);

    // The start as the tile sends it from a running battle names the tile.
    Map().SetInMonsterGame(1);
    const auto start = [&] {
        // The optional tells an answer from silence. The wait uses EXPECT because a failing ASSERT
        // returns without a value and can't stand in a lambda that has a result; with no answer
        // the pair {false, -1} comes back.
        std::optional<std::pair<bool, std::int32_t>> started;
        TreasureMapTile::TileBattles().StartHunt(0, [&](bool ok, std::int32_t diffculty) {
            started = {ok, diffculty};
        });
        EXPECT_TRUE(Arrived([&] { return started.has_value(); }));
        return started.value_or(std::pair{false, -1});
    };
    EXPECT_EQ(start(), (std::pair<bool, std::int32_t>{true, 0}));
    ASSERT_EQ(Sent("/Vitality/Start"), 1u);
    EXPECT_NE(server.Requests().back().Body.find("tile=1"), std::string::npos);
    // The one vitality point set at sign-in is spent, which is why the next start is refused.
    EXPECT_EQ(Stored().vitalityhp(), 0);
    // No vitality left: refused.
    EXPECT_FALSE(start().first);

    // The won hunt's report leaves a chest of one yield on the tile, on the board at once.
    bool reported = false;
    Vitality::VitalitySuccess(*rest, 1.0f, true,
                              [&](const Message::SearchMapMsg&) { reported = true; });
    ASSERT_TRUE(Arrived([&] { return reported; }));
    EXPECT_EQ(Map().TileType(1), 4);
    EXPECT_EQ(Stored().searchmapdata().tiletypedatas(1), 4);
    EXPECT_EQ(Stored().searchmapdata().remainning(1), 17);
    EXPECT_TRUE(Shown(Tile(1)->ItemCell()));
    EXPECT_EQ(Map().InMonsterGame(), -1);
}

}  // namespace
}  // namespace Orvex::Data::TreasureMapTest
