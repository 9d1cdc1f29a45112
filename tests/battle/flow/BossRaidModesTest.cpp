// The timed boss fights on the forest map with the real modes: the world boss fed by a manager
// double (joined fight, join/quit/damage pushes as the local server sends them, the report), the
// single boss with its own HP and stories, the guild boss with shared HP, server kills and resets.
// Each fight finishes once and reports once; the record's loadout half from the player model.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BattleTargetFakes.h"
#include "battle/flow/BattleAnswers.h"
#include "Configs/WorldBoss.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/GuildRaidMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "StartFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/modes/FightRecordFill.h"
#include "battle/modes/IGameModeWorldBoss.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "data/activities/ActivityConfigTable.h"
#include "data/core/ItemTable.h"
#include "data/gear/BlessTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/modes/BossRaidReplyRules.h"
#include "data/modes/SingleBossTable.h"
#include "data/modes/WorldBossTable.h"
#include "data/social/GuildBossTable.h"
#include "platform/engine/Task.h"
#include "platform/io/Paths.h"
#include "platform/rx/MessageBroker.h"
#include "state/local/LocalData.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data::Test {
namespace {

// A fresh persistent data folder while it lives: the story flags are written there.
class StoryFolder {
public:
    StoryFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("boss_raid_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        platform::Paths::SetPersistentDataPath(path_);
    }
    ~StoryFolder() {
        LocalData::Unload();
        platform::Paths::SetPersistentDataPath({});
        std::filesystem::remove_all(path_);
    }

private:
    std::filesystem::path path_;
};

SimpleUserData Member(std::uint32_t id, const std::string& name = "m") {
    SimpleUserData member;
    member.set_id(id);
    member.set_name(name);
    member.set_level(1);
    member.set_rank(10);
    member.set_internallevel(1);
    return member;
}

class BossRaidModesTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        tables.LoadSample<Config::WorldBossTable>();
        tables.LoadSample<Config::SingleBossTable>();
        tables.LoadSample<Config::GuildBossTable>();
        tables.LoadSample<Config::HeroUpgradeTable>();
        tables.LoadSample<Config::BlessTable>();
        folder = std::make_unique<StoryFolder>();
        // The generators live as long as the manager, as the mode table makes them.
        manager->_iMonsterWorldBoss = std::make_shared<IMonsterWorldBoss>();
        manager->_iMonsterGuildBoss = std::make_shared<IMonsterGuildBoss>();
        UserData::Instance().CurrentLevel()->SetValue(1);
        Guides().showStoryDialog = [this](std::uint32_t id) -> platform::Routine {
            stories.push_back(id);
            co_return;
        };
        Results().modeSettlement = [this](std::int32_t type, bool, const auto&,
                                          std::function<void()>) -> platform::Routine {
            settlements.push_back(type);
            co_return;
        };
        Results().worldBossSettlement =
            [this](float damage, const Message::WorldBossMsg* world,
                   const Message::SingleBossMsg* single) -> platform::Routine {
            bossResults.push_back({damage, world != nullptr ? world->success() : false,
                                   world != nullptr, single != nullptr});
            co_return;
        };
        OnModeFinished([this](GameMode, bool) { ++finishes; });
        auto& seams = BattleFlowSeams::Current();
        seams.WorldBossJoined = [this] { return worldJoined ? &world : nullptr; };
        BattleAnswers::Answer<WorldBossFightDone>([this](const WorldBossFightDone& done) {
            reports.push_back(*done.damage);
            auto reply = std::make_shared<Message::WorldBossMsg>();
            reply->set_success(replySuccess);
            *done.sent = platform::Task<WorldBossFightDone::Reply>::FromResult(reply);
        });
        seams.GuildBossJoined = [this] { return &guild; };
        BattleAnswers::Answer<GuildBossFightDone>(
            [this](const GuildBossFightDone& done) { reports.push_back(*done.damage); });
        world.set_success(true);
        world.set_bossid(2);
        world.set_bosshpvalue(1e12f);
        world.set_bosshppercent(50);
        guild.set_success(true);
        guild.set_bossid(1);
        guild.set_bossdifficulty(0);
        guild.set_bosshp(1e12f);
    }

    // A push as the local server sends it (command and wire body), and the world-boss manager's
    // handling of it: what it calls on the mode.
    void Push(const Message::WorldBossMsg& sent, std::uint8_t cmd = 210) {
        PushBody(cmd, sent.SerializeAsString());
    }
    void PushBody(std::uint8_t cmd, const std::string& body) {
        const auto parsed = BossRaidReplyRules::ParsePush(cmd, body);
        if (!parsed)
            return;
        const Message::WorldBossMsg& push = *parsed->Msg;
        if (!push.success())
            return;
        if (push.damage() > 0)
            worldMode->OnReceiveDamage(push.damage() * world.bosshpvalue());
        for (std::uint32_t id : push.quiteduser())
            worldMode->OnPlayerQuit(id);
        if (push.has_joineduser())
            worldMode->OnPlayerJoin(push.joineduser());
    }

    // A new process in a slot, the old one retired first as the entry points do.
    template <class Mode>
    std::shared_ptr<Mode> Fresh(std::shared_ptr<IGameModePro>& slot) {
        if (slot && manager->_iGameModeProcess == slot.get()) {
            slot->Dispose();
            manager->_iGameModeProcess = nullptr;
        }
        auto mode = std::make_shared<Mode>();
        slot = mode;
        return mode;
    }

    void StartWorldBoss() {
        worldMode = Fresh<IGameModeWorldBoss>(manager->_iModeWorldBoss);
        Start(GameMode::WorldBoss);
    }

    void StartGuildBoss() {
        guildMode = Fresh<IGameModeGuildBoss>(manager->_iModeGuildBoss);
        Start(GameMode::GuildBoss);
    }

    Person* BossPerson() const {
        Data::Monster* boss = monsters->Boss();
        return boss != nullptr ? boss->person() : nullptr;
    }

    // The boss out of the hero's reach: only the test's calls end the fight.
    void Tough() {
        Person* boss = BossPerson();
        ASSERT_NE(boss, nullptr);
        boss->PersonAttr()->MaxHp = 1e12f;
        boss->SetHP(1e12f);
    }

    // Steps until the countdown stands at `rest`.
    void RunTo(BossRaidMode& mode, std::int32_t rest) {
        for (int i = 0; i < 30 * 80 && mode.RestTime().Value() > rest; ++i)
            Step();
    }

    void TearDown() override {
        StartFixture::TearDown();
        folder.reset();
    }

    std::unique_ptr<StoryFolder> folder;
    Message::WorldBossMsg world;
    Message::GuildRaidMsg guild;
    bool worldJoined = true;
    std::shared_ptr<IGameModeWorldBoss> worldMode;
    std::shared_ptr<IGameModeGuildBoss> guildMode;
    std::vector<std::uint32_t> stories;
    std::vector<std::int32_t> settlements;
    // The world bosses' result screens: the damage shown and what the reply handed over.
    struct BossResult {
        float damage;
        bool success;
        bool world;
        bool single;
    };
    std::vector<BossResult> bossResults;
    bool replySuccess = true;
    std::vector<GuildFightRecordProto> reports;
    int finishes = 0;
};

TEST_F(BossRaidModesTest, WorldBossMembersJoinsQuitsAndDamagePushes) {
    for (std::uint32_t id : {42u, 7u, 8u, 9u, 10u, 11u})
        *world.add_members() = Member(id, id == 7 ? "[ff0000]Red" : "m");
    world.set_bosshpvalue(10000);
    std::vector<std::string> heads;
    auto watch =
        platform::rx::MessageBroker::Default().Receive<MessageParamShowPersonHpUpHead>().Subscribe(
            [&heads](const MessageParamShowPersonHpUpHead& head) {
                if (head.isShow && head.info && !head.info->personName.empty())
                    heads.push_back(head.info->personName);
            });
    StartWorldBoss();
    watch.Dispose();
    // A chosen name is shown as text: its markup is broken up.
    ASSERT_FALSE(heads.empty());
    EXPECT_NE(heads[0], "[ff0000]Red");
    EXPECT_NE(heads[0].find("Red"), std::string::npos);
    ASSERT_NE(BossPerson(), nullptr);
    EXPECT_FLOAT_EQ(BossPerson()->PersonAttr()->MaxHp, 10000.0f);
    EXPECT_FLOAT_EQ(BossPerson()->HP(), 5000.0f);
    // The player itself gets no actor; the first three others in order do.
    EXPECT_EQ(worldMode->OtherPlayerCount(), 3u);
    EXPECT_EQ(worldMode->OtherPlayer(42), nullptr);
    for (std::uint32_t id : {7u, 8u, 9u})
        EXPECT_NE(worldMode->OtherPlayer(id), nullptr) << id;
    EXPECT_TRUE(worldMode->OtherPlayer(7)->person()->PersonAttr()->ZeroDamage);

    Message::WorldBossMsg join;
    join.set_success(true);
    *join.mutable_joineduser() = Member(12);
    Push(join);
    EXPECT_EQ(worldMode->OtherPlayer(12), nullptr);  // full
    Message::WorldBossMsg quit;
    quit.set_success(true);
    quit.add_quiteduser(99);  // no actor: only logged
    quit.add_quiteduser(8);
    Push(quit);
    EXPECT_EQ(worldMode->OtherPlayerCount(), 2u);
    Push(join);
    EXPECT_NE(worldMode->OtherPlayer(12), nullptr);
    Player* first = worldMode->OtherPlayer(12);
    quit.clear_quiteduser();
    quit.add_quiteduser(7);
    Push(quit);
    Push(join);  // a repeat for an id with an actor keeps it
    EXPECT_EQ(worldMode->OtherPlayer(12), first);

    // A push beyond the boss's HP leaves it at 1; a refused push changes nothing.
    Message::WorldBossMsg damage;
    damage.set_success(true);
    damage.set_damage(0.9f);
    Push(damage);
    EXPECT_FLOAT_EQ(BossPerson()->HP(), 1.0f);
    EXPECT_FALSE(BossPerson()->isDie());
    damage.set_success(false);
    Push(damage);
    EXPECT_FLOAT_EQ(BossPerson()->HP(), 1.0f);
    // A body that does not parse is dropped, logged.
    PushBody(211, "\xff\xff\xff");
    EXPECT_EQ(ErrorsNaming("world-boss push 211 dropped"), 1);
    EXPECT_EQ(worldMode->OtherPlayerCount(), 2u);
    EXPECT_FLOAT_EQ(worldMode->TakeDamageTotal(), 0.0f);
}

TEST_F(BossRaidModesTest, WorldBossTimeOverAndKillTimesAndOneReport) {
    StartWorldBoss();
    RunTo(*worldMode, 0);
    Steps(90);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0].battletime(), 60.0f);
    // The world boss's own screen with the damage and the reply, not the generic reward list.
    EXPECT_TRUE(settlements.empty());
    ASSERT_EQ(bossResults.size(), 1u);
    EXPECT_FLOAT_EQ(bossResults[0].damage, worldMode->TakeDamageTotal());
    EXPECT_TRUE(bossResults[0].world && bossResults[0].success && !bossResults[0].single);
    EXPECT_EQ(finishes, 1);
    // Both stories once; the second fight on this device shows none.
    EXPECT_EQ(stories, (std::vector<std::uint32_t>{31100, 31110}));

    // A reply without success still opens the screen, which shows the defeat text from it.
    struct Case {
        std::int32_t killAt;
        float battleTime;
        bool success;
    };
    for (const Case c : {Case{60, 0, true}, Case{40, 20, false}}) {
        reports.clear();
        stories.clear();
        bossResults.clear();
        replySuccess = c.success;
        StartWorldBoss();
        RunTo(*worldMode, c.killAt);
        ASSERT_NE(BossPerson(), nullptr);
        Person* boss = BossPerson();
        boss->Death(nullptr, Person::DeathReason::Normal);
        // A late trigger: the hero dying once the boss went.
        worldMode->onPlayerDie(*manager->ControllPlayer());
        Steps(90);
        ASSERT_EQ(reports.size(), 1u) << c.killAt;
        EXPECT_FLOAT_EQ(reports[0].battletime(), c.battleTime) << c.killAt;
        EXPECT_TRUE(stories.empty());
        ASSERT_EQ(bossResults.size(), 1u) << c.killAt;
        EXPECT_EQ(bossResults[0].success, c.success) << c.killAt;
    }
}

TEST_F(BossRaidModesTest, WorldBossHeroDeathMakesTheBossImmuneAndReports) {
    // The enemies' stop status lands nowhere here.
    BattleServices::InstallTryAddEffect(
        [](Person&, std::uint32_t, const std::vector<std::any>&) { return true; });
    StartWorldBoss();
    RunTo(*worldMode, 55);
    Person* boss = BossPerson();
    ASSERT_NE(boss, nullptr);
    manager->isRunBackGround_.SetValue(true);
    worldMode->onPlayerDie(*manager->ControllPlayer());
    EXPECT_TRUE(worldMode->Finished());
    EXPECT_NE(boss->HitLessMask & 4, 0);
    Steps(90);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0].battletime(), 5.0f);
    // Behind the town: the reward pop-up, no result screen.
    EXPECT_TRUE(settlements.empty());
    EXPECT_TRUE(bossResults.empty());
    EXPECT_EQ(finishes, 1);
}

// The entry makes a new process for every start: the one on the field is retired first.
TEST_F(BossRaidModesTest, ASecondWorldBossEntryRetiresTheFirstProcess) {
    GameModeRegistry::Process<IGameModeWorldBoss>("IGameModeWorldBoss");
    tables.LoadSample<Config::ItemTable>();  // the entry builds the loadout's model
    *world.add_members() = Member(7);
    manager->StartGameWorldBoss(0);
    for (int i = 0; i < 300 && !manager->isGameStart(); ++i)
        Step();
    auto first = std::dynamic_pointer_cast<IGameModeWorldBoss>(manager->_iModeWorldBoss);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager->_iGameModeProcess, first.get());
    EXPECT_EQ(first->OtherPlayerCount(), 1u);
    const std::weak_ptr<IGameModeWorldBoss> gone = first;
    first.reset();
    manager->StartGameWorldBoss(0);
    EXPECT_TRUE(gone.expired());
    Steps(200);
    ASSERT_NE(manager->_iGameModeProcess, nullptr);
    EXPECT_EQ(manager->_iGameModeProcess, manager->_iModeWorldBoss.get());
}

TEST_F(BossRaidModesTest, WorldBossWithoutItsRowDoesNotStart) {
    world.set_bossid(77);
    StartWorldBoss();
    EXPECT_GT(ErrorsNaming("no world boss row for boss id 77"), 0);
    EXPECT_EQ(monsters->Boss(), nullptr);
    EXPECT_TRUE(reports.empty());
}

TEST_F(BossRaidModesTest, SupporterBonusesMultiplyTheOldRatio) {
    tables.Load<Config::WorldBossTable>(R"({"Contents": {"2": {"Boss": {"BossId": 106, "BossLv": 1,
        "BossRank": 10, "HPRatio": 1, "ATKRatio": 1, "SPRatio": 1},
        "Spsupporter": [{"Id": 1001, "Param": 0.5}],
        "SpsupporterArtifact": [{"Id": 31, "Param": 0.2}]}}})");
    auto& user = UserData::Instance();
    auto supporter = Owned(user, 1001);
    auto artifact = std::make_shared<SupporterArtifactData>();
    artifact->SetEID(31);
    supporter->SupporterArtifact()->SetValue(artifact);
    user.Supporter(1)->SetValue(supporter);
    StartWorldBoss();
    PlayerSupport* support = Slot(*manager->ControllPlayer(), 0);
    ASSERT_NE(support, nullptr);
    PersonAttribute* attr = support->person()->PersonAttr();
    EXPECT_NEAR(attr->GlobalAttackRation(), 0.7f, 1e-5f);
    attr->SetGlobalAttackRation(0.1f);
    attr->SetGlobalSkillAttackRation(0.1f);
    worldMode->ApplySupporterBonuses();
    EXPECT_NEAR(attr->GlobalAttackRation(), 0.87f, 1e-5f);
    EXPECT_NEAR(attr->GlobalSkillAttackRation(), 0.87f, 1e-5f);
}

TEST_F(BossRaidModesTest, SingleBossHpStoriesAndTheRecordFromThePlayer) {
    auto single = std::make_shared<IGameModeWorldBossSingle>();
    auto generator = std::make_shared<IMonsterWorldBossSingle>();
    single->SetBoss(2, 35, 200);
    generator->SetBoss(2, 35, 200);
    manager->_iModeWorldBossSingle = single;
    manager->_iMonsterWorldBossSingle = generator;
    Start(GameMode::WorldBossSingle);
    ASSERT_NE(BossPerson(), nullptr);
    EXPECT_FLOAT_EQ(BossPerson()->HP(), 70.0f);
    EXPECT_FLOAT_EQ(BossPerson()->PersonAttr()->MaxHp, 200.0f);
    // The activity has no story window now: the fixed stories, once on this device.
    EXPECT_EQ(stories, std::vector<std::uint32_t>{33090});
    BossPerson()->Death(nullptr, Person::DeathReason::Normal);
    Steps(60);
    EXPECT_EQ(stories, (std::vector<std::uint32_t>{33090, 33100}));
    // Without the server's answer there is no result.
    EXPECT_EQ(ErrorsNaming("FinishSingleBoss: no request client"), 1);
    EXPECT_TRUE(settlements.empty());
    EXPECT_EQ(finishes, 0);

    stories.clear();
    single = Fresh<IGameModeWorldBossSingle>(manager->_iModeWorldBossSingle);
    single->SetBoss(2, 35, 200);
    Start(GameMode::WorldBossSingle);
    BossPerson()->Death(nullptr, Person::DeathReason::Normal);
    Steps(60);
    EXPECT_TRUE(stories.empty());
}

TEST_F(BossRaidModesTest, TheRecordsLoadoutHalf) {
    auto model = TeamModel({1001, 0, 1002});
    auto artifact = std::make_shared<SupporterArtifactData>();
    artifact->SetEID(34);
    model->Supporter(1)->Value()->SupporterArtifact()->SetValue(artifact);
    model->ID()->SetValue(42);
    model->Name()->SetValue(std::string("Hero"));
    GuildFightRecordProto record;
    record.set_totaldamage(5);
    FightRecordFill::Fill(record, *model, 2);
    EXPECT_EQ(record.bossid(), 2u);
    EXPECT_EQ(record.id(), 42u);
    EXPECT_EQ(record.name(), "Hero");
    EXPECT_EQ(record.artifact(), GameManager::DefaultWeaponID);  // none equipped
    EXPECT_EQ(record.supporter1(), 1001u);
    EXPECT_EQ(record.supporter1level(), 3u);
    EXPECT_EQ(record.supporterartifact1(), 34u);
    EXPECT_EQ(record.supporter2(), 0u);
    EXPECT_EQ(record.supporter2level(), 0u);
    EXPECT_EQ(record.supporter2damage(), 0.0f);
    EXPECT_EQ(record.supporterartifact2(), 0u);
    EXPECT_EQ(record.supporter3(), 1002u);
    EXPECT_EQ(record.totaldamage(), 5.0f);  // the damage half stays
}

TEST_F(BossRaidModesTest, GuildBossSharedHpMembersAndDeathTime) {
    for (std::uint32_t id : {7u, 42u, 8u, 9u, 10u, 11u})
        *guild.add_members() = Member(id);
    StartGuildBoss();
    ASSERT_NE(BossPerson(), nullptr);
    // Above the boss's own maximum: the maximum.
    EXPECT_FLOAT_EQ(BossPerson()->HP(), BossPerson()->PersonAttr()->MaxHp);
    EXPECT_EQ(guildMode->OtherPlayerCount(), 3u);
    EXPECT_EQ(guildMode->OtherPlayer(42), nullptr);
    guildMode->OnPlayerQuit(Member(8));
    EXPECT_EQ(guildMode->OtherPlayerCount(), 2u);
    Tough();

    RunTo(*guildMode, 10);
    // The boss and the hero in the same frame: one finish, one report.
    Person* boss = BossPerson();
    Player* hero = manager->ControllPlayer();
    ASSERT_NE(hero, nullptr);
    boss->Death(nullptr, Person::DeathReason::Normal);
    guildMode->onPlayerDie(*hero);
    Steps(90);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0].battletime(), 50.0f);
    EXPECT_EQ(settlements, std::vector<std::int32_t>{IGameModeGuildBoss::SettlementGuildBoss});
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(guildMode->OtherPlayerCount(), 0u);
}

TEST_F(BossRaidModesTest, GuildBossServerKillAndResetFinishOnce) {
    StartGuildBoss();
    Tough();
    RunTo(*guildMode, 50);
    Person* boss = BossPerson();
    ASSERT_NE(boss, nullptr);
    guildMode->OnBossHPChange(10, "x");  // above 0: nothing
    EXPECT_FALSE(boss->isDie());
    guildMode->OnBossHPChange(0, "<b>Ann</b>");
    EXPECT_TRUE(boss->isDie());
    EXPECT_TRUE(guildMode->Finished());
    // A reset after the finish only shows its text.
    guildMode->OnBossReset();
    Steps(120);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0].battletime(), 10.0f);
    EXPECT_EQ(finishes, 1);
}

TEST_F(BossRaidModesTest, GuildBossResetFinishesASecondLater) {
    StartGuildBoss();
    Tough();
    RunTo(*guildMode, 50);
    guildMode->OnBossReset();
    EXPECT_FALSE(guildMode->Finished());
    Steps(35);
    EXPECT_TRUE(guildMode->Finished());
    Steps(60);
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace Orvex::Data::Test
