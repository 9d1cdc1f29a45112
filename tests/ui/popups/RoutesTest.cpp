// The jump-id route switch and the play-mode gate.
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "data/modes/TeamWorkTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "platform/engine/Resources.h"
#include "state/model/UserData.h"
#include "state/records/GuildData.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"

namespace Orvex::UI::test {
namespace {

// Keeps each follow-up as one text, such as "TabToDescribe(0)", so a single comparison checks the
// operation, its argument and how many were run.
class RoutesTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Routes name their menu by a string, so the name must be registered before the jump; a
        // route whose name is not registered only logs.
        ORVEX_MENU("BuildingUpgradeMenu", BuildingMenu);
        PopupSeams::Current().RouteFollowUp = [this](MenuBase&, std::string_view op,
                                                     std::int32_t arg) {
            FollowUps.push_back(std::string(op) + "(" + std::to_string(arg) + ")");
        };
    }
    std::vector<std::string> FollowUps;
};

TEST_F(RoutesTest, JumpIdsOpenTheirMenuWithItsParameterAndFollowUp) {
    // These ids have no route at all. They are passed over without a log line, unlike id 30 below,
    // which has a route but no registered menu.
    for (int gap : {72, 111, 0, -1, 100000})
        MenuBaseExtensions::ToMenu(gap);
    Step(5);
    EXPECT_EQ(Main->getMenuCount(), 0);
    EXPECT_FALSE(Logged("ToMenu"));

    MenuBaseExtensions::ToMenu(60);
    Step(5);
    auto* building = Main->getMenu<BuildingMenu>();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->Building, 3u);
    EXPECT_TRUE(FollowUps.empty());
    // Closed first, so that the menu found after the next jump can only be the one that id 61
    // opened.
    building->unpopMe(false);
    Step(5);

    MenuBaseExtensions::ToMenu(61);
    Step(5);
    ASSERT_NE(Main->getMenu<BuildingMenu>(), nullptr);
    // The list was still empty after id 60, so comparing the whole list shows that 61 opens the
    // same menu and adds exactly one follow-up.
    EXPECT_EQ(FollowUps, std::vector<std::string>{"TabToDescribe(0)"});

    // A destination nobody installed: logged, nothing opened.
    MenuBaseExtensions::ToMenu(30);
    Step(5);
    EXPECT_TRUE(Logged("ToMenu: destination not installed: RoleMenu"));
    // Reads the route without opening it. The result is dereferenced at once, so id 121 must stay
    // in the route table.
    EXPECT_EQ(MenuBaseExtensions::FindMenuRoute(121)->FollowUp, "SetStartTab");
}

TEST_F(RoutesTest, TheFightJumpAndThePlayModeGate) {
    int fights = 0, restores = 0;
    // The seams below capture these locals by reference, so a plain assignment changes what the
    // next call sees, with no need to install the seam again.
    std::int32_t mode = 20;  // a boss fight
    bool background = true;
    PopupSeams::Current().CurrentMode = [&] { return mode; };
    PopupSeams::Current().PressFightButton = [&] { ++fights; };
    PopupSeams::Current().IsRunBackGround = [&] { return background; };
    PopupSeams::Current().RestoreGame = [&] { ++restores; };

    MenuBaseExtensions::ToMenu(20);
    EXPECT_EQ(BarText(), "当前正在进行别的玩法");
    EXPECT_EQ(fights, 0);
    mode = 0;
    // With mode 0 the same jump presses the fight button once; under mode 20 it only showed the
    // bar text.
    MenuBaseExtensions::ToMenu(20);
    EXPECT_EQ(fights, 1);

    mode = 31;
    EXPECT_FALSE(MenuBaseExtensions::CanEnterPlayMode(31));  // the same battle resumes
    EXPECT_EQ(restores, 1);
    mode = 25;
    EXPECT_TRUE(MenuBaseExtensions::CanEnterPlayMode(31));  // the tower may be left
    // A running mode that is neither the wanted one nor one that may be left refuses, and says so
    // on the bar.
    mode = 50;
    EXPECT_FALSE(MenuBaseExtensions::CanEnterPlayMode(31));
    EXPECT_EQ(BarText(), "您正在挑战中，无法进行新的挑战");
    // The mode is still 50, which was refused a moment ago; only the background flag changed, so
    // the refusal depends on both.
    background = false;
    EXPECT_TRUE(MenuBaseExtensions::CanEnterPlayMode(31));
}

class GuildBossMenu : public TestMenu {
public:
    // Has to be written out, because declaring the copy constructor stops the language from
    // supplying a default one.
    GuildBossMenu() = default;
    GuildBossMenu(const GuildBossMenu&) = default;
    PLATFORM_CLONABLE(GuildBossMenu)
};

// The guild boss's jump of a player in no guild (no membership record, or one of guild 0) keeps
// the screen it came from and says why; a member's opens the boss.
TEST_F(RoutesTest, TheGuildBossJumpOpensForAMemberOnlyAndLeavesOthersWhereTheyWere) {
    ORVEX_MENU("GuildBossMenu", GuildBossMenu);
    struct Case {
        const char* name;
        bool record;
        std::uint32_t id;
        bool opens;
    };
    for (const Case c :
         {Case{"no membership record", false, 0, false},
          Case{"a record of no guild", true, 0, false}, Case{"a member", true, 7, true}}) {
        // Stays null for the first case, which is how "no membership record" differs from a record
        // holding guild 0.
        std::shared_ptr<Data::GuildData> own;
        if (c.record) {
            own = std::make_shared<Data::GuildData>();
            own->ID()->SetValue(c.id);
        }
        Data::UserData::Instance().GuildData()->SetValue(own);
        // Each case first opens a building menu, so the guild boss jump has a screen that it could
        // wrongly leave.
        MenuBaseExtensions::ToMenu(60);
        Step(5);
        auto* opener = Main->getMenu<BuildingMenu>();
        ASSERT_NE(opener, nullptr) << c.name;

        MenuBaseExtensions::ToMenu(210);
        Step(5);
        auto* boss = Main->getMenu<GuildBossMenu>();
        EXPECT_EQ(boss != nullptr, c.opens) << c.name;
        if (!c.opens) {
            EXPECT_EQ(BarText(), "加入公会后解锁") << c.name;
            // Compares the instance, not just the type: a building menu closed and opened again
            // would not pass. The next check adds that it is still shown, not merely still held.
            ASSERT_EQ(Main->getMenu<BuildingMenu>(), opener) << c.name;
            EXPECT_TRUE(opener->GetGameObject()->ActiveInHierarchy()) << c.name;
            // Closing the menu here lets the next case start without it.
            opener->unpopMe(false);
        } else {
            boss->unpopMe(false);
        }
        Step(5);
    }
    // The user data outlives this test, so the record of guild 7 is taken out again.
    Data::UserData::Instance().GuildData()->SetValue(nullptr);
}

class TeamDetailMenu : public TestMenu {
public:
    TeamDetailMenu() = default;
    TeamDetailMenu(const TeamDetailMenu&) = default;
    PLATFORM_CLONABLE(TeamDetailMenu)
    platform::Routine Init(Param param) override {
        // The cast needs exactly a std::string; any other type in the parameter, even a string
        // literal, throws std::bad_any_cast. No parameter gives an empty room.
        Room = param.empty() ? "" : std::any_cast<std::string>(param[0]);
        co_await MenuBase::Init();
    }
    std::string Room;
};

TEST_F(RoutesTest, AGroupRoomOpensOnlyWhileItLooksForPlayersAtAnUnlockedDifficulty) {
    MenuBaseExtensions::ShowTeam(5);
    EXPECT_TRUE(Logged("GroupRaidGetRoom"));  // no socket installed: nothing else happens
    EXPECT_EQ(BarText(), "<none>");

    // Series 1, nine difficulties on promotion levels 2 to 4; the player stands on level 3.
    std::string degrees;
    for (int i = 0; i < 9; ++i)
        degrees += i ? ",{}" : "{}";
    // Only series 1 is loaded, with nine empty entries, so the code made for series 7 below finds
    // no row.
    Tables.Load<Config::TeamWorkTable>(R"({"Contents":{"1":{"Degree":[)" + degrees + "]}}}");
    Tables.Load<Config::UnlockConditionsTable>("{}");
    Data::UserData::Instance().Level()->SetValue(3);
    using Config::TeamWorkTable;

    // The seam reads this when it is called, so each case sets it before calling ShowTeam. The
    // reply is given inside the request itself.
    std::optional<GroupRoomView> answer;
    std::vector<std::uint32_t> asked;
    PopupSeams::Current().GroupRaidGetRoom =
        [&](std::uint32_t id, std::function<void(std::optional<GroupRoomView>)> reply) {
            asked.push_back(id);
            reply(answer);
        };
    bool battle = true;
    PopupSeams::Current().IsGameStart = [&] { return battle; };
    PopupSeams::Current().IsRunBackGround = [] { return false; };

    // Each room fails for one reason. The closed one is on level 2, which the player has reached,
    // so only its first field, 4, can refuse it; the next is open but on level 4, above the
    // player's 3.
    struct Case {
        std::optional<GroupRoomView> room;
        const char* bar;
    } cases[] = {
        {std::nullopt, "房间不可加入"},
        {GroupRoomView{4, TeamWorkTable::GetCode(1, 2, 0), {}}, "房间不可加入"},  // closed
        {GroupRoomView{0, TeamWorkTable::GetCode(1, 4, 0), {}}, "副本难度尚未解锁"},
        {GroupRoomView{0, TeamWorkTable::GetCode(7, 2, 0), {}}, "副本难度尚未解锁"},  // no row
    };
    for (const Case& c : cases) {
        answer = c.room;
        MenuBaseExtensions::ShowTeam(9);
        Step();
        EXPECT_EQ(BarText(), c.bar);
    }
    // Four entries of room 9, one for each refused case. The earlier call for room 5 is missing,
    // as no seam was there to record it.
    EXPECT_EQ(asked, std::vector<std::uint32_t>(4, 9u));

    // An open room of an unlocked difficulty: its detail menu, over the running battle.
    ORVEX_MENU("TeamDetailMenu", TeamDetailMenu);
    // Level 3 equals the player's own level, so the limit is inclusive. The last field reaches the
    // menu as its Room.
    answer = GroupRoomView{0, TeamWorkTable::GetCode(1, 3, 2), std::string("room 9")};
    MenuBaseExtensions::ShowTeam(9);
    Step(5);
    ASSERT_NE(Battle->getMenu<TeamDetailMenu>(), nullptr);
    EXPECT_EQ(Battle->getMenu<TeamDetailMenu>()->Room, "room 9");
    EXPECT_EQ(Main->getMenu<TeamDetailMenu>(), nullptr);
    battle = false;  // before a game started it opens over the main menu
    MenuBaseExtensions::ShowTeam(9);
    Step(5);
    EXPECT_NE(Main->getMenu<TeamDetailMenu>(), nullptr);
}

}  // namespace
}  // namespace Orvex::UI::test
