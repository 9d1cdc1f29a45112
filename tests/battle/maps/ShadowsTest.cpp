// Actors' shadows: the main projector for the signed-in player's hero and cached ones for everyone
// else, monster sizes from their model's width, hidden shadows kept hidden by repeated requests,
// main projectors hidden and never cached on return, targets followed after the frame's updates and
// dropped when destroyed without returning; projector shadows and blobs from their caches.
#include "battle/maps/BlobShadowManager.h"
#include "battle/maps/ShadowManager.h"
#include "battle/team/HeroFixture.h"
#include "framework/LocalPrefabCache.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Projector.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

using platform::GameObject;
using platform::Transform;

// Asks two shadow managers for shadows on bare objects, then reads back what a player would see
// (active state, size, opacity, position) and how many cached projectors are in use. SetUp makes
// the blob shadow manager that four of the tests drive; the last test builds its own ShadowManager
// from inactive templates instead. Requests and returns show their result at once, while following
// a target and dropping a destroyed one are checked after Step().
class ShadowsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        shadows = BlobShadowManager::AddTo(*GameObject::Create("BlobShadowManager"));
        Step();
        // A fatal failure here makes the test framework skip the test body, so the tests can use
        // the manager without checking it again.
        ASSERT_EQ(BlobShadowManager::Instance(), shadows);
    }
    static Transform* Actor(const char* name) { return GameObject::Create(name)->GetTransform(); }

    BlobShadowManager* shadows = nullptr;
};

TEST_F(ShadowsTest, TheOwnHeroTakesTheMainProjectorAndOthersCachedOnes) {
    auto* own = Actor("Own");
    auto* other = Actor("Other");
    shadows->RequestShadow(own, true, 2, 0.7f);
    shadows->RequestShadow(other, false, 2, 0.7f);
    EXPECT_EQ(shadows->ProjectorOf(own), shadows->MainShadowCast());
    auto* cached = shadows->ProjectorOf(other);
    ASSERT_NE(cached, nullptr);
    EXPECT_NE(cached, shadows->MainShadowCast());
    // Two shadows are live but one is counted: the main projector is not taken from the cache, so
    // the hero's shadow never shows in this number.
    EXPECT_EQ(shadows->ProjectorCache()->UsingCount(), 1);
    for (auto* p : {shadows->ProjectorOf(own), cached}) {
        EXPECT_TRUE(p->IsVisible());
        EXPECT_EQ(p->ShadowSize(), 2);
        EXPECT_EQ(p->Opacity(), 0.7f);
        EXPECT_TRUE(p->GetGameObject()->ActiveSelf());
    }

    own->SetPosition({3, 0, 4});
    Step();
    EXPECT_EQ(shadows->MainShadowCast()->GetTransform()->Position(), (platform::Vector3{3, 0, 4}));
    // The hero stands still: a shadow put elsewhere comes back under it.
    shadows->MainShadowCast()->GetTransform()->SetPosition({9, 0, 9});
    Step();
    EXPECT_EQ(shadows->MainShadowCast()->GetTransform()->Position(), (platform::Vector3{3, 0, 4}));

    shadows->ReturnShadow(own);  // hidden, never cached
    EXPECT_FALSE(shadows->MainShadowCast()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(shadows->ProjectorCache()->UsingCount(), 1);
    // Asking again after a return has to switch the same main projector back on, since the return
    // only hid it.
    shadows->RequestShadow(own, true, 2, 0.7f);
    EXPECT_TRUE(shadows->MainShadowCast()->GetGameObject()->ActiveSelf());

    shadows->ReturnShadow(other);
    EXPECT_EQ(shadows->ProjectorCache()->UsingCount(), 0);
    // The pointer is still good after the return because the cache keeps the projector, inactive,
    // for the next request.
    EXPECT_FALSE(cached->GetGameObject()->ActiveSelf());
}

TEST_F(ShadowsTest, AHiddenShadowStaysHiddenWhenRequestedAgain) {
    auto* actor = Actor("Actor");
    shadows->RequestShadow(actor, false, 2, 0.4f);
    shadows->VisibleShadow(actor, false);
    // The second request changes the size from 2 to 3, so the checks below tell a request that
    // keeps the shadow hidden but updates it from one that is ignored.
    shadows->RequestShadow(actor, false, 3, 0.5f);
    auto* p = shadows->ProjectorOf(actor);
    EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
    EXPECT_EQ(p->ShadowSize(), 3);
    shadows->VisibleShadow(actor, true);
    EXPECT_TRUE(p->GetGameObject()->ActiveSelf());
    shadows->VisibleShadow(Actor("Unknown"), false);  // no entry: nothing
}

TEST_F(ShadowsTest, MonsterShadowsFollowTheirModelsWidth) {
    auto* bare = GameObject::Create("Bare");
    // With no renderer to measure, the size falls back to 2.
    EXPECT_EQ(BlobShadowManager::MonsterShadowSize(*bare), 2);
    auto* wide = GameObject::Create("Wide");
    auto* skin = GameObject::Create("Body", wide)->AddComponent<platform::SkinnedMeshRenderer>();
    skin->SetLocalBounds({{0, 0, 0}, {3, 2, 1}});
    // The x bound of 3 gives 2.4, a factor of 0.8. At that factor the y and z bounds would give
    // 1.6 and 0.8, so reading the wrong axis fails here.
    EXPECT_FLOAT_EQ(BlobShadowManager::MonsterShadowSize(*wide), 2.4f);
}

TEST_F(ShadowsTest, ADestroyedTargetIsDroppedAtTheNextFollow) {
    auto* gone = Actor("Gone");
    shadows->RequestShadow(gone, false, 2, 0.5f);
    ASSERT_EQ(shadows->ProjectorCache()->UsingCount(), 1);
    // ReturnShadow is never called for this actor, so the entry and its projector can be released
    // only by the manager noticing that the target is gone.
    platform::Component::Destroy(gone->GetGameObject());
    Step();
    Step();
    EXPECT_EQ(shadows->UsedCount(), 0u);
    EXPECT_EQ(shadows->ProjectorCache()->UsingCount(), 0);
}

TEST_F(ShadowsTest, ProjectorShadowsAndBlobsComeFromTheirCaches) {
    auto* blobTemplate = GameObject::Create("Blob");
    blobTemplate->AddComponent<platform::Projector>();
    blobTemplate->AddComponent<ShadowTargetFollower>();
    blobTemplate->SetActive(false);
    auto* shadowTemplate = GameObject::Create("Shadow");
    // The size of 1 marks a projector nobody has resized: the request further down passes 5, and
    // reading 1 afterwards shows that the value was not applied.
    shadowTemplate->AddComponent<platform::Projector>()->SetOrthographicSize(1);
    shadowTemplate->SetActive(false);
    auto* manager = GameObject::Create("ShadowManager")->AddComponent<ShadowManager>();
    manager->projectorPrefab = shadowTemplate;
    manager->blobProjectorPrefab = blobTemplate;
    // Both templates have to be set before this step, after which the caches are found already
    // filled with 8 and 16 spare copies.
    Step();
    ASSERT_EQ(ShadowManager::Instance(), manager);
    EXPECT_EQ(manager->ProjectorCache()->CachedCount(), 8);
    EXPECT_EQ(manager->BlobCache()->CachedCount(), 16);

    auto* target = Actor("Target");
    // The second pass asks for the same target again. It must reuse the first blob, so the use
    // count stays at 1, and the size must stay 0.6 instead of being scaled a second time.
    for (int i = 0; i < 2; ++i) {
        manager->RequestBlob(target, 2, 4.3f);
        EXPECT_FLOAT_EQ(manager->BlobOf(target)->orthographicSize(), 0.6f) << i;
    }
    EXPECT_EQ(manager->BlobCache()->UsingCount(), 1);
    manager->RequestShadow(target, 5, 4.3f);  // no dynamic target: recorded, not sized
    EXPECT_EQ(manager->ShadowOf(target)->orthographicSize(), 1);
    manager->ReturnBlob(target);
    manager->ReturnShadow(target);
    EXPECT_EQ(manager->BlobCache()->UsingCount(), 0);
    EXPECT_EQ(manager->ProjectorCache()->UsingCount(), 0);
}

}  // namespace
}  // namespace Orvex::Data::Test
