// The hero's model builder: repeated builds, the default body, the default weapon written back,
// body swaps that keep the parts, the ghost look, fashions without a Show row, and a pooled body
// taken again.
#include "DataStructs/SimpleUserData.pb.h"
#include "HeroFixture.h"
#include "battle/team/MakePlayer.h"
#include "battle/team/PlayerView.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

// Drives MakePlayer through whole builds and single-part changes, then compares the pointers it
// hands out to tell which parts were kept, moved or made anew. A test takes a fresh maker from
// Builder(), fills a summary with Summary() and calls InitSkin first, since the later change calls
// work on the model that it built. Objects that were let go are checked after a Step(), and faults
// are read from the fixture's `errors` list.
class MakePlayerTest : public HeroFixture {
protected:
    MakePlayer* Builder() {
        return platform::GameObject::Create("Hero")->AddComponent<MakePlayer>();
    }
    // The arguments follow the order of the fashion fields: hat, weapon, wing, body. A 0 means no
    // fashion: no hat or wing, the default body, and the weapon from the artifact model, here
    // "artifact_mod_7".
    static SimpleUserData Summary(std::uint32_t hat, std::uint32_t weapon, std::uint32_t wing,
                                  std::uint32_t body) {
        SimpleUserData summary;
        summary.set_fashion1(hat);
        summary.set_fashion2(weapon);
        summary.set_fashion3(wing);
        summary.set_fashion4(body);
        summary.set_artifactmodel("artifact_mod_7");
        return summary;
    }
    static platform::Transform* Parent(platform::GameObject* part) {
        return part->GetTransform()->Parent();
    }
};

TEST_F(MakePlayerTest, TheSameSummaryTwiceKeepsBodyAndWeaponAndRebuildsWingAndHat) {
    auto* maker = Builder();
    auto summary = Summary(1, 0, 3, 0);
    maker->InitSkin(summary, {});
    auto* body = maker->CurrentView();
    auto* weapon = maker->WeaponGo();
    auto* wing = maker->CurrentWing();
    auto* hat = maker->CurrentHat();
    ASSERT_TRUE(body && weapon && wing && hat);
    // The parts must hang on the bones of the body just built, so the expected parents are asked
    // of that view and not looked up by name.
    EXPECT_EQ(Parent(hat), body->Get(body->HatRootBone));
    EXPECT_EQ(Parent(weapon), body->Get(body->WeaponRootBone));
    maker->InitSkin(summary, {});
    EXPECT_EQ(maker->CurrentView(), body);
    EXPECT_EQ(maker->WeaponGo(), weapon);
    EXPECT_NE(maker->CurrentWing(), wing);
    EXPECT_NE(maker->CurrentHat(), hat);
    // The replaced wing goes with the next step, so its old pointer is tested only after one has
    // run.
    Step();
    EXPECT_FALSE(platform::EngineObject::IsAlive(wing));
}

TEST_F(MakePlayerTest, DefaultsForABodyWithoutARowAndAnEmptyWeaponModel) {
    struct Case {
        std::uint32_t body, gender, artifact;
        const char* model;
        const char* weapon;
    };
    // Body 99 has no row and falls back to the default model, while body 4 has one and uses its
    // Show model. Gender 1 picks the girl's variant in both families, spelled "_Girl" for the
    // default model and "_girl" for Show. Artifact 0 gives "Weapon1" and artifact 7 gives
    // "artifact_mod_7".
    for (const Case c :
         {Case{99, 0, 0, "Client/Characters/Model/PlayerModel_LV3", "Weapon1"},
          Case{0, 1, 7, "Client/Characters/Model/PlayerModel_LV3_Girl", "artifact_mod_7"},
          Case{4, 1, 0, "Client/Characters/Show/show_4_girl", "Weapon1"}}) {
        auto* maker = Builder();
        auto summary = Summary(0, 0, 0, c.body);
        summary.set_gender(c.gender);
        // Summary() fills in an artifact model, and only an empty one makes InitSkin choose the
        // weapon itself and write its name back into the summary.
        summary.clear_artifactmodel();
        summary.mutable_dbsimpledata()->set_artifact(c.artifact);
        maker->InitSkin(summary, {});
        EXPECT_EQ(maker->UseModel(), c.model);
        EXPECT_EQ(summary.artifactmodel(), c.weapon);
        EXPECT_EQ(maker->UseWeapon(), std::string("Client/Weapon/") + c.weapon);
    }
    // The list is not cleared between the cases, so this one check covers all three: a body
    // without a row takes the default silently, unlike a hat, weapon or wing without one.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MakePlayerTest, ABodySwapMovesWeaponWingAndHatToTheNewBones) {
    auto* maker = Builder();
    auto summary = Summary(1, 0, 3, 0);
    maker->InitSkin(summary, {});
    auto* weapon = maker->WeaponGo();
    auto* wing = maker->CurrentWing();
    auto* hat = maker->CurrentHat();
    auto* old = maker->CurrentView();
    summary.set_fashion4(4);
    maker->ChangeBody(summary);
    auto* body = maker->CurrentView();
    ASSERT_NE(body, old);
    EXPECT_EQ(maker->UseModel(), "Client/Characters/Show/show_4_boy");
    EXPECT_EQ(maker->WeaponGo(), weapon);
    // The weapon is the same object as before, so its parent shows whether it was moved. Left on
    // the old body's bone, it would not follow the new one.
    EXPECT_EQ(Parent(weapon), body->Get(body->WeaponRootBone));
    EXPECT_EQ(Parent(wing), body->Get(body->WingRootBone));
    EXPECT_EQ(Parent(hat), body->Get(body->HatRootBone));
    EXPECT_EQ(Parent(body->GetGameObject()), maker->Holder());
}

TEST_F(MakePlayerTest, TheGhostLookDropsTheWingAndTheXRayReachesBodyWeaponAndHat) {
    auto* maker = Builder();
    auto summary = Summary(1, 0, 3, 0);
    maker->InitSkin(summary, {});
    maker->BeXray();
    EXPECT_EQ(maker->CurrentView()->BodyRenderer()->material()->shader()->Name(),
              MakePlayer::XRayShader);
    // The wing is remembered before the change because CurrentWing() is null afterwards. The old
    // pointer then shows that the wing was destroyed and not merely forgotten.
    auto* wing = maker->CurrentWing();
    maker->BeGhost();
    EXPECT_EQ(maker->CurrentWing(), nullptr);
    Step();
    EXPECT_FALSE(platform::EngineObject::IsAlive(wing));
    // The ghost look is told by the name of the body's material, whereas the X-ray look above is
    // told by its shader.
    EXPECT_EQ(maker->CurrentView()->BodyRenderer()->sharedMaterial()->Name(),
              "nanzhu_lv3_body_ghost");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MakePlayerTest, FashionsWithoutAShowRowAreLoggedAndTheRestIsBuilt) {
    struct Case {
        SimpleUserData summary;
        const char* error;
        const char* weapon;
        bool wing, hat;
    };
    // Each case has one bad id. Weapon 99 falls back to the artifact model, wing 98 is left out
    // while hat 1 is built, and hat 97 is left out while weapon 2 and wing 3 are built.
    for (const Case& c : {Case{Summary(0, 99, 0, 0), "skinWeapon Err:fashion 99",
                               "Client/Weapon/artifact_mod_7", false, false},
                          Case{Summary(1, 0, 98, 0), "SkinWing Err:fashion 98",
                               "Client/Weapon/artifact_mod_7", false, true},
                          Case{Summary(97, 2, 3, 0), "SkinHat Err:fashion 97",
                               "Client/Characters/Show/show_2", true, false}}) {
        errors.clear();
        auto* maker = Builder();
        // The build takes a copy because the case is const and InitSkin may write a weapon name
        // into the summary it is given.
        auto summary = c.summary;
        maker->InitSkin(summary, {});
        ASSERT_EQ(errors.size(), 1u) << c.error;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_EQ(maker->UseWeapon(), c.weapon);
        EXPECT_EQ(maker->CurrentWing() != nullptr, c.wing) << c.error;
        EXPECT_EQ(maker->CurrentHat() != nullptr, c.hat) << c.error;
        EXPECT_NE(maker->CurrentView(), nullptr);
    }
}

TEST_F(MakePlayerTest, AMissingBodyOrWeaponResourceKeepsTheModel) {
    auto* maker = Builder();
    auto summary = Summary(0, 0, 0, 0);
    maker->InitSkin(summary, {});
    auto* body = maker->CurrentView();
    auto* weapon = maker->WeaponGo();
    summary.set_artifactmodel("no_such_weapon");
    maker->ChangeWeapon(summary);
    EXPECT_EQ(maker->WeaponGo(), weapon);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Client/Weapon/no_such_weapon"), std::string::npos) << errors[0];
    // The row for body 6 is loaded last so that it is in force when ChangeBody looks it up. Its
    // "no_such_body" with gender 0 gives the path ending in "no_such_body_boy".
    LoadHeroTables();
    tables.Load<Config::ShowTable>(
        R"({"Contents": {"6": {"Name": "n", "Ani": "no_such_body", "Type": 4}}})");
    summary.set_fashion4(6);
    maker->ChangeBody(summary);
    EXPECT_EQ(maker->CurrentView(), body);
    // The weapon's error is still in the list, so the body's is looked for at the end.
    EXPECT_NE(errors.back().find("Client/Characters/Show/no_such_body_boy"), std::string::npos)
        << errors.back();
}

// The next battle's hero takes the body the last one gave back to the pool: a death or victory
// state left on it would never return to the run, and the hero would stand still.
TEST_F(MakePlayerTest, APooledBodyTakenAgainStartsAtItsDefaultState) {
    // The pool must be there before the first build, or OnReuse would have nowhere to put the body
    // back.
    platform::GameObject::Create("Pools")->AddComponent<Flint::OXPoolManager>();
    for (const char* last : {"Death", "victory"}) {
        auto* maker = Builder();
        auto summary = Summary(0, 0, 0, 0);
        maker->InitSkin(summary, {});
        PlayerView* body = maker->CurrentView();
        ASSERT_NE(body, nullptr);
        auto* animator = body->GetComponent<platform::Animator>();
        ASSERT_NE(animator, nullptr);
        animator->Play(last);
        animator->SetBool("IsRun", true);
        // The step lets the animator really enter the state, which the next line makes sure of.
        // Otherwise the later "Idle" could be a state that was never left.
        Step();
        ASSERT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, last);
        maker->OnReuse();
        auto* next = Builder();
        next->InitSkin(summary, {});
        ASSERT_EQ(next->CurrentView(), body) << "the pool hands out the same body";
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Idle") << last;
        EXPECT_FALSE(animator->GetBool("IsRun")) << last;
        // The body goes back once more, so the second round also begins with it in the pool.
        next->OnReuse();
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
