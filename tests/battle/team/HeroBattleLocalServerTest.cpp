// The sample hero of the running local server in a battle on the sample floor: it walks from the
// hero spawn through the door to a sample goblin, kills it, heals and speeds up when the wave is
// cleared, dies to a second, stronger goblin and is revived; the battle's event log is the same for
// one seed on every run. The hero fights alone here; its team's battle is the team's test.
#include <sstream>

#include "DataStructs/SimpleUserData.pb.h"
#include "HeroFixture.h"
#include "Messages/CommonMsg.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/LocalServerBattle.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/SampleFighters.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/team/AutoMoveHero.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Physics.h"

namespace Orvex::Data::Test {
namespace {

using State = Person::PersonState;

class HeroBattle : public LocalServerBattle, protected HeroTestServices {
protected:
    void SetUp() override {
        LocalServerBattle::SetUp();
        for (const auto& table : Config::ConfigRegistry::All())
            table.ReloadConfigStatic();
        const auto created =
            session.SignInAndCreate("hero-battle", R"({"Name":"Ann","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        ASSERT_TRUE(session
                        .Post<Message::CommonMsg>("/UlmarchGame/Dev/SampleCharacter",
                                                  {{"CID", created.message()}})
                        .success());
        summary = session.Post<SimpleUserData>("/UlmarchGame/CharacterData/GetBattleData",
                                               {{"id", created.message()}});
    }

    struct Outcome {
        std::string log;
        bool throughTheDoor = false;  // in the second room before the first kill
        bool heroKilledTheGoblin = false;
        bool spedUp = false;
        bool healed = false;
        bool died = false;
        bool lockedWithFullHp = false;
        bool fightsAgain = false;
    };

    // A monster 101 of the tables at `at` that attacks whatever comes into its reach and stands.
    Person* Goblin(const platform::Vector3& at) {
        auto* object = SampleFighters::Create("Client/Monsters/Goblin_Melee", at);
        auto* goblin = object->GetComponent<Person>();
        InitMonster(*goblin, 101, Level(1));
        auto* attack = goblin->personAtk();
        attack->Init();
        auto* animator = attack->AttackAnim;
        attack->OnAttackTargetSelected.Subscribe(
            [animator](Person*) { animator->SetBool("IsAttack", true); });
        attack->OnAttackTargetFree.Subscribe([animator] { animator->SetBool("IsAttack", false); });
        roster.CurrentMonsters.push_back({goblin, RosterMonster::MonsterType::normal});
        return goblin;
    }

    template <class Done>
    static bool StepUntil(Done done, int frames) {
        for (int frame = 0; frame < frames && !done(); ++frame)
            Step();
        return done();
    }

    Outcome Battle(std::int32_t seed) {
        platform::Engine::Instance().Reset();
        platform::rx::MessageBroker::Default().Clear();
        roster = BattleRoster{};
        roster.GameManager = &gameManager;
        flow = FakeFlow{};
        Install();
        auto map = platform::MapAsset::Load("Maps/BattleFloor");
        map->Instantiate();
        platform::Navigation::AddGraph(map->Name(), map->navmesh());
        platform::Physics::SyncTransforms();
        BattleServices::BeginBattle(seed);
        BattleEventLog::Begin();
        Outcome out;

        auto* pool = platform::GameObject::Create("Pools")->AddComponent<Flint::OXPoolManager>();
        auto* heroObject = pool->Load("Client/Characters/Player")->GetGameObject();
        const auto spawn = map->FindSpawnPoint("Hero")->position;
        heroObject->GetTransform()->SetPosition(spawn);
        auto* hero = heroObject->AddComponent<Player>();
        auto model = std::make_shared<UserData>();
        model->InitWithSimpleData(summary);
        hero->InitData = model;
        hero->IsUseSupport = false;
        hero->Init();
        flow.controlled = hero;
        RosterPlayer rosterHero;
        rosterHero.person = hero->person();
        roster.AllPlayers = {&rosterHero};
        roster.ControllPlayer = &rosterHero;
        auto* first = Goblin(map->FindSpawnPoint("Monster1")->position);
        hero->StartRun();

        auto& deaths = Record<MessageParamDie>();
        StepUntil(
            [&] {
                out.throughTheDoor = out.throughTheDoor || hero->GetTransform()->Position().z > 6;
                return !deaths.empty();
            },
            30 * 60);
        out.heroKilledTheGoblin =
            deaths.size() == 1 && deaths[0].target == first && deaths[0].owner == hero->person();

        // The goblin falls before it lands a hit: the hero is wounded as a longer fight would leave
        // it, then the monster manager's word comes that the wave is cleared.
        const float maxHp = hero->person()->PersonAttr()->MaxHp;
        hero->person()->SetHP(maxHp / 2);
        platform::rx::MessageBroker::Default().Publish(MessageParamKillAllMonster{});
        out.spedUp = hero->IsSpeedUp() &&
                     hero->AutoMove()->MoveSpeed.Value() == AutoMoveHero::PLAYER_SPEEDUP_SPEED;
        Steps(46);  // the heal takes 1.5 s and rises in whole units
        out.healed = hero->person()->HP() >= maxHp - 1 && !hero->person()->IsRestoreing();

        auto* second = Goblin(hero->GetTransform()->Position() + platform::Vector3{1.5f, 0, 0});
        second->PersonAttr()->AddBuffValue(100, 100000);
        second->PersonAttr()->AddBuffValue(105, 1e7f);
        out.died = StepUntil([&] { return !flow.deaths.empty(); }, 30 * 60);

        // The battle flow's respawn: the room cleared, the hero back at the spawn, revived, and
        // fighting again after a wait.
        Steps(30);
        second->Death(nullptr, Person::DeathReason::Normal);
        heroObject->GetTransform()->SetPosition(spawn);
        hero->ReSpawn();
        Steps(15);
        out.lockedWithFullHp = hero->person()->state() == State::Lock &&
                               hero->person()->HP() == hero->person()->PersonAttr()->MaxHp &&
                               !hero->person()->isDie();
        hero->RestartWhenSpawned();
        Steps(30);
        out.fightsAgain = hero->person()->state() != State::Lock && !hero->person()->isDie() &&
                          hero->AutoMove()->MoveEnabled();
        out.log = BattleEventLog::Text();
        BattleEventLog::End();
        roster = BattleRoster{};
        return out;
    }

    SimpleUserData summary;
};

TEST_F(HeroBattle, TheSampleHeroFightsThroughTheFloorAndTheLogIsTheSameForASeed) {
    const auto first = Battle(7);
    EXPECT_TRUE(first.throughTheDoor) << first.log;
    EXPECT_TRUE(first.heroKilledTheGoblin) << first.log;
    EXPECT_TRUE(first.spedUp);
    EXPECT_TRUE(first.healed);
    EXPECT_TRUE(first.died) << first.log;
    EXPECT_TRUE(first.lockedWithFullHp);
    EXPECT_TRUE(first.fightsAgain);
    // spawn, the goblin's death, the wave's end, the hero's death, the second goblin's, respawn
    std::istringstream lines(first.log);
    std::vector<std::string> kinds;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string frame, time, kind;
        words >> frame >> time >> kind;
        kinds.push_back(kind);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"spawn", "death", "waveclear", "death", "death",
                                               "respawn"}))
        << first.log;
    const auto again = Battle(7);
    EXPECT_EQ(again.log, first.log);
}

}  // namespace
}  // namespace Orvex::Data::Test
