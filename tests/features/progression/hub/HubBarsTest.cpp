// The hub's bars and layers: the upper bar's bindings, experience caption, vitality and hint queue;
// the button layer's visibility rule, lock, delayed back-to-town button, plot effect and lending; the
// side bar's background and battle buttons; the announcements' read flags, red point and notices.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "Messages/AnnouncementMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "data/modes/GroupRoomChangeMsg.h"
#include "data/modes/GroupRoomData.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/modes/HunterTable.h"
#include "battle/flow/GameManager.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "features/progression/hub/AnnouncementMenu.h"
#include "features/progression/hub/UIShowMainComm.h"
#include "features/progression/hub/UIShowSideBar.h"
#include "features/progression/hub/UpperBarLogic.h"
#include "platform/i18n/LanguageSourceData.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiSprite.h"
#include "state/local/LocalData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/RedPointManager.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Hub::Test {
namespace {

using Data::RedPointCondition;
using platform::GameObject;
using Tr = UI::TranslationManager;

// Titles keep the order given and may repeat, and each entry gets the same contents. The message
// comes back by value, so a test that hands its address to the menu either names it first or lets
// the temporary live through that one call.
Message::AnnouncementMsg Msg(std::initializer_list<const char*> titles,
                             const char* contents = "text") {
    Message::AnnouncementMsg msg;
    for (const char* t : titles) {
        auto* a = msg.add_announcements();
        a->set_title(t);
        a->set_contents(contents);
    }
    return msg;
}

// Base for the tests below. SetUp loads the sample tables, clears the read flags and fills the
// static hooks; TearDown empties those hooks again. Tests drive a menu by setting values on the
// user data or calling the menu, let time pass with Step or StepSeconds, and then look at labels
// and active flags.
class HubBarsTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        tables.LoadSample<Config::HunterTable>();
        tables.LoadSample<Config::PromotionConfigTable>();
        tables.LoadSample<Config::HeroUpgradeTable>();
        UserData::Instance().InitRedPointSubjects();
        // The flags live in a singleton, so a title marked read in one test would otherwise count
        // as read in the next one that uses it.
        Data::LocalData::Instance().Announcement().clear();
        // Both names open a plain test menu. The layer test opens "Probe" by name in two groups,
        // and the side bar test looks up "BuildingUpgradeMenu" once it has been opened.
        ORVEX_MENU("Probe", UI::test::TestMenu);
        ORVEX_MENU("BuildingUpgradeMenu", UI::test::TestMenu);
        // The hook counts calls and drops the continuation it is given, so a test can check that
        // leaving was asked for while nothing follows from it. It captures this, which is why it
        // must not outlive the fixture.
        AllButtonMenuLogic::GiveBackTo.LeaveBattle = [this](std::function<void()>) { ++left; };
    }
    void TearDown() override {
        // The hooks are static and hold references to the fixture, and in the chat loan test to a
        // local vector as well. Left in place they would point at dead objects in the next test.
        AllButtonMenuLogic::GiveBackTo = {};
        // A remembered button name would carry over too, and the battle button test starts from
        // there being none.
        MainMenuLogic::ClickedBtnWhenEnable.reset();
        HubFixture::TearDown();
    }
    UpperBarLogic* OpenBar() { return MenuFixture::Open<UpperBarLogic>(Global, "UpperBar"); }
    // Looks at the object's own flag, not at its parents'. A path that finds nothing also reads as
    // inactive, so a test expecting false should first make sure that the object exists, as the
    // daily button test does with its marker.
    static bool Active(const UI::MenuBase* menu, const char* path) {
        GameObject* o = menu->GetGameObject()->Find(path);
        return o != nullptr && o->ActiveSelf();
    }
    // A subject that is absent or null reads as no red point, so this never throws.
    static bool RedPoint() {
        const auto& points = UserData::Instance().RedPointSubjects();
        auto it = points.find(Data::RedPointCondition::Announcement);
        return it != points.end() && it->second && it->second->Value();
    }
    // Unlike RedPoint, this needs the subject to be there: at() throws for a missing one. SetUp
    // creates them through InitRedPointSubjects.
    static void SetRedPoint(bool on) {
        UserData::Instance()
            .RedPointSubjects()
            .at(Data::RedPointCondition::Announcement)
            ->SetValue(on);
    }
    // Maps a title to whether it has been read: true after MarkAllRead, false for a title that has
    // just come in. It is a copy, so later calls do not change a result already taken.
    static std::map<std::string, bool> Flags() {
        return Data::LocalData::Instance().Announcement();
    }
    // Number of times the LeaveBattle hook ran. googletest builds a new fixture object for each
    // test, so it starts at 0 every time.
    int left = 0;
};

// --- upper bar -------------------------------------------------------------------------------------

TEST_F(HubBarsTest, TheUpperBarReadsThePlayerAndFollowsAPromotionAndLargeCounts) {
    UserData& user = UserData::Instance();
    user.Name()->SetValue(std::string("[00ff00]Ola[-]"));  // shown as written
    user.Level()->SetValue(1);
    user.CurrentLevel()->SetValue(1);
    // Expected as "1.2K": thousands with one decimal, the remaining 34 not shown.
    user.ShowedGold()->SetValue(1234);
    UpperBarLogic* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->LabelText(UpperBarLogic::Name), UI::NewUIText::EscapeMarkup("[00ff00]Ola[-]"));
    EXPECT_EQ(bar->LabelText(UpperBarLogic::UserLv), "R.1 Lv.1");
    EXPECT_EQ(bar->LabelText(UpperBarLogic::GoldVal), "1.2K");
    // A promotion changes only Level: label and badge follow.
    user.Level()->SetValue(2);
    // R. comes from Level and Lv. from CurrentLevel, so only the first number moves. A label that
    // listened to CurrentLevel alone would still read R.1 here.
    EXPECT_EQ(bar->LabelText(UpperBarLogic::UserLv), "R.2 Lv.1");
    auto* badge =
        bar->GetGameObject()->Find(UpperBarLogic::Badge)->GetComponent<platform::ui::UiSprite>();
    EXPECT_EQ(badge->SpriteName(), "lv2");
    // Coins and diamonds past the 32-bit range keep their size.
    user.Coin()->SetValue(3'000'000'000);
    // 3,000,000,000 is above 2,147,483,647, so a signed 32-bit integer anywhere between the value
    // and the label would wrap to -1,294,967,296 and the text would no longer be 3B.
    user.Diamond()->SetValue(3'000'000'000);
    EXPECT_EQ(bar->LabelText(UpperBarLogic::CoinVal), "3B");
    EXPECT_EQ(bar->LabelText(UpperBarLogic::DiamondVal), "3B");
}

TEST_F(HubBarsTest, AnExperienceAtTheCapFillsTheBarCyanWithTheStageText) {
    auto promotions = Config::PromotionConfigTable::Instance();
    UserData& user = UserData::Instance();
    UpperBarLogic* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    auto* fill =
        bar->GetGameObject()->Find(UpperBarLogic::Exp)->GetComponent<platform::ui::UiSprite>();
    const auto stagesOf = [&](std::uint32_t level) {
        return Config::PromotionConfigTable::GetStageCount(
            promotions->GetPromotionConfigByLevel(level));
    };
    // Finds the first level from 2 to 9 that has more than one stage, with 0 meaning none found
    // yet. It is searched for and not written down, so the test survives a change of the sample
    // table as long as one such level remains.
    std::uint32_t multi = 0;
    for (std::uint32_t level = 2; level < 10 && multi == 0; ++level)
        if (stagesOf(level) > 1)
            multi = level;
    ASSERT_NE(multi, 0u) << "the sample has a promotion with several stages";
    // The expected last-stage caption is the translated text with the level in place of "{0}",
    // three characters long. A text without the placeholder is used unchanged.
    std::string last = Tr::GetTransResultById(10599);
    if (const auto at = last.find("{0}"); at != std::string::npos)
        last.replace(at, 3, std::to_string(multi));
    struct Case {
        std::uint32_t level;
        std::int32_t stage;
        std::string caption;
    };
    // One case per caption: the first level, a stage with others still after it, and the last
    // stage of the same level. The last two differ only because multi has more than one stage, as
    // asserted above.
    const Case cases[] = {{1, 1, Tr::GetTransResultById(10597)},
                          {multi, 1, Tr::GetTransResultById(10598)},
                          {multi, stagesOf(multi), last}};
    for (const Case& c : cases) {
        user.Level()->SetValue(c.level);
        user.InternalLevel()->SetValue(c.stage);
        // Experience exactly equal to the maximum already counts as full; the end of the test uses
        // one less to get the other state.
        bar->ShowExp(promotions->GetMaxExp(c.level, c.stage));
        EXPECT_EQ(bar->LabelText(UpperBarLogic::ExpFullHint), c.caption)
            << c.level << "/" << c.stage;
        EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
        // Red 0 with green 1 is what sets cyan apart from the white used below the cap, where red
        // is 1.
        EXPECT_EQ(fill->GetColor().r, 0);
        EXPECT_EQ(fill->GetColor().g, 1);
    }
    // Below the cap: white, the experience inside the level over the level's need.
    user.Level()->SetValue(multi);
    // The loop left the stage at the last one, so it goes back to 1 to match the maximum asked for
    // two lines down.
    user.InternalLevel()->SetValue(1);
    user.CurrentLevel()->SetValue(1);
    bar->ShowExp(promotions->GetMaxExp(multi, 1) - 1);
    EXPECT_EQ(fill->GetColor().r, 1);
    EXPECT_NE(bar->LabelText(UpperBarLogic::ExpFullHint).find('/'), std::string::npos);
}

TEST_F(HubBarsTest, TheVitalityCountdownShowsOnlyBelowTheMaximumAndWrapsAtTheRefillTime) {
    // The maximum and the refill time come from the table, so the test holds for whatever values
    // the sample carries.
    const auto& config = Config::HunterTable::Instance()->HunterConfig();
    UserData& user = UserData::Instance();
    UpperBarLogic* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    // 65 seconds should read as minutes and seconds, 01:05. The time is set before the vitality,
    // so the countdown already has something to show when the value drops below the maximum.
    user.VitalityHPTimeObservable()->SetValue(platform::TimeSpan::FromSeconds(65));
    user.VitalityHP()->SetValue(config.apmax());
    EXPECT_FALSE(Active(bar, UpperBarLogic::VitalityCountDown));
    user.VitalityHP()->SetValue(config.apmax() - 1);
    EXPECT_TRUE(Active(bar, UpperBarLogic::VitalityCountDown));
    EXPECT_EQ(bar->LabelText(UpperBarLogic::VitalityCountDown), "01:05");
    // Captioned with what it counts down to, the vitality menu's own words for it.
    const std::string caption =
        std::string(UpperBarLogic::VitalityCountDown) + "/" + UpperBarLogic::VitalityCaption;
    EXPECT_TRUE(Active(bar, caption.c_str()));
    EXPECT_EQ(bar->LabelText(caption.c_str()), "体力回复");
    // The remaining time now equals one whole refill. The label wraps to 00:00 at that point and
    // does not show the full number of minutes.
    user.VitalityHPTimeObservable()->SetValue(platform::TimeSpan::FromMinutes(config.apcd()));
    EXPECT_EQ(bar->LabelText(UpperBarLogic::VitalityCountDown), "00:00");
    // Below the cap with no refill counted (no time left at all): no countdown standing at 00:00.
    user.VitalityHPTimeObservable()->SetValue(platform::TimeSpan::Zero());
    EXPECT_FALSE(Active(bar, UpperBarLogic::VitalityCountDown));
}

TEST_F(HubBarsTest, HintsShowThreeAndAHalfSecondsEachAndTheLastOneAndAHalfMoreUnlessOneComes) {
    UpperBarLogic* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    // All three are queued in the same frame. The checks then fall 3.4, 4.5, 8 and 12.5 seconds
    // later, showing that they appear in order, one at a time, and that c stays longer because
    // nothing waits behind it.
    bar->ShowHint("a");
    bar->ShowHint("b");
    bar->ShowHint("c");
    StepSeconds(3.4f);
    EXPECT_EQ(bar->HintShown(), "a");
    StepSeconds(0.6f + 0.5f);  // a's 3.5 s, then b
    EXPECT_EQ(bar->HintShown(), "b");
    StepSeconds(3.5f);
    EXPECT_EQ(bar->HintShown(), "c");
    StepSeconds(4.5f);  // c's 3.5 s and 1 s of its extra 1.5 s
    EXPECT_EQ(bar->HintShown(), "c");
    // d arrives while c is in its extra time. It must cut that time short, so 0.2 seconds are
    // enough to see it.
    bar->ShowHint("d");
    StepSeconds(0.2f);
    EXPECT_EQ(bar->HintShown(), "d");
    // d is now the last hint, with 3.5 + 1.5 = 5 seconds to stand. 0.2 + 5.5 = 5.7 seconds after
    // it was queued the bar is empty again.
    StepSeconds(5.5f);
    EXPECT_EQ(bar->HintShown(), "");
}

// A room of `players` of four, owned by `owner`, with the player as id 7.
std::shared_ptr<Data::GroupRoomData> HoldRoom(std::uint32_t owner, int players,
                                              Message::RoomStatus status) {
    // With the player fixed as 7, an owner of 7 means the player's own room and any other id means
    // somebody else's.
    UserData::Instance().ID()->SetValue(7);
    Message::GroupRoomInfo info;
    info.set_ownerid(owner);
    info.set_maxplayer(4);
    info.set_status(status);
    for (int i = 0; i < players; ++i)
        info.add_players()->set_key(static_cast<std::uint32_t>(i + 1));
    // The user data and the caller share one object, so an edit through the returned pointer
    // changes the room the bar works with. The room stays in the user data until a test resets it,
    // and a second call replaces it.
    auto room = std::make_shared<Data::GroupRoomData>(Data::GroupRoomData::From(info));
    UserData::Instance().GroupRoom() = room;
    return room;
}

TEST_F(HubBarsTest, TheOwnerOfAFullWaitingRoomHearsItEveryEightSecondsUntilSomeoneLeaves) {
    UpperBarLogic* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    // Four of four players, still waiting, owned by the player: the three conditions for the
    // reminder all hold.
    auto room = HoldRoom(7, 4, Message::LFG);
    const std::string full = Tr::GetTermTranslation(UpperBarLogic::RaidTeamFull);
    bar->ShowRaidState();
    Step(1);
    EXPECT_EQ(bar->HintShown(), full);
    StepSeconds(7.5f);  // the hint's 5 s and its fade are over
    EXPECT_EQ(bar->HintShown(), "");
    // 7.5 + 1 = 8.5 seconds after the first hint, just past the repeat at 8 seconds.
    StepSeconds(1);
    EXPECT_EQ(bar->HintShown(), full) << "again 8 s later";
    // Leaves three of four, so the room is no longer full. The check comes about 24.5 seconds
    // after the start, when a repeat due at 24 seconds would still be on screen; an empty bar
    // therefore means the reminders have stopped.
    room->Info.mutable_players()->RemoveLast();
    StepSeconds(16);
    EXPECT_EQ(bar->HintShown(), "");
    UserData::Instance().GroupRoom().reset();
}

TEST_F(HubBarsTest, RaidNewsReachMembersByStateAndOwnersByChange) {
    UpperBarLogic* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    // Owned by 3, so the player is a member here and hears the news from the state of the room
    // alone, without any change message.
    HoldRoom(3, 2, Message::Started);
    bar->ShowRaidState();
    Step(1);
    EXPECT_EQ(bar->HintShown(), Tr::GetTermTranslation(UpperBarLogic::RaidStart));
    // Long enough for the hint to finish. Otherwise the check for silence below could read the old
    // text.
    StepSeconds(8);
    // A change of another's room says nothing; no room at all says it went away.
    auto room = HoldRoom(3, 2, Message::LFG);
    Data::GroupRoomChangeMsg change;
    // The message carries its own copy of the room's info, and PlayerChange stays empty for now.
    change.Room = std::make_shared<Message::GroupRoomInfo>(room->Info);
    bar->ShowRoomChange(change);
    Step(1);
    EXPECT_EQ(bar->HintShown(), "");
    // A default message has a null Room, which stands for the room being gone.
    bar->ShowRoomChange({});
    Step(1);
    EXPECT_EQ(bar->HintShown(), Tr::GetTermTranslation(UpperBarLogic::RaidTeamDissolve));
    StepSeconds(8);
    // The owner hears a member leave, the name shown as text.
    const std::string language = platform::Localization::CurrentLanguage();
    // The language and the list of sources are global, so the old language is kept for restoring.
    // A source of the test's own gives a known sentence, "{0} left", to compare with in full.
    platform::Localization::SetCurrentLanguage("English");
    auto words = std::make_shared<platform::LanguageSourceData>();
    words->SetTranslation(UpperBarLogic::RaidPlayerQuit, "English", "{0} left");
    platform::Localization::AddSource(words);
    room = HoldRoom(7, 2, Message::LFG);
    auto leave = std::make_shared<Message::GroupRoomPlayerChangeMsg>();
    // The name holds a colour code on purpose. The expected hint has the escaped name in place of
    // "{0}", so a player can't colour or break the line through the name.
    leave->mutable_player()->set_name("[ff0000]Bo");
    change.Room = std::make_shared<Message::GroupRoomInfo>(room->Info);
    change.PlayerChange = leave;
    bar->ShowRoomChange(change);
    Step(1);
    EXPECT_EQ(bar->HintShown(), UI::NewUIText::EscapeMarkup("[ff0000]Bo") + " left");
    // Puts both global settings back, or later tests would read their texts in English and with
    // this extra word.
    platform::Localization::RemoveSource(words);
    platform::Localization::SetCurrentLanguage(language);
    UserData::Instance().GroupRoom().reset();
}

TEST_F(HubBarsTest, MailFlagsReachTheLayerButNotTheFirstOneNorWhileTheMailMenuIsCurrent) {
    // The layer has to be open before the bar, since it is the one whose icon the bar's mail flag
    // changes.
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    // Raised before the bar opens, so the bar finds it already set. That first value must not
    // light the icon.
    Data::GameManager::IsNewMail().SetValue({true, false});
    ASSERT_NE(OpenBar(), nullptr);
    EXPECT_FALSE(Active(layer, AllButtonMenuLogic::MailBoxRedIcon)) << "the first flag is old news";
    // The flag falls before it rises again, so the next true is a real change that the bar has to
    // pass on.
    Data::GameManager::IsNewMail().SetValue({false, false});
    Data::GameManager::IsNewMail().SetValue({true, false});
    EXPECT_TRUE(Active(layer, AllButtonMenuLogic::MailBoxRedIcon));
    ORVEX_MENU("MailMenu", UI::test::TestMenu);
    ASSERT_NE(MenuFixture::Open(Main, "MailMenu"), nullptr);
    // With the mail menu current, the fall to false is not passed on, so the icon keeps the state
    // it had before, which is lit.
    Data::GameManager::IsNewMail().SetValue({false, false});
    EXPECT_TRUE(Active(layer, AllButtonMenuLogic::MailBoxRedIcon));
    // The flag is static and outlives the test, so it is left down.
    Data::GameManager::IsNewMail().SetValue({false, true});
}

// A reward of the daily menu, of any of its pages, marks the layer's daily button until it is taken.
TEST_F(HubBarsTest, TheDailyButtonShowsARedPointWhileATaskAChestOrAGrowthStepWaits) {
    GameObject::Create("RedPoints")->AddComponent<UI::RedPointManager>();
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    const char* marker = "ButtonRoot/MainMenu/btnDailyTask/RedPoint/Marker";
    // Active reads a missing object as inactive, so without this check the first EXPECT_FALSE
    // would pass even with a wrong path.
    ASSERT_NE(layer->GetGameObject()->Find(marker), nullptr);
    EXPECT_FALSE(Active(layer, marker));
    auto& flags = UserData::Instance().RedPointSubjects();
    // Each condition is raised alone and lowered before the next one. Every one of them must
    // therefore light the marker by itself, and none can hide a failure of another.
    for (RedPointCondition c :
         {RedPointCondition::DailyTask_Reward, RedPointCondition::DailyTask_ActiveReward,
          RedPointCondition::Activity_Achievement_Reward}) {
        flags.at(c)->SetValue(true);
        EXPECT_TRUE(Active(layer, marker)) << static_cast<int>(c);
        flags.at(c)->SetValue(false);
        EXPECT_FALSE(Active(layer, marker)) << static_cast<int>(c);
    }
    // A point of another menu leaves it alone.
    flags.at(RedPointCondition::Mission_Reward)->SetValue(true);
    EXPECT_FALSE(Active(layer, marker));
}

// --- button layer ----------------------------------------------------------------------------------

TEST_F(HubBarsTest, TheLayerHidesWhileAMenuOfTheTownOrTheGlobalGroupIsOpenUnlessLocked) {
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->Show());
    // The same probe is opened in the town's group and then in the global one, since a menu in
    // either must hide the layer. Each is closed again before the next step, so only one reason to
    // hide exists at a time.
    UI::MenuBase* probe = MenuFixture::Open(Main, "Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(layer->Show());
    EXPECT_FALSE(Active(layer, AllButtonMenuLogic::ButtonRoot));
    Main->unpopMenu(probe, false);
    // Gives the closing menu two frames before the layer is asked again.
    Step(2);
    EXPECT_TRUE(layer->Show());
    UI::MenuBase* global = MenuFixture::Open(Global, "Probe");
    ASSERT_NE(global, nullptr);
    EXPECT_FALSE(layer->Show());
    Global->unpopMenu(global, false);
    Step(2);
    EXPECT_TRUE(layer->Show());

    // Hides the layer and locks that state. Closing a menu would normally bring it back, as seen
    // above, but under the lock neither that nor an explicit Show(true) does. Only
    // SetActiveAndReleaseLock lets it appear again.
    layer->SetActiveAndLock(false);
    probe = MenuFixture::Open(Main, "Probe");
    Main->unpopMenu(probe, false);
    Step(2);
    layer->Show(true);
    EXPECT_FALSE(layer->Show());
    layer->SetActiveAndReleaseLock(true);
    EXPECT_TRUE(layer->Show());
    EXPECT_TRUE(Active(layer, AllButtonMenuLogic::ButtonRoot));
    EXPECT_EQ(layer->getMenuState({}), 1) << "the town is shown";
}

TEST_F(HubBarsTest, TheBackToTownButtonFollowsItsFlagFourSecondsLate) {
    // Set before the layer opens, so the delay runs from the opening. The checks at 3.8 and 4.2
    // seconds enclose the four seconds from both sides.
    UserData::Instance().SystemUnlock()->SetValue(
        static_cast<std::int64_t>(Config::SystemUnlockType::MainMenu));
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    StepSeconds(3.8f);
    EXPECT_FALSE(Active(layer, AllButtonMenuLogic::BtnMainMenu));
    StepSeconds(0.4f);
    EXPECT_TRUE(Active(layer, AllButtonMenuLogic::BtnMainMenu));
    // Taking the flag away waits just as long: the button is still there after 3.8 seconds and
    // gone after 4.2.
    UserData::Instance().SystemUnlock()->SetValue(0);
    StepSeconds(3.8f);
    EXPECT_TRUE(Active(layer, AllButtonMenuLogic::BtnMainMenu));
    StepSeconds(0.4f);
    EXPECT_FALSE(Active(layer, AllButtonMenuLogic::BtnMainMenu));
}

TEST_F(HubBarsTest, ThePlotEffectShowsUpToLevelTwoAndFloorTwoHundred) {
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    struct Case {
        std::uint32_t level, floor;
        bool shown;
    };
    // 2 and 200 are the last values that still show the effect. Each of the other cases passes one
    // limit by one and keeps the other, so both conditions have to hold together.
    for (const Case& c : {Case{2, 200, true}, Case{3, 200, false}, Case{2, 201, false}}) {
        UserData::Instance().Level()->SetValue(c.level);
        UserData::Instance().Floor()->SetValue(c.floor);
        EXPECT_EQ(Active(layer, AllButtonMenuLogic::MagicBookEffect), c.shown)
            << c.level << "/" << c.floor;
    }
}

TEST_F(HubBarsTest, TheContainersFollowTheGameModeAndTheTownStateWinsOverTheTowerMode) {
    // The mode is read from this component, so it is created before the layer opens.
    auto* game = GameObject::Create("GameManager")->AddComponent<Data::GameManager>();
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    using Data::GameMode;
    struct Case {
        GameMode mode;
        bool ulmarch, common, tower;
    };
    // The tower mode shows its own box alone, Ulmarch shows its box together with the common one,
    // and a raid shows only the common one. The modes are switched on one open layer, so each step
    // must also hide what the step before showed.
    for (const Case& c :
         {Case{GameMode::TowerUlmarch, false, false, true},
          Case{GameMode::Ulmarch, true, true, false}, Case{GameMode::Raid, false, true, false}}) {
        game->CurrentMode_.SetValue(c.mode);
        EXPECT_EQ(Active(layer, AllButtonMenuLogic::UlmarchBox), c.ulmarch);
        EXPECT_EQ(Active(layer, AllButtonMenuLogic::CommonBox), c.common);
        EXPECT_EQ(Active(layer, AllButtonMenuLogic::TowerBox), c.tower);
    }
    // The mode says tower, but the state is 1 as long as the town's root is active. Only with the
    // root off does it become 2.
    game->CurrentMode_.SetValue(GameMode::TowerUlmarch);
    EXPECT_EQ(layer->getMenuState({}), 1);
    Main->UIRootTrans()->GetGameObject()->SetActive(false);
    EXPECT_EQ(layer->getMenuState({}), 2) << "in the tower's battle";
    // The root is switched on again so that nothing after this finds the town hidden.
    Main->UIRootTrans()->GetGameObject()->SetActive(true);
}

TEST_F(HubBarsTest, TheTowerButtonsShowOnlyInTheBattleFaceWhileTheTowerRunsBehindTheTown) {
    auto* game = GameObject::Create("GameManager")->AddComponent<Data::GameManager>();
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    game->CurrentMode_.SetValue(Data::GameMode::TowerUlmarch);
    // Asks whether the object is shown together with all its parents, so a button also counts as
    // hidden when only the face that holds it is off.
    const auto shown = [layer](const char* path) {
        GameObject* o = layer->Child(path);
        return o != nullptr && o->ActiveInHierarchy();
    };
    // false picks the battle face and true the town's. The mode stays at the tower throughout, so
    // the face alone decides here.
    layer->ShowAsMainOrBattle(false);
    EXPECT_TRUE(shown(AllButtonMenuLogic::BtnQuitTest));
    EXPECT_TRUE(shown(AllButtonMenuLogic::BtnMenu));
    layer->ShowAsMainOrBattle(true);
    for (const char* path : {AllButtonMenuLogic::BtnQuitTest, AllButtonMenuLogic::BtnMenu,
                             AllButtonMenuLogic::BtnAwardBox})
        EXPECT_FALSE(shown(path)) << path;
}

TEST_F(HubBarsTest, TheTownShownAgainClosesTheTowerBarAndShowsItsOwnUpperBar) {
    ORVEX_MENU(MainMenuLogic::TowerUpperBarName, UI::test::TestMenu);
    UpperBarLogic* upper = OpenBar();
    auto* menu = MenuFixture::Open<MainMenuLogic>(Main, MainMenuLogic::MenuName);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(menu, nullptr);
    // Into the tower: its bar over the battle, the town's hidden, the town's root off.
    upper->Show(false);
    ASSERT_NE(MenuFixture::Open<UI::test::TestMenu>(Global, MainMenuLogic::TowerUpperBarName),
              nullptr);
    // Switching the root off and on is all the test does to go into the tower and back. The frame
    // between the two lets the menu notice that it was off.
    Main->UIRootTrans()->GetGameObject()->SetActive(false);
    Step();
    // Back to the town with the tower left running.
    Main->UIRootTrans()->GetGameObject()->SetActive(true);
    Step();
    // Nothing in the test closes the tower bar or shows the upper bar, so both must come from the
    // town being shown again.
    EXPECT_EQ(Global->getMenu(MainMenuLogic::TowerUpperBarName), nullptr);
    EXPECT_TRUE(upper->GetGameObject()->ActiveSelf());
}

TEST_F(HubBarsTest, ChatLoansAddUpAMainLoanReplacesAndClosingGivesThemBack) {
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    GameObject* owner = GameObject::Create("Owner");
    const auto make = [&](const char* name) { return GameObject::Create(name, owner); };
    GameObject* c1 = make("c1");
    GameObject* c2 = make("c2");
    // The first loan holds an absent button. Loans add up, so 2 + 1 entries make 3, and c2 is
    // moved under the layer's main face.
    layer->ApplyChatButtons(true, {c1, nullptr});
    layer->ApplyChatButtons(true, {c2});
    EXPECT_EQ(layer->ChatButtons().size(), 3u) << "an absent entry stays in the kept array";
    EXPECT_EQ(c2->GetTransform()->Parent(),
              layer->Child(AllButtonMenuLogic::MainFace)->GetTransform());
    GameObject* m1 = make("m1");
    GameObject* m2 = make("m2");
    layer->ApplyMainMenuButtons({m1});
    // Takes the place of m1 and does not join it: one button remains, and it is m2.
    layer->ApplyMainMenuButtons({m2});
    ASSERT_EQ(layer->MainMenuButtons().size(), 1u);
    EXPECT_EQ(layer->MainMenuButtons()[0].Get(), m2);
    std::vector<GameObject*> back;
    // Collects what the layer hands back when it closes. It captures the local vector, so it is
    // valid only inside this test; TearDown removes it.
    AllButtonMenuLogic::GiveBackTo.MainMenu = [&](const AllButtonMenuLogic::Buttons& buttons) {
        for (const auto& b : buttons)
            back.push_back(b.Get());
    };
    // A weak reference turns empty once its object is destroyed, so it can tell destroyed from
    // merely detached without touching c1 afterwards.
    platform::WeakRef<GameObject> lent(c1);
    layer->DestroyChatButtons();
    EXPECT_TRUE(layer->ChatButtons().empty());
    EXPECT_FALSE(lent) << "the chat buttons are gone";
    // Closing hands back only the loan held at that moment, which is m2.
    layer->unpopMe(false);
    Step(2);
    EXPECT_EQ(back, std::vector<GameObject*>{m2});
}

// --- communication strip -------------------------------------------------------------------------

TEST_F(HubBarsTest, TheSideMenuSlidesOnceAtATimeAndTheMaskPutsItBack) {
    // Builds the objects under the names the component expects, all before InitMenu. The mask
    // starts hidden, so its being active later can only come from the slide.
    GameObject* frame = GameObject::Create("Comm");
    GameObject* layer = GameObject::Create(UIShowMainComm::MenuLayer, frame);
    GameObject* centre = GameObject::Create(UIShowMainComm::CenterArea, frame);
    GameObject* mask = GameObject::Create("mask", centre);
    mask->SetActive(false);
    auto* comm = frame->AddComponent<UIShowMainComm>();
    comm->InitMenu();
    comm->Reset();
    EXPECT_FALSE(comm->SideMenuOut()) << "a reset with the side menu in changes nothing";
    comm->ShowSideMenu();
    StepSeconds(0.1f);
    // Comes 0.1 seconds into the slide. Were it obeyed, the menu would turn back and not be out
    // 0.3 seconds later.
    comm->ShowSideMenu();  // within the slide: ignored
    StepSeconds(0.3f);
    EXPECT_TRUE(comm->SideMenuOut());
    EXPECT_FLOAT_EQ(layer->GetTransform()->LocalPosition().y, UIShowMainComm::TotalOffsetMenu);
    EXPECT_TRUE(mask->ActiveSelf());
    EXPECT_TRUE(comm->MaskActive.Value());
    // Calls the mask's click handler directly, so no pointer or camera is needed. The menu then
    // has to return to 0 and the mask flag to fall.
    platform::ui::UiEventListener::Get(mask)->onClick.Invoke(mask);
    StepSeconds(0.4f);
    EXPECT_FALSE(comm->SideMenuOut());
    EXPECT_FLOAT_EQ(layer->GetTransform()->LocalPosition().y, 0);
    EXPECT_FALSE(comm->MaskActive.Value());
}

// --- side bar --------------------------------------------------------------------------------------

class SideBarProbe {
public:
    // A bar with its visible buttons first and the hidden ones after them, in cells 100 wide and
    // 80 high. The component is added last, when the holder, grid and background already exist.
    explicit SideBarProbe(int visible, int hidden) {
        root = GameObject::Create("SideBar");
        holder = GameObject::Create(UIShowSideBar::MainHolder, root);
        auto* grid = holder->AddComponent<platform::ui::UiGrid>();
        grid->SetCellSize(100, 80);
        for (int i = 0; i < visible + hidden; ++i)
            GameObject::Create("b" + std::to_string(i), holder)->SetActive(i < visible);
        // Starts at a height of 10, so a measured height can't be a leftover of the set-up.
        bg = UI::LayoutParts::Sprite(root, UIShowSideBar::Bg, "bg", 100, 10, 0, 0);
        bar = root->AddComponent<UIShowSideBar>();
    }
    GameObject* root;
    GameObject* holder;
    platform::ui::UiSprite* bg;
    UIShowSideBar* bar;
};

TEST_F(HubBarsTest, TheSideBarBackgroundFitsItsVisibleButtons) {
    SideBarProbe probe(5, 2);
    // Five visible cells take 5 x 80 = 400 of the expected 510. Counting the two hidden buttons
    // would add another 160.
    probe.bar->ResetBg(true);
    EXPECT_EQ(probe.bg->Height(), 510);
    probe.bar->ResetBg(false);
    EXPECT_EQ(probe.bg->Height(), 510) << "the battle variant leaves the background";
}

TEST_F(HubBarsTest, BattleSideButtonsNeedTheirBuildingThenLeaveForTheTownRememberingTheName) {
    // Takes the building with id 5 out of the sign-in data. The loop runs from the end, so a
    // deletion does not shift entries still to be looked at.
    SignIn([](CharacterDataProto& r) {
        for (int i = r.buildings_size() - 1; i >= 0; --i)
            if (r.buildings(i).id() == 5)
                r.mutable_buildings()->DeleteSubrange(i, 1);
    });
    SideBarProbe probe(1, 0);
    probe.bar->Init(false);
    // Refused because its building is missing: a message appears, the battle is not left and no
    // button is remembered.
    probe.bar->BattleMenuPro("btnSkill");
    EXPECT_EQ(BarText(), Tr::GetTransResultById(10594));
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(MainMenuLogic::ClickedBtnWhenEnable.has_value());
    probe.bar->BattleMenuPro("btnSupporter");
    Step(5);
    EXPECT_NE(Main->getMenu("BuildingUpgradeMenu"), nullptr);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(MainMenuLogic::ClickedBtnWhenEnable, "btnSupporter");
    // Leaves a second time and overwrites the remembered name, so only the latest button waits for
    // the town.
    probe.bar->BattleMenuPro("btnRole");
    EXPECT_EQ(left, 2);
    EXPECT_EQ(MainMenuLogic::ClickedBtnWhenEnable, "btnRole");
}

TEST_F(HubBarsTest, TheNoticeButtonMarksEveryTitleReadAndClearsTheRedPoint) {
    // The cast turns the temporary into something whose address can be taken. It lives until the
    // end of this statement, which is after the call has returned.
    AnnouncementMenu::ReceiveAnnouncement(
        &static_cast<const Message::AnnouncementMsg&>(Msg({"a", "b"})));
    // Makes sure the point was on, so that its being off later is the button's doing.
    ASSERT_TRUE(RedPoint());
    SideBarProbe probe(1, 0);
    probe.bar->MainMenuBtnPro("btnNote");
    EXPECT_FALSE(RedPoint());
    EXPECT_EQ(Flags(), (std::map<std::string, bool>{{"a", true}, {"b", true}}));
}

// --- announcements ---------------------------------------------------------------------------------

TEST_F(HubBarsTest, AListRaisesTheRedPointForAnUnreadTitleAndKeepsTheFlagsOfTheOthers) {
    const Message::AnnouncementMsg first = Msg({"old", "older"});
    AnnouncementMenu::ReceiveAnnouncement(&first);
    AnnouncementMenu::MarkAllRead();
    // All read: the point stays as it was, on or off.
    for (bool before : {false, true}) {
        SetRedPoint(before);
        AnnouncementMenu::ReceiveAnnouncement(&first);
        EXPECT_EQ(RedPoint(), before);
    }
    // The loop ends with the point on, so it is lowered here to show that the next list raises it.
    SetRedPoint(false);
    // One title already read, one new title given twice, and "older" left out: the three ways a
    // title can differ from the previous list.
    const Message::AnnouncementMsg next = Msg({"old", "new", "new"});
    AnnouncementMenu::ReceiveAnnouncement(&next);
    EXPECT_TRUE(RedPoint());
    EXPECT_EQ(Flags(), (std::map<std::string, bool>{{"old", true}, {"new", false}}))
        << "the gone title loses its flag, the duplicate counts once";
    ASSERT_EQ(AnnouncementMenu::Listed().size(), 2u);
    // Marks "old" and "new" read. "older" lost its flag when it was missing from the last list, so
    // on its return it starts as unread again.
    AnnouncementMenu::MarkAllRead();
    AnnouncementMenu::ReceiveAnnouncement(&first);
    EXPECT_EQ(Flags().at("older"), false) << "a title back later is unread";
    // Listed comes out in reverse order of the message: the last title added, "4", is first.
    const Message::AnnouncementMsg four = Msg({"1", "2", "3", "4"});
    AnnouncementMenu::ReceiveAnnouncement(&four);
    const auto listed = AnnouncementMenu::Listed();
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0].title(), "4");
    EXPECT_EQ(listed[1].title(), "3");
    EXPECT_EQ(listed[2].title(), "2");
}

TEST_F(HubBarsTest, APlayerNoticeWaitsForTheMainMenuAndMarkupShowsAsText) {
    const Message::AnnouncementMsg notice = Msg({"[ff0000]Ola[-]"}, "left");
    // Arrives with no main menu open. It has to be kept over the next two seconds and shown once
    // the menu is there.
    AnnouncementMenu::ReceivePlayerAnnouncement(&notice);
    StepSeconds(2);
    auto* menu = MenuFixture::Open<MainMenuLogic>(Main, MainMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    StepSeconds(1.5f);
    EXPECT_TRUE(menu->NoticeShown());
    // Searches for the escaped name and does not compare the whole text, since the notice may hold
    // more than the title.
    EXPECT_NE(menu->NoticeText().find(UI::NewUIText::EscapeMarkup("[ff0000]Ola[-]")),
              std::string::npos)
        << menu->NoticeText();
    // An empty top message keeps the previous top notice.
    const Message::AnnouncementMsg top = Msg({"top"}, "news");
    AnnouncementMenu::ReceiveTopAnnouncement(&top);
    // Has no entries at all, so there is nothing to put in place of "top".
    const Message::AnnouncementMsg empty;
    AnnouncementMenu::ReceiveTopAnnouncement(&empty);
    ASSERT_NE(AnnouncementMenu::Top(), nullptr);
    EXPECT_EQ(AnnouncementMenu::Top()->title(), "top");
}

}  // namespace
}  // namespace Orvex::Hub::Test
