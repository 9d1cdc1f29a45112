/*
 * Checks that subscriptions tied to an engine object end when that object goes, whether through
 * AddTo, which disposes, or TakeUntilDestroy, which completes the stream. The tie runs through a
 * DestroyTrigger component on the object. Destroy takes effect with the next Step, whereas
 * DestroyImmediate acts within the call, and that decides where each check may stand.
 */
#include "RxTest.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/DestroyTrigger.h"
#include "platform/rx/Subject.h"

namespace {

using platform::GameObject;

class MenuLogic : public platform::Behaviour {};

class LifetimeTest : public RxTest {
protected:
    // The fixture is built anew for each test, so no observers carry over and HasObservers speaks
    // for the current test alone.
    rx::Subject<int> source;
};

TEST_F(LifetimeTest, AddToComponentEndsWithItsObjectAtTheEndOfTheFrame) {
    auto* menu = GameObject::Create("menu")->AddComponent<MenuLogic>();
    auto d = source.Subscribe().AddTo(menu);
    // Tied to the object itself, not a component; the final HasObservers check covers this one
    // too, since its handle is not kept.
    source.Subscribe().AddTo(menu->GetGameObject());
    GameObject::Destroy(menu->GetGameObject());
    EXPECT_FALSE(d.IsDisposed()) << "a deferred destroy leaves the object alive for the frame";
    Step();
    EXPECT_TRUE(d.IsDisposed());
    EXPECT_FALSE(source.HasObservers());
}

TEST_F(LifetimeTest, TakeUntilDestroyCompletesTheStream) {
    auto* menu = GameObject::Create("menu")->AddComponent<MenuLogic>();
    Recorder<int> r;
    r.Attach(source.TakeUntilDestroy(menu));
    source.OnNext(1);
    GameObject::DestroyImmediate(menu->GetGameObject());
    // Pushed after the destroy to show that the completed stream delivers nothing more: values
    // stays at {1}.
    source.OnNext(2);
    EXPECT_EQ(r.values, (std::vector<int>{1}));
    EXPECT_EQ(r.completed, 1);
    EXPECT_FALSE(source.HasObservers());
}

TEST_F(LifetimeTest, DestroyingOnlyTheTriggerEndsTheTiedSubscriptions) {
    auto* object = GameObject::Create("cached menu");
    auto* menu = object->AddComponent<MenuLogic>();
    auto d = source.Subscribe().AddTo(menu);
    // AddTo put the trigger on the object as a side effect; the test never adds one itself.
    auto* trigger = object->GetComponent<rx::DestroyTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(rx::DestroyTrigger::For(object), trigger) << "one trigger per object";
    // The object and its menu stay alive, so the same pointer can be tied again below.
    platform::Component::DestroyImmediate(trigger);
    EXPECT_TRUE(d.IsDisposed());
    auto again = source.Subscribe().AddTo(menu);  // a fresh trigger for the next lifetime
    EXPECT_FALSE(again.IsDisposed());
}

TEST_F(LifetimeTest, ObjectNeverActivatedStillEndsItsSubscriptions) {
    auto* object = GameObject::Create("inactive");
    // Deactivated before the component is added, so cleanup must not depend on the component ever
    // having been active.
    object->SetActive(false);
    auto* menu = object->AddComponent<MenuLogic>();
    auto d = source.Subscribe().AddTo(menu);
    GameObject::DestroyImmediate(object);
    EXPECT_TRUE(d.IsDisposed());
}

TEST_F(LifetimeTest, TyingToAGoneComponentDisposesAtOnce) {
    auto* menu = GameObject::Create("menu")->AddComponent<MenuLogic>();
    GameObject::DestroyImmediate(menu->GetGameObject());
    auto d = source.Subscribe().AddTo(menu);
    EXPECT_TRUE(d.IsDisposed());
    Recorder<int> r;
    // The cast gives the null pointer a component type. With nothing to wait for, the stream
    // completes during subscription.
    r.Attach(source.TakeUntilDestroy(static_cast<platform::Component*>(nullptr)));
    EXPECT_EQ(r.completed, 1);
}

}  // namespace
