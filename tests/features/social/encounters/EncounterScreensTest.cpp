// The met player's card, the encounter battle menu and the player box on the local server with a
// second player: the card's buttons and its invitation into the fight, the ally list's order and
// states, the start's ally, and the box's drawing by gender.
#include <gtest/gtest.h>

#include <filesystem>

#include "Messages/EncounterMsg.pb.h"
#include "RecordingBattle.h"
#include "battle/actors/BattleMessages.h"
#include "battle/flow/BattleTargets.h"
#include "battle/treasure_map/TreasureMapTile.h"
#include "data/progression/SystemUnlockType.h"
#include "data/social/EncounterTable.h"
#include "features/social/encounters/EncounterFeature.h"
#include "features/social/encounters/EncounterManager.h"
#include "features/social/encounters/EncounterMenu.h"
#include "features/social/encounters/EncounterMenuItem.h"
#include "features/social/encounters/SimpleRoleInfoLogic.h"
#include "features/social/SocialServerFixture.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "state/local/LocalData.h"
#include "state/records/FriendData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/PlayerBoxBase.h"

namespace Orvex::Social::test {
namespace {

using Data::FriendData;
using Data::UserData;
using Encounters::EncounterMenu;
using Encounters::EncounterMenuItem;
using Encounters::SimpleRoleInfoLogic;

// Runs the encounter's screens against a local server and reads the outcome from labels, cell
// states and recorded calls. The first tests check the button and day rules as plain functions,
// with no menu open. The EncounterScreens fixture then opens real menus and swaps the start of a
// battle for a callback that stores the opponent and the ally. Several of the hooks used are
// static, so each has to be cleared again before the next test. The BarTargets here collects
// floating-bar texts, which is how a refused click becomes visible.
class BarTargets final : public Data::StateTargets {
public:
    void PopFloatingBar(const std::string& text) override { bars.push_back(text); }
    bool CanPopBattlePointChange() override { return false; }
    std::vector<std::string> bars;
};

// With no lastSend given, the record says that no greeting was ever sent.
std::shared_ptr<FriendData> Record(std::uint32_t id, std::uint32_t relation,
                                   platform::DateTime lastSend = platform::DateTime::MinValue()) {
    auto f = std::make_shared<FriendData>();
    f->SetID(id);
    f->SetRelation(relation);
    f->SetLastSend(lastSend);
    return f;
}

std::string Text(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

TEST(EncounterCard, FollowAndGreetFollowTheRelationAndTheDaysGreetings) {
    // Pins the client clock to noon on 10 March, so that one greeting time counts as today and the
    // other as the day before.
    Flint::ClientTime::setTime(platform::DateTime(2026, 3, 10, 12, 0, 0));
    const auto yesterday = platform::DateTime(2026, 3, 9, 20, 0, 0);
    const auto today = platform::DateTime(2026, 3, 10, 8, 0, 0);
    struct Case {
        const char* name;
        std::shared_ptr<FriendData> record;
        std::int32_t greets;
        bool follow, greet;
    };
    // A followed player can be greeted after 7 greetings but not after 8. A fan can still be
    // greeted after 20, so that limit does not reach fans. A friend greeted today is refused even
    // with a count of 0. Follow is offered for a fan and for a player without a record.
    for (const Case& c :
         {Case{"no record", nullptr, 0, true, false},
          Case{"followed, 8 sent", Record(7, FriendData::Follow, yesterday), 8, false, false},
          Case{"followed, 7 sent", Record(7, FriendData::Follow, yesterday), 7, false, true},
          Case{"friend, greeted today", Record(7, FriendData::Friend, today), 0, false, false},
          Case{"fan, 20 sent", Record(7, FriendData::Fans, yesterday), 20, true, true}}) {
        const auto states = SimpleRoleInfoLogic::ButtonsFor(c.record.get(), c.greets);
        EXPECT_EQ(states.Follow, c.follow) << c.name;
        EXPECT_EQ(states.Greet, c.greet) << c.name;
    }
}

TEST(EncounterMenuDay, AFriendIsAvailableWhenItLastJoinedBeforeTheLatestFiveOClock) {
    using platform::DateTime;
    // At 04:50 the latest five o'clock is still that of 9 March: joining on the 9th at 04:30 lies
    // before it and is available, at 05:30 it is not.
    const DateTime early(2026, 3, 10, 4, 50, 0);
    // At 05:30 the boundary has moved to the 10th at 05:00, so 04:59 is available again and 05:10
    // is not.
    const DateTime late(2026, 3, 10, 5, 30, 0);
    EXPECT_TRUE(EncounterMenu::IsAvailable(DateTime(2026, 3, 9, 4, 30, 0), early));
    EXPECT_FALSE(EncounterMenu::IsAvailable(DateTime(2026, 3, 9, 5, 30, 0), early));
    EXPECT_TRUE(EncounterMenu::IsAvailable(DateTime(2026, 3, 10, 4, 59, 0), late));
    EXPECT_FALSE(EncounterMenu::IsAvailable(DateTime(2026, 3, 10, 5, 10, 0), late));
    EXPECT_TRUE(EncounterMenu::IsAvailable(DateTime::MinValue(), early)) << "never joined";
}

class EncounterScreens : public SocialServer {
protected:
    void SetUp() override {
        SocialServer::SetUp();
        Data::StateTargets::Install(targets);
        Encounters::EncounterFeature::RegisterLayouts();
        // StartFight hands back a reference to a static callback. Filling it here records the pair
        // in fights, where a test can read who was sent.
        EncounterMenu::StartFight() = [this](std::shared_ptr<UserData> vs,
                                             std::shared_ptr<UserData> ally) {
            fights.emplace_back(std::move(vs), std::move(ally));
        };
    }
    void TearDown() override {
        // Both callbacks outlive the fixture unless emptied: the first captures this, and the
        // second may hold a manager that would otherwise stay alive.
        EncounterMenu::StartFight() = {};
        SimpleRoleInfoLogic::Manager() = {};
        SocialServer::TearDown();
    }
    // The menu arrives through a callback during later steps, and its fields can be relied on only
    // once Initialized is set. If that never happens the expectation fails and the pointer may be
    // null, hence the null checks in the tests.
    template <class T>
    T* Open(const char* name, UI::MenuBase::Param param = {}) {
        T* menu = nullptr;
        main->popMenu<T>(
            name, [&](T* m) { menu = m; }, true, std::move(param));
        EXPECT_TRUE(StepUntil([&] { return menu != nullptr && menu->Initialized; }));
        return menu;
    }
    // Closing also takes steps. Waiting until the name is gone makes sure the next Open builds a
    // new menu; menu and cell pointers taken before must be fetched again.
    void Closed(const char* name) {
        if (auto* open = main->getMenu(name))
            open->unpopMe();
        EXPECT_TRUE(StepUntil([&] { return main->getMenu(name) == nullptr; }));
    }
    // Follows the order of the grid's children, so an index into the result is a place in the
    // displayed list.
    static std::vector<EncounterMenuItem*> Cells(EncounterMenu* menu) {
        std::vector<EncounterMenuItem*> cells;
        platform::Transform* grid = menu->Grid->GetTransform();
        for (int i = 0; i < grid->ChildCount(); ++i)
            cells.push_back(grid->GetChild(i)->GetGameObject()->GetComponent<EncounterMenuItem>());
        return cells;
    }
    // A bare model with only id and name, enough to tell on screen which opponent is in use.
    static std::shared_ptr<UserData> Opponent(std::uint32_t id, const std::string& name) {
        auto model = std::make_shared<UserData>();
        model->ID()->SetValue(id);
        model->Name()->SetValue(name);
        return model;
    }
    // Bob as a friend with his summary cached.
    std::shared_ptr<FriendData> BobAsFriend(platform::DateTime lastSupport) {
        auto f = Record(bobId, FriendData::Friend);
        f->SetLastSupportTime(lastSupport);
        UserData::Instance().Friends()->Add(f);
        auto summary = std::make_shared<Data::SimpleUserData>();
        summary->set_id(bobId);
        summary->set_name("Bob");
        summary->set_combatpoint(900);
        Data::GameManager::AllFriendData()[bobId] = summary;
        return f;
    }

    std::shared_ptr<BarTargets> targets = std::make_shared<BarTargets>();
    std::vector<std::pair<std::shared_ptr<UserData>, std::shared_ptr<UserData>>> fights;
};

TEST_F(EncounterScreens, WithoutFriendsOnlyThePresetsAreOfferedAndTheFetchedOpponentIsKept) {
    JoinPeer();
    SignIn();
    auto* menu = Open<EncounterMenu>(EncounterMenu::MenuName);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(UserData::Instance().EncounterOpponent(), nullptr) << "fetched from the server";
    EXPECT_EQ(UserData::Instance().EncounterOpponent()->ID()->Value(), bobId);
    EXPECT_EQ(menu->Name->Text(), "Bob");
    const auto cells = Cells(menu);
    // With no friends on record, these two cells are the presets alone.
    ASSERT_EQ(cells.size(), 2u);
    for (auto* cell : cells)
        EXPECT_EQ(cell->State(), EncounterMenuItem::Normal);

    // Start with nobody: no ally.
    menu->StartBattle();
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0].first->ID()->Value(), bobId);
    EXPECT_EQ(fights[0].second, nullptr);

    // Reopened, the kept opponent shows without a request.
    Closed(EncounterMenu::MenuName);
    // This opponent exists only on the client. A new request would have brought Bob back, so the
    // name Kept on the label shows that none replaced it.
    UserData::Instance().SetEncounterOpponent(Opponent(77, "Kept"));
    menu = Open<EncounterMenu>(EncounterMenu::MenuName);
    EXPECT_EQ(menu->Name->Text(), "Kept");
    // A preset ally goes with its buffs computed.
    Cells(menu)[1]->OnClick();
    EXPECT_EQ(Cells(menu)[1]->State(), EncounterMenuItem::Selected);
    menu->StartBattle();
    ASSERT_EQ(fights.size(), 2u);
    ASSERT_NE(fights[1].second, nullptr);
    EXPECT_FALSE(fights[1].second->AllBuff()->empty());
}

TEST_F(EncounterScreens, FriendsWhoJoinedTodayComeAfterThePresetsGreyedAndTheOpponentIsLeftOut) {
    JoinPeer();
    SignIn();
    // The recent support time is what greys Bob out; the test after this one uses MinValue and
    // gets him as available.
    BobAsFriend(Flint::ClientTime::Now().AddMinutes(-1));
    // The opponent must be someone else, because the menu drops the opponent from the list and Bob
    // would be missing.
    UserData::Instance().SetEncounterOpponent(Opponent(77, "Other"));
    auto* menu = Open<EncounterMenu>(EncounterMenu::MenuName);
    auto cells = Cells(menu);
    ASSERT_EQ(cells.size(), 3u);
    // A friend's cell is named after the player id, which identifies it without relying on its
    // label.
    EXPECT_EQ(cells[2]->GetGameObject()->Name(), std::to_string(bobId));
    EXPECT_EQ(cells[2]->State(), EncounterMenuItem::Unavailable);
    // A preset is chosen first so that the click on the greyed cell has something to disturb. The
    // selection must neither move nor be cleared.
    cells[0]->OnClick();
    cells[2]->OnClick();
    ASSERT_FALSE(targets->bars.empty());
    EXPECT_EQ(targets->bars.back(), Text(EncounterMenuItem::SupportedText));
    EXPECT_EQ(cells[0]->State(), EncounterMenuItem::Selected) << "the greyed click changes nothing";
    EXPECT_EQ(menu->_selectedFriend, nullptr);

    // The opponent himself is never an ally.
    Closed(EncounterMenu::MenuName);
    UserData::Instance().SetEncounterOpponent(Opponent(bobId, "Bob"));
    menu = Open<EncounterMenu>(EncounterMenu::MenuName);
    // Three cells become two: Bob's goes and the two presets remain.
    EXPECT_EQ(Cells(menu).size(), 2u);
}

TEST_F(EncounterScreens, AnAvailableFriendGoesWithHisBattleModel) {
    JoinPeer();
    SignIn();
    BobAsFriend(platform::DateTime::MinValue());
    UserData::Instance().SetEncounterOpponent(Opponent(77, "Other"));
    auto* menu = Open<EncounterMenu>(EncounterMenu::MenuName);
    auto cells = Cells(menu);
    ASSERT_EQ(cells.size(), 3u);
    // The same friend who stood at index 2 when greyed now stands at index 0, ahead of the
    // presets.
    EXPECT_EQ(cells[0]->GetGameObject()->Name(), std::to_string(bobId)) << "available first";
    cells[0]->OnClick();
    menu->StartBattle();
    // For a friend the start has to be waited for, whereas a preset or no ally reaches the
    // callback within StartBattle itself.
    ASSERT_TRUE(StepUntil([&] { return !fights.empty(); }));
    ASSERT_NE(fights[0].second, nullptr);
    EXPECT_EQ(fights[0].second->ID()->Value(), bobId);
}

TEST_F(EncounterScreens, TheMetPlayersCardInvitesHimIntoTheFightOnce) {
    JoinPeer();
    SignIn();
    // Both passes are 0 minutes, so the first check fetches whatever time was stored last.
    rows.Load<Config::EncounterTable>(R"({"Contents":{"1":{"Worthtimes":5,"Pass1":0,"Pass2":0}}})");
    UserData::Instance().SystemUnlock()->SetValue(
        static_cast<std::int64_t>(Config::SystemUnlockType::Encounter));
    auto battle = std::make_shared<Data::Test::RecordingBattle>();
    // Built without a fetch function, so the manager uses its own request and really meets the
    // second player of the server.
    auto manager = std::make_shared<Data::EncounterManager>(battle);
    // The card reaches the manager through this callback, which shares ownership of it until
    // TearDown empties the callback.
    SimpleRoleInfoLogic::Manager() = [manager] { return manager; };
    manager->Init();
    // The first 5-second check on the game clock fetches.
    for (int frame = 0; frame < 20000 && manager->EncounterData() == nullptr; ++frame)
        platform::ui::UiDriver::Step();
    ASSERT_NE(manager->EncounterData(), nullptr);
    EXPECT_EQ(manager->EncounterData()->id(), bobId) << "met through the server";
    EXPECT_EQ(battle->spawned.size(), 1u);

    // Works on a copy, so the changed gender and name reach the card but not the data held by the
    // manager.
    auto met = std::make_shared<Data::SimpleUserData>(*manager->EncounterData());
    met->set_gender(1);
    // The name carries markup of its own. Unescaped, its tag would be read as formatting inside
    // the card's colour tags instead of being shown as text.
    met->set_name("[b]Bob");
    auto* card = Open<SimpleRoleInfoLogic>(SimpleRoleInfoLogic::MenuName, {met});
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Name->Text(), "[e615ef]" + UI::NewUIText::EscapeMarkup("[b]Bob") + "[-]")
        << "escaped inside the colour";
    EXPECT_TRUE(card->_btnLookAt->IsEnabledState());
    // Bob has no friend record here, and a player without one cannot be greeted.
    EXPECT_FALSE(card->_btnGreet->IsEnabledState());
    EXPECT_TRUE(card->_btnInvite->IsEnabledState());
    // The folder has to exist before the picture is written into it.
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    platform::ui::UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/encounter-card.png",
                                       platform::ui::UiSnapshot::Render());

    // The server grants one entry of its own loot table.
    const auto loot = [] {
        std::int64_t total = 0;
        // Which entry is granted is left open, so the amounts of all four are added up and only
        // the sum is compared.
        for (std::uint32_t id : {100001u, 102001u, 10009u, 103000u})
            total += UserData::Instance().GetItemCount(id);
        return total;
    };
    const std::int64_t before = loot();
    card->Invite(nullptr);
    // The fight begins only after the server has answered the invitation, so the state and the
    // loot are read after this wait.
    ASSERT_TRUE(StepUntil([&] { return battle->fights == 1; }));
    EXPECT_EQ(manager->State(), Data::EncounterManager::EncounterState::Battle);
    EXPECT_GT(loot(), before);
    ASSERT_TRUE(StepUntil([&] { return main->getMenu(SimpleRoleInfoLogic::MenuName) == nullptr; }));
    // Stops the running fight and the checks while the server and the menus they may use are still
    // there.
    manager->Clear();
}

TEST_F(EncounterScreens, ThePlayerBoxAddsTheDrawingOfTheGenderAtEachFill) {
    for (const char* path : {UI::PlayerBoxBase::MaleDrawing, UI::PlayerBoxBase::FemaleDrawing})
        platform::Resources::RegisterPrefab(path, [path](platform::GameObject& root) {
            // Names the root after the last part of its path, so a path ending in /draw001 gives
            // draw001. Without a slash, rfind returns npos, adding 1 wraps to 0, and the whole
            // path is kept.
            root.SetName(std::string(path).substr(std::string(path).rfind('/') + 1));
        });
    platform::GameObject* go = platform::GameObject::Create("Box");
    platform::GameObject* holder = platform::GameObject::Create("Draw", go);
    auto* box = go->AddComponent<UI::PlayerBoxBase>();
    box->_drawGo.Set(holder);
    Data::SimpleUserData summary;
    summary.set_id(9);
    summary.set_gender(0);
    box->Init(summary);
    summary.set_gender(1);
    // The second fill does not take away the first drawing: the holder ends with two children,
    // draw001 for gender 0 and draw002 for gender 1.
    box->Init(summary);
    Step(3);
    EXPECT_EQ(box->id, 9u);
    ASSERT_EQ(holder->GetTransform()->ChildCount(), 2);
    // rfind with position 0 can match only at the start, so this is a prefix test and allows a
    // suffix on the name of the created object.
    EXPECT_EQ(holder->GetTransform()->GetChild(0)->GetGameObject()->Name().rfind("draw001", 0), 0u);
    EXPECT_EQ(holder->GetTransform()->GetChild(1)->GetGameObject()->Name().rfind("draw002", 0), 0u);
}

// What the executable installs for the lower layers: the player card of the raid's statistics and
// a treasure-map tile's encounter.
TEST_F(EncounterScreens, TheInstalledPlayerCardFollowsTheModelAndATileOpensTheEncounterMenu) {
    Encounters::EncounterFeature::Install();
    platform::GameObject* card = platform::GameObject::Create("player");
    auto* box = card->AddComponent<UI::PlayerBoxBase>();
    auto* name = platform::GameObject::Create("Name", card)->AddComponent<platform::ui::UiLabel>();
    box->Name.Set(name);
    auto model = Opponent(bobId, "Bob");
    UI::CardSeams::Show(card, model);
    EXPECT_TRUE(card->ActiveSelf());
    EXPECT_EQ(name->Text(), "Bob");
    // No second Show is needed. The card stays bound to the model and takes over the new name as
    // soon as it is set.
    model->Name()->SetValue("Bobby");
    EXPECT_EQ(name->Text(), "Bobby");
    // A null model hides the whole card rather than leaving the last player's name on it.
    UI::CardSeams::Show(card, std::shared_ptr<UserData>());
    EXPECT_FALSE(card->ActiveSelf());

    JoinPeer();
    SignIn();
    platform::GameObject* groupRoot = platform::GameObject::Create("BattleGroupRoot");
    auto* battle = platform::GameObject::Create("BattleMenuGroup")
                       ->AddComponent<UI::BattleMenuUIGroupManager>();
    // The battle group has to exist with its root before the tile starts the encounter, because
    // the menu opens in this group and not in the main one.
    battle->GroupRoot = groupRoot->GetTransform();
    Data::TreasureMapTile::TileBattles().StartEncounter();
    EXPECT_TRUE(StepUntil([&] {
        auto* menu = battle->getMenu<EncounterMenu>();
        return menu != nullptr && menu->Initialized;
    }));
    EXPECT_EQ(main->getMenu(EncounterMenu::MenuName), nullptr);

    // Install filled hooks that belong to the process, so they are emptied here to keep later
    // tests from running with them.
    UI::CardSeams::Reset();
    Data::TreasureMapTile::TileBattles().StartEncounter = {};
    Data::BattleTargets::Reset();
}

}  // namespace
}  // namespace Orvex::Social::test
