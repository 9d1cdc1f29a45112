// Festival bosses shown as new: the stored mask keeps bosses 0 to 31, a list of its own the higher
// ones, so bosses 32 apart stay apart.
#include <algorithm>

#include <gtest/gtest.h>

#include "data/core/SystemLimitTable.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "data/progression/UnlockConditionsTable.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserDataServices.h"
#include "state/records/GuildData.h"
#include "state/records/MailData.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/StateTargets.h"
#include "support/TableRows.h"

namespace Orvex::Data::ModelTest {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::PlayerPrefs;

class PlayMethodRedPointsTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // 33 - 32 = 1, so a 32-bit mask that wrapped its shift would keep both bosses in the same
        // bit.
        rows.Load<Config::BossFightConfigTable>(R"({"Contents":{"1":{},"33":{}}})");
        rows.Load<Config::SystemLimitTable>(R"({"Contents":{"1":{"MonsterFestivalLimit":100}}})");
        rows.LoadSample<Config::UnlockConditionsTable>();
        // Saved values outlive a test, so they are wiped before and after; a leftover mask would
        // make a boss look already shown.
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        ModelFixture::TearDown();
    }
    // A login of player 42 with the festival open: the new-boss flags of 1 and 33.
    static std::pair<bool, bool> Login() {
        UserData& user = UserData::Instance();
        // Login runs several times within a test, and this drops the observers of the login before
        // it.
        user.ClearObservers();
        user.ID()->SetValue(42);
        user.SystemUnlock()->SetValue(
            static_cast<std::int64_t>(Config::SystemUnlockType::MonsterFestival));
        // The flags start anew here; what the next call puts into them comes from the saved mask
        // and list.
        user.InitRedPointSubjects();
        user.RecalculateMonsterFestivalNewMonster();
        const auto& flags = user.MonsterFestivalNewMonsterObservable();
        // Both ids have a row in SetUp; at() would throw for a boss without a flag.
        return {flags.at(1)->Value(), flags.at(33)->Value()};
    }

    // A member of the fixture, so the folder is set up before SetUp touches the saved values.
    PersistentFolder folder{"state_play_methods"};
    TestSupport::TableRows rows;
};

TEST_F(PlayMethodRedPointsTest, BossesThirtyTwoApartAreShownApart) {
    EXPECT_EQ(Login(), (std::pair{true, true}));
    UserData& user = UserData::Instance();
    EXPECT_TRUE(user.RedPointSubjects()
                    .at(RedPointCondition::PlayMethod_MonsterFestivalNewMonster)
                    ->Value());
    // Ids from 32 up go into the text list, so the integer mask stays 0.
    user.UpdateMonsterFestivalNewMonster(33);
    EXPECT_EQ(PlayerPrefs::GetInt("NewMonster42"), 0);  // the mask is untouched
    EXPECT_EQ(PlayerPrefs::GetString("NewMonsterHigh42"), "33");
    // Read back from storage: boss 33 has been shown and boss 1 is still new.
    EXPECT_EQ(Login(), (std::pair{true, false}));
    user.UpdateMonsterFestivalNewMonster(1);
    // Boss 1 is bit 1, so the mask is 1 << 1 = 2.
    EXPECT_EQ(PlayerPrefs::GetInt("NewMonster42"), 2);
    EXPECT_EQ(Login(), (std::pair{false, false}));
    // The shared point goes dark once neither boss is new.
    EXPECT_FALSE(user.RedPointSubjects()
                     .at(RedPointCondition::PlayMethod_MonsterFestivalNewMonster)
                     ->Value());
}

TEST_F(PlayMethodRedPointsTest, OldMasksReadAsBeforeAndForeignListsAsNoneShown) {
    // Bit 1 set: boss 1 reads as shown, and boss 33, which the mask cannot hold, stays new.
    PlayerPrefs::SetInt("NewMonster42", 2);  // boss 1 shown by an earlier client
    EXPECT_EQ(Login(), (std::pair{false, true}));
    // One entry that is no number drops the whole list, so even the well-formed 33 does not count
    // as shown.
    PlayerPrefs::SetString("NewMonsterHigh42", "33,x");
    EXPECT_EQ(Login(), (std::pair{false, true}));
    // Ids below 32 belong to the mask; a list naming one is dropped, and boss 33 stays new.
    PlayerPrefs::SetString("NewMonsterHigh42", "1");  // a low id does not belong here
    EXPECT_EQ(Login(), (std::pair{false, true}));
}

TEST_F(PlayMethodRedPointsTest, ChanceIsDarkWhileTheTipShowsAndRaidsRestMondayToThursday) {
    UserData& user = UserData::Instance();
    user.InitRedPointSubjects();
    // Both modes are unlocked, so the dark points below come from the tip and from the weekday.
    user.SystemUnlock()->SetValue(static_cast<std::int64_t>(Config::SystemUnlockType::Duel) |
                                  static_cast<std::int64_t>(Config::SystemUnlockType::Raid));
    const auto flag = [&](RedPointCondition c) { return user.RedPointSubjects().at(c)->Value(); };
    user.RedPointSubjects().at(RedPointCondition::PlayMethod_DuelNew)->SetValue(true);
    user.PVPChance()->SetValue(3);
    user.RaidChance()->SetValue(2);
    user.RecalculateAllPlayMethodChance();                         // a Tuesday
    EXPECT_FALSE(flag(RedPointCondition::PlayMethod_DuelChance));  // the tip shows
    EXPECT_FALSE(flag(RedPointCondition::PlayMethod_RaidChance));
    user.RedPointSubjects().at(RedPointCondition::PlayMethod_DuelNew)->SetValue(false);
    // The tip is off by now; the change from 3 to 2 makes the duel point work out its value again.
    user.PVPChance()->SetValue(2);
    EXPECT_TRUE(flag(RedPointCondition::PlayMethod_DuelChance));

    // Moving the clock is followed by a recalculation by hand; the two raid chances were there all
    // along.
    Flint::ClientTime::setTime(DateTime(2026, 3, 14, 12, 0, 0, DateTimeKind::Utc));  // Saturday
    user.RecalculateAllPlayMethodChance();
    EXPECT_TRUE(flag(RedPointCondition::PlayMethod_RaidChance));
}

TEST_F(PlayMethodRedPointsTest, ActionPointsAreFullOnlyAtAZeroWait) {
    UserData& user = UserData::Instance();
    user.InitRedPointSubjects();
    user.RecalculateVitalityHP();
    const auto& wait = user.SearchMapData()->ActionPointTimeObservable();
    // One tick is the smallest wait above zero, so a check that rounded to seconds would light the
    // point too early.
    wait->SetValue(platform::TimeSpan(1));  // 100 ns
    EXPECT_FALSE(user.RedPointSubjects().at(RedPointCondition::VitalityHP)->Value());
    wait->SetValue(platform::TimeSpan::Zero());
    EXPECT_TRUE(user.RedPointSubjects().at(RedPointCondition::VitalityHP)->Value());
}

// The game manager's new-mail pair and loaded guild, and a guild fetch answering at once.
class GameManagerStandIn final : public StateTargets {
public:
    platform::rx::Observable<std::pair<bool, bool>> NewMail() override { return *newMail; }
    // Guild id 0 stands for having no guild loaded.
    bool HasCurrentGuild() override { return guildId != 0; }
    std::uint32_t CurrentGuildId() override { return guildId; }
    bool CurrentGuildHasRaid() override { return raid; }
    Reactive<std::pair<bool, bool>> newMail = MakeReactive<std::pair<bool, bool>>();
    // The same id as the player's own guild in the guild boss test, so the default is the matching
    // case.
    std::uint32_t guildId = 5;
    bool raid = true;
};
class GuildFetch final : public UserDataServices {
public:
    // Runs done before returning, so the result is in place when the triggering call ends and the
    // tests need no engine step.
    void GetGuildInfo(std::function<void(bool)> done) override { done(answer); }
    bool answer = true;
};

class MailAndGuildTest : public PlayMethodRedPointsTest {
protected:
    void SetUp() override {
        PlayMethodRedPointsTest::SetUp();
        StateTargets::Install(manager);
        UserDataServices::Install(fetch);
        UserData::Instance().InitRedPointSubjects();
    }
    void TearDown() override {
        StateTargets::Install(nullptr);
        // Both are static installs and would otherwise reach into the next test.
        UserDataServices::Install(nullptr);
        PlayMethodRedPointsTest::TearDown();
    }
    static bool Lit(RedPointCondition c) {
        return UserData::Instance().RedPointSubjects().at(c)->Value();
    }
    static std::shared_ptr<MailData> Mail(bool read) {
        auto mail = std::make_shared<MailData>();
        mail->IsRead()->SetValue(read);
        return mail;
    }
    std::shared_ptr<GameManagerStandIn> manager = std::make_shared<GameManagerStandIn>();
    std::shared_ptr<GuildFetch> fetch = std::make_shared<GuildFetch>();
};

TEST_F(MailAndGuildTest, MailboxFollowsTheNewMailPairAndUnreadMails) {
    UserData& user = UserData::Instance();
    user.Mails()->Add(Mail(true));
    user.RecalculateNewMail();
    EXPECT_FALSE(Lit(RedPointCondition::Mail_Reward));
    // The one mail present is read, so the second flag of the pair is enough to light the point.
    manager->newMail->SetValue({false, true});  // the pair alone holds it lit
    EXPECT_TRUE(Lit(RedPointCondition::Mail_Reward));
    manager->newMail->SetValue({false, false});
    EXPECT_FALSE(Lit(RedPointCondition::Mail_Reward));
    // Kept in a variable so the same mail can be marked read later.
    auto added = Mail(false);
    user.Mails()->Add(added);
    EXPECT_TRUE(Lit(RedPointCondition::Mail_Reward));
    // The point watches the read state of mails too, including one added after the recalculation.
    added->IsRead()->SetValue(true);
    EXPECT_FALSE(Lit(RedPointCondition::Mail_Reward));
    // Changing this subject also writes the flag into LocalData, under the condition's number as
    // the key.
    user.RedPointSubjects().at(RedPointCondition::Mail_Read)->SetValue(true);
    EXPECT_TRUE(LocalData::Instance().RedPointState().at(
        static_cast<std::int32_t>(RedPointCondition::Mail_Read)));
}

TEST_F(MailAndGuildTest, WithoutTheGameManagerTheMailsAloneCountAndItIsLogged) {
    StateTargets::Install(nullptr);
    // Has to exist before the recalculation, as the warning is logged from there on.
    LogCapture log;
    UserData& user = UserData::Instance();
    auto unread = Mail(false);
    user.Mails()->Add(unread);
    user.RecalculateNewMail();
    EXPECT_TRUE(Lit(RedPointCondition::Mail_Reward));
    unread->IsRead()->SetValue(true);
    EXPECT_FALSE(Lit(RedPointCondition::Mail_Reward));
    const auto warnings = log.Of(platform::LogType::Warning);
    // One line in total, although marking the mail read works the point out a second time.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) {
                                return line.find("GameManager.IsNewMail") != std::string::npos;
                            }),
              1);
}

TEST_F(MailAndGuildTest, GuildBossChanceNeedsTheSameGuildWithARaid) {
    using Config::SystemUnlockType;
    const auto guildOpen = static_cast<std::int64_t>(SystemUnlockType::Guild);
    // Holds the Guild bit as well, so opening the boss later does not lock the guild again.
    const auto bossOpen = guildOpen | static_cast<std::int64_t>(SystemUnlockType::GuildBoss);
    struct Case {
        std::uint32_t currentGuild;
        bool raid;
        bool fetched;
        bool litByChance;  // a chance change with GuildBoss still locked
        bool litOnceOpen;  // then GuildBoss unlocks
    };
    // The first case meets every need. The others break one each: current guild 6 against the
    // player's 5, a guild without a raid, and a fetch that fails.
    for (const Case c : {Case{5, true, true, true, true}, Case{6, true, true, false, false},
                         Case{5, false, true, false, false}, Case{5, true, false, false, false}}) {
        UserData& user = UserData::Instance();
        auto guild = std::make_shared<GuildData>();
        guild->ID()->SetValue(5);
        user.GuildData()->SetValue(guild);
        manager->guildId = c.currentGuild;
        manager->raid = c.raid;
        fetch->answer = c.fetched;
        user.SystemUnlock()->SetValue(guildOpen);
        user.GuildBossFightChance()->SetValue(2);
        // UserData is shared by the four rounds, so a point left lit by one of them would spoil
        // the next.
        user.RedPointSubjects().at(RedPointCondition::PlayMethod_GuildBossChance)->SetValue(false);
        user.RecalculateAllPlayMethodChance();
        EXPECT_FALSE(Lit(RedPointCondition::PlayMethod_GuildBossChance));  // GuildBoss locked
        // 2 to 3 is a real change. It lights the point in the first case although GuildBoss is
        // still locked, whereas the recalculation above left it dark.
        user.GuildBossFightChance()->SetValue(3);
        EXPECT_EQ(Lit(RedPointCondition::PlayMethod_GuildBossChance), c.litByChance)
            << c.currentGuild << c.raid << c.fetched;
        // The unlock alone makes the point work out its value again; no chance changes in between.
        user.SystemUnlock()->SetValue(bossOpen);
        EXPECT_EQ(Lit(RedPointCondition::PlayMethod_GuildBossChance), c.litOnceOpen)
            << c.currentGuild << c.raid << c.fetched;
        // The guild tip showing darkens it at the next chance change.
        user.RedPointSubjects().at(RedPointCondition::PlayMethod_GuildBoss)->SetValue(true);
        // Raising the tip is not read on its own: the test moves the chance from 3 to 4 first and
        // then expects a dark point.
        user.GuildBossFightChance()->SetValue(4);
        EXPECT_FALSE(Lit(RedPointCondition::PlayMethod_GuildBossChance));
        // Lowers the tip again, since a raised one would keep the next case dark.
        user.RedPointSubjects().at(RedPointCondition::PlayMethod_GuildBoss)->SetValue(false);
    }
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
