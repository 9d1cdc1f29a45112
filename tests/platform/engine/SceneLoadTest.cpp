// Asynchronous scene loads and unloads, the scene-loaded event and the scenes of the build.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"

namespace platform::test {
namespace {

class SceneLoadTest : public EngineFixture {
protected:
    // The base SetUp runs first, and the builders are registered on top of it. A builder ignores
    // its Scene& argument: the objects it creates become roots of the scene being built, as the
    // RootNames checks show.
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::RegisterSceneBuilder("Map_Ice", [](Scene&) {
            GameObject::Create("Map");
            GameObject::Create("Rooms");
        });
        SceneManager::RegisterSceneBuilder("NewCity5", [](Scene&) { GameObject::Create("Town"); });
    }
};

std::vector<std::string> RootNames(const Scene* scene) {
    std::vector<std::string> names;
    for (GameObject* root : scene->GetRootGameObjects()) {
        names.push_back(root->Name());
    }
    return names;
}

TEST_F(SceneLoadTest, AdditiveLoadCompletesInTheFrameTheSceneIsBuilt) {
    Scene* main = SceneManager::GetActiveScene();
    std::vector<std::string> events;
    SceneManager::SceneLoaded().Subscribe([&](Scene* scene, LoadSceneMode mode) {
        events.push_back("loaded " + scene->Name() +
                         (mode == LoadSceneMode::Additive ? " additive" : " single"));
    });
    // The call only queues the load. Until the next Step the operation has progress 0 and the
    // scene can't be found by name.
    auto op = SceneManager::LoadSceneAsync("Map_Ice", LoadSceneMode::Additive);
    op->OnCompleted([&](AsyncOperation&) { events.push_back("done"); });
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->Progress(), 0.0f);
    EXPECT_EQ(SceneManager::GetSceneByName("Map_Ice"), nullptr);

    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    // The order is part of the contract: SceneLoaded handlers run before the operation's own
    // completion handler, so code waiting on the operation can rely on their work.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Map_Ice additive", "done"}));
    Scene* map = SceneManager::GetSceneByName("Map_Ice");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(RootNames(map), (std::vector<std::string>{"Map", "Rooms"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), main);  // additive loads leave the active scene
    EXPECT_TRUE(SceneManager::SetActiveScene(map));
    EXPECT_EQ(SceneManager::GetActiveScene(), map);
}

TEST_F(SceneLoadTest, ARoutineAwaitingTheLoadResumesInThatFrame) {
    std::vector<std::string> seen;
    // The closure is a named local because a coroutine lambda reaches its captures through the
    // closure object. A temporary would be gone by the time the routine resumes in Step.
    auto wait = [&]() -> Routine {
        auto op = SceneManager::LoadSceneAsync("NewCity5", LoadSceneMode::Single);
        co_await *op;
        Scene* town = SceneManager::GetActiveScene();
        seen.push_back(town->Name() + " " + std::to_string(Time::frameCount()) + " " +
                       RootNames(town).front());
    };
    RoutineRunner::Main().StartCoroutine(wait());
    Step();
    // The "1" is the frame count: the routine resumes within the first Step, after the new scene
    // has become active and its roots exist.
    EXPECT_EQ(seen, (std::vector<std::string>{"NewCity5 1 Town"}));
    EXPECT_EQ(SceneManager::SceneCount(), 1);  // the single load replaced "Main"
}

TEST_F(SceneLoadTest, UnloadCompletesInTheNextFrameAndRefusesScenesThatAreNotLoaded) {
    SceneManager::LoadSceneAsync("Map_Ice", LoadSceneMode::Additive);
    Step();
    Scene* map = SceneManager::GetSceneByName("Map_Ice");
    auto unload = SceneManager::UnloadSceneAsync(map);
    // Unloading is deferred like loading, so the scene stays loaded until the next Step.
    EXPECT_FALSE(unload->IsDone());
    EXPECT_TRUE(map->IsLoaded());
    Step();
    EXPECT_TRUE(unload->IsDone());
    // The test reads the old pointer after the unload, so the Scene object has to outlive its
    // unloading.
    EXPECT_FALSE(map->IsLoaded());
    EXPECT_EQ(SceneManager::GetSceneByName("Map_Ice"), nullptr);

    Logged.clear();
    auto again = SceneManager::UnloadSceneAsync(map);
    // A refused unload logs one line and returns an operation that is already done, not null, so a
    // caller that waits on it doesn't hang.
    EXPECT_TRUE(again->IsDone());
    EXPECT_EQ(Logged.size(), 1u);
    EXPECT_TRUE(SceneManager::UnloadSceneAsync(SceneManager::DontDestroyOnLoadScene())->IsDone());
}

TEST_F(SceneLoadTest, ScenesInTheBuildAreTheRegisteredOnes) {
    EXPECT_TRUE(SceneManager::IsSceneInBuild("Map_Ice"));
    EXPECT_FALSE(SceneManager::IsSceneInBuild("TeachPart"));
}

TEST_F(SceneLoadTest, SceneLoadedHandlersGoAtEngineReset) {
    int calls = 0;
    SceneManager::SceneLoaded().Subscribe([&](Scene*, LoadSceneMode) { ++calls; });
    // The handler is subscribed before the reset and the load comes after it, so a subscription
    // that survived would raise calls to 1.
    Engine::Instance().Reset();
    SceneManager::LoadScene("NewCity5");
    Step();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace platform::test
