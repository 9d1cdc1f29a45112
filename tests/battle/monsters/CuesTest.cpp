// The second tutorial's stop trigger and the boss appearance cues.
#include "MonsterFixture.h"
#include "battle/actors/BattleStateBehaviours.h"
#include "battle/monsters/TrigerStopSpawnMonster.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/OperationTable.h"

namespace Orvex::Data::Test {
namespace {

// Two sets of cues are checked through small recorders: spawners that count how often they are
// stopped, and a component that lists the messages it receives. The trigger reaches the spawners
// through an installed interface, while the animator's state behaviour reaches the receiver by
// operation name. Timing is set in frames, 30 to the second.
class CountingSpawner final : public ISpawnWaveMonsterInfo {
public:
    void StopSpawn() override { ++stops; }
    int stops = 0;
};

// Each port has its own counter, so one spawner stopped twice cannot pass for both stopped once.
class Tutorial final : public ITutorialWaveSpawners {
public:
    ISpawnWaveMonsterInfo* port1() override { return &a; }
    ISpawnWaveMonsterInfo* port2() override { return &b; }
    CountingSpawner a, b;
};

using CuesTest = MonsterFixture;

TEST_F(CuesTest, OnlyTheControlledHeroStopsTheTutorialsSpawnersAndOnlyOnce) {
    Tutorial tutorial;
    ITutorialWaveSpawners::Install(&tutorial);
    auto* trigger =
        platform::GameObject::Create("StopSpawn")->AddComponent<TrigerStopSpawnMonster>();
    auto* hero = ControlledHero({0, 0, 0});
    auto* supporter = Hero(Model(), {3, 0, 0});  // a hero the player does not control
    trigger->OnTriggerEnter(*supporter->person()->characterController());
    EXPECT_EQ(tutorial.a.stops + tutorial.b.stops, 0);
    EXPECT_FALSE(trigger->IsStoped());
    for (int i = 0; i < 2; ++i)
        trigger->OnTriggerEnter(*hero->person()->characterController());
    EXPECT_EQ(tutorial.a.stops, 1);
    EXPECT_EQ(tutorial.b.stops, 1);
    // The installed pointer refers to a local object, so it is cleared before that object goes out
    // of scope.
    ITutorialWaveSpawners::Install(nullptr);
}

class CueReceiver final : public platform::Behaviour {
public:
    void Tag() { cues.emplace_back("tag"); }
    void Name() { cues.emplace_back("name"); }
    // Starts from the base class's table and adds the two message names, so inherited operations
    // stay reachable. The table is built once and shared by all receivers.
    const platform::OperationTable* Operations() const override {
        static const platform::OperationTable table =
            platform::OperationTable(platform::Behaviour::Operations())
                .Add("AnimMsgTagAppear", &CueReceiver::Tag)
                .Add("AnimMsgNameAppear", &CueReceiver::Name);
        return &table;
    }
    std::vector<std::string> cues;
};

// An appearance state of one second with the cues at `tag` and `name`.
platform::Animator* Appearance(platform::GameObject& panel, float tag, float name) {
    const std::string json = R"({"clips": [{"name": "Appear", "length": 1.0},
        {"name": "Idle", "length": 1.0, "loop": true}], "parameters": [],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
          {"name": "Idle", "clip": "Idle"},
          {"name": "Appear", "clip": "Appear", "battleBehaviours": [{"kind": "BossAppearBehaviour",
            "tagAppearTime": )" +
                             std::to_string(tag) + R"(, "nameAppearTime": )" +
                             std::to_string(name) + "}]}]}]}";
    auto* view = platform::GameObject::Create("BossAppear", &panel);
    auto* animator = view->AddComponent<platform::Animator>(
        platform::AnimatorController::FromJson("BossAppear", json));
    // The same text is read twice: the controller above is built from it, and this call attaches
    // the battle behaviours listed under its states. The animator sits on a child of the panel, so
    // the cues have to reach a receiver on the parent.
    BattleStateBehaviours::Attach(*animator, "BossAppear", json);
    return animator;
}

TEST_F(CuesTest, TheBossCuesComeInTheirOrderOnceEachPassFromTheFirstUpdate) {
    auto* panel = platform::GameObject::Create("KillProgress");
    auto* receiver = panel->AddComponent<CueReceiver>();
    auto* animator = Appearance(*panel, 0.2f, 0.5f);
    animator->Play("Appear", 0, 0);
    // Ten frames are about 0.33 seconds, past the tag's 0.2 but short of the name's 0.5.
    Steps(10);  // a third of the pass
    EXPECT_EQ(receiver->cues, (std::vector<std::string>{"tag"}));
    // Forty frames in all run past the one-second clip, and neither cue may come a second time.
    Steps(30);  // past its end
    EXPECT_EQ(receiver->cues, (std::vector<std::string>{"tag", "name"}));
    animator->Play("Idle", 0, 0);
    // Gives the animator a frame in Idle, so the next Play enters the state anew.
    Step();
    animator->Play("Appear", 0, 0);  // entered again: both again
    Steps(20);
    EXPECT_EQ(receiver->cues, (std::vector<std::string>{"tag", "name", "tag", "name"}));

    auto* atOnce = platform::GameObject::Create("Panel2");
    auto* first = atOnce->AddComponent<CueReceiver>();
    // With a tag time of 0 the cue is due from the start, so one frame must bring it, while the
    // name at 0.9 is still far off.
    Appearance(*atOnce, 0, 0.9f)->Play("Appear", 0, 0);
    Step();
    EXPECT_EQ(first->cues, (std::vector<std::string>{"tag"}));
}

}  // namespace
}  // namespace Orvex::Data::Test
