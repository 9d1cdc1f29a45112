// The tower on the forest map: the generator's portals on the first room (a wave floor gets one
// portal per wave at distinct spawn points, a boss floor none, and a floor with more waves than the
// room has points none, with the error naming the shortage), no extra wave asked for while a wave's
// last seeds fly, the guide a hero's death shows a
// climber high up without magic cores who holds trial coins, and the analytics of a cleared boss
// floor.
#include <algorithm>
#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StartFixture.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/modes/IGameModeProTowerUlmarch.h"
#include "battle/modes/IMonsterTowerUlmarch.h"
#include "battle/monsters/Monster.h"
#include "data/idle/TowerStageTable.h"
#include "platform/sdk/LocalAttribution.h"
#include "platform/sdk/Sdk.h"
#include "state/model/UserDataIncludes.h"
#include "state/tower/TowerUserData.h"

namespace Orvex::Data::Test {
namespace {

class TowerModeTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        IMonsterTowerUlmarch::RegisterResources();
        tables.Load<Config::TowerStageTable>(R"({"Contents":{
            "1":{"Floor":1,"Map":1,"Wave":3,"Monsters":{"MeleeMonsterPool":[101]},"Boss":{"BossID":0}},
            "2":{"Floor":2,"Map":1,"Wave":0,"Monsters":{"MeleeMonsterPool":[101]},"Boss":{"BossID":201}},
            "3":{"Floor":3,"Map":1,"Wave":999,"Monsters":{"MeleeMonsterPool":[101]},"Boss":{"BossID":0}},
            "4":{"Floor":4,"Map":1,"Wave":1,"Monsters":{"MeleeMonsterPool":[101],"MonsterNum":2},"Boss":{"BossID":0}}}})");
        TowerUserData::SetInstance(std::make_shared<TowerUserData>());
        auto installed = BattleServices::InstalledEffects();
        installed.PlayEffectAtParent = [this, play = installed.PlayEffectAtParent](
                                           const std::string& effect, platform::Transform* parent,
                                           float duration, const platform::Vector3& offset,
                                           float scale) {
            if (effect == IMonsterTowerUlmarch::MONSTER_PORTAL)
                portalPoints.push_back(parent);
            return play(effect, parent, duration, offset, scale);
        };
        BattleServices::InstallEffects(std::move(installed));
        Start(GameMode::Ulmarch);  // the forest map and its rooms
    }
    void TearDown() override {
        BattleGuideSeam::Reset();
        TowerUserData::SetInstance(nullptr);
        StartFixture::TearDown();
    }
    std::vector<platform::Transform*> portalPoints;
};

TEST_F(TowerModeTest, OnePortalPerWaveAtDistinctPointsNoneOnABossFloorOrTooFewPoints) {
    struct Case {
        std::uint32_t floor;
        std::size_t portals;
        bool shortage;  // "房间怪物生成点不够多" logged
    } cases[] = {{1, 3, false}, {2, 0, false}, {3, 0, true}};
    for (const Case& c : cases) {
        TowerUserData::Instance()->Floor()->SetValue(c.floor);
        portalPoints.clear();
        errors.clear();
        IMonsterTowerUlmarch generator;
        generator.InitAllPortals();
        EXPECT_EQ(portalPoints.size(), c.portals) << "floor " << c.floor;
        EXPECT_EQ(std::set<platform::Transform*>(portalPoints.begin(), portalPoints.end()).size(),
                  c.portals)
            << "floor " << c.floor << ": a point got two portals";
        const bool logged = std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
            return e.find("房间怪物生成点不够多") != std::string::npos;
        });
        EXPECT_EQ(logged, c.shortage) << "floor " << c.floor;
        generator.Destroy();
    }
}

// The gathering asks for the next wave as it ends; while the last seeds of a wave still fly, that
// wave is not counted yet and its portal is gone, so a request then started a wave more than the
// floor has, through the generator's protect path. It waits for the seeds to land.
TEST_F(TowerModeTest, AGatheringWhileTheLastSeedsFlyStartsNoExtraWave) {
    TowerUserData::Instance()->Floor()->SetValue(4);  // one wave of two
    IMonsterTowerUlmarch generator;
    generator.ResetStatus(false);
    ASSERT_EQ(generator.Portals().size(), 1u);
    ASSERT_TRUE(generator.GenerateWaveMonster());
    bool spawning = false;
    for (int frame = 0; frame < 300 && !(spawning && !generator.IsGenerating()); ++frame) {
        spawning = spawning || generator.IsGenerating();
        Steps(1);
    }
    ASSERT_TRUE(spawning && !generator.IsGenerating());
    ASSERT_TRUE(generator.Portals().empty());
    errors.clear();
    generator.GenerateNextWaveMonster();
    EXPECT_FALSE(generator.IsGenerating());
    EXPECT_TRUE(generator.Portals().empty());
    EXPECT_TRUE(std::none_of(errors.begin(), errors.end(), [](const std::string& e) {
        return e.find("GenerateWaveMonster Protect") != std::string::npos;
    })) << errors.size();
    generator.Destroy();
}

TEST_F(TowerModeTest, ADeathShowsTheCoinGuideOnlyHighUpWithoutCoresToCoinHolders) {
    std::vector<std::uint32_t> guides;
    BattleGuideSeam::Current().TriggerGuide = [&guides](std::uint32_t id) { guides.push_back(id); };
    struct Case {
        std::uint32_t floor;
        double cores;
        std::int64_t coins;
        bool guide;
    } cases[] = {{31, 0, 1, true},
                 {30, 0, 1, false},
                 {31, 0.5, 1, false},
                 {40, -2, 3, true},
                 {31, 0, 0, false}};
    for (const Case& c : cases) {
        TowerUserData::Instance()->Floor()->SetValue(c.floor);
        TowerUserData::Instance()->MagicCore()->SetValue(c.cores);
        UserData::Instance()
            .GetItemSafely(IGameModeProTowerUlmarch::TrialCoin)
            ->Count()
            ->SetValue(c.coins);
        EXPECT_EQ(IGameModeProTowerUlmarch::DeathGuideDue(), c.guide)
            << c.floor << " " << c.cores << " " << c.coins;
    }
    // A death on a wave floor (no boss) with the guide due shows it once.
    TowerUserData::Instance()->Floor()->SetValue(31);
    TowerUserData::Instance()->MagicCore()->SetValue(0);
    UserData::Instance().GetItemSafely(IGameModeProTowerUlmarch::TrialCoin)->Count()->SetValue(1);
    BattleServices::InstallTryAddEffect(
        [](Person&, std::uint32_t, const std::vector<std::any>&) { return true; });
    IGameModeProTowerUlmarch tower;
    tower.onPlayerDie(*manager->ControllPlayer());
    EXPECT_EQ(guides, (std::vector<std::uint32_t>{IGameModeProTowerUlmarch::DeathGuide}));
    Steps(5);
}

TEST_F(TowerModeTest, AClearedBossFloorCountsAsTheTowerBossOnlyWhenItIsTheBestFloor) {
    auto& attribution =
        dynamic_cast<platform::sdk::LocalAttribution&>(platform::sdk::Sdk::Attribution());
    const auto towerEvents = [&attribution] {
        std::vector<std::string> stages;
        for (const auto& event : attribution.Events())
            if (event.Name == "tower")
                for (const auto& [key, value] : event.Params)
                    if (key == "stage")
                        stages.push_back(value);
        return stages;
    };
    auto alive = monsters->CurrentMonsters();
    ASSERT_FALSE(alive.empty());
    Data::Monster& boss = *alive.front();
    boss.type = Data::Monster::MonsterType::boss;
    struct Case {
        std::uint32_t floor, best;
        bool counted;
    } cases[] = {{12, 12, true}, {7, 12, false}};
    for (const Case& c : cases) {
        TowerUserData::Instance()->Floor()->SetValue(c.floor);
        TowerUserData::Instance()->BestFloor()->SetValue(c.best);
        const auto before = towerEvents();
        IGameModeProTowerUlmarch tower;
        tower.onMonsterDie(boss);
        tower.onMonsterDie(boss);  // a floor reports once
        auto expected = before;
        if (c.counted)
            expected.push_back(std::to_string(c.floor));
        EXPECT_EQ(towerEvents(), expected) << "floor " << c.floor << " best " << c.best;
        tower.Dispose();
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
