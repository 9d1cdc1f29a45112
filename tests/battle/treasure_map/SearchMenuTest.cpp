// "SearchMenu" against the running local server: the artifact a tile battle brought shown once,
// the tabs with a prop selection, and the weekly task rows with a reward claimed and stored.
#include <gtest/gtest.h>

#include "TreasureMapFixture.h"
#include "battle/treasure_map/SearchMapRequests.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiToggle.h"
#include "net/RefusalShow.h"

namespace Orvex::Data::TreasureMapTest {
namespace {

// Tests work the open menu through its own handlers, then read the result from its objects and,
// after a claim, from the server's stored data.
class SearchMenuTest : public TreasureMapFixture {
protected:
    void SetUp() override {
        TreasureMapFixture::SetUp();
        Tables.LoadSample<Config::ItemTable>();
    }
    static bool Shown(const platform::GameObject* go) { return go && go->ActiveSelf(); }
    // Edits a task already in the sign-in reply; an id that isn't there changes nothing and adds
    // no row.
    static void SetTask(CharacterDataProto& r, std::uint32_t id, std::int32_t progress,
                        bool taken) {
        for (auto& task : *r.mutable_searchmapweektask()->mutable_tasks()) {
            if (task.id() == id) {
                task.set_progress(progress);
                task.set_rewardget(taken);
            }
        }
    }
    // The row placed highest, or lowest, in the vertical list.
    static platform::GameObject* Top(platform::Transform* rows, bool highest = true) {
        platform::GameObject* best = nullptr;
        for (int i = 0; i < rows->ChildCount(); ++i) {
            platform::GameObject* row = rows->GetChild(i)->GetGameObject();
            const float y = row->GetTransform()->LocalPosition().y;
            // The comparison is strict, so of rows at the same height the first child wins, and an
            // empty list gives null. Positions are compared because child order need not follow
            // the order on screen.
            if (!best || (highest ? y > best->GetTransform()->LocalPosition().y
                                  : y < best->GetTransform()->LocalPosition().y))
                best = row;
        }
        return best;
    }
    static platform::GameObject* Bottom(platform::Transform* rows) { return Top(rows, false); }
    static void Close(SearchMenuLogic* menu) {
        menu->unpopMe(false);
        Step(40);
    }
};

TEST_F(SearchMenuTest, ATileBattleArtifactIsShownOnceForFiveSeconds) {
    SignIn(StartAtTileZero);
    auto artifact = std::make_shared<SupporterArtifactProto>();
    artifact->set_id(1);
    artifact->set_eid(3001);
    // The artifact waits in the map data until the menu opens. Opening shows the card and empties
    // this slot, so the next opening finds nothing to show.
    Map().SetMonsterArtifactProto(artifact);
    SearchMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    platform::GameObject* card = menu->Board()->ArtifactBox();
    EXPECT_TRUE(Shown(card));
    EXPECT_FALSE(Map().MonsterArtifactProto());
    EXPECT_TRUE(Shown(card->Find("grid/attr1")));  // two properties
    EXPECT_FALSE(Shown(card->Find("grid/attr2")));
    StepSeconds(4.8f);
    EXPECT_TRUE(Shown(card));
    // 4.8 s + 0.4 s = 5.2 s: the two checks stand on either side of the five seconds the card
    // stays.
    StepSeconds(0.4f);
    EXPECT_FALSE(Shown(card));

    Close(menu);
    SearchMenuLogic* again = OpenMenu();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(Shown(again->Board()->ArtifactBox()));

    // An artifact that no row names shows no card.
    again->Board()->ShowArtifactReward(999);
    EXPECT_FALSE(Shown(again->Board()->ArtifactBox()));
    EXPECT_TRUE(Logged("no supporter artifact 999"));
}

TEST_F(SearchMenuTest, SwitchingTabsCancelsAPropSelection) {
    SignIn([](CharacterDataProto& r) {
        StartAtTileZero(r);
        // One piece of prop 1 is held, since a prop with a count of zero can't be selected.
        r.mutable_searchmapdata()->set_props(1, 1);
    });
    SearchMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(menu->Layer(0)));
    EXPECT_FALSE(Shown(menu->Layer(1)));
    menu->Board()->OnPropClicked(1);
    ASSERT_TRUE(menu->Board()->ItemsEnabled()[1]->Value());

    menu->TabToggle(0)->OnClick();  // the tab shown
    Step();
    EXPECT_TRUE(menu->Board()->ItemsEnabled()[1]->Value());
    EXPECT_TRUE(Shown(menu->Layer(0)));

    menu->TabToggle(1)->OnClick();
    Step();
    EXPECT_TRUE(Shown(menu->Layer(1)));
    EXPECT_FALSE(Shown(menu->Layer(0)));
    // The selection goes with the layer, so a prop picked earlier is no longer armed on return to
    // the board.
    EXPECT_FALSE(menu->Board()->ItemsEnabled()[1]->Value());
    EXPECT_TRUE(Shown(menu->TabToggle(1)->GetGameObject()->Find("txt")));
    EXPECT_FALSE(Shown(menu->TabToggle(1)->GetGameObject()->Find("Label")));
    EXPECT_TRUE(Shown(menu->TabToggle(0)->GetGameObject()->Find("Label")));
}

TEST_F(SearchMenuTest, TaskRowsSortByStateAndAClaimMovesItsRowLast) {
    SignIn([](CharacterDataProto& r) {
        StartAtTileZero(r);
        SetTask(r, 1, 7, false);  // 7 of 3: ready
        SetTask(r, 2, 1, true);   // taken
        SetTask(r, 3, 2, false);  // 2 of 5: running
    });
    SearchMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->TabToggle(1)->OnClick();
    Step(2);
    auto* list = menu->Layer(1)->GetComponent<SearchMenuDailyTask>();
    ASSERT_NE(list, nullptr);
    platform::Transform* rows = list->Grid()->GetTransform();
    // SetTask changed three of the five tasks; the other two rows keep the state the sign-in reply
    // gave them.
    ASSERT_EQ(rows->ChildCount(), 5);
    const auto row = [&](int i) { return rows->GetChild(i)->GetGameObject(); };
    // Finds a row by the text key inside its description, so the checks don't depend on where
    // sorting puts it. Null if no description holds the key.
    const auto named = [&](const char* key) -> platform::GameObject* {
        for (int i = 0; i < rows->ChildCount(); ++i) {
            if (row(i)->Find("desc")->GetComponent<platform::ui::UiLabel>()->Text().find(key) !=
                std::string::npos)
                return row(i);
        }
        return nullptr;
    };
    platform::GameObject* ready = named("search_task_floor");
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->Name(), SearchMenuDailyTask::Ready);
    // 7 of 3 would be 2.33, so the bar is held at 1. It is filled even though the ready row hides
    // it and shows the claim button instead.
    EXPECT_FLOAT_EQ(ready->Find("progress")->GetComponent<platform::ui::UiProgressBar>()->Value(),
                    1.0f);
    EXPECT_TRUE(Shown(ready->Find("btnGet")));
    EXPECT_FALSE(Shown(ready->Find("progress")));
    EXPECT_EQ(named("search_task_full")->Name(), SearchMenuDailyTask::Taken);
    EXPECT_EQ(named("search_task_monster")->Name(), SearchMenuDailyTask::Running);
    EXPECT_TRUE(Shown(named("search_task_monster")->Find("progress")));
    EXPECT_EQ(Top(rows), ready);  // the ready row first
    EXPECT_EQ(Bottom(rows)->Name(), SearchMenuDailyTask::Taken);

    // A pushed progress moves only the bar.
    UserData::Instance().SearchMapWeekTask()->Find(3)->Progress()->SetValue(4);
    // Progress went from 2 of 5 to 4 of 5, still short of the target, so the state stays and the
    // bar reads 4 / 5 = 0.8.
    EXPECT_EQ(named("search_task_monster")->Name(), SearchMenuDailyTask::Running);
    EXPECT_FLOAT_EQ(named("search_task_monster")
                        ->Find("progress")
                        ->GetComponent<platform::ui::UiProgressBar>()
                        ->Value(),
                    0.8f);

    const std::int64_t diamonds = UserData::Instance().GetItemCount(100003);
    platform::ui::UiEventListener::Get(ready->Find("btnGet"))->OnClick();
    // The server answers the claim later. The wait is on the task's own flag, and the two steps
    // after it give the row and the grid time to follow.
    ASSERT_TRUE(Arrived(
        [] { return UserData::Instance().SearchMapWeekTask()->Find(1)->RewardGet()->Value(); }));
    Step(2);
    // The pointer taken before the claim still serves: the same row object goes from Ready to
    // Taken and is moved, not replaced by a new one.
    EXPECT_EQ(ready->Name(), SearchMenuDailyTask::Taken);
    EXPECT_TRUE(Shown(ready->Find("finish")));
    EXPECT_TRUE(Shown(ready->Find("mask")));
    EXPECT_FALSE(Shown(ready->Find("btnGet")));
    EXPECT_EQ(Top(rows)->Name(), SearchMenuDailyTask::Running);
    EXPECT_EQ(Bottom(rows)->Name(), SearchMenuDailyTask::Taken);
    EXPECT_EQ(UserData::Instance().GetItemCount(100003), diamonds + 50);
    const CharacterDataProto stored = Stored();
    for (const auto& task : stored.searchmapweektask().tasks()) {
        if (task.id() == 1) {
            EXPECT_TRUE(task.rewardget());
        }
    }

    // A second claim is refused by the server: its message shows through the refusal's show
    // (the one that escapes it), the row stays.
    std::vector<std::string> shown;
    // The handler writes into the local "shown", so the previous one must be back before this test
    // returns. ASSERT_TRUE leaves the function on failure, which is why the result of the wait is
    // kept and asserted after the restore.
    Net::RefusalShow before =
        Net::SetRefusalShow([&](const std::string& text) { shown.push_back(text); });
    SearchMapRequests::WeekTaskReward(*rest, 1);
    const bool arrived = Arrived([&] { return !shown.empty(); });
    Net::SetRefusalShow(std::move(before));
    ASSERT_TRUE(arrived);
    EXPECT_EQ(shown.back(), "奖励已领取");
}

// The board's two covers are drawn in the menu's picture between the tiles and what lies over
// them: an opened tile shows its own picture, a tile that can be explored lies under the cover, the
// rest under the cover and its shadow, each tile evenly (no seam along the meshes' diagonals).
TEST_F(SearchMenuTest, TheBoardsCoversAreDrawnOverTheTiles) {
    SignIn(StartAtTileZero);  // tile 0 opened, 1 and 5 explorable
    SearchMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    const platform::RgbaImage picture = platform::ui::UiSnapshot::Render();
    // Maps an offset in the tile's own space to a pixel of the picture. Screen y counts from the
    // bottom and picture rows from the top, so y is taken from the screen height.
    auto screen = [&](int tile, float dx, float dy) {
        const platform::Vector3 at =
            menu->Board()->Tile(tile)->GetTransform()->TransformPoint({dx, dy, 0});
        const platform::Vector2 s = platform::ui::UiCamera::Main()->WorldToScreenPoint(at);
        return std::pair(
            static_cast<std::uint32_t>(s.x),
            static_cast<std::uint32_t>(static_cast<float>(platform::Screen::Height()) - s.y));
    };
    auto at = [&](std::uint32_t x, std::uint32_t y) {
        // Four bytes per pixel, row after row: with a width of 100, pixel (3, 2) starts at (2 *
        // 100 + 3) * 4 = 812.
        const std::uint8_t* p = &picture.Pixels[(y * picture.Width + x) * 4];
        return platform::Color::FromBytes(p[0], p[1], p[2]).ToRgba32();
    };
    auto pixel = [&](int tile, float dx, float dy) {
        const auto [x, y] = screen(tile, dx, dy);
        return at(x, y);
    };
    // Every pixel inside the tile's edges alike.
    auto even = [&](int tile) {
        // (-40, 40) is the upper left and (40, -40) the lower right; after the flip in "screen" y0
        // is the smaller, so both loops run upwards. The match is exact: one differing pixel gives
        // false.
        const auto [x0, y0] = screen(tile, -40, 40);
        const auto [x1, y1] = screen(tile, 40, -40);
        for (std::uint32_t y = y0; y <= y1; ++y)
            for (std::uint32_t x = x0; x <= x1; ++x)
                if (at(x, y) != at(x0, y0))
                    return false;
        return true;
    };
    const platform::Color cover = platform::ui::UiSnapshot::ColorForName("TileBg");
    const platform::Color shaded(cover.r * 0.5f, cover.g * 0.5f, cover.b * 0.5f, 1.0f);
    EXPECT_NE(pixel(0, 0, 0), cover.ToRgba32());
    EXPECT_NE(pixel(0, 0, 0), shaded.ToRgba32());
    EXPECT_EQ(pixel(1, 0, 0), cover.ToRgba32());
    EXPECT_EQ(pixel(5, 0, 0), cover.ToRgba32());
    for (const int tile : {1, 2, 12, 24}) {
        SCOPED_TRACE(tile);
        EXPECT_TRUE(even(tile));
        // Tile 1 borders the opened tile and has the cover without the shadow; 2, 12 and 24 have
        // both.
        if (tile != 1) {
            // The shift drops the lowest byte of the packed colour. The tolerance leaves room for
            // a difference of one in the other three, as halving may round either way.
            EXPECT_NEAR(static_cast<double>(pixel(tile, 0, 0) >> 8),
                        static_cast<double>(shaded.ToRgba32() >> 8), 0x010101);
        }
    }
}

}  // namespace
}  // namespace Orvex::Data::TreasureMapTest
