/*
 * Covers the object tree, components, scenes and references: look-ups by name, type and interface,
 * what lives and what reads as gone, copying, layers and scene loading. Objects are created in the
 * active scene and ended either at once with DestroyImmediate or at the end of the frame with
 * Destroy, which is why some checks need a Step first. References and ids must read as empty once
 * their object has ended, even when its memory is used again.
 */
#include <climits>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/CachedComponent.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"

namespace platform::test {
namespace {

class ObjectModelTest : public EngineFixture {};

// An interface that is no component itself. Looking it up has to cross from the component to
// another base of the same object, so the address found may differ from the component's.
struct Clickable {
    virtual ~Clickable() = default;
    virtual int Clicks() const = 0;
};

struct Button : Behaviour, Clickable {
    int clicks = 3;
    int Clicks() const override { return clicks; }
    // Lets Instantiate copy this component along with its fields. Label lacks it, so a copy goes
    // without one.
    PLATFORM_CLONABLE(Button)
};

struct Label : Behaviour {
    std::string text;
};

struct Menu : Behaviour {};

TEST_F(ObjectModelTest, HierarchyKeepsSiblingOrderAndFindsByNameAndPath) {
    GameObject* root = GameObject::Create("scroll view");
    GameObject* grid = GameObject::Create("Grid", root);
    GameObject* a = GameObject::Create("monthcard", grid);
    GameObject* b = GameObject::Create("weekcard", grid);
    GameObject* c = GameObject::Create("monthcard", b);  // deeper namesake

    EXPECT_EQ(root->Find("Grid/monthcard"), a);
    EXPECT_EQ(root->Find("Grid/weekcard/monthcard"), c);
    EXPECT_EQ(root->Find("Grid/missing"), nullptr);
    EXPECT_EQ(root->Find("monthcard"), nullptr);  // direct children only
    EXPECT_EQ(root->FindDescendant("monthcard"), a);
    EXPECT_EQ(b->FindDescendant("monthcard"), c);
    EXPECT_EQ(GameObject::FindInScenes("scroll view/Grid/weekcard"), b);

    EXPECT_EQ(b->GetTransform()->GetSiblingIndex(), 1);
    b->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(grid->GetTransform()->GetChild(0)->GetGameObject(), b);
    // Shows that the search goes all the way down one child before it looks at the next. A search
    // level by level would still find a here.
    EXPECT_EQ(root->FindDescendant("monthcard"), c);  // now found under the earlier child
    a->GetTransform()->SetSiblingIndex(99);           // clamped
    EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), 1);

    Scene* scene = SceneManager::GetActiveScene();
    // Objects created under a parent do not count as roots, so five objects make one root.
    ASSERT_EQ(scene->RootCount(), 1);
    EXPECT_EQ(scene->GetRootGameObjects()[0], root);
    EXPECT_EQ(c->GetScene(), scene);
}

TEST_F(ObjectModelTest, ComponentLookUpsInChildrenParentsAndByInterface) {
    GameObject* menu = GameObject::Create("menu");
    menu->AddComponent<Menu>();
    GameObject* panel = GameObject::Create("panel", menu);
    GameObject* hidden = GameObject::Create("hidden", panel);
    hidden->SetActive(false);
    auto* hiddenButton = hidden->AddComponent<Button>();
    auto* label = panel->AddComponent<Label>();

    EXPECT_EQ(menu->GetComponentInChildren<Label>(), label);
    EXPECT_EQ(menu->GetComponentInChildren<Button>(), nullptr);
    EXPECT_EQ(menu->GetComponentInChildren<Button>(true), hiddenButton);
    // Menu, Button and Label make three. Without the flag the button on the hidden object drops
    // out, leaving two.
    EXPECT_EQ(menu->GetComponentsInChildren<Behaviour>(true).size(), 3u);
    EXPECT_EQ(menu->GetComponentsInChildren<Behaviour>().size(), 2u);
    EXPECT_EQ(hidden->GetComponentInChildren<Button>(), hiddenButton);  // itself, even inactive
    EXPECT_EQ(label->GetComponentInParent<Menu>(), menu->GetComponent<Menu>());
    EXPECT_EQ(hidden->GetComponentInParent<Menu>(), menu->GetComponent<Menu>());

    Clickable* clickable = hidden->GetComponent<Clickable>();
    ASSERT_NE(clickable, nullptr);
    EXPECT_EQ(clickable->Clicks(), 3);
    EXPECT_EQ(menu->GetComponentsInChildren<Clickable>(true).size(), 1u);

    Label* again = panel->GetOrAddComponent<Label>();
    EXPECT_EQ(again, label);
    // The menu object above already has a Menu, but only the object's own components count, so a
    // new one is added here.
    Menu* added = panel->GetOrAddComponent<Menu>();
    EXPECT_EQ(panel->GetComponent<Menu>(), added);
    EXPECT_EQ(panel->ComponentCount(), 3);  // transform, label, menu
}

// Many kinds, each a Clickable at its own offset (after the component, or before it), so that look-ups
// of one type share remembered slots: every answer is the one the type walk gives, round after round.
template <int N>
struct ClickAfter : Behaviour, Clickable {
    int Clicks() const override { return N; }
};
// With the interface named first, the component part does not lie at the start of the object. The
// negative number tells this kind from ClickAfter<N> for every N but 0.
template <int N>
struct ClickBefore : Clickable, Behaviour {
    int Clicks() const override { return -N; }
};

template <int... N>
std::vector<Component*> AddKinds(GameObject* go, std::integer_sequence<int, N...>) {
    // Inside braces the calls run from left to right, so the components are added in a fixed
    // order: all ClickAfter kinds, then all ClickBefore ones.
    return {go->AddComponent<ClickAfter<N>>()..., go->AddComponent<ClickBefore<N>>()...};
}

TEST_F(ObjectModelTest, LookUpsAnswerAsTheTypeWalkForEveryKindAndOffset) {
    auto* go = GameObject::Create("kinds");
    // Twenty numbers in two templates give forty distinct types on one object.
    const auto kinds = AddKinds(go, std::make_integer_sequence<int, 20>{});
    auto* label = go->AddComponent<Label>();
    // The first round meets each type anew. Later rounds ask again after many other types have
    // come in between, when a remembered answer could be a wrong one.
    for (int round = 0; round < 3; ++round) {
        for (Component* c : kinds) {
            // The plain cast is the reference for the checks below, and it must not be null, or
            // two failed casts would pass as equal.
            ASSERT_NE(dynamic_cast<Clickable*>(c), nullptr);
            EXPECT_EQ(ComponentCast<Clickable>(c), dynamic_cast<Clickable*>(c));
            EXPECT_EQ(ComponentCast<Clickable>(c)->Clicks(), dynamic_cast<Clickable*>(c)->Clicks());
            EXPECT_EQ(ComponentCast<Behaviour>(c), dynamic_cast<Behaviour*>(c));
            EXPECT_EQ(ComponentCast<Label>(c), nullptr);
        }
        // Cast up to Component first, so that the look-up starts from the base and has to find the
        // type itself.
        EXPECT_EQ(ComponentCast<Label>(static_cast<Component*>(label)), label);
        EXPECT_EQ(ComponentCast<Clickable>(static_cast<Component*>(label)), nullptr);
        EXPECT_EQ(ComponentCast<Clickable>(static_cast<Component*>(nullptr)), nullptr);
    }
    EXPECT_EQ(go->GetComponents<Clickable>().size(), kinds.size());
    EXPECT_EQ(go->GetComponent<Label>(), label);
}

// A cached look-up finds what a fresh one would: a component added later, none once destroyed, and
// the next one of its type after that.
TEST_F(ObjectModelTest, CachedLookUpsFollowAddsAndDestroys) {
    auto* go = GameObject::Create("Hero");
    CachedComponent<Label> label;
    // Asked twice before any label exists: a remembered miss must not hide the one added below.
    EXPECT_EQ(label.Get(go), nullptr);
    EXPECT_EQ(label.Get(go), nullptr);
    go->AddComponent<Menu>();
    auto* first = go->AddComponent<Label>();
    EXPECT_EQ(label.Get(go), first);
    // Added while the first is still there and cached. Ending the first must then lead to this
    // one, neither to the old address nor to nothing.
    auto* second = go->AddComponent<Label>();
    Component::DestroyImmediate(first);
    EXPECT_EQ(label.Get(go), second);
    Component::DestroyImmediate(second);
    EXPECT_EQ(label.Get(go), nullptr);
    EXPECT_EQ(label.Get(nullptr), nullptr);
}

TEST_F(ObjectModelTest, FindObjectOfTypeSearchesLiveObjectsOfEveryLoadedSceneAndNeverCreates) {
    EXPECT_EQ(GameObject::FindObjectOfType<Menu>(), nullptr);
    GameObject* keeper = GameObject::Create("keeper");
    auto* kept = keeper->AddComponent<Menu>();
    // Moves the keeper out of the active scene, and the search still has to find it there.
    GameObject::DontDestroyOnLoad(keeper);
    EXPECT_EQ(GameObject::FindObjectOfType<Menu>(), kept);

    GameObject* off = GameObject::Create("off");
    auto* sleeping = off->AddComponent<Label>();
    off->SetActive(false);
    EXPECT_EQ(GameObject::FindObjectOfType<Label>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Label>(true), sleeping);

    GameObject::DestroyImmediate(keeper);
    EXPECT_EQ(GameObject::FindObjectOfType<Menu>(), nullptr);
}

// Thousands of objects made and ended in an interleaved order: each reads alive exactly while it
// lives, and a component's address read as alive again only once a live object holds it.
TEST_F(ObjectModelTest, LivenessFollowsEveryObjectThroughHeavyChurn) {
    std::vector<GameObject*> objects;
    std::vector<Label*> labels;
    for (int i = 0; i < 3000; ++i) {
        objects.push_back(GameObject::Create("o"));
        labels.push_back(objects.back()->AddComponent<Label>());
    }
    std::vector<bool> gone(objects.size(), false);
    // Ends every third object, 0, 3, 6 and so on, and its label with it.
    for (size_t i = 0; i < objects.size(); i += 3) {
        GameObject::DestroyImmediate(objects[i]);
        gone[i] = true;
    }
    // Takes 1, 8, 15 and so on. Number 15 is already gone and is skipped, while 1 and 8 lose only
    // their label and stay alive themselves.
    for (size_t i = 1; i < objects.size(); i += 7) {
        if (!gone[i]) {
            Component::DestroyImmediate(labels[i]);
            EXPECT_TRUE(EngineObject::IsAlive(objects[i]));
            EXPECT_FALSE(EngineObject::IsAlive(labels[i]));
            // Marks the label as ended, so the loop below passes over it.
            labels[i] = nullptr;
        }
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        ASSERT_EQ(EngineObject::IsAlive(objects[i]), !gone[i]) << i;
        if (labels[i] != nullptr) {
            ASSERT_EQ(EngineObject::IsAlive(labels[i]), !gone[i]) << i;
        }
    }
    EXPECT_FALSE(EngineObject::IsAlive(nullptr));
    // New objects take freed memory: alive at their addresses, found by their own ids.
    for (int i = 0; i < 500; ++i) {
        auto* label = GameObject::Create("n")->AddComponent<Label>();
        ASSERT_TRUE(EngineObject::IsAlive(label));
        ASSERT_EQ(EngineObject::FindById(label->InstanceId()), label);
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        // Only survivors are asked. The address of an ended object may by now belong to a new one
        // and would rightly read as alive.
        if (!gone[i]) {
            ASSERT_TRUE(EngineObject::IsAlive(objects[i])) << i;
        }
    }
}

TEST_F(ObjectModelTest, DestroyedTargetsReadAsEmptyThroughEveryReference) {
    GameObject* go = GameObject::Create("a");
    auto* label = go->AddComponent<Label>();
    WeakRef<GameObject> object = go;
    WeakRef<Label> component = label;
    // Held through the interface, which has no life of its own to ask about. The reference must
    // still follow the button behind it.
    WeakRef<Clickable> asInterface = go->AddComponent<Button>();
    EXPECT_EQ(object.Get(), go);
    EXPECT_TRUE(asInterface);

    GameObject::Destroy(go);
    EXPECT_TRUE(object);  // deferred: alive until the end of the frame
    Step();
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(asInterface);
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_FALSE(EngineObject::IsAlive(label));
    // The reference keeps the id after its object has ended, and that id no longer leads anywhere.
    EXPECT_EQ(EngineObject::FindById(object.InstanceId()), nullptr);

    // A new object, even at the same address, never revives the old reference.
    GameObject* next = GameObject::Create("b");
    EXPECT_NE(next->InstanceId(), object.InstanceId());
    EXPECT_FALSE(object);
}

// Ids outside the table, and ids on a page whose objects have all ended (the page is freed), read
// as absent.
TEST_F(ObjectModelTest, FindByIdAnswersNothingOutsideTheLiveIds) {
    // Zero, negative numbers and both ends of the int range must be turned down before they are
    // used to reach into the table.
    for (int id : {0, -1, -4097, INT_MIN, INT_MAX})
        EXPECT_EQ(EngineObject::FindById(id), nullptr) << id;
    std::vector<GameObject*> many;
    for (int i = 0; i < 5000; ++i)  // more ids than a page holds
        many.push_back(GameObject::Create("o"));
    const int first = many.front()->InstanceId();
    const int middle = many[many.size() / 2]->InstanceId();  // on a page of these objects alone
    // The last object's transform, rather than the object itself, holds the highest id given out
    // so far. The id after it must therefore be absent.
    const int last = many.back()->GetTransform()->InstanceId();
    EXPECT_EQ(EngineObject::FindById(first), many.front());
    EXPECT_EQ(EngineObject::FindById(last + 1), nullptr);
    for (GameObject* o : many)
        GameObject::DestroyImmediate(o);
    EXPECT_EQ(EngineObject::FindById(first), nullptr);
    EXPECT_EQ(EngineObject::FindById(middle), nullptr);
    EXPECT_EQ(EngineObject::FindById(last), nullptr);
    // Ids must go on working after whole pages have been freed.
    GameObject* next = GameObject::Create("next");
    EXPECT_EQ(EngineObject::FindById(next->InstanceId()), next);
}

TEST_F(ObjectModelTest, InstantiateCopiesTheTreeKeepsActiveStateAndCallsBackOnceBuilt) {
    GameObject* templ = GameObject::Create("Item");
    templ->SetLayer(LayerMask::NameToLayer("UI"));
    templ->GetTransform()->SetLocalPosition({1, 2, 3});
    templ->AddComponent<Button>()->clicks = 9;
    templ->AddComponent<Label>();  // not clonable: left out
    GameObject* icon = GameObject::Create("Icon", templ);
    icon->AddComponent<Recorder>(journal, "icon");
    GameObject::Create("Badge", templ)->SetActive(false);
    // Drops what the template's own recorder wrote, so the journal below holds the copy's calls
    // alone.
    journal.clear();

    GameObject* parent = GameObject::Create("Grid");
    GameObject* copy = GameObject::Instantiate(templ, parent);
    EXPECT_EQ(copy->Name(), "Item(Clone)");
    EXPECT_EQ(copy->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(copy->Layer(), 5);
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
    ASSERT_NE(copy->GetComponent<Button>(), nullptr);
    // The copy has a button of its own, with the template's value of 9 in place of the default 3.
    EXPECT_NE(copy->GetComponent<Button>(), templ->GetComponent<Button>());
    EXPECT_EQ(copy->GetComponent<Button>()->clicks, 9);
    EXPECT_EQ(copy->GetComponent<Label>(), nullptr);
    EXPECT_EQ(copy->Find("Icon")->Name(), "Icon");  // children keep their names
    EXPECT_FALSE(copy->Find("Badge")->ActiveSelf());
    // One Awake and one OnEnable, in that order, for the copied icon.
    EXPECT_EQ(journal, (std::vector<std::string>{"icon.Awake", "icon.OnEnable"}));

    templ->SetActive(false);
    journal.clear();
    GameObject* inactiveCopy = GameObject::Instantiate(templ);
    EXPECT_FALSE(inactiveCopy->ActiveSelf());
    EXPECT_TRUE(journal.empty());  // nothing awoken in an inactive copy
    EXPECT_EQ(inactiveCopy->GetScene(), SceneManager::GetActiveScene());
}

TEST_F(ObjectModelTest, LayersByNameAndNumber) {
    const std::pair<const char*, int> layers[] = {
        {"UI", 5},          {"Hide", 8},        {"Player", 9},   {"OnlyGround", 10},
        {"Ground", 11},     {"GroundWall", 12}, {"Monster", 13}, {"Support", 14},
        {"Invisiable", 15}, {"MenuScene", 16},  {"Default", 0}};
    for (const auto& [name, number] : layers) {
        EXPECT_EQ(LayerMask::NameToLayer(name), number) << name;
        EXPECT_EQ(LayerMask::LayerToName(number), name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    // The unknown name adds no bit: 2048 + 4096 = 6144. Shifting by the -1 that NameToLayer gives
    // for it would not be defined.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "GroundWall", "Nope"}).Value(),
              (1u << 11) | (1u << 12));
}

TEST_F(ObjectModelTest, SingleLoadReplacesScenesButKeepsLoadSurvivors) {
    GameObject* keeper = GameObject::Create("AppManager");
    // Called on the child, yet the whole tree moves: the keeper survives the load, and the child
    // is still found under it.
    GameObject::DontDestroyOnLoad(GameObject::Create("child", keeper));  // moves its root
    GameObject* doomed = GameObject::Create("login ui");
    WeakRef<GameObject> doomedRef = doomed;
    // The builder runs with the new scene already active, so a plain Create puts the map into it.
    SceneManager::RegisterSceneBuilder("Battle", [](Scene& scene) {
        GameObject::Create("map");
        EXPECT_EQ(SceneManager::GetActiveScene(), &scene);
    });

    SceneManager::LoadScene("Battle");
    EXPECT_TRUE(doomedRef);  // loads at the next frame
    Step();
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(keeper->GetScene(), SceneManager::DontDestroyOnLoadScene());
    // The scene that holds the survivors is not counted, so the battle scene is the only one.
    ASSERT_EQ(SceneManager::SceneCount(), 1);
    Scene* battle = SceneManager::GetActiveScene();
    EXPECT_EQ(battle->Name(), "Battle");
    EXPECT_EQ(battle->GetRootGameObjects()[0]->Name(), "map");
    EXPECT_EQ(GameObject::FindInScenes("AppManager/child")->GetScene(),
              SceneManager::DontDestroyOnLoadScene());

    // No builder is registered for this name, and the scene still loads. Additive loading keeps
    // the battle scene and leaves it active.
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene(), battle);
    EXPECT_TRUE(SceneManager::UnloadScene(SceneManager::GetSceneByName("Overlay")));
    EXPECT_FALSE(SceneManager::UnloadScene(battle));  // the last one stays
}

}  // namespace
}  // namespace platform::test
