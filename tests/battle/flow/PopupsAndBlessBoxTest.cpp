// Pop-up suppression's nesting and the bless box's flight to the HUD, with and without the world
// camera.
#include "FlowFixture.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Resources.h"

namespace Orvex::Data::Test {
namespace {

class PopupsAndBlessBoxTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        for (const char* res : {"Client/BoxGetBless", "Client/BoxBlessOpenEffect",
                                "Client/BoxBlessFlyEffect", "Client/BoxBlessChangeEffect"}) {
            if (!platform::Resources::IsRegistered(res))
                platform::Resources::RegisterPrefab(res, [](platform::GameObject&) {});
        }
        pool = platform::GameObject::Create("Pools")->AddComponent<Flint::OXPoolManager>();
        holder = platform::GameObject::Create("FlyHolder")->GetTransform();
        target = platform::GameObject::Create("ChestButton")->GetTransform();
        target->SetPosition({3, 4, 0});
        panel = platform::GameObject::Create("FlyPanle")->GetTransform();
        auto& seams = BattleFlowSeams::Current();
        seams.FlyBlessBox = [this](platform::GameObject& b, const platform::Vector3&, float,
                                   std::function<void()> landed) {
            box = &b;
            landedAt = platform::Time::time();
            manager->StartCoroutine(GameManager::DelayAction(std::move(landed), 0.3f));
            return true;
        };
    }

    // Active objects under `parent`.
    static int ActiveUnder(const platform::Transform& parent) {
        // Direct children count by their own flag alone, so an inactive parent does not lower the
        // number.
        int n = 0;
        for (int i = 0; i < parent.ChildCount(); ++i)
            n += parent.GetChild(i)->GetGameObject()->ActiveSelf() ? 1 : 0;
        return n;
    }

    Flint::OXPoolManager* pool = nullptr;
    platform::Transform* holder = nullptr;
    platform::Transform* target = nullptr;
    platform::Transform* panel = nullptr;
    platform::GameObject* box = nullptr;
    // Time at which the FlyBlessBox seam was called, so the 0.3 s fall starts here; -1 until then.
    float landedAt = -1;
};

TEST_F(PopupsAndBlessBoxTest, SectionsNestAndAnUnmatchedCloseAllowsPopUps) {
    struct Step {
        bool begin;
        bool allowed;
        std::uint32_t open;
    } steps[] = {{true, false, 1}, {true, false, 2}, {false, false, 1},
                 {false, true, 0}, {false, true, 0}, {true, false, 1}};
    // The flag is false before any section opens, so the first begin leaves it as it is and it
    // takes an end to turn it true.
    EXPECT_FALSE(manager->canPopBattlePointChange);
    // Two begins count to 2 and the first end still blocks; a third end stays at 0 instead of
    // wrapping the unsigned counter, so the next begin gives 1 again.
    for (const auto& s : steps) {
        s.begin ? manager->BeginTimeCannotPop() : manager->EndTimeCannotPop();
        EXPECT_EQ(manager->canPopBattlePointChange, s.allowed);
        EXPECT_EQ(manager->timeCannotPop, s.open);
    }
}

TEST_F(PopupsAndBlessBoxTest, WithoutAWorldCameraTheBoxFinishesOnceAndGivesItsObjectsBack) {
    int finished = 0;
    manager->PlayBlessBoxAnim([&] { ++finished; }, {1, 2, 3}, holder, target);
    Steps(6);
    EXPECT_EQ(finished, 0);  // still falling
    Steps(30);
    EXPECT_EQ(finished, 1);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_EQ(ActiveUnder(*holder), 0);
}

TEST_F(PopupsAndBlessBoxTest, MenusClosedWhileTheBoxFallsEndTheFlightCleanly) {
    CountingCamera camera;
    camera.world = platform::GameObject::Create("WorldCamera")->AddComponent<platform::Camera>();
    manager->_playerCamera = &camera;
    int finished = 0;
    manager->PlayBlessBoxAnim([&] { ++finished; }, {1, 2, 3}, holder, target);
    // After one frame the landing callback is still pending, so it runs with the holder and target
    // already destroyed.
    Step();
    platform::Component::DestroyImmediate(holder->GetGameObject());
    platform::Component::DestroyImmediate(target->GetGameObject());
    Steps(60);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(box->ActiveSelf());
}

TEST_F(PopupsAndBlessBoxTest, TheChangeEffectPlaysHalfASecondAfterFinish) {
    CountingCamera camera;
    camera.world = platform::GameObject::Create("WorldCamera")->AddComponent<platform::Camera>();
    manager->_playerCamera = &camera;
    auto& seams = BattleFlowSeams::Current();
    seams.FlyPanel = [this] { return panel; };
    platform::GameObject* flying = nullptr;
    seams.FlyBezier = [&](platform::GameObject& effect, const platform::Vector3&,
                          const platform::Vector3& to, float seconds,
                          std::function<void()> arrived) {
        flying = &effect;
        EXPECT_EQ(to, target->Position());
        EXPECT_EQ(seconds, 0.5f);
        manager->StartCoroutine(GameManager::DelayAction(std::move(arrived), seconds));
        return true;
    };
    float finishedAt = -1;
    int changeEffects = -1;
    manager->PlayBlessBoxAnim(
        [&] {
            finishedAt = platform::Time::time();
            changeEffects = ActiveUnder(*panel);
        },
        {1, 2, 3}, holder, target);
    for (int frame = 0; frame < 60 && finishedAt < 0; ++frame)
        Step();
    ASSERT_GE(finishedAt, 0);
    // Landed after 0.3 s, 0.1 s open, 0.5 s of flight; the change effect shown, then 0.5 s.
    EXPECT_NEAR(finishedAt - landedAt, 0.9f, 0.1f);
    // Counted inside the finish callback, so 1 means the change effect was already showing when
    // the caller was told.
    EXPECT_EQ(changeEffects, 1);
    ASSERT_NE(flying, nullptr);
    EXPECT_FALSE(flying->ActiveSelf());
    const float end = finishedAt + 0.5f;
    // The loop stops 0.05 s before the effect is due to end, and the four frames after it, about
    // 0.13 s, carry the clock past that time, so frame rounding cannot tip the result.
    while (platform::Time::time() < end - 0.05f) {
        EXPECT_EQ(ActiveUnder(*panel), 1);
        Step();
    }
    Steps(4);
    EXPECT_EQ(ActiveUnder(*panel), 0);
    EXPECT_EQ(ActiveUnder(*holder), 0);
}

}  // namespace
}  // namespace Orvex::Data::Test
