// The finish of a boss-fight battle on the forest map: the report and its answer (or none), the
// result shown in front or behind the town, the defeat watched or not, and the return to the town.
#include "Configs/BossFightConfig.pb.h"
#include "Configs/MonsterProperty.pb.h"
#include "Messages/OnHookMsg.pb.h"
#include "Messages/PlayMethodMsg.pb.h"
#include "StartFixture.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/BattleAnswers.h"
#include "battle/modes/IBossFightGenerator.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/TaskData.h"

namespace Orvex::Data::Test {
namespace {

// Plays the end of a boss fight through the manager, with the monster source, the report's
// receiver, the result screen and the guide trigger replaced by recorders. A victory sends
// BossFightWon, which the fixture copies into reported while it keeps the reply function in
// answer, so a test chooses when the reply comes, if at all. The result screen then adds an entry
// to shown, and RunToTown steps until the mode is None. BossRows spawns nothing; it supplies just
// the boss's property, whose name appears in the report and the log.
class BossRows final : public IMonsterManager, public IBossFightGenerator {
public:
    BossRows() { property.set_name("Dragon"); }
    bool GenerateMonster(Room*, platform::Transform*, int) override { return false; }
    bool GenerateBoss(Room*, platform::Transform*, int) override { return false; }
    void KillMonster(Monster&) override {}
    void Start() override {}
    void Destroy() override {}
    const Config::OneMonsterProperty* BossProperty() const override { return &property; }
    // These battles have no difficulty row, so the finish has to manage with null here.
    const Config::OneBossConfig_BossDifficultyConfig* BossDifficultyConfig() const override {
        return nullptr;
    }
    Config::OneMonsterProperty property;
};

struct Shown {
    bool victory = false;
    std::vector<std::pair<std::uint32_t, std::int64_t>> rewards;
    float at = 0;
};

class BossFightFinishTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        manager->_iMonsterVsBoss = std::make_shared<BossRows>();
        manager->BossFightProgress = 4;
        // The festival's daily task starts at 0; a victory must raise it to 1 and a defeat must
        // leave it.
        auto task = std::make_shared<TaskData>();
        task->SetID(static_cast<std::uint32_t>(TaskData::Type::MonsterFestival));
        UserData::Instance().DailyTasks()->Add(task);
        daily = task;
        BattleGuideSeam::Current().TriggerGuide = [this](std::uint32_t id) {
            guides.push_back(id);
        };
        // Reads the member at the time of the call, so a test can move the player to the town
        // between battles.
        field->townMenusActive = [this] { return inTown; };
        Results().modeSettlement = [this](std::int32_t type, bool victory, const Rewards& rewards,
                                          std::function<void()> onDestroyed) -> platform::Routine {
            EXPECT_EQ(type, 1);
            shown.push_back({victory, rewards, platform::Time::time()});
            // Called at once, as if the player had closed the screen straight away.
            if (onDestroyed)
                onDestroyed();
            // Makes the lambda a coroutine, which is how it can return a Routine.
            co_return;
        };
        BattleAnswers::Answer<BossFightWon>([this](const BossFightWon& won) {
            // The message is copied, so it can be checked after the report itself is gone.
            reported.push_back(*won.boss);
            answer = won.answered;
        });
        // Started last, so the battle finds every replacement in place.
        Start(GameMode::FightWithBoss);
        ASSERT_NE(manager->ControllPlayer(), nullptr);
    }
    void TearDown() override {
        // The trigger holds this fixture's pointer and must be gone before the fixture is.
        BattleGuideSeam::Reset();
        StartFixture::TearDown();
    }
    using Rewards = std::vector<std::pair<std::uint32_t, std::int64_t>>;

    static Message::PlayMethodMsg Reply(bool success) {
        Message::PlayMethodMsg reply;
        reply.set_success(success);
        auto* gold = reply.add_rewards();
        gold->set_key(100001);
        gold->set_value(300);
        return reply;
    }
    // Steps until the battle is over and the menus are back in the town.
    void RunToTown(int frames = 600) {
        for (int i = 0; i < frames && manager->CurrentMode() != GameMode::None; ++i)
            Step();
        EXPECT_EQ(manager->CurrentMode(), GameMode::None);
    }

    bool inTown = false;
    std::shared_ptr<TaskData> daily;
    std::vector<std::uint32_t> guides;
    std::vector<Shown> shown;
    std::vector<Message::BossFightMsg> reported;
    std::function<void(const Message::PlayMethodMsg&)> answer;
};

TEST_F(BossFightFinishTest, AVictoryInFrontShowsTheRepliedRewardsThenTheGuideAndTheTown) {
    manager->VsBossSuccess();
    // Sixty frames without an answer: the finish must wait and show nothing.
    Steps(60);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].progress(), 4);
    EXPECT_EQ(reported[0].monsterproperty().name(), "Dragon");
    EXPECT_TRUE(shown.empty());  // nothing is shown before the answer
    const float answeredAt = platform::Time::time();
    answer(Reply(true));
    RunToTown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].victory);
    EXPECT_EQ(shown[0].rewards, (Rewards{{100001, 300}}));
    // Even after the reply, the result screen comes at least one second later.
    EXPECT_GE(shown[0].at - answeredAt, 1.0f);
    EXPECT_EQ(guides, (std::vector<std::uint32_t>{GameManager::BOSS_FIGHT_WIN_GUIDE}));
    EXPECT_EQ(daily->Value()->Value(), 1);
    EXPECT_TRUE(Logged("bossfight won Dragon"));
}

TEST_F(BossFightFinishTest, AVictoryBehindTheTownPopsTheRewardsAndStartsTheGuideAtOnce) {
    // Set before the victory, so the whole finish runs behind the town and no result screen may
    // open.
    manager->isRunBackGround_.SetValue(true);
    manager->VsBossSuccess();
    Steps(60);
    // Calling an empty answer would throw, so the test stops here if no report came.
    ASSERT_TRUE(answer);
    answer(Reply(true));
    RunToTown();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(guides, (std::vector<std::uint32_t>{GameManager::BOSS_FIGHT_WIN_GUIDE}));
    EXPECT_EQ(daily->Value()->Value(), 1);
}

// A report that fails or is never answered still ends the victory, without rewards.
TEST_F(BossFightFinishTest, ARefusedOrMissingReplyEndsTheVictoryWithoutRewards) {
    manager->VsBossSuccess();
    Steps(60);
    Message::PlayMethodMsg refused;
    refused.set_success(false);
    // The refused reply carries no rewards, and the victory is still shown.
    answer(refused);
    RunToTown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].rewards.empty());

    // A second battle whose report nobody answers: 30 s of unscaled time, then on without rewards,
    // also when the battle runs slowed down.
    shown.clear();
    // Emptied so that the answer called at the end can only be the second battle's.
    answer = {};
    Start(GameMode::FightWithBoss);
    // At this scale 30 s of game time would take 150 s of unscaled time, so the upper bound below
    // fails if the wait follows the slowed clock.
    platform::Time::SetTimeScale(0.2f);
    const float start = platform::Time::unscaledTime();
    manager->VsBossSuccess();
    for (int i = 0; i < 2000 && shown.empty(); ++i)
        Step();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].rewards.empty());
    EXPECT_GE(platform::Time::unscaledTime() - start, GameManager::BOSS_FIGHT_REPORT_WAIT);
    EXPECT_LT(platform::Time::unscaledTime() - start, GameManager::BOSS_FIGHT_REPORT_WAIT + 3);
    EXPECT_EQ(ErrorsNaming("no reply within 30 s"), 1);
    // The late reply finds the battle over and changes nothing.
    answer(Reply(true));
    // Put back before the last run, so the remaining waits pass at normal speed within its frame
    // limit.
    platform::Time::SetTimeScale(1);
    RunToTown();
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(BossFightFinishTest, ADefeatWatchedShowsTheFailureMenuAfterTwoSecondsAndInTownOnlyABar) {
    const float start = platform::Time::time();
    // The defeat enters the finish directly. It sends no report, so there is no answer to give.
    manager->StartCoroutine(manager->OnBossFightFinish(false));
    RunToTown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].victory);
    EXPECT_GE(shown[0].at - start, 2.0f);
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(guides.empty());
    EXPECT_EQ(daily->Value()->Value(), 0);
    EXPECT_TRUE(Logged("bossfight lost Dragon"));

    shown.clear();
    // Set before the second battle, which then ends in the town and must not open the failure
    // menu.
    inTown = true;
    Start(GameMode::FightWithBoss);
    manager->StartCoroutine(manager->OnBossFightFinish(false));
    // Thirty frames have to be enough, against up to 600 for the watched defeat.
    RunToTown(30);
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace Orvex::Data::Test
