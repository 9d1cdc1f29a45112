#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

#include "EngineFixture.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace platform::test {
namespace {

using OrderJournal = std::vector<std::string>;

class CallbackOrderTest : public EngineFixture {};

TEST_F(CallbackOrderTest,
       AddComponentOnActiveObjectAwakesAndEnablesAtOnceThenStartsBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (OrderJournal{"a.Awake", "a.OnEnable"}));

    journal.clear();
    Step(0.02f);  // exactly one fixed step
    EXPECT_EQ(journal, (OrderJournal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    journal.clear();
    Step(0.01f);  // no fixed step
    EXPECT_EQ(journal, (OrderJournal{"a.Update", "a.LateUpdate"}));
}

TEST_F(CallbackOrderTest, FramePassesRunInTheDocumentedOrder) {
    struct Probe : Behaviour {
        OrderJournal* j;
        explicit Probe(OrderJournal& journal) : j(&journal) {}
        void Start() override { StartCoroutine(Loop()); }
        void FixedUpdate() override { j->push_back("FixedUpdate"); }
        void Update() override { j->push_back("Update"); }
        void LateUpdate() override { j->push_back("LateUpdate"); }
        void OnDestroy() override { j->push_back("OnDestroy"); }
        Routine Loop() {
            for (;;) {
                co_await NextFixedStep{};
                j->push_back("fixed wait");
                co_await NextFrame{};
                j->push_back("frame wait");
                co_await EndOfFrame{};
                j->push_back("end of frame");
            }
        }
    };
    GameObject* go = GameObject::Create("probe");
    go->AddComponent<Probe>(journal);
    Step(0.01f);  // Start; no fixed step yet
    journal.clear();

    Step(0.01f);  // one fixed step due now
    MainThreadDispatcher::Post([&] { journal.push_back("dispatched"); });
    GameObject::Destroy(go);  // deferred: lands after the next frame's passes
    Step(0.02f);
    EXPECT_EQ(journal,
              (OrderJournal{"FixedUpdate", "fixed wait", "Update", "LateUpdate",  // frame 1
                            "dispatched", "FixedUpdate", "Update", "frame wait", "LateUpdate",
                            "end of frame", "OnDestroy"}));
}

TEST_F(CallbackOrderTest, InactiveObjectDefersAwakeUntilFirstActivation) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>(journal, "a");
    Step();
    EXPECT_TRUE(journal.empty());

    go->SetActive(true);
    EXPECT_EQ(journal, (OrderJournal{"a.Awake", "a.OnEnable"}));
    journal.clear();
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(journal, (OrderJournal{"a.OnDisable", "a.OnEnable"}));  // Awake only once

    r->SetEnabled(false);
    r->SetEnabled(false);
    EXPECT_EQ(journal.back(), "a.OnDisable");
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(CallbackOrderTest, DisabledBehaviourAwakesButIsNotEnabledOrStarted) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>(journal, "a");
    r->SetEnabled(false);
    go->SetActive(true);
    Step();
    EXPECT_EQ(journal, (OrderJournal{"a.Awake"}));
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(journal,
              (OrderJournal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(CallbackOrderTest, HierarchyActivationRunsParentBeforeChildrenAndSkipsInactiveSelf) {
    GameObject* root = GameObject::Create("root");
    root->SetActive(false);
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* a1 = GameObject::Create("a1", a);
    root->AddComponent<Recorder>(journal, "root");
    a->AddComponent<Recorder>(journal, "a");
    a1->AddComponent<Recorder>(journal, "a1");
    b->AddComponent<Recorder>(journal, "b");
    b->SetActive(false);

    root->SetActive(true);
    EXPECT_EQ(journal, (OrderJournal{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable",
                                     "a1.Awake", "a1.OnEnable"}));
    EXPECT_TRUE(a1->ActiveInHierarchy());
    EXPECT_FALSE(b->ActiveInHierarchy());

    journal.clear();
    root->SetActive(false);
    EXPECT_EQ(journal, (OrderJournal{"root.OnDisable", "a.OnDisable", "a1.OnDisable"}));
    EXPECT_TRUE(a1->ActiveSelf());
    EXPECT_FALSE(a1->ActiveInHierarchy());
}

TEST_F(CallbackOrderTest, DestroyImmediateDisablesTheSubtreeThenDestroysChildrenLastFirst) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Recorder>(journal, "root");
    GameObject::Create("a", root)->AddComponent<Recorder>(journal, "a");
    GameObject::Create("b", root)->AddComponent<Recorder>(journal, "b");
    GameObject* never = GameObject::Create("never", root);
    never->SetActive(false);
    never->AddComponent<Recorder>(journal, "never");  // never awoken: no OnDestroy either
    journal.clear();

    GameObject::DestroyImmediate(root);
    EXPECT_EQ(journal, (OrderJournal{"root.OnDisable", "a.OnDisable", "b.OnDisable",
                                     "root.OnDestroy", "b.OnDestroy", "a.OnDestroy"}));
    EXPECT_FALSE(EngineObject::IsAlive(root));
    EXPECT_EQ(SceneManager::GetActiveScene()->RootCount(), 0);
}

TEST_F(CallbackOrderTest, DeferredDestroyKeepsObjectUntilEndOfFrame) {
    struct Killer : Behaviour {
        GameObject* victim = nullptr;
        bool aliveAfterDestroy = false;
        void Update() override {
            if (victim) {
                GameObject::Destroy(victim);
                aliveAfterDestroy = EngineObject::IsAlive(victim) && victim->IsDestroying();
                victim = nullptr;
            }
        }
    };
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Recorder>(journal, "v");
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    Step();
    killer->victim = victim;
    journal.clear();
    Step();
    EXPECT_TRUE(killer->aliveAfterDestroy);
    EXPECT_EQ(journal, (OrderJournal{"v.Update", "v.LateUpdate", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_FALSE(EngineObject::IsAlive(victim));
}

TEST_F(CallbackOrderTest, DestroyingOneComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(journal, "r");
    Component::Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), r);  // still there this frame
    Step();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(EngineObject::IsAlive(go));
    EXPECT_EQ(journal.back(), "r.OnDestroy");

    Component::Destroy(go->GetTransform());
    EXPECT_FALSE(Logged.empty());  // refused: a transform goes only with its object
}

TEST_F(CallbackOrderTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        OrderJournal* j;
        bool spawned = false;
        explicit Spawner(OrderJournal& journal) : j(&journal) {}
        void Update() override {
            if (!spawned) {
                spawned = true;
                GetGameObject()->AddComponent<Recorder>(*j, "late");
            }
        }
    };
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Spawner>(journal);
    Step();
    EXPECT_EQ(journal, (OrderJournal{"late.Awake", "late.OnEnable"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (OrderJournal{"late.Start", "late.Update", "late.LateUpdate"}));
}

// A pass over more behaviours than it calls in one turn of its loop: one of them disables a later
// one of its own turn and one past the last full turn, and adds enough behaviours that the list
// moves in memory. Everyone else runs once, in order; the added ones wait for the next frame.
TEST_F(CallbackOrderTest, UpdatePassSeesLeavesAndGrowthOfItsListMidway) {
    struct Tick : Behaviour {
        OrderJournal* j;
        std::string name;
        std::vector<Behaviour*> toDisable;
        int toAdd = 0;
        Tick(OrderJournal& journal, std::string n) : j(&journal), name(std::move(n)) {}
        void Update() override {
            j->push_back(name);
            for (Behaviour* b : toDisable)
                b->SetEnabled(false);
            toDisable.clear();
            for (; toAdd > 0; --toAdd)
                GameObject::Create("added")->AddComponent<Tick>(*j, "added");
        }
    };
    std::vector<Tick*> ticks;
    for (int i = 0; i < 11; ++i)
        ticks.push_back(
            GameObject::Create("t")->AddComponent<Tick>(journal, "t" + std::to_string(i)));
    Steps(2);
    ticks[1]->toDisable = {ticks[2], ticks[9]};
    ticks[1]->toAdd = 64;
    journal.clear();
    Step(0.01f);
    EXPECT_EQ(journal, (OrderJournal{"t0", "t1", "t3", "t4", "t5", "t6", "t7", "t8", "t10"}));
    journal.clear();
    Step(0.01f);
    EXPECT_EQ(journal.size(), 9u + 64u);
    EXPECT_EQ(journal.back(), "added");
}

// Behaviours that leave in numbers, scattered over the list, a few at a time and many at once, and
// come back: every frame updates exactly the live ones, in start order, the returning ones last.
TEST_F(CallbackOrderTest, UpdateOrderHoldsThroughScatteredLeavesAndReturns) {
    struct Tick : Behaviour {
        OrderJournal* j;
        std::string name;
        Tick(OrderJournal& journal, std::string n) : j(&journal), name(std::move(n)) {}
        void Update() override { j->push_back(name); }
        void LateUpdate() override { j->push_back(name + ".late"); }
    };
    std::vector<Tick*> order;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 200; ++i) {
        objects.push_back(GameObject::Create("t"));
        order.push_back(objects.back()->AddComponent<Tick>(journal, "t" + std::to_string(i)));
    }
    Steps(2);
    const auto expect = [&] {
        OrderJournal want;
        for (Tick* t : order)
            want.push_back(t->name);
        for (Tick* t : order)
            want.push_back(t->name + ".late");
        journal.clear();
        Step(0.01f);
        EXPECT_EQ(journal, want);
    };
    const auto leave = [&](int index, bool destroy) {
        Tick* t = order[static_cast<size_t>(index)];
        order.erase(order.begin() + index);
        if (destroy)
            GameObject::DestroyImmediate(t->GetGameObject());
        else
            t->SetEnabled(false);
        return t;
    };
    // One leaves: far fewer holes than entries.
    leave(150, true);
    expect();
    // A few more, some only disabled, then the disabled ones return behind everyone.
    Tick* back1 = leave(3, false);
    Tick* back2 = leave(100, false);
    leave(180, true);
    expect();
    back2->SetEnabled(true);
    back1->SetEnabled(true);
    order.push_back(back2);
    order.push_back(back1);
    expect();
    // Most of them at once, then newcomers after the survivors.
    for (int i = static_cast<int>(order.size()) - 1; i >= 0; i -= 2)
        leave(i, i % 3 == 0);
    expect();
    for (int i = 0; i < 5; ++i)
        order.push_back(
            GameObject::Create("n")->AddComponent<Tick>(journal, "n" + std::to_string(i)));
    Step(0.01f);  // they start
    expect();
    expect();
}

// A behaviour out of the Update pass keeps its place: put back, it runs where it ran before, also
// after the list was compacted under it; put back during the pass, it runs in that pass only when
// its place is still to come. Its other callbacks go on meanwhile.
TEST_F(CallbackOrderTest, AnIdleBehaviourComesBackToItsPlaceInTheUpdatePass) {
    struct Tick : Behaviour {
        OrderJournal* j;
        std::string name;
        std::function<void()> onUpdate;
        Tick(OrderJournal& journal, std::string n) : j(&journal), name(std::move(n)) {}
        void Update() override {
            j->push_back(name);
            if (onUpdate)
                std::exchange(onUpdate, nullptr)();
        }
        void LateUpdate() override { j->push_back(name + ".late"); }
        void Idle(bool idle) { SetUpdating(!idle); }
    };
    std::vector<Tick*> ticks;
    for (int i = 0; i < 12; ++i)
        ticks.push_back(
            GameObject::Create("t")->AddComponent<Tick>(journal, "t" + std::to_string(i)));
    Steps(2);
    const auto frame = [&](std::initializer_list<int> updated) {
        OrderJournal want;
        for (int i : updated)
            want.push_back("t" + std::to_string(i));
        for (Tick* t : ticks)
            if (t->IsActiveAndEnabled())
                want.push_back(t->name + ".late");
        journal.clear();
        Step(0.01f);
        EXPECT_EQ(journal, want);
    };
    ticks[4]->Idle(true);
    ticks[6]->Idle(true);
    EXPECT_FALSE(ticks[4]->Updating());
    frame({0, 1, 2, 3, 5, 7, 8, 9, 10, 11});
    // Enough of the others go for the list to be compacted; the idle ones move with it.
    for (int i : {0, 1, 2, 3, 5})
        GameObject::DestroyImmediate(ticks[static_cast<size_t>(i)]->GetGameObject());
    for (int i : {5, 3, 2, 1, 0})
        ticks.erase(ticks.begin() + i);
    frame({7, 8, 9, 10, 11});
    ticks[0]->Idle(false);  // t4
    frame({4, 7, 8, 9, 10, 11});
    // Put back from the pass by t7: t9's place is still to come, t6's has gone.
    ticks[0]->Idle(true);
    ticks[4]->Idle(true);
    ticks[2]->onUpdate = [&] {
        ticks[1]->Idle(false);
        ticks[4]->Idle(false);
    };
    frame({7, 8, 9, 10, 11});
    frame({6, 7, 8, 9, 10, 11});
    // Idle across disabling and enabling; put back, it runs in the place of a re-enabled one.
    ticks[0]->SetEnabled(false);
    ticks[0]->SetEnabled(true);
    std::rotate(ticks.begin(), ticks.begin() + 1, ticks.end());
    frame({6, 7, 8, 9, 10, 11});
    ticks.back()->Idle(false);
    frame({6, 7, 8, 9, 10, 11, 4});
}

// Passes skip behaviours whose class lacks the callback; those that define it, themselves or through
// a parent class, keep getting it across disabling, re-enabling and the others leaving.
TEST_F(CallbackOrderTest, PerFrameCallbacksReachTheClassesThatDefineThem) {
    struct OnlyUpdate : Behaviour {
        OrderJournal* j;
        explicit OnlyUpdate(OrderJournal& journal) : j(&journal) {}
        void Update() override { j->push_back("u.Update"); }
    };
    struct Late : Behaviour {
        OrderJournal* j;
        explicit Late(OrderJournal& journal) : j(&journal) {}
        void LateUpdate() override { j->push_back("l.LateUpdate"); }
    };
    struct LateChild : Late {
        using Late::Late;
    };
    auto* only = GameObject::Create("u")->AddComponent<OnlyUpdate>(journal);
    auto* late = GameObject::Create("l")->AddComponent<LateChild>(journal);
    Steps(2);
    journal.clear();
    Step(0.01f);
    EXPECT_EQ(journal, (OrderJournal{"u.Update", "l.LateUpdate"}));
    late->SetEnabled(false);
    Step(0.01f);
    late->SetEnabled(true);
    only->SetEnabled(false);
    journal.clear();
    Steps(2);
    EXPECT_EQ(journal, (OrderJournal{"l.LateUpdate", "l.LateUpdate"}));
    only->SetEnabled(true);
    journal.clear();
    Step(0.01f);
    EXPECT_EQ(journal, (OrderJournal{"u.Update", "l.LateUpdate"}));
}

// The passes call a class's own callbacks on the whole object, also when Behaviour is not its first
// base (the object starts before the behaviour part).
TEST_F(CallbackOrderTest, CallbacksReachBehavioursThatAreNotTheirClassFirstBase) {
    struct Tagged {
        virtual ~Tagged() = default;
        std::string tag = "first base";
    };
    struct Mixed final : Tagged, Behaviour {
        OrderJournal* j;
        explicit Mixed(OrderJournal& journal) : j(&journal) {}
        void FixedUpdate() override { j->push_back("FixedUpdate of " + tag); }
        void LateUpdate() override { j->push_back("LateUpdate of " + tag); }
    };
    GameObject::Create("m")->AddComponent<Mixed>(journal);
    Steps(2);
    journal.clear();
    Step(0.02f);
    EXPECT_EQ(journal, (OrderJournal{"FixedUpdate of first base", "LateUpdate of first base"}));
}

TEST_F(CallbackOrderTest, ThrowingCallbackIsLoggedAndOthersStillRun) {
    struct Thrower : Behaviour {
        void Start() override { throw std::runtime_error("start failed"); }
        void Update() override { throw std::runtime_error("update failed"); }
    };
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>(journal, "good");
    journal.clear();
    Steps(2);
    EXPECT_EQ(journal, (OrderJournal{"good.Start", "good.Update", "good.LateUpdate", "good.Update",
                                     "good.LateUpdate"}));
    ASSERT_EQ(Exceptions.size(), 3u);
    EXPECT_NE(Exceptions[0].find("start failed"), std::string::npos);
    EXPECT_NE(Exceptions[0].find("'bad'"), std::string::npos);
}

TEST_F(CallbackOrderTest, ApplicationEventsReachLiveBehavioursOnly) {
    GameObject::Create("on")->AddComponent<Recorder>(journal, "on");
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Recorder>(journal, "off");
    off->SetActive(false);
    journal.clear();

    Engine& engine = Engine::Instance();
    engine.ApplicationPause(true);
    engine.ApplicationFocus(false);
    engine.LowMemory();
    engine.Quit();
    engine.Quit();
    EXPECT_EQ(journal,
              (OrderJournal{"on.Pause(true)", "on.Focus(false)", "on.LowMemory", "on.Quit"}));
}

}  // namespace
}  // namespace platform::test
