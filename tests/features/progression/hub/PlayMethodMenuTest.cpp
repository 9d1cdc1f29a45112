// The side-mode lists: the boss-fight line by progress and level, the guild boss's health, the lock
// look naming only the first unmet condition, clicks opening the mode menus and clearing their red
// points, the guild list's shared entries and its return, and the scroll to the end of a hidden list.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "data/hero/BattlePointRules.h"
#include "data/hero/SkillTable.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/social/GuildBossTable.h"
#include "features/social/guild/records/GuildReplies.h"
#include "features/progression/hub/PlayMethodMenu.h"
#include "platform/i18n/LanguageSourceData.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UiScrollView.h"
#include "state/model/BossFightData.h"
#include "state/records/GuildData.h"
#include "state/records/GuildInfo.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Hub::Test {
namespace {

using Config::SystemUnlockType;
using Data::RedPointCondition;

// Boss 1 names a different monster at each difficulty of level 1; level 2 has its own group.
constexpr const char* kBosses = R"({"Contents": {"1": {"Unlock": [], "Boss": [
    {"Lv": 1, "BossGroup": [{"BossId": 104}, {"BossId": 105}, {"BossId": 106}]},
    {"Lv": 2, "BossGroup": [{"BossId": 101}, {"BossId": 102}, {"BossId": 103}]}]}}})";

// Each SystemUnlockType value serves as a bit mask, so the values are joined with OR into the one
// number that SystemUnlock holds. An empty list gives 0.
std::int64_t Flags(std::initializer_list<SystemUnlockType> types) {
    std::int64_t flags = 0;
    for (SystemUnlockType t : types)
        flags |= static_cast<std::int64_t>(t);
    return flags;
}

class PlayMethodMenuTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        tables.Load<Config::BossFightConfigTable>(kBosses);
        tables.LoadSample<Config::MonsterPropertyTable>();
        tables.LoadSample<Config::GuildBossTable>();
        // Each name registered here can be opened as a plain TestMenu and then found with getMenu.
        // RaidMenu is left out on purpose: the last test needs a mode whose menu cannot be found.
        for (const char* name : {"MonsterFestival", "DuelMenu", "GuildBossMenu", "GuildMenu"})
            ORVEX_MENU(name, UI::test::TestMenu);
        // The tests fetch subjects with at(), so the subjects have to exist before any test raises
        // or reads a red point.
        UserData::Instance().InitRedPointSubjects();
        // The texts the list fills, in a test language, so that what fills them shows.
        language = platform::Localization::CurrentLanguage();
        // In both progress lines {0} receives the colour tag and {1} the value. Floor 12 therefore
        // reads "[19E0D9]floor 12", and the word "floor" shows that the tower template was used
        // and not the general one.
        source->SetTranslation("当前进度{0}{1}", kLanguage, "{0}{1}");
        source->SetTranslation("当前进度{0}试练塔{1}层", kLanguage, "{0}floor {1}");
        source->SetTranslation("解锁条件:", kLanguage, "Locked: ");
        platform::Localization::AddSource(source);
        platform::Localization::SetCurrentLanguage(kLanguage);
    }
    // The saved language goes back and the guild state is emptied before the base fixture takes
    // down what it built.
    void TearDown() override {
        platform::Localization::RemoveSource(source);
        platform::Localization::SetCurrentLanguage(language);
        Guild::GuildReplies::SetCurrent(nullptr);
        UserData::Instance().GuildData()->SetValue(nullptr);
        HubFixture::TearDown();
    }
    static constexpr const char* kLanguage = "English(United States)";
    std::shared_ptr<platform::LanguageSourceData> source =
        std::make_shared<platform::LanguageSourceData>();
    std::string language;

    static std::string Text(const PlayMethodList& menu, const char* key, const char* label) {
        auto* l = menu.EntryLabel(menu.IndexOf(key), label);
        return l ? l->Text() : "<none>";
    }
    // Looks for the key among the grid's entries first and then anywhere under the menu, so that
    // "return" can be clicked the same way as a mode. The handler is called directly, and the five
    // steps give the opened menu and the hidden list time to settle before the test looks at them.
    static void Click(PlayMethodList& menu, const char* key) {
        platform::GameObject* entry =
            menu.GetGameObject()->Find(std::string(PlayMethodList::Grid) + "/" + key);
        menu.OnBtnClick(entry ? entry : menu.GetGameObject()->Find(key));
        platform::ui::UiDriver::Step(5);
    }
    static bool RedPoint(RedPointCondition c) {
        return UserData::Instance().RedPointSubjects().at(c)->Value();
    }
    // Expected names are read from the monster table by id, so the cases hold ids only and do not
    // depend on the wording of the sample data.
    static std::string MonsterName(std::uint32_t id) {
        const auto t = Config::MonsterPropertyTable::Instance();
        return t->GetName(t->GetMonsterPropertyById(id));
    }
};

// Progress is used as an index into the level's three bosses. At level 1, no progress gives index
// 0 and boss 104, progress 1 gives 105, and progress 5 is held at index 2, which is 106. Level 3
// has no group, so its progress 2 picks 106 from the first group and not 103 from the second.
TEST_F(PlayMethodMenuTest, TheBossLineNamesTheDifficultyOfTheProgressCappedAtTheThird) {
    struct Case {
        std::uint32_t level;
        std::optional<std::int32_t> progress;
        std::uint32_t monster;
    };
    // A level without its own group falls back to the first group.
    const Case cases[] = {
        {1, std::nullopt, 104}, {1, 1, 105}, {1, 5, 106}, {2, 0, 101}, {3, 2, 106}};
    for (const Case& c : cases) {
        UserData& user = UserData::Instance();
        user.Level()->SetValue(c.level);
        user.BossFightChance()->SetValue(2);
        // Progress left from the case before would hide the meaning of an absent record, so it is
        // cleared first. The key 1 set below is the boss number under Contents in kBosses.
        user.BossFightData()->Contents()->Clear();
        if (c.progress)
            user.BossFightData()->Contents()->Set(1, Data::MakeReactive<std::int32_t>(*c.progress));
        user.SystemUnlock()->SetValue(Flags({SystemUnlockType::MonsterFestival}));
        auto* menu = Open<PlayMethodMenuLogic>(PlayMethodMenuLogic::MenuName);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Text(*menu, "monster", "progress"), "[19E0D9]" + MonsterName(c.monster))
            << c.level << " " << c.progress.value_or(-1);
        // With no guild bonus the total is 3, and the 2 is the chance count set above.
        EXPECT_EQ(Text(*menu, "monster", "remainning"), "2/3");
        // The list is closed and a few frames pass, so that the next case opens a new one and its
        // text is filled from the new values.
        menu->unpopMe(false);
        platform::ui::UiDriver::Step(3);
    }
}

// The base total of 3 grows by the whole part of 2.7, which is 2, so the line reads "1/5".
// Rounding to the nearest number would give 6.
TEST_F(PlayMethodMenuTest, AGuildBonusOnBossChancesCountsItsWholePartOnly) {
    // The guild's one skill raises buff 306 by 2.7.
    tables.Load<Config::SkillTable>(
        R"({"Contents": {"306": {"SkillId": 306, "Properties": [{"SkillValue": [{"Value": [2.7]}]}]}}})");
    // The source ignores the guild level it is given and always returns skill 306, so the bonus
    // depends on the small table above alone.
    Config::BattlePointRules::SetGuildSkillsSource(
        [](std::uint32_t) { return std::vector<std::uint32_t>{306}; });
    UserData& user = UserData::Instance();
    user.GuildLevel()->SetValue(1);
    user.BossFightChance()->SetValue(1);
    user.SystemUnlock()->SetValue(Flags({SystemUnlockType::MonsterFestival}));
    auto* menu = Open<PlayMethodMenuLogic>(PlayMethodMenuLogic::MenuName);
    // Reset before the assertion, because a failed ASSERT leaves the test at once and would
    // otherwise keep this source in place for later tests.
    Config::BattlePointRules::SetGuildSkillsSource(nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Text(*menu, "monster", "remainning"), "1/5");
}

TEST_F(PlayMethodMenuTest, ALockedEntryNamesOnlyItsFirstUnmetConditionAndClearsItsAttempts) {
    // Duel needs rank 5 and floor 11; the new player has neither.
    UserData::Instance().SystemUnlock()->SetValue(0);
    auto* menu = Open<PlayMethodMenuLogic>(PlayMethodMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    const auto conditions = Config::UnlockConditionsTable::Instance();
    // The expected text is built from the first condition alone, filled with rank 5. Since the
    // whole line is compared, any mention of the floor after it would fail the test.
    const std::string first =
        platform::SafeFormat(conditions->GetUnlockDescription(1000, std::nullopt), 5);
    EXPECT_EQ(Text(*menu, "pvp", "progress"), "Locked: " + first);
    EXPECT_EQ(Text(*menu, "pvp", "remainning"), "");
    EXPECT_FALSE(menu->EntryChild(menu->IndexOf("pvp"), "Surplus")->ActiveSelf());
    EXPECT_FALSE(menu->CanClick()[menu->IndexOf("pvp")]);

    // A click on a locked entry must change nothing: the list stays active and no duel menu is
    // created.
    Click(*menu, "pvp");
    EXPECT_TRUE(menu->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Main->getMenu("DuelMenu"), nullptr);
}

TEST_F(PlayMethodMenuTest, AnUnlockedEntryOpensItsMenuHidesTheListAndClearsItsRedPoint) {
    UserData& user = UserData::Instance();
    user.SystemUnlock()->SetValue(Flags({SystemUnlockType::Duel, SystemUnlockType::Tower}));
    user.SetTowerFloor(12);
    // Raised before the list opens, so that finding it lowered afterwards is the work of the
    // click.
    user.RedPointSubjects().at(RedPointCondition::PlayMethod_DuelNew)->SetValue(true);
    auto* menu = Open<PlayMethodMenuLogic>(PlayMethodMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->CanClick()[menu->IndexOf("pvp")]);
    EXPECT_TRUE(menu->CanClick()[menu->IndexOf("testtower")]);
    EXPECT_EQ(Text(*menu, "testtower", "progress"), "[19E0D9]floor 12");

    // The list is hidden and not closed, which is why its pointer can still be used after the duel
    // menu has opened.
    Click(*menu, "pvp");
    EXPECT_NE(Main->getMenu("DuelMenu"), nullptr);
    EXPECT_FALSE(menu->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(RedPoint(RedPointCondition::PlayMethod_DuelNew));
    EXPECT_TRUE(Logged("OpenMenu:DuelMenu"));
}

// A health of 374 out of 1000 is 37.4 percent and is shown as 37. Only the end of the line is
// compared, because the text before the percentage comes from the sample tables.
TEST_F(PlayMethodMenuTest, TheGuildEntryShowsTheBossHealthWhileItsFightRuns) {
    Data::GuildProto record;
    record.set_currentbossid(1);
    record.mutable_raid()->set_bosshp(374);
    record.mutable_raid()->set_bossinithp(1000);
    Guild::GuildReplies::SetCurrent(std::make_shared<Data::GuildInfo>(record));
    UserData::Instance().GuildBossFightChance()->SetValue(1);
    UserData::Instance().SystemUnlock()->SetValue(Flags({SystemUnlockType::Guild}));
    auto* menu = Open<PlayMethodMenuLogic>(PlayMethodMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    const std::string progress = Text(*menu, "guildEntrance", "progress");
    EXPECT_TRUE(progress.ends_with(" 37%")) << progress;
    EXPECT_EQ(Text(*menu, "guildEntrance", "remainning"), "1/2");
}

// The guild boss belongs to a guild: a player in none is told so and keeps the list, whether or
// not the guild's record has been fetched yet for a member.
TEST_F(PlayMethodMenuTest, TheGuildBossEntryOpensForAMemberOnlyAndTellsOthersToJoinAGuild) {
    const std::string join = UI::TranslationManager::GetTransResultById(10524);
    const std::string waiting = UI::TranslationManager::GetTransResultById(10525);
    struct Case {
        const char* name;
        bool record;
        std::uint32_t id;
        bool opens;
    };
    for (const Case c :
         {Case{"no membership record", false, 0, false},
          Case{"a record of no guild", true, 0, false}, Case{"a member", true, 7, true}}) {
        UserData& user = UserData::Instance();
        user.SystemUnlock()->SetValue(Flags({SystemUnlockType::Guild}));
        std::shared_ptr<Data::GuildData> own;
        // The first case leaves the pointer null, which is how a player without any record is
        // stored.
        if (c.record) {
            own = std::make_shared<Data::GuildData>();
            own->ID()->SetValue(c.id);
        }
        user.GuildData()->SetValue(own);
        auto* menu = Open<PlayMethodMenuLogic>(PlayMethodMenuLogic::MenuName);
        ASSERT_NE(menu, nullptr) << c.name;
        EXPECT_EQ(Text(*menu, "guildEntrance", "progress"), c.opens ? waiting : join) << c.name;

        Click(*menu, "guildEntrance");
        EXPECT_EQ(Main->getMenu("GuildBossMenu") != nullptr, c.opens) << c.name;
        EXPECT_EQ(menu->GetGameObject()->ActiveSelf(), !c.opens) << c.name;
        if (!c.opens) {
            // A refused click repeats on the message bar the same text that the entry already
            // shows.
            EXPECT_EQ(BarText(), join) << c.name;
        }
        // In the member case the boss menu lies over the hidden list, so both have to go before
        // the next case opens its own list.
        if (UI::MenuBase* boss = Main->getMenu("GuildBossMenu"))
            boss->unpopMe(false);
        menu->unpopMe(false);
        platform::ui::UiDriver::Step(3);
    }
}

// The entries "guild" and "guildvs" lead to the same menu and share one red point. Each is tried
// on a newly opened list, as a click on either hides the list it belongs to.
TEST_F(PlayMethodMenuTest, TheGuildListOpensOneMenuForBothGuildEntriesAndReturnsToTheGuild) {
    UserData& user = UserData::Instance();
    user.SystemUnlock()->SetValue(Flags({SystemUnlockType::Guild}));
    auto own = std::make_shared<Data::GuildData>();
    own->ID()->SetValue(7);
    user.GuildData()->SetValue(own);
    for (const char* key : {"guild", "guildvs"}) {
        auto* list = Open<PlayMethod2Menu>(PlayMethod2Menu::MenuName);
        ASSERT_NE(list, nullptr);
        // Raised again in each round, because the click of the round before has already cleared
        // it.
        user.RedPointSubjects().at(RedPointCondition::PlayMethod_GuildBoss)->SetValue(true);
        Click(*list, key);
        EXPECT_NE(Main->getMenu("GuildBossMenu"), nullptr) << key;
        EXPECT_FALSE(RedPoint(RedPointCondition::PlayMethod_GuildBoss)) << key;
        Main->getMenu("GuildBossMenu")->unpopMe(false);
        list->unpopMe(false);
        platform::ui::UiDriver::Step(3);
    }
    auto* list = Open<PlayMethod2Menu>(PlayMethod2Menu::MenuName);
    ASSERT_NE(list, nullptr);
    // Going back closes the list for good, so getMenu no longer finds it, whereas opening a mode
    // only hides it.
    Click(*list, "return");
    EXPECT_EQ(Main->getMenu(PlayMethod2Menu::MenuName), nullptr);
    EXPECT_NE(Main->getMenu("GuildMenu"), nullptr);
}

// A request made while the list is inactive is kept in _isMoveToLast and carried out at the next
// activation, which then clears it. The SpringPanel on the view is the sign that a scroll has
// started, so it must be absent while the list is hidden.
TEST_F(PlayMethodMenuTest, AScrollAskedOfAHiddenListWaitsForItsNextActivationAndRunsOnce) {
    auto* menu = Open<PlayMethodMenuLogic>(PlayMethodMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    platform::GameObject* view = menu->GetGameObject()->Find("Sv");
    menu->GetGameObject()->SetActive(false);
    menu->MoveToLast();
    platform::ui::UiDriver::Step(3);
    EXPECT_TRUE(menu->_isMoveToLast);
    EXPECT_EQ(view->GetComponent<platform::ui::SpringPanel>(), nullptr);

    menu->GetGameObject()->SetActive(true);
    platform::ui::UiDriver::Step(2);
    EXPECT_FALSE(menu->_isMoveToLast);
    auto* spring = view->GetComponent<platform::ui::SpringPanel>();
    ASSERT_NE(spring, nullptr);
    // The spring is switched off by hand before the list is hidden and shown again. If the request
    // were still pending, this second activation would start the scroll anew and enable the
    // spring.
    spring->SetEnabled(false);
    menu->GetGameObject()->SetActive(false);
    menu->GetGameObject()->SetActive(true);
    platform::ui::UiDriver::Step(2);
    EXPECT_FALSE(spring->Enabled());
}

TEST_F(PlayMethodMenuTest, TheArrowShowsExactlyWhileTheLastEntryIsOutOfView) {
    auto* menu = Open<PlayMethodMenuLogic>(PlayMethodMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    platform::GameObject* view = menu->GetGameObject()->Find("Sv");
    auto* scroll = view->GetComponent<platform::ui::UiScrollView>();
    platform::GameObject* arrow = menu->GetGameObject()->Find(PlayMethodList::BtnArrow);
    // The six cards overflow the view: the last one starts below it.
    scroll->OnMomentumMove.Invoke();
    EXPECT_TRUE(arrow->ActiveSelf());

    // Moving the content up by 400 brings the last card into view, and moving it down by the same
    // amount below restores the start, so the arrow is seen to change in both directions.
    scroll->MoveRelative({0, 400, 0});
    platform::ui::UiDriver::Step(1);
    scroll->OnMomentumMove.Invoke();
    EXPECT_FALSE(arrow->ActiveSelf());

    scroll->MoveRelative({0, -400, 0});
    platform::ui::UiDriver::Step(1);
    scroll->OnMomentumMove.Invoke();
    EXPECT_TRUE(arrow->ActiveSelf());
}

// The Raid entry is unlocked but its menu was never registered in SetUp. The attempt to open it is
// logged first, then a second line names the menu that was not found, and the list must still be
// known to Main.
TEST_F(PlayMethodMenuTest, AModeMenuNotInTheBuildIsLoggedAndTheListStaysUsable) {
    UserData::Instance().SystemUnlock()->SetValue(Flags({SystemUnlockType::Raid}));
    auto* menu = Open<PlayMethodMenuLogic>(PlayMethodMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    Click(*menu, "raid");
    EXPECT_TRUE(Logged("OpenMenu:RaidMenu"));
    EXPECT_TRUE(Logged("未找到: RaidMenu"));
    EXPECT_NE(Main->getMenu(PlayMethodMenuLogic::MenuName), nullptr);
}

}  // namespace
}  // namespace Orvex::Hub::Test
