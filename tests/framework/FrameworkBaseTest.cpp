// Scene-wide singletons, the base component, the notification bus and the ground-plane helpers.
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/DeleteMeWhenRun.h"
#include "framework/FlintBehaviour.h"
#include "framework/FlintNotification.h"
#include "framework/FlintNotificationExtension.h"
#include "framework/FlintSingleton.h"
#include "framework/FlintUtils.h"
#include "platform/engine/GameObject.h"

namespace Flint::test {
namespace {

using platform::GameObject;

// Gives the tests a suite name of their own; NotificationTest builds on it.
class FrameworkBaseTest : public FrameworkFixture {};

// Two empty types, so that a test can tell whether each has its own cached instance.
class TestManager : public FlintSingleton<TestManager> {};
class OtherManager : public FlintSingleton<OtherManager> {};

// Instance looks for an existing component and remembers it. A miss gives null and is not
// remembered, so a component added later is found by the next call.
TEST_F(FrameworkBaseTest, InstanceSearchesUntilFoundAndNeverCreates) {
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<TestManager>(), nullptr);  // the miss created nothing

    auto* go = GameObject::Create("Managers");
    auto* first = go->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), first);  // found on the next call

    // A second one is never seen while the first lives.
    auto* second = GameObject::Create("More")->AddComponent<TestManager>();
    // Both components exist now, but the cached first one is still alive and is returned without
    // another search.
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(OtherManager::Instance(), nullptr);  // the cache is per type

    // Once the cached one is destroyed, the search runs again and never returns the dead one.
    platform::Component::Destroy(first);
    // Destroy is followed by a frame, so that the removal is complete before the cache is asked
    // again.
    Step();
    EXPECT_EQ(TestManager::Instance(), second);
}

// Only the component goes: the game object may carry other components and has to stay alive.
TEST_F(FrameworkBaseTest, DestroyInstanceDestroysTheComponentButNotItsObject) {
    TestManager::DestroyInstance();  // nothing cached: nothing happens

    auto* go = GameObject::Create("Managers");
    go->AddComponent<TestManager>();
    // This call also fills the cache, which DestroyInstance works on.
    ASSERT_NE(TestManager::Instance(), nullptr);
    TestManager::DestroyInstance();
    Step();
    EXPECT_EQ(go->GetComponent<TestManager>(), nullptr);
    EXPECT_TRUE(platform::EngineObject::IsAlive(go));
    // A cache still holding the destroyed component would show up here.
    EXPECT_EQ(TestManager::Instance(), nullptr);
}

// Adds nothing, so the tests see what FlintBehaviour does by itself.
class Plain : public FlintBehaviour {};

// The accessors may remember what they found, but must not remember a miss or hand out a destroyed
// body.
TEST_F(FrameworkBaseTest, CachedAccessorsFollowTheComponent) {
    auto* go = GameObject::Create("Actor");
    auto* plain = go->AddComponent<Plain>();
    EXPECT_EQ(plain->cachedGameObject(), go);
    EXPECT_EQ(plain->cachedTransform(), go->GetTransform());
    EXPECT_EQ(plain->cachedGameObject(), go);  // from the cache
    // A body the object lacks is looked for again; a destroyed one reads as absent.
    EXPECT_EQ(plain->cachedRigidBody(), nullptr);
    // Both bodies are added after the 3D accessor has already returned null once, so a stored null
    // would be caught below.
    auto* body = go->AddComponent<platform::Rigidbody>();
    auto* body2D = go->AddComponent<platform::Rigidbody2D>();
    EXPECT_EQ(plain->cachedRigidBody(), body);
    EXPECT_EQ(plain->cachedRigidBody2D(), body2D);
    // DestroyImmediate works without a Step, so the accessor has to notice by itself that its
    // remembered body is dead.
    platform::Component::DestroyImmediate(body);
    EXPECT_EQ(plain->cachedRigidBody(), nullptr);
}

TEST_F(FrameworkBaseTest, DestroyMeKeepsTheObjectAndDestroyObjectRemovesIt) {
    auto* go = GameObject::Create("Actor");
    go->AddComponent<Plain>()->DestroyMe();
    Step();
    EXPECT_TRUE(platform::EngineObject::IsAlive(go));
    EXPECT_EQ(go->GetComponent<Plain>(), nullptr);

    auto* child = GameObject::Create("Child", go);
    // A second Plain is needed, because DestroyMe removed the first. This time the whole object
    // goes, and its child with it.
    go->AddComponent<Plain>()->DestroyObject();
    Step();
    EXPECT_FALSE(platform::EngineObject::IsAlive(go));
    EXPECT_FALSE(platform::EngineObject::IsAlive(child));
}

// Invoke finds the method by its name, so DestroyMe has to be registered in the table that
// FlintBehaviour supplies.
TEST_F(FrameworkBaseTest, DestroyMeIsReachableByName) {
    auto* go = GameObject::Create("Actor");
    auto* plain = go->AddComponent<Plain>();
    plain->Invoke("DestroyMe", 0.05f);
    // Three frames of 1/30 s make 0.1 s. The delay of 0.05 s runs out in the second frame, which
    // leaves one more for the removal.
    Steps(3);
    EXPECT_EQ(go->GetComponent<Plain>(), nullptr);
}

TEST_F(FrameworkBaseTest, AnAuthoringOnlyObjectRemovesItselfWhenCreatedInARunningScene) {
    auto* go = GameObject::Create("EditorOnly");
    go->AddComponent<DeleteMeWhenRun>();
    Step();
    EXPECT_FALSE(platform::EngineObject::IsAlive(go));
}

// --- notification bus ----------------------------------------------------------------------------

enum class Note { Refresh, Other };

// Records what the bus delivers, so tests can check the sender, the argument and the number of
// calls.
class Listener : public FlintBehaviour {
public:
    void OnRefresh(FlintEvent e) {
        senders.push_back(e.sender);
        // -1 stands for a post without an argument. An argument that is not an int makes any_cast
        // throw, so tests should post ints to this handler.
        args.push_back(e.arg.has_value() ? std::any_cast<int>(e.arg) : -1);
        // Runs after the call is recorded, which lets a test change the listener list in the
        // middle of a walk.
        if (onCall)
            onCall();
    }
    void OnPing() { ++pings; }
    void OnFail() { throw std::runtime_error("boom"); }

    // The bus finds handlers by name in this table. It starts from the base class's entries, so
    // inherited names stay reachable, and being static it is built once and the returned pointer
    // stays valid. A handler missing from it would be reported as not found, even if the method
    // exists.
    const platform::OperationTable* Operations() const override {
        static const platform::OperationTable table =
            platform::OperationTable(FlintBehaviour::Operations())
                .Add("OnRefresh", &Listener::OnRefresh)
                .Add("OnPing", &Listener::OnPing)
                .Add("OnFail", &Listener::OnFail);
        return &table;
    }

    std::vector<platform::Component*> senders;
    std::vector<int> args;
    int pings = 0;
    std::function<void()> onCall;
};

// Has the base table without the test's handlers, so posts of OnPing or OnFail find nothing. Its
// class name appears in the logged message.
class Unlisted : public FlintBehaviour {};

class NotificationTest : public FrameworkBaseTest {
protected:
    void SetUp() override {
        FrameworkBaseTest::SetUp();
        // Without keys of its own, a test would also reach the listeners that earlier tests left
        // on the bus.
        keyBase_ = ++counter_;  // the bus lives for the whole run: each test uses keys of its own
    }
    // Each test gets a block of 100 keys: the third one uses 300 to 399. n has to stay below 100
    // to keep out of the next block.
    int Key(int n = 0) const { return keyBase_ * 100 + n; }

private:
    static inline int counter_ = 0;
    int keyBase_ = 0;
};

TEST_F(NotificationTest, PostCallsHandlersWithOrWithoutTheEvent) {
    auto& bus = FlintNotification::Instance();
    auto* sender = GameObject::Create("Sender")->AddComponent<Plain>();
    auto* a = GameObject::Create("A")->AddComponent<Listener>();

    // Nothing is listed yet, so this 1 must not turn up in args below.
    bus.Post(sender, Key(), "OnRefresh", 1);  // no list for the key: nothing
    bus.AddListener(a, Key());
    bus.AddListener(a, Key());  // listed twice: called twice
    FlintNotificationExtension::PostEvent(sender, Key(), "OnRefresh", 7);
    EXPECT_EQ(a->args, (std::vector<int>{7, 7}));
    EXPECT_EQ(a->senders, (std::vector<platform::Component*>{sender, sender}));

    bus.Post(sender, Key(), "OnPing");
    EXPECT_EQ(a->pings, 2);

    // Two entries less one leave one, so the next post raises pings from 2 to 3.
    bus.RemoveListener(a, Key());   // the first occurrence only
    bus.RemoveListener(a, Key(1));  // no list: nothing
    bus.Post(sender, Key(), "OnPing");
    EXPECT_EQ(a->pings, 3);
}

TEST_F(NotificationTest, KeysCompareByTypeAndValue) {
    auto& bus = FlintNotification::Instance();
    auto* a = GameObject::Create("A")->AddComponent<Listener>();
    // The key is built at run time and posted as a string_view, so a match must come from the
    // characters and not from the type or address of the string.
    const std::string text = "refresh-" + std::to_string(Key());
    bus.AddListener(a, text);
    bus.AddListener(a, Note::Refresh);
    bus.Post(nullptr, std::string_view(text), "OnPing");
    EXPECT_EQ(a->pings, 1);
    // Note::Refresh has the value 0 too, so only the type tells the two keys apart.
    bus.Post(nullptr, 0, "OnPing");  // the plain integer 0 is not Note::Refresh
    EXPECT_EQ(a->pings, 1);
    bus.Post(nullptr, Note::Refresh, "OnPing");
    EXPECT_EQ(a->pings, 2);
    // This key does not come from Key(), so it would stay shared with other tests on the lasting
    // bus.
    bus.RemoveListener(a, Note::Refresh);
}

TEST_F(NotificationTest, MissingHandlersAndFailingCallsAreLoggedAndTheWalkGoesOn) {
    auto& bus = FlintNotification::Instance();
    auto* u = GameObject::Create("U")->AddComponent<Unlisted>();
    auto* failing = GameObject::Create("Failing")->AddComponent<Listener>();
    auto* last = GameObject::Create("Last")->AddComponent<Listener>();
    bus.AddListener(u, Key());
    bus.AddListener(failing, Key());
    bus.AddListener(last, Key());

    // Unlisted has no such handler, while the other two throw. Each case is logged with the
    // listener concerned, and none of them ends the walk.
    bus.Post(nullptr, Key(), "OnFail");
    EXPECT_TRUE(Logged("Method OnFail not found on Unlisted"));
    EXPECT_TRUE(Logged("boom,l=Failing (Listener)"));
    EXPECT_TRUE(Logged("boom,l=Last (Listener)"));  // the walk went on

    // Cleared so that the count below covers the second post alone. Both listeners handle OnPing,
    // which leaves one line, from Unlisted.
    Lines.clear();
    bus.Post(nullptr, Key(), "OnPing");
    EXPECT_EQ(last->pings, 1);
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_EQ(Lines[0].text, "Method OnPing not found on Unlisted");
    EXPECT_EQ(Lines[0].level, platform::LogType::Error);
}

TEST_F(NotificationTest, DestroyedListenersAreDroppedAndTheWalkIgnoresChangesMadeDuringIt) {
    auto& bus = FlintNotification::Instance();
    auto* dead = GameObject::Create("Dead")->AddComponent<Listener>();
    auto* a = GameObject::Create("A")->AddComponent<Listener>();
    auto* b = GameObject::Create("B")->AddComponent<Listener>();
    auto* late = GameObject::Create("Late")->AddComponent<Listener>();
    bus.AddListener(dead, Key());
    bus.AddListener(a, Key());
    bus.AddListener(b, Key());
    platform::Component::Destroy(dead);
    // The frame completes the destruction while the bus still lists the component.
    Step();

    // a removes b and adds late while the walk runs: b is still called, late is not.
    a->onCall = [&] {
        // Both changes go to the stored list, while the running Post keeps to the listeners it
        // started with.
        bus.RemoveListener(b, Key());
        bus.AddListener(late, Key());
    };
    // Posted without an argument, so the handler records -1; the checks count calls only.
    bus.Post(nullptr, Key(), "OnRefresh");
    EXPECT_EQ(a->args.size(), 1u);
    EXPECT_EQ(b->args.size(), 1u);
    EXPECT_TRUE(late->args.empty());
    // Three were added at first. Less dead and b, plus late, that makes two.
    EXPECT_EQ(bus.ListenerCount(Key()), 2u);  // dead dropped, b removed, late added
    EXPECT_TRUE(Lines.empty());               // dropped silently
}

// --- ground plane --------------------------------------------------------------------------------

TEST_F(FrameworkBaseTest, GroundPlaneHelpersIgnoreTheVerticalAxis) {
    // The differences are 3 in x and 4 in z, which gives 5. The 7 in y would make it longer if it
    // counted.
    EXPECT_FLOAT_EQ(FlintUtils::DistanceIgnoreY({0, 5, 0}, {3, -2, 4}), 5.0f);
    // In the flat form, z moves into the y of the Vector2.
    const platform::Vector2 flat = FlintUtils::IgnoreYAxis({1, 2, 3});
    EXPECT_EQ(flat.x, 1.0f);
    EXPECT_EQ(flat.y, 3.0f);
    // In the 3D form, z stays in its place and y becomes 0.
    const platform::Vector3 ground = FlintUtils::IgnoreYAxisVec3({1, 2, 3});
    EXPECT_EQ(ground.x, 1.0f);
    EXPECT_EQ(ground.y, 0.0f);
    EXPECT_EQ(ground.z, 3.0f);
}

}  // namespace
}  // namespace Flint::test
