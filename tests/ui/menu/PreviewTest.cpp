// The 3D previews of the global group and the hero preview widget: one shared hero model moving between
// holders and dressed through a recording model builder, its light, boss and supporter models, and
// turning the model by clicks and held buttons.
#include <optional>
#include <string>
#include <vector>

#include "DataStructs/SimpleUserData.pb.h"
#include "MenuFixture.h"
#include "framework/RecycleModelTexture.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Light.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Texture2D.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuMaterial.h"
#include "ui/menu/MenuRenderer.h"
#include "ui/menu/MeshWidget.h"
#include "ui/menu/UIPlayerView.h"

namespace Orvex::UI::test {

// A behaviour of a battle model that must not run in a menu.
class BattleBrain : public platform::Behaviour {
public:
    BattleBrain() = default;
    BattleBrain(const BattleBrain&) = default;
    PLATFORM_CLONABLE(BattleBrain)
};

// Both clips loop and the only layer starts in Idle, so a model found in Idle2 was sent there by
// the code that showed it. The first test relies on that difference.
constexpr const char* HeroStates = R"({
  "clips": [{"name": "Idle", "length": 1.0, "loop": true}, {"name": "Idle2", "length": 1.0, "loop": true}],
  "layers": [{"name": "Base", "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Idle2", "clip": "Idle2"}]}]})";

// Gives a model one renderer with a material of its own, which a MeshWidget above it can collect;
// that is why the first test counts exactly one sub-material. The signature is that of a prefab
// builder, so the supporter prefab registers this function directly.
void AddMesh(platform::GameObject& root) {
    auto* part = platform::GameObject::Create("Body", &root);
    part->AddComponent<MenuRenderer>()->SharedMaterial = MenuMaterial::Create("model", 2000);
}

// Registers the prefabs by resource path and fills the menu seams, so that the tests can run the
// preview code against small models and read back what was done to them.
class PreviewTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // These counts are static and outlive a test. Without clearing them, the exact counts of 1
        // and 0 in the boss test would depend on which tests ran before it.
        Flint::RecycleModelTexture::materialReferenceCount.clear();
        Flint::RecycleModelTexture::textureReferenceCount.clear();
        platform::Resources::RegisterPrefab(
            "Client/Characters/PlayerUI", [](platform::GameObject& root) {
                AddMesh(root);
                // The animator sits on this child and not on the root. The ModelView seam finds it
                // by the name View, so the two names must stay the same.
                platform::GameObject::Create("View", &root)
                    ->AddComponent<platform::Animator>(
                        platform::AnimatorController::FromJson("Hero", HeroStates));
            });
        platform::Resources::RegisterPrefab("Client/Monsters/Ogre", [](platform::GameObject& root) {
            // Placed on the root beside the texture recycler, so the boss test can tell a
            // component that is removed from one that is kept.
            root.AddComponent<BattleBrain>();
            auto* skin = platform::GameObject::Create("Skin", &root)
                             ->AddComponent<platform::SkinnedMeshRenderer>();
            // The boss test looks up the reference counts by these two names, Ogre_mat and
            // Ogre_tex; renaming either here breaks those checks.
            auto material = platform::Material::Create(nullptr, "Ogre_mat");
            material->SetTexture("_MainTex", platform::Texture2D::Create("Ogre_tex", 2, 2));
            skin->SetSharedMaterial(material);
            root.AddComponent<Flint::RecycleModelTexture>()->SetRenderers({skin});
            AddMesh(root);
        });
        platform::Resources::RegisterPrefab("Client/Characters/Support/Lyra", AddMesh);
        InstallRecordingBuilder();
        Panel = platform::GameObject::Create("Role", Root)->AddComponent<platform::ui::UiPanel>();
    }

    // Most of these functions append to Calls, so a test can compare the dressing steps and their
    // order as one list. ChangeHat is given no function, which the redressing test needs for its
    // log check. The lambdas that capture this are valid only while the fixture lives.
    void InstallRecordingBuilder() {
        MenuSeams& s = MenuSeams::Current();
        s.InitSkin = [this](platform::GameObject& m, const Data::SimpleUserData& d, float halo) {
            // std::to_string writes six decimals, so 0.091 becomes "0.091000" and its first five
            // characters are "0.091". The cut does not round: 0.0919 would also read "0.091".
            Calls.push_back("InitSkin " + m.Name() + " " + d.name() + " " +
                            std::to_string(halo).substr(0, 5));
        };
        s.ChangeBody = [this](platform::GameObject&, const Data::SimpleUserData& d) {
            Calls.push_back("Body " + d.name());
        };
        s.ChangeWing = [this](platform::GameObject&, const Data::SimpleUserData&) {
            Calls.push_back("Wing");
        };
        s.ChangeEffectScale = [this](platform::GameObject&, const platform::Vector3&) {
            Calls.push_back("EffectScale");
        };
        s.BeBRDF = [this](platform::GameObject&) { Calls.push_back("BRDF"); };
        s.SetWeaponTrail = [this](platform::GameObject&, bool on) {
            Calls.push_back(on ? "Trail on" : "Trail off");
        };
        s.ModelView = [](platform::GameObject& m) { return m.Find("View"); };
        // SignedIn is read on each call, so a test can sign the player out by flipping the flag
        // without installing the seam again. The pointer refers to the fixture's own Me.
        s.SignedInSummary = [this]() -> const Data::SimpleUserData* {
            return SignedIn ? &Me : nullptr;
        };
        // Only id 7 has a name, and that name matches the last part of the registered path
        // Client/Monsters/Ogre. Other ids, such as 99 in the boss test, give nullopt.
        s.BossAnimation = [](std::uint32_t id) -> std::optional<std::string> {
            if (id == 7)
                return "Ogre";
            return std::nullopt;
        };
        // Three outcomes are possible: id 1 names a registered prefab, id 2 gives a name for which
        // no prefab is registered, and other ids give no name at all.
        s.SupporterAni = [](std::uint32_t id) -> std::optional<std::string> {
            if (id == 1)
                return "Lyra";
            if (id == 2)
                return "Unmade";  // no model resource
            return std::nullopt;
        };
        Me.set_name("Ayla");
    }

    // A holder carrying the mesh widget that puts models into the menu's draw order.
    platform::Transform* Holder(const std::string& name) {
        platform::GameObject* h = platform::GameObject::Create(name, Panel->GetGameObject());
        h->AddComponent<MeshWidget>();
        return h->GetTransform();
    }

    platform::ui::UiPanel* Panel = nullptr;
    Data::SimpleUserData Me;
    bool SignedIn = true;
    // Grows for the whole test; clear it before a step whose calls are to be compared alone.
    std::vector<std::string> Calls;
};

TEST_F(PreviewTest, ShowPlayerViewDressesOneSharedModelAndMovesItBetweenHolders) {
    platform::Transform* first = Holder("RoleHolder");
    platform::Transform* second = Holder("FriendHolder");
    Step();
    platform::GameObject* a = Global->ShowPlayerView(first, Me);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "Player");
    EXPECT_EQ(a->GetTransform()->Parent(), first);
    EXPECT_EQ(Calls, (std::vector<std::string>{"InitSkin Player Ayla 0.091", "Trail off",
                                               "EffectScale", "BRDF"}));
    // Checked on a child, because setting the layer on the root alone would not be enough.
    EXPECT_EQ(a->Find("View")->Layer(), platform::LayerMask::NameToLayer("UI"));
    auto* animator = a->Find("View")->GetComponent<platform::Animator>();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Idle2");
    EXPECT_EQ(animator->updateMode(), platform::AnimatorUpdateMode::UnscaledTime);
    EXPECT_EQ(first->GetComponent<MeshWidget>()->subMaterials.size(), 1u);  // re-run over the model

    platform::GameObject* light = Global->UILight();
    EXPECT_EQ(light->Name(), "uilight");
    EXPECT_EQ(light->GetTransform()->Parent(), first);
    const platform::Vector3 euler = light->GetTransform()->LocalEulerAngles();
    EXPECT_NEAR(euler.x, 30, 1e-3);
    EXPECT_NEAR(euler.y, 260, 1e-3);
    const auto* l = light->GetComponent<platform::Light>();
    EXPECT_EQ(l->type(), platform::LightType::Directional);
    EXPECT_EQ(l->shadows(), platform::LightShadows::None);
    // NameToLayer gives an index while the mask holds one bit per layer, hence the shift: an index
    // of 5, for example, would give 32.
    EXPECT_EQ(l->cullingMask(), 1 << platform::LayerMask::NameToLayer("UI"));

    platform::GameObject* b = Global->ShowPlayerView(second, Me);
    EXPECT_EQ(b, a);
    EXPECT_EQ(a->GetTransform()->Parent(), second);
    // Zero children means that the light left the first holder along with the model.
    EXPECT_EQ(first->ChildCount(), 0);
    EXPECT_EQ(light->GetTransform()->Parent(), second);

    // The standalone call builds a separate model and leaves the shared one under the second
    // holder. The later HidePlayerView therefore acts on the shared model and its light.
    platform::GameObject* own = Global->ShowPlayerViewStandalone(first, Me);
    EXPECT_NE(own, a);
    EXPECT_EQ(own->GetTransform()->Parent(), first);

    Global->HidePlayerView();
    // Hiding deactivates the model and moves it under the UI root instead of destroying it, so the
    // pointer is still good to read here.
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(light->ActiveSelf());
    EXPECT_EQ(a->GetTransform()->Parent(), Base->UIRootTrans());
}

TEST_F(PreviewTest, RedressingNeedsTheSharedModelAndASignedInPlayer) {
    Global->ChangeBody();
    Global->ChangeLevel(3);
    Global->HidePlayerView();  // creates neither the model nor the light
    EXPECT_TRUE(Calls.empty());
    EXPECT_FALSE(Global->_playerView);

    platform::Transform* holder = Holder("RoleHolder");
    Global->ShowPlayerView(holder, Me);
    Calls.clear();
    Global->ChangeBody();
    // A body change runs BRDF before EffectScale, the reverse of the order in which ShowPlayerView
    // ends.
    EXPECT_EQ(Calls, (std::vector<std::string>{"Body Ayla", "BRDF", "EffectScale"}));
    Calls.clear();
    Global->ChangeWing();
    EXPECT_EQ(Calls, (std::vector<std::string>{"Wing", "EffectScale"}));
    Calls.clear();
    Global->ChangeHat();  // not installed: logged, the rest still runs
    EXPECT_TRUE(Logged("menu seam not installed: ChangeHat"));
    EXPECT_EQ(Calls, (std::vector<std::string>{"EffectScale"}));
    SignedIn = false;
    Calls.clear();
    Global->ChangeWing();
    // Signed out, the whole change is skipped, EffectScale included, although the shared model
    // still exists.
    EXPECT_TRUE(Calls.empty());
}

TEST_F(PreviewTest, AnUninstalledBuilderStillPlacesTheModelAndLogsEachName) {
    // Has to follow SetUp, which installed the recording functions. The prefabs stay registered,
    // so the model can still be loaded.
    MenuSeams::Reset();
    platform::GameObject* hero = Global->ShowPlayerView(Holder("RoleHolder"), Me);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->ActiveSelf());
    for (const char* name :
         {"InitSkin", "ModelView", "SetWeaponTrail", "ChangeEffectScale", "BeBRDF"})
        EXPECT_TRUE(Logged(std::string("menu seam not installed: ") + name)) << name;
    EXPECT_EQ(Global->ShowSupportView(Holder("SupportHolder"), 1), nullptr);
    EXPECT_TRUE(Logged("menu seam not installed: SupporterAni"));
}

TEST_F(PreviewTest, ABossIsBuiltAtOnceOnAnEmptyHolderElseTheNextFrameStrippedOfItsBehaviours) {
    platform::Transform* holder = Holder("BossHolder");
    Global->StartCoroutine(Global->InitBossView(7, holder));
    // No Step comes before this check: on an empty holder the coroutine gets as far as building
    // the boss before StartCoroutine returns.
    ASSERT_EQ(holder->ChildCount(), 1);
    platform::GameObject* boss = holder->GetChild(0)->GetGameObject();
    EXPECT_EQ(boss->Name(), "Boss");
    // The transform and the texture recycler alone stay, and the model's skin stays counted.
    ASSERT_EQ(boss->ComponentCount(), 2);
    EXPECT_EQ(boss->GetComponentAt(0), boss->GetTransform());
    EXPECT_NE(boss->GetComponent<Flint::RecycleModelTexture>(), nullptr);
    EXPECT_EQ(Flint::RecycleModelTexture::materialReferenceCount["Ogre_mat"], 1);
    EXPECT_EQ(Flint::RecycleModelTexture::textureReferenceCount["Ogre_tex"], 1);
    EXPECT_NEAR(boss->GetTransform()->LocalEulerAngles().y, 180, 1e-3);
    EXPECT_EQ(boss->Find("Body")->Layer(), platform::LayerMask::NameToLayer("UI"));

    // The boss is about to be destroyed, which would leave a raw pointer dangling; the weak
    // reference turns false instead.
    platform::WeakRef<platform::GameObject> old = boss;
    Global->StartCoroutine(Global->InitBossView(7, holder));
    EXPECT_EQ(holder->ChildCount(), 0);  // the old one went at once, and gave its skin back
    EXPECT_FALSE(old);
    EXPECT_EQ(Flint::RecycleModelTexture::materialReferenceCount["Ogre_mat"], 0);
    Step();
    ASSERT_EQ(holder->ChildCount(), 1);
    EXPECT_EQ(Flint::RecycleModelTexture::materialReferenceCount["Ogre_mat"], 1);

    Global->StartCoroutine(
        Global->InitBossView(99, holder));  // unknown boss: the holder is left empty
    // Gives a delayed build its frame, so an empty holder afterwards means that no boss was made
    // and not just that it was still to come.
    Step();
    EXPECT_EQ(holder->ChildCount(), 0);
}

TEST_F(PreviewTest, OnlyTheLastSupporterIsKeptAndAMissingModelGivesNone) {
    platform::Transform* holder = Holder("SupportHolder");
    platform::GameObject* lyra = Global->ShowSupportView(holder, 1);
    ASSERT_NE(lyra, nullptr);
    EXPECT_EQ(lyra->Name(), "Lyra");
    EXPECT_EQ(lyra->Layer(), platform::LayerMask::NameToLayer("UI"));
    platform::WeakRef<platform::GameObject> old = lyra;
    // The earlier supporter goes even though no new one can be loaded, so a failed call leaves the
    // holder without a model.
    EXPECT_EQ(Global->ShowSupportView(holder, 2), nullptr);
    Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(Errors.size(), 1u);  // the missing resource
}

class PlayerViewTest : public PreviewTest {
protected:
    // The buttons are assigned before Init is called on the view. Their x positions of -200 and
    // 200 keep the two 100-wide sprites apart, so a click reaches only one of them.
    void SetUp() override {
        PreviewTest::SetUp();
        platform::Transform* holder = Holder("RoleHolder");
        View = holder->GetGameObject()->AddComponent<UIPlayerView>();
        View->_btnRotateClockwise = Button("Clockwise", -200);
        View->_btnRotateAntiClockwise = Button("Anticlockwise", 200);
        View->Init();
        Step();
    }
    // The button becomes a child of Panel, so its name is the last part of the path that the tests
    // click, as in UI Root/Role/Clockwise.
    platform::ui::UiButton* Button(const std::string& name, float x) {
        auto* sprite =
            platform::ui::UiTools::AddWidget<platform::ui::UiSprite>(Panel->GetGameObject(), name);
        sprite->SetDimensions(100, 100);
        sprite->GetTransform()->SetLocalPosition({x, -400, 0});
        platform::ui::UiTools::AddWidgetCollider(sprite->GetGameObject());
        return sprite->GetGameObject()->AddComponent<platform::ui::UiButton>();
    }
    // Reads the turn that the view has added up, not the model's own angle; the click test
    // compares the two once.
    float Yaw() const { return View->TotalRotation().y; }

    UIPlayerView* View = nullptr;
};

TEST_F(PlayerViewTest, ClicksTurnByTheStepAndNothingWhileNoModelIsShown) {
    platform::ui::UiDriver::Click("UI Root/Role/Clockwise");
    EXPECT_EQ(Yaw(), 0);  // no model yet
    View->Show(Me);
    for (int i = 0; i < 4; ++i)
        platform::ui::UiDriver::Click("UI Root/Role/Clockwise");
    // Four clicks of 30 degrees make 120. Had the click before Show counted as well, this would be
    // 150.
    EXPECT_FLOAT_EQ(Yaw(), 120);
    EXPECT_NEAR(Global->_playerView->GetTransform()->LocalEulerAngles().y, 120, 1e-3);
    platform::ui::UiDriver::Click("UI Root/Role/Anticlockwise");
    EXPECT_FLOAT_EQ(Yaw(), 90);
    View->Hide();
    // The second component is the yaw. With the model hidden the call is ignored, so the total
    // stays at 90 instead of reaching 120.
    View->Rotate({0, 30});
    EXPECT_FLOAT_EQ(Yaw(), 90);
    EXPECT_FALSE(Global->_playerView->ActiveSelf());
}

TEST_F(PlayerViewTest, AHeldButtonTurnsEveryFrameAfterHalfASecondUntilReleased) {
    View->Show(Me);
    platform::ui::UiDriver::Press("UI Root/Role/Anticlockwise");
    Step(14);  // under half a second
    EXPECT_FLOAT_EQ(Yaw(), 0);
    Step(11);
    // In all 14 + 11 = 25 frames have passed. Twenty degrees at 2 a frame are 10 turning frames,
    // which leaves about 15 for the wait; the tolerance allows one frame either way. Anticlockwise
    // counts as negative.
    EXPECT_NEAR(Yaw(), -20, 2.01);  // 2 degrees a frame
    platform::ui::UiDriver::Release();
    const float released = Yaw();
    Step(10);
    EXPECT_FLOAT_EQ(Yaw(), released);
}

}  // namespace Orvex::UI::test
