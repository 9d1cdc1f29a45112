// Rendering state: material copies and property blocks, hiding and showing views, world bounds,
// particle systems stopping with their inactive children, weapon trails.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RendererVisibility.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeaponTrail.h"

namespace platform::test {
namespace {

using RenderingTest = EngineFixture;

TEST_F(RenderingTest, OwnMaterialsAreCopiesAndBlocksLeaveMaterialsAlone) {
    auto shared = Material::Create(Shader::Find("Flint/FlintOutline"));
    ASSERT_NE(shared->shader(), nullptr);
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // The first material() call gives this renderer its own copy and later calls return that same
    // copy, so both writes land on one object while the shared material keeps its values.
    a->material()->SetFloat("_BlendAmount", 0.5f);
    a->material()->SetRenderQueue(3100);
    EXPECT_EQ(a->material()->Name(), "Flint/FlintOutline (Instance)");
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_FLOAT_EQ(shared->GetFloat("_BlendAmount"), 0.0f);
    EXPECT_EQ(shared->renderQueue(), 2000);
    MaterialPropertyBlock block;
    block.SetColor("_ApplyColor", Color::Red());
    // The block is stored on the renderer, not on the material it draws with, so the colour can be
    // read back from b while the shared material never gains the property.
    b->SetPropertyBlock(block);
    MaterialPropertyBlock read;
    b->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_ApplyColor"), Color::Red());
    EXPECT_FALSE(shared->HasProperty("_ApplyColor"));
}

TEST_F(RenderingTest, HideAndShowRestoreOnlyWhatWasOnAndBoundsFollowTheTransform) {
    auto* root = GameObject::Create("View");
    auto* on = root->AddComponent<MeshRenderer>();
    auto* off = GameObject::Create("Off", root)->AddComponent<MeshRenderer>();
    off->SetEnabled(false);
    auto* hiddenChild = GameObject::Create("Inactive", root);
    auto* inactive = hiddenChild->AddComponent<MeshRenderer>();
    hiddenChild->SetActive(false);
    // The search counts disabled renderers and those on inactive objects too: on, off and inactive
    // make three.
    EXPECT_EQ(RendererVisibility::GetAll(*root).size(), 3u);
    RendererVisibility view;
    view.Hide(*root);
    // A second Hide must not record the already hidden state as the one to restore, or Show would
    // leave everything off.
    view.Hide(*root);
    EXPECT_FALSE(on->enabled());
    EXPECT_FALSE(inactive->enabled());
    view.Show();
    EXPECT_TRUE(on->enabled());
    EXPECT_FALSE(off->enabled());
    EXPECT_TRUE(inactive->enabled());

    on->SetLocalBounds(Bounds({0, 1, 0}, {2, 2, 2}));
    root->GetTransform()->SetPosition({10, 0, 0});
    root->GetTransform()->SetLocalScale({2, 2, 2});
    // The local centre (0, 1, 0) is scaled by 2 to (0, 2, 0) and then moved by 10 along x; the
    // local size of 2 becomes 4.
    const Bounds world = on->bounds();
    EXPECT_NEAR(world.center.x, 10, 1e-4f);
    EXPECT_NEAR(world.center.y, 2, 1e-4f);
    EXPECT_NEAR(world.size().x, 4, 1e-4f);
}

TEST_F(RenderingTest, ParticleSystemsLiveOutTheirParticlesAndCountInactiveChildren) {
    auto* root = GameObject::Create("Effect");
    auto* main = root->AddComponent<ParticleSystem>();
    main->SetLoop(false);
    main->SetDuration(1);
    main->SetStartLifetime(0.5f);
    auto* childObject = GameObject::Create("Sparks", root);
    auto* child = childObject->AddComponent<ParticleSystem>();
    child->SetLoop(true);
    // Emission for 1 second plus the 0.5 seconds the last particle lives; the looping child adds
    // nothing.
    EXPECT_FLOAT_EQ(main->TotalDuration(), 1.5f);
    Steps(10, 0.05f);
    EXPECT_TRUE(main->isPlaying());
    EXPECT_EQ(main->particleCount(), 5);
    childObject->SetActive(false);  // an inactive child still playing keeps the effect alive
    // By now 2.5 seconds have passed, beyond the 1.5 that main needs, so only the child can still
    // hold the effect open.
    Steps(40, 0.05f);
    EXPECT_TRUE(main->IsStopped(false));
    EXPECT_FALSE(main->IsStopped(true));
    main->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(main->IsStopped(true));
    main->Play();
    Steps(5, 0.05f);
    main->Stop(false);
    EXPECT_TRUE(main->IsAlive(false));  // particles live out their time
    // Eleven steps make 0.55 seconds, so even a particle emitted just before the stop has outlived
    // its 0.5.
    Steps(11, 0.05f);
    EXPECT_FALSE(main->IsAlive(false));
}

TEST_F(RenderingTest, WeaponTrailRecordsWhileActiveAndFadesOut) {
    auto* go = GameObject::Create("Sword");
    auto* trail = go->AddComponent<WeaponTrail>();
    trail->Init(0.1f, 4);
    Steps(3, 0.02f);
    EXPECT_TRUE(trail->Points().empty());
    trail->Activate();
    for (int i = 0; i < 6; ++i) {
        go->GetTransform()->SetPosition({static_cast<float>(i), 0, 0});
        Step(0.02f);
    }
    // Six positions were passed but only the latest four are kept, newest first, so the front
    // point is the one at x = 5.
    EXPECT_EQ(trail->Points().size(), 4u);
    EXPECT_FLOAT_EQ(trail->Points().front().position.x, 5.0f);
    trail->StopSmoothly(0.1f);
    // The fade lasts 0.1 seconds: after 0.04 the trail is fainter but still active, and after 0.12
    // it has switched itself off and dropped its points.
    Steps(2, 0.02f);
    EXPECT_TRUE(trail->IsActive());
    EXPECT_LT(trail->Alpha(), 1.0f);
    Steps(4, 0.02f);
    EXPECT_FALSE(trail->IsActive());
    EXPECT_TRUE(trail->Points().empty());
}

}  // namespace
}  // namespace platform::test
