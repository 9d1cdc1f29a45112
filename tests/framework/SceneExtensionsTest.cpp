// FlintExtensions on scene objects: look-ups, copies and placement, layers, the grey look, timed
// interpolations and waits.
#include <memory>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/EnableAwaiter.h"
#include "framework/FlintExtensions.h"
#include "framework/IGrayLook.h"
#include "framework/RecycleAtlas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"

namespace Flint::test {
namespace {

using platform::GameObject;
using platform::RoutineRunner;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

class SceneExtensionsTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // Several tests look for logged lines, so both kinds of logging are switched on, after the
        // base set-up so that nothing there can undo it.
        FlintLog::LogNormal = true;
        FlintLog::LogWarnings = true;
    }
    void TearDown() override {
        // The grey look is a local object of the test and is already gone when this runs. Without
        // the reset the extensions would keep a dangling pointer into the next test.
        FlintExtensions::SetGrayLook(nullptr);
        FrameworkFixture::TearDown();
    }
};

// A component kind that is an interface (abstract) and one that implements it.
class IClickable {
public:
    virtual ~IClickable() = default;
    virtual int Id() const = 0;
};
class Clickable : public platform::Behaviour, public IClickable {
public:
    // The default id lets AddMissionComponent create the component without arguments, while other
    // objects get distinct ids to be recognised by.
    explicit Clickable(int id = 0) : id_(id) {}
    int Id() const override { return id_; }

private:
    int id_;
};

// Writes both kinds of call into one list, so a test can check their order and number as well as
// the object they were made for.
class RecordingGrayLook final : public IGrayLook {
public:
    void EnableGray(GameObject& object) override { calls.push_back("gray " + object.Name()); }
    void DisableGray(GameObject& object) override { calls.push_back("colour " + object.Name()); }
    std::vector<std::string> calls;
};

TEST_F(SceneExtensionsTest, DescendantLookUpsSearchDepthFirstInChildOrder) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    auto* b = GameObject::Create("B", root);
    auto* underA = GameObject::Create("Icon", a);
    GameObject::Create("Icon", b);
    auto* upper = GameObject::Create("ICON", b);

    // The search begins with the given object itself, not with its children.
    EXPECT_EQ(FlintExtensions::FindDescendant(root, "Root"), root);
    EXPECT_EQ(FlintExtensions::FindDescendant(root, "Icon"), underA);  // under the earlier child
    EXPECT_EQ(FlintExtensions::FindDescendant(root, "None"), nullptr);

    // An exact search finds neither "Icon" nor "ICON" when asked for "icon"; with the flag set
    // below, the same name matches all three.
    EXPECT_EQ(FlintExtensions::FindAllDescendant(root, "icon", false).size(), 0u);
    const auto folded = FlintExtensions::FindAllDescendant(root, "icon", true);
    ASSERT_EQ(folded.size(), 3u);
    // Matches come in tree order: the one under A first, then the two under B in the order they
    // were created.
    EXPECT_EQ(folded[0], underA);
    EXPECT_EQ(folded[2], upper);
    EXPECT_EQ(FlintExtensions::FindAllDescendant(root, "Root", false),
              std::vector<GameObject*>{root});

    EXPECT_EQ(FlintExtensions::FindChild(root, "A/Icon"), underA);
    // Has to be checked before the failing look-up below, since logged lines stay recorded for the
    // rest of the test.
    EXPECT_FALSE(Logged("Not found"));
    EXPECT_EQ(FlintExtensions::FindChild(root, "Icon"),
              nullptr);  // a child name, not a descendant's
    EXPECT_TRUE(Logged("Not found: Icon"));
    EXPECT_EQ(FlintExtensions::FindChild(nullptr, "A"), nullptr);

    const Transform* icon = underA->GetTransform();
    // The path leaves out the name of the root it is given. With a null root it climbs to the top
    // of the tree and includes the topmost name, which gives "Root/A/Icon".
    EXPECT_EQ(FlintExtensions::GetRootPath(icon, a->GetTransform()), "Icon");
    EXPECT_EQ(FlintExtensions::GetRootPath(icon, root->GetTransform()), "A/Icon");
    EXPECT_EQ(FlintExtensions::GetRootPath(icon, nullptr), "Root/A/Icon");
}

TEST_F(SceneExtensionsTest, ComponentLookUpsLogWhatIsMissingAndTellInterfacesApart) {
    auto* go = GameObject::Create("Box");
    EXPECT_EQ(FlintExtensions::GetSafeComponent<Clickable>(go), nullptr);
    // The expected text contains the full C++ type name, so moving Clickable to another namespace
    // or renaming it changes this line as well.
    EXPECT_TRUE(
        Logged("Expected to find component of type Flint::test::(anonymous namespace)::Clickable "
               "but found none"));

    // The first call adds the component; the second, made through the transform, must find that
    // one instead of adding another.
    auto* first = FlintExtensions::AddMissionComponent<Clickable>(go);
    EXPECT_EQ(FlintExtensions::AddMissionComponent<Clickable>(go->GetTransform()),
              first);  // not added twice
    EXPECT_EQ(go->GetComponents<Clickable>().size(), 1u);
    EXPECT_EQ(FlintExtensions::GetSafeComponent<Clickable>(go), first);

    auto* child = GameObject::Create("Child", go);
    child->AddComponent<Clickable>(2);
    auto* hidden = GameObject::Create("Hidden", go);
    hidden->AddComponent<Clickable>(3);
    // Deactivated after the component was added, so the look-ups meet a component that exists but
    // sits on an inactive object.
    hidden->SetActive(false);
    EXPECT_EQ(FlintExtensions::GetInterface<IClickable>(go), first);
    const auto all = FlintExtensions::GetInterfaces<IClickable>(go);
    ASSERT_EQ(all.size(), 2u);  // the inactive descendant is left out
    // The object's own component comes first and its descendants' follow, so index 1 is the child
    // with id 2.
    EXPECT_EQ(all[1]->Id(), 2);

    // Clickable is a concrete class. The look-up rejects the type itself, although the box does
    // hold such a component.
    EXPECT_EQ(FlintExtensions::GetInterface<Clickable>(go), nullptr);
    EXPECT_TRUE(FlintExtensions::GetInterfaces<Clickable>(go).empty());
    EXPECT_TRUE(Logged("Clickable: is not an actual interface!"));

    // One entry per live script component: the box has two scripts on active objects.
    EXPECT_EQ(FlintExtensions::FindObjectsOfInterface<IClickable>().size(), 2u);
}

TEST_F(SceneExtensionsTest, CopiesOfUiObjectsCountTheirAtlasesOnce) {
    const int ui = FlintExtensions::UILayerID();
    ASSERT_EQ(ui, platform::LayerMask::NameToLayer("UI"));

    auto* menu = GameObject::Create("Menu");
    menu->SetLayer(ui);
    GameObject::Create("Icon", menu);
    // The copied tree lies on the UI layer, which is what makes Clone add a RecycleAtlas to the
    // top of the copy.
    auto* copy = FlintExtensions::Clone(menu);
    EXPECT_EQ(copy->Name(), "Menu(Clone)");
    EXPECT_NE(copy->GetComponent<RecycleAtlas>(), nullptr);
    // One for the whole copy: the child "Icon" must not get one of its own, or the atlases would
    // be counted twice.
    EXPECT_EQ(copy->GetComponentsInChildren<RecycleAtlas>(true).size(), 1u);

    auto* world = GameObject::Create("Tree");
    // "Tree" stays on its original layer, so its copy gets no counting component at all.
    EXPECT_EQ(FlintExtensions::Clone(world)->GetComponentInChildren<RecycleAtlas>(true), nullptr);

    auto* counted = GameObject::Create("Counted");
    counted->SetLayer(ui);
    auto* inner = GameObject::Create("Inner", counted);
    // The source already carries a counter on a descendant that is then made inactive. Clone has
    // to look through inactive objects too, otherwise the copy would end up with two.
    inner->AddComponent<RecycleAtlas>();
    inner->SetActive(false);
    EXPECT_EQ(FlintExtensions::Clone(counted)->GetComponentsInChildren<RecycleAtlas>(true).size(),
              1u);

    const Vector3 at(1.0f, 2.0f, 3.0f);
    auto* placed =
        FlintExtensions::Clone(world, at, platform::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(placed->GetTransform()->Position(), at);
    EXPECT_EQ(FlintExtensions::Clone(nullptr), nullptr);
}

TEST_F(SceneExtensionsTest, SetParentPlacesAtTheOriginOfTheParentWithAUniformScale) {
    auto* parent = GameObject::Create("Parent");
    // The parent is moved and turned so that local and world values differ; keeping the child's
    // world placement would fail the checks below.
    parent->GetTransform()->SetPosition({5.0f, 0.0f, 0.0f});
    parent->GetTransform()->SetRotation(platform::Quaternion::Euler(0.0f, 45.0f, 0.0f));
    auto* o = GameObject::Create("O");
    o->GetTransform()->SetLocalScale({3.0f, 1.0f, 1.0f});
    FlintExtensions::setParent(o, parent->GetTransform(), 2.0f);
    EXPECT_EQ(o->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(o->GetTransform()->LocalPosition(), Vector3::Zero());
    // The factor replaces the old scale on all three axes instead of multiplying it: (3, 1, 1)
    // becomes (2, 2, 2), not (6, 2, 2).
    EXPECT_EQ(o->GetTransform()->LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(o->GetTransform()->LocalRotation(), platform::Quaternion::Identity());
}

TEST_F(SceneExtensionsTest, DestroyAllChildrenEndsEveryChildAtTheEndOfTheFrameOrAtOnce) {
    auto* root = GameObject::Create("Root");
    for (const char* name : {"a", "b", "c"})
        GameObject::Create(name, root);
    FlintExtensions::DestroyAllChildren(root->GetTransform());
    // The children are only marked at this point and still count until the frame ends, so code
    // running in the same frame goes on seeing them.
    EXPECT_EQ(root->GetTransform()->ChildCount(), 3);
    Step();
    EXPECT_EQ(root->GetTransform()->ChildCount(), 0);

    for (const char* name : {"d", "e"})
        GameObject::Create(name, root);
    // Here children leave the list during the loop. Removing "d" moves "e" to index 0, so a loop
    // that simply counted upwards would skip it; the zero below rules that out.
    FlintExtensions::DestroyAllChildrenImmediate(root->GetTransform());
    EXPECT_EQ(root->GetTransform()->ChildCount(), 0);
}

TEST_F(SceneExtensionsTest, LayersGoDownTheWholeTree) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root);
    auto* grandchild = GameObject::Create("Grandchild", child);
    const int hide = platform::LayerMask::NameToLayer("Hide");
    const int ui = platform::LayerMask::NameToLayer("UI");

    // The false leaves the given object out: the root keeps layer 0 while everything below it
    // changes. Hiding and showing further down include the root.
    FlintExtensions::SetAllChildLayer(root->GetTransform(), "UI", false);
    EXPECT_EQ(root->Layer(), 0);
    EXPECT_EQ(grandchild->Layer(), ui);
    FlintExtensions::HideGameObject(root->GetTransform());
    EXPECT_EQ(root->Layer(), hide);
    EXPECT_EQ(grandchild->Layer(), hide);
    FlintExtensions::ShowGameObject(root->GetTransform(), "UI");
    EXPECT_EQ(root->Layer(), ui);
    EXPECT_EQ(child->Layer(), ui);
}

TEST_F(SceneExtensionsTest, GreyingOutDisablesButtonsOrTheTouchAreasBelow) {
    // Registered by address, so it has to live as long as the extensions may call it; TearDown
    // removes the registration.
    RecordingGrayLook look;
    FlintExtensions::SetGrayLook(&look);

    // With a button: only the button changes (its own disabled look takes its own touch area).
    auto* withButton = GameObject::Create("WithButton");
    withButton->AddComponent<platform::ui::UiCollider>();
    auto* button = withButton->AddComponent<platform::ui::UiButton>();
    auto* ownCollider =
        GameObject::Create("Label", withButton)->AddComponent<platform::ui::UiCollider>();
    FlintExtensions::BeGray(withButton, true);
    EXPECT_FALSE(button->IsEnabled());
    // The touch area on the label below the button stays on, and the empty call list shows that
    // the grey look is not used when there is a button.
    EXPECT_TRUE(ownCollider->Enabled());
    EXPECT_TRUE(look.calls.empty());
    // The flag has the opposite sense to the one of BeGray: true means coloured here, so this
    // undoes the BeGray(true) above.
    FlintExtensions::BeColorAuto(withButton, true);
    EXPECT_TRUE(button->IsEnabled());

    // Without: the grey look once, every touch area on active objects off, and back.
    auto* plain = GameObject::Create("Plain");
    auto* top = plain->AddComponent<platform::ui::UiCollider>();
    auto* below = GameObject::Create("Below", plain)->AddComponent<platform::ui::UiCollider>();
    auto* inactive = GameObject::Create("Inactive", plain);
    auto* hidden = inactive->AddComponent<platform::ui::UiCollider>();
    inactive->SetActive(false);
    FlintExtensions::BeColorAuto(plain, false);
    // Exactly one call, for the object passed in; the look is not applied again for each child.
    EXPECT_EQ(look.calls, std::vector<std::string>{"gray Plain"});
    EXPECT_FALSE(top->Enabled());
    EXPECT_FALSE(below->Enabled());
    // Objects that are inactive at the time are passed over, so this touch area keeps its state.
    EXPECT_TRUE(hidden->Enabled());
    FlintExtensions::BeColours(plain);
    EXPECT_EQ(look.calls.back(), "colour Plain");
    EXPECT_TRUE(top->Enabled());
    EXPECT_TRUE(below->Enabled());
}

TEST_F(SceneExtensionsTest, LerpValueReportsTheStartThenRisingValuesAndTheTargetAtTheEnd) {
    std::vector<float> values;
    RoutineRunner::Main().StartCoroutine(
        FlintExtensions::LerpValue(0.0f, 10.0f, 1.0f, [&](float v) { values.push_back(v); }));
    // StartCoroutine runs the routine up to its first wait at once, so the start value is there
    // before any frame has been stepped.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], 0.0f);
    Steps(40, 0.05f);  // two seconds of game time
    ASSERT_GT(values.size(), 3u);
    // The bound i + 1 < size leaves out the last value, the target itself, which is checked
    // separately; the values before it must rise strictly and stay below 10.
    for (std::size_t i = 1; i + 1 < values.size(); ++i) {
        EXPECT_GT(values[i], values[i - 1]);
        EXPECT_LT(values[i], 10.0f);
    }
    EXPECT_EQ(values.back(), 10.0f);

    values.clear();
    RoutineRunner::Main().StartCoroutine(
        FlintExtensions::LerpValue(0.0f, 10.0f, 0.0f, [&](float v) { values.push_back(v); }));
    // With no duration the target is reported at once, without the start value and without a frame
    // in between.
    EXPECT_EQ(values, std::vector<float>{10.0f});
    // An absent callback is skipped.
    RoutineRunner::Main().StartCoroutine(FlintExtensions::LerpValue(0.0f, 1.0f, 0.1f, nullptr));
    Steps(5, 0.05f);
}

TEST_F(SceneExtensionsTest, LerpValueVec2SlowsDownTowardsTheEnd) {
    std::vector<Vector2> values;
    RoutineRunner::Main().StartCoroutine(FlintExtensions::LerpValueVec2(
        {0.0f, 0.0f}, {10.0f, 0.0f}, 1.0f, [&](Vector2 v) { values.push_back(v); }));
    // Thirty frames of 0.05 s are 1.5 s, enough to pass the one-second duration and receive the
    // exact end value.
    Steps(30, 0.05f);
    ASSERT_GT(values.size(), 4u);
    EXPECT_EQ(values.back().x, 10.0f);
    // Each frame starts from the value reported last, so the value runs ahead of a linear move.
    EXPECT_GT(values[3].x, 10.0f * 3.0f * 0.05f);
}

TEST_F(SceneExtensionsTest, MovesSkipADestroyedObjectAndStillFinishOnTime) {
    auto* go = GameObject::Create("Mover");
    int finished = 0;
    RoutineRunner::Main().StartCoroutine(
        FlintExtensions::MoveFromOneToOther(go, {0, 0, 0}, {10, 0, 0}, 1.0f, [&] { ++finished; }));
    // Half of the one-second move, so the object must be somewhere strictly between the two ends.
    Steps(10, 0.05f);
    const float reached = go->GetTransform()->Position().x;
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 10.0f);
    GameObject::Destroy(go);
    // The clock reaches 0.75 s with the object gone: the routine must neither touch it nor finish
    // early. Ten more frames bring it to 1.25 s, past the end, and the final action runs once.
    Steps(5, 0.05f);
    EXPECT_EQ(finished, 0);
    Steps(10, 0.05f);
    EXPECT_EQ(finished, 1);

    // The end position is not applied: the object stays where the last frame below t = 1 put it.
    auto* scaled = GameObject::Create("Scaled");
    RoutineRunner::Main().StartCoroutine(
        FlintExtensions::LerpScale(scaled, Vector3::One(), {3, 3, 3}, 0.5f));
    // One second for a scaling of half a second. The scale still stays strictly below 3, because
    // the target is never written to the object.
    Steps(20, 0.05f);
    EXPECT_GT(scaled->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_LT(scaled->GetTransform()->LocalScale().x, 3.0f);

    auto* turned = GameObject::Create("Turned");
    int turnedDone = 0;
    RoutineRunner::Main().StartCoroutine(FlintExtensions::RotateLerp(
        turned, platform::Quaternion::Identity(), platform::Quaternion::Euler(0, 90, 0), 0.0f,
        [&] { ++turnedDone; }));
    EXPECT_EQ(turnedDone, 1);  // no time: only the final action
    EXPECT_EQ(turned->GetTransform()->Rotation(), platform::Quaternion::Identity());
}

TEST_F(SceneExtensionsTest, RealSecondsIgnoreTheGameClockScale) {
    // A scale of zero stops the game clock, so a wait measured in game time would never end.
    platform::Time::SetTimeScale(0.0f);
    bool done = false;
    // The lambda captures nothing and takes the flag as a parameter. Its closure is a temporary
    // that is gone after this statement, so a captured reference would dangle when the coroutine
    // resumes, whereas parameters are kept in the coroutine frame.
    RoutineRunner::Main().StartCoroutine([](bool& flag) -> platform::Routine {
        co_await FlintExtensions::WaitForRealSeconds(nullptr, 0.5f);
        flag = true;
    }(done));
    // Five frames are 0.25 s, short of the half second; six more make 0.55 s, just past it.
    Steps(5, 0.05f);
    EXPECT_FALSE(done);
    Steps(6, 0.05f);
    EXPECT_TRUE(done);
    // The scale is global state and has to be put back, or the game clock would stand still in the
    // tests that follow.
    platform::Time::SetTimeScale(1.0f);
}

TEST_F(SceneExtensionsTest, ActivationWaitsCompleteAtOnceForAbsentObjects) {
    // A null object can never become active, so the wait is over at once instead of hanging.
    EXPECT_TRUE(FlintExtensions::WaitForEnable(nullptr).IsCompleted());
    auto* go = GameObject::Create("Panel");
    go->SetActive(false);
    auto enable = FlintExtensions::WaitForEnable(go);
    EXPECT_FALSE(enable.IsCompleted());
    go->SetActive(true);
    // No frame is stepped after SetActive, so the wait has to complete inside that call.
    EXPECT_TRUE(enable.IsCompletedSuccessfully());
    // Waiting adds a helper component to the object, and there must be just one of it.
    EXPECT_EQ(go->GetComponents<EnableAwaiter>().size(), 1u);
    // The object is active by now, so waiting for it to be disabled stays pending.
    EXPECT_FALSE(FlintExtensions::WaitForDisable(go).IsCompleted());
}

}  // namespace
}  // namespace Flint::test
