// The effect manager: per-name pools reused first in first out, timed ends and the endings of
// effects without a duration (a "disappear" clip of at least 1 s, particles running out, meshes at
// once), scales set not multiplied, no hand-out while preloading, the always-loaded effects brought
// back after everything went, names that are no plain path refused, and the hidden pool, which
// takes an object back without the effects still playing under it.
#include "battle/actors/BattleFixture.h"
#include "battle/effects/EffectManager.h"
#include "framework/ResettablePoolObj.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

using platform::GameObject;

// A template whose ending runs a "disappear" clip of `length` seconds.
void RegisterDisappear(const std::string& path, float length) {
    // The length is captured by value, since the registered builder may run after this function
    // has returned.
    platform::Resources::RegisterPrefab(path, [length](GameObject& root) {
        // The default state is "idle", so "disappear" does not run when the object is made. It
        // plays only once something moves the animator into that state.
        root.AddComponent<platform::Animator>(platform::AnimatorController::FromJson(
            "Fade",
            R"({"clips": [{"name": "idle", "length": 1}, {"name": "disappear", "length": )" +
                std::to_string(length) + R"(}], "layers": [{"name": "Base", "defaultState": "idle",
                "states": [{"name": "idle", "clip": "idle"},
                           {"name": "disappear", "clip": "disappear"}]}]})"));
    });
}

// Gives each test its own manager, an anchor to play at, and templates that end in different ways:
// two by a clip, one by particles running out, and one that holds a mesh beside its particles. The
// last template carries only a component whose `reused` count shows how often it was reset.
class EffectManagerTest : public BattleFixture {
protected:
    void SetUp() override {
        // The test framework calls only the most derived SetUp, so the base set-up has to be
        // called here.
        BattleFixture::SetUp();
        EffectManager::RegisterSampleTemplates();
        RegisterDisappear("Fx/Short", 0.4f);
        RegisterDisappear("Fx/Long", 2.5f);
        platform::Resources::RegisterPrefab("Fx/Sparks", [](GameObject& root) {
            auto* p = GameObject::Create("P", &root)->AddComponent<platform::ParticleSystem>();
            // The numbers are far apart on purpose: the system itself lasts 5 s, while a particle
            // lives 0.5 s. A test can therefore tell from the time taken which of the two an
            // ending waited for. At 20 particles a second, about 20 * 0.5 = 10 are alive at once.
            p->SetDuration(5);
            p->SetStartLifetime(0.5f);
            p->SetRateOverTime(20);
            p->SetPlayOnAwake(true);
        });
        // A mesh next to a particle system: the tests expect the mesh to decide, both for how the
        // effect ends and for how it waits in the pool.
        platform::Resources::RegisterPrefab("Fx/Shape", [](GameObject& root) {
            GameObject::Create("P", &root)->AddComponent<platform::ParticleSystem>();
            GameObject::Create("M", &root)->AddComponent<platform::MeshRenderer>();
        });
        platform::Resources::RegisterPrefab(
            "Fx/Monster", [](GameObject& root) { root.AddComponent<Flint::test::Resettable>(); });
        effects = EffectManager::AddTo(*GameObject::Create("GameManager"));
        // The anchor is left at the origin, so an offset passed to a play is also the position the
        // effect should end up at.
        at = GameObject::Create("At")->GetTransform();
    }

    // Frames until the effect is idle again, within `limit` seconds.
    float SecondsUntilIdle(const std::string& name, GameObject* effect, float limit = 5) {
        float t = 0;
        // Looks for this very instance rather than at the pool's size, because other instances of
        // the same name may already be idle while this one still plays.
        const auto idle = [&] {
            for (auto* go : effects->Idle(name))
                if (go == effect)
                    return true;
            return false;
        };
        // The check comes before the first step, so an effect that is already idle gives 0. Time
        // is counted in steps of 0.1 s and can run over by up to one step, which is why callers
        // allow 0.11: a 2.5 s ending may read as 2.6. An effect that never ends gives about
        // `limit`, which fails the comparison instead of hanging the test.
        while (!idle() && t < limit) {
            Step(0.1f);
            t += 0.1f;
        }
        return t;
    }

    // Drives a coroutine of the manager to its end, for at most 60 steps, so one that never
    // finishes fails rather than loops. A failed ASSERT here leaves only this helper; the calling
    // test goes on.
    void Run(platform::Routine routine) {
        auto run = effects->StartCoroutine(std::move(routine));
        for (int i = 0; i < 60 && run.IsRunning(); ++i)
            Step();
        ASSERT_FALSE(run.IsRunning());
    }

    EffectManager* effects = nullptr;
    platform::Transform* at = nullptr;
};

TEST_F(EffectManagerTest, InstancesAreReusedFirstInFirstOutAndTimedOnesEndByThemselves) {
    auto* a = effects->PlayEffectAtPos("Fx/Sparks", at, 0.5f);
    // The first instance is still in use, so the pool has to supply a second one.
    auto* b = effects->PlayEffectAtPos("Fx/Sparks", at, 0.5f);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    // A timed effect ignores DestroyEffect and goes back after its time.
    effects->DestroyEffect(a);
    Steps(20);
    EXPECT_EQ(effects->Idle("Fx/Sparks"), (std::vector<GameObject*>{a, b}));
    EXPECT_EQ(effects->UsingCount(), 0u);
    // `a` went back first and is handed out first; a pool that worked last in first out would give
    // `b` here.
    EXPECT_EQ(effects->PlayEffectAtPos("Fx/Sparks", at, 0.5f), a);
    EXPECT_EQ(effects->PlayEffectAtPos("Fx/Sparks", at, 0.5f), b);
}

TEST_F(EffectManagerTest, EffectsWithoutADurationEndWithTheirEnding) {
    // The second value is the expected wait, not the clip's length: the 0.4 s clip is raised to
    // the 1 s minimum, while the 2.5 s clip is long enough to count as it is.
    const std::pair<const char*, float> clips[] = {{"Fx/Short", 1.0f}, {"Fx/Long", 2.5f}};
    for (const auto& [name, seconds] : clips) {
        auto* fx = effects->PlayEffectAtPos(name, at, 0);
        // A long run without a call to DestroyEffect shows that a duration of 0 means no end of
        // its own, not an immediate one.
        Steps(90);
        EXPECT_TRUE(effects->IsWithoutControl(fx)) << name;
        effects->DestroyEffect(fx);
        EXPECT_NEAR(SecondsUntilIdle(name, fx), seconds, 0.11f) << name;
        EXPECT_FALSE(effects->IsWithoutControl(fx));
    }
    auto* sparks = effects->PlayEffectAtPos("Fx/Sparks", at, 0);
    Steps(3);
    effects->DestroyEffect(sparks);
    // The wait matches the 0.5 s lifetime of the particles, not the 5 s duration of the system.
    EXPECT_NEAR(SecondsUntilIdle("Fx/Sparks", sparks), 0.5f, 0.11f);
    auto* shape = effects->PlayEffectAtPos("Fx/Shape", at, 0);
    effects->DestroyEffect(shape);
    // No step lies between the call and this check, so the effect must be back in its pool before
    // DestroyEffect returns.
    EXPECT_EQ(effects->Idle("Fx/Shape"), std::vector<GameObject*>{shape});
}

// An idle instance's particles neither run on nor restart: its next play goes on where its last
// one left them. One that holds more than particles, or particles its caller paused, waits
// inactive and keeps what the caller did.
TEST_F(EffectManagerTest, IdleEffectsKeepTheirParticlesWhereTheyStood) {
    auto* sparks = effects->PlayEffectAtPos("Fx/Sparks", at, 0.5f);
    auto* shape = effects->PlayEffectAtPos("Fx/Shape", at, 0.5f);
    auto* held = effects->PlayEffectAtPos("Fx/Sparks", at, 0.5f);
    auto* particles = sparks->GetComponentInChildren<platform::ParticleSystem>(true);
    auto* paused = held->GetComponentInChildren<platform::ParticleSystem>(true);
    // The same template as `sparks`, but paused by its caller, so the two instances should be kept
    // in different ways while idle.
    paused->Pause();
    Steps(20);
    ASSERT_EQ(effects->Idle("Fx/Sparks"), (std::vector<GameObject*>{sparks, held}));
    const float stood = particles->time();
    const int alive = particles->particleCount();
    // Without live particles the count comparison below would hold trivially, as zero equals zero.
    EXPECT_GT(alive, 0);
    Steps(60);
    EXPECT_EQ(particles->time(), stood);
    EXPECT_EQ(particles->particleCount(), alive);
    EXPECT_FALSE(shape->ActiveSelf());
    EXPECT_FALSE(held->ActiveSelf());

    EXPECT_EQ(effects->PlayEffectAtPos("Fx/Sparks", at, 0.5f), sparks);
    EXPECT_EQ(effects->PlayEffectAtPos("Fx/Sparks", at, 0.5f), held);
    // Shorter than the 0.5 s of the new play, so the effect is still running when it is checked.
    // The particle time must have grown by exactly this step, from where it stood and not from
    // zero.
    Step(0.25f);
    EXPECT_FLOAT_EQ(particles->time(), stood + 0.25f);
    EXPECT_TRUE(particles->isPlaying());
    // Being played again does not undo the pause its caller set.
    EXPECT_TRUE(paused->isPaused());
}

TEST_F(EffectManagerTest, ScalesAreSetAndTheOffsetFormKeepsThemAtOne) {
    auto* fx = effects->PlayEffectAtPos("Fx/Sparks", at, 0, 2, true);
    // Puts the instance back without any step, so the next play gets the same object and whatever
    // scale it was left with.
    effects->DestroyEffectImmediate(fx);
    EXPECT_EQ(effects->PlayEffectAtPos("Fx/Sparks", at, 0, platform::Vector3{0, 1, 0}, 1), fx);
    // The offset form was given 1, yet the 2 from the earlier play is still there: this form
    // leaves the scale alone.
    EXPECT_EQ(fx->GetTransform()->LocalScale(), (platform::Vector3{2, 2, 2}));
    EXPECT_EQ(fx->GetTransform()->Position(), (platform::Vector3{0, 1, 0}));
    effects->DestroyEffectImmediate(fx);
    effects->PlayEffectAtPos("Fx/Sparks", at, 0, 1, true);
    // The instance came in at 2. Multiplying by 1 would have left it at 2, so only setting the
    // scale gives 1.
    EXPECT_EQ(fx->GetTransform()->LocalScale(), (platform::Vector3{1, 1, 1}));
    // The particles sit on a child object, whose own scale must be 1 too, since parent and child
    // scales combine.
    EXPECT_EQ(fx->GetComponentInChildren<platform::ParticleSystem>()->GetTransform()->LocalScale(),
              (platform::Vector3{1, 1, 1}));
}

TEST_F(EffectManagerTest, PreloadsHandOutNothingAndBringTheAlwaysLoadedOnesBack) {
    effects->AddToPreload("Fx/Sparks");
    auto run = effects->StartCoroutine(effects->LoadUsedEffect());
    // Asked right after the start, with no step between: the manager must already refuse plays by
    // the time StartCoroutine returns. This is also why the test steps the routine itself instead
    // of using Run, which would return only after loading.
    EXPECT_EQ(effects->PlayEffectAtPos("Fx/Sparks", at, 1), nullptr);
    for (int i = 0; i < 60 && run.IsRunning(); ++i)
        Step();
    ASSERT_FALSE(run.IsRunning());
    for (const auto& name : effects->AllwaysLoadEffect)
        EXPECT_EQ(effects->Idle(name).size(), 1u) << name;
    EXPECT_EQ(effects->Idle("Fx/Sparks").size(), 1u);

    auto* kept = effects->PlayEffectAtPos("Fx/Sparks", at, 0);
    effects->DestroyAllEffect();
    // `kept` was in use, not idle, when everything was destroyed. It is compared by address only
    // and must not be read through any more.
    EXPECT_NE(effects->PlayEffectAtPos("Fx/Sparks", at, 0), kept);
    effects->DestroyAllEffect();
    Step();
    Run(effects->LoadUsedEffect());
    // A name added with AddToPreload does not carry over to this second load, unlike the
    // always-loaded ones checked next.
    EXPECT_EQ(effects->Idle("Fx/Sparks").size(), 0u);
    for (const auto& name : effects->AllwaysLoadEffect)
        EXPECT_EQ(effects->Idle(name).size(), 1u) << name;
}

TEST_F(EffectManagerTest, NamesThatAreNoPlainPathOrHaveNoResourceGiveNone) {
    // The first three are a step to the parent, an empty segment and a leading slash; the last is
    // well formed but has no prefab registered.
    for (const char* name : {"../Fx/Sparks", "Fx//Sparks", "/Fx/Sparks", "Fx/Nothing"})
        EXPECT_EQ(effects->PlayEffectAtPos(name, at, 1), nullptr) << name;
    EXPECT_EQ(effects->PlayEffectAtParent("", at, 1), nullptr);
}

TEST_F(EffectManagerTest, TheHiddenPoolHandsOutWhatItMadeAndTakesAnyObjectBack) {
    Run(effects->CreateInvisiablePool({{"Fx/Monster", 1, 2}, {"Fx/Nothing", 1, 1}}, {}));
    // The name already has its two objects, so asking for 5 adds none. The unknown name in the
    // call before must not keep the routine from finishing.
    Run(effects->CreateInvisiablePool({{"Fx/Monster", 1, 5}}, {}));
    const int hidden = platform::LayerMask::NameToLayer(EffectManager::INVISIABLE_LAYER);
    ASSERT_EQ(effects->IdleInvisiables("Fx/Monster").size(), 2u);
    auto* first = effects->LoadFromInvisiablePool("Fx/Monster", "Monster");
    auto* second = effects->LoadFromInvisiablePool("Fx/Monster", "Monster");
    EXPECT_EQ(first->Layer(), hidden);
    // Both pooled objects are out by now, so the next request has to clone. The count rises by
    // one, and the new object is not on the hidden layer as the first one is.
    const auto made = effects->CloneCount();
    auto* third = effects->LoadFromInvisiablePool("Fx/Monster", "Monster");
    EXPECT_EQ(effects->CloneCount(), made + 1);
    EXPECT_NE(third->Layer(), hidden);
    EXPECT_EQ(effects->UsedInvisiables("Fx/Monster").size(), 3u);
    effects->UnloadToInvisiable(second);
    EXPECT_EQ(effects->IdleInvisiables("Fx/Monster"), std::vector<GameObject*>{second});
    EXPECT_EQ(second->GetComponent<Flint::test::Resettable>()->reused, 1);

    auto* stray = GameObject::Create("Stray");
    auto* reset = stray->AddComponent<Flint::test::Resettable>();
    effects->UnloadToInvisiable(stray);
    EXPECT_EQ(stray->GetTransform()->Parent(), effects->InvisiableHolder()->GetTransform());
    // This object was never handed out, so its single reset comes from being taken back. It is put
    // under the holder but joins no named pool, and the count for "Fx/Monster" stays at 1.
    EXPECT_EQ(reset->reused, 1);
    EXPECT_EQ(effects->IdleInvisiables("Fx/Monster").size(), 1u);
    EXPECT_EQ(effects->LoadFromInvisiablePool("Fx/Nothing", "Monster"), nullptr);
    effects->DestroyInvisiablePool();
    EXPECT_TRUE(effects->IdleInvisiables("Fx/Monster").empty());
}

TEST_F(EffectManagerTest, AnObjectTakenBackGivesUpTheEffectsPlayingUnderIt) {
    Run(effects->CreateInvisiablePool({{"Fx/Monster", 1, 1}}, {}));
    auto* monster = effects->LoadFromInvisiablePool("Fx/Monster", "Monster");
    auto* body = monster->GetTransform();
    // Three cases under one parent: an effect without an end, one with a timer running, and one
    // whose ending has already begun.
    auto* endless = effects->PlayEffectAtParent("Fx/Sparks", body, 0);
    auto* timed = effects->PlayEffectAtParent("Fx/Sparks", body, 1);
    auto* ending = effects->PlayEffectAtParent("Fx/Long", body, 0);
    effects->DestroyEffect(ending);  // its 2.5 s clip runs
    effects->UnloadToInvisiable(monster);

    for (auto* fx : {endless, timed, ending})
        EXPECT_FALSE(fx->GetTransform()->IsChildOf(body));
    // Still in use until their own end: hidden meanwhile.
    for (auto* fx : {timed, ending})
        EXPECT_FALSE(fx->ActiveSelf());
    // Nothing else would end this one, so it goes back to its pool at once.
    EXPECT_EQ(effects->Idle("Fx/Sparks"), std::vector<GameObject*>{endless});
    EXPECT_FALSE(effects->IsWithoutControl(endless));
    // The others stay in use until their own end, so that end cannot hide a later user's effect.
    EXPECT_NEAR(SecondsUntilIdle("Fx/Sparks", timed), 1.0f, 0.11f);
    EXPECT_TRUE(effects->Idle("Fx/Long").empty());
    // The wait for `timed` has already used about 1 s of the 2.5 s clip, which leaves 1.5 s. The
    // two waits must stay in this order.
    EXPECT_NEAR(SecondsUntilIdle("Fx/Long", ending), 1.5f, 0.11f);
    EXPECT_EQ(effects->UsingCount(), 0u);

    // Taken out again, it shows only what is played on it now.
    EXPECT_EQ(effects->LoadFromInvisiablePool("Fx/Monster", "Monster"), monster);
    // `endless` went back before `timed`, so it is first in line.
    EXPECT_EQ(effects->PlayEffectAtParent("Fx/Sparks", body, 0), endless);
    // Had `timed` stayed under the monster, its particle system would make this two.
    EXPECT_EQ(monster->GetComponentsInChildren<platform::ParticleSystem>(true).size(), 1u);
}

// Each play takes from and returns to its own name's pool, whichever name came before it, with
// its animator on where it has one, also once every pool went and its names come back.
TEST_F(EffectManagerTest, PlaysOfAlternatingNamesKeepToTheirPools) {
    // The second round starts after DestroyAllEffect, so it covers names whose pools have gone and
    // must be built again.
    for (int round = 0; round < 2; ++round) {
        auto* sparks = effects->PlayEffectAtPos("Fx/Sparks", at, 0.2f);
        auto* shape = effects->PlayEffectAtPos("Fx/Shape", at, 0.2f);
        auto* again = effects->PlayEffectAtPos("Fx/Sparks", at, 0.2f);
        ASSERT_NE(sparks, nullptr);
        EXPECT_NE(sparks, again);
        EXPECT_EQ(effects->UsingCount("Fx/Sparks"), 2u);
        EXPECT_EQ(effects->UsingCount("Fx/Shape"), 1u);
        // Refused names come between good plays, one of them twice in a row, so a failed lookup
        // must fail again and must not upset the plays that follow.
        for (const char* none : {"../Fx/Sparks", "Fx/Nothing", "Fx/Nothing"})
            EXPECT_EQ(effects->PlayEffectAtPos(none, at, 0.2f), nullptr) << none;
        Steps(10);
        EXPECT_EQ(effects->Idle("Fx/Sparks"), (std::vector<GameObject*>{sparks, again}));
        EXPECT_EQ(effects->Idle("Fx/Shape"), (std::vector<GameObject*>{shape}));
        EXPECT_EQ(effects->PlayEffectAtPos("Fx/Shape", at, 0.2f), shape);
        EXPECT_EQ(effects->PlayEffectAtPos("Fx/Sparks", at, 0.2f), sparks);
        // One that animates is played with its animator on, after one that does not.
        auto* fading = effects->PlayEffectAtPos("Fx/Short", at, 0.2f);
        ASSERT_NE(fading, nullptr);
        EXPECT_TRUE(fading->GetComponent<platform::Animator>()->Enabled());
        Steps(10);
        EXPECT_FALSE(fading->GetComponent<platform::Animator>()->Enabled());
        // The play of `sparks` above put it back in line behind `again`, so `again` is next.
        EXPECT_EQ(effects->PlayEffectAtPos("Fx/Sparks", at, 0.2f), again);
        EXPECT_EQ(effects->PlayEffectAtPos("Fx/Short", at, 0.2f), fading);
        EXPECT_TRUE(fading->GetComponent<platform::Animator>()->Enabled());
        Steps(10);
        effects->DestroyAllEffect();
        Step();
        EXPECT_TRUE(effects->Idle("Fx/Sparks").empty());
    }
}

// The battle view draws the effects shown in this order, later plays over earlier ones: the order
// of the plays whatever the instances' addresses.
TEST_F(EffectManagerTest, EffectsShownAreVisitedInTheOrderTheyWerePlayed) {
    auto shown = [&] {
        std::vector<const GameObject*> order;
        effects->ForEachUsing(
            [&](const GameObject& go, const std::string&) { order.push_back(&go); });
        return order;
    };
    auto* a = effects->PlayEffectAtPos("Fx/Sparks", at, 0.2f);
    // Lasts well beyond the ten steps below, so `b` is still shown when `a` has gone back and is
    // played anew.
    auto* b = effects->PlayEffectAtPos("Fx/Sparks", at, 5.0f);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(shown(), (std::vector<const GameObject*>{a, b}));
    Steps(10);
    ASSERT_EQ(effects->PlayEffectAtPos("Fx/Sparks", at, 5.0f), a);
    // `a` was made first but played last, so it is visited last: a reused instance does not keep
    // its old place.
    EXPECT_EQ(shown(), (std::vector<const GameObject*>{b, a}));
}

TEST_F(EffectManagerTest, WarmPoolsCloneNothingOverAThousandPlays) {
    // Overlapping plays force three separate instances, which are the whole stock for the loop
    // below.
    for (int i = 0; i < 3; ++i)
        effects->PlayEffectAtPos("Fx/Sparks", at, 0.1f);
    Steps(5);
    const auto made = effects->CloneCount();
    for (int i = 0; i < 1000; ++i) {
        // There is one play per step, so three instances suffice only if each is back by the third
        // step after its play. An instance that failed to return would soon leave the pool short
        // and raise the clone count.
        effects->PlayEffectAtPos("Fx/Sparks", at, 0.05f);
        Step();
    }
    EXPECT_EQ(effects->CloneCount(), made);
}

}  // namespace
}  // namespace Orvex::Data::Test
