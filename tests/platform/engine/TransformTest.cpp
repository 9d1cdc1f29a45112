#include "EngineFixture.h"
#include "platform/engine/Transform.h"

namespace platform::test {
namespace {

class TransformTest : public EngineFixture {};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTest, WorldPlacementComposesPositionRotationAndScaleDownTheTree) {
    Transform* parent = GameObject::Create("parent")->GetTransform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));  // +z turns to +x
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("child", parent->GetGameObject())->GetTransform();
    child->SetLocalPosition({0, 0, 1});

    ExpectNear(child->Position(), {12, 0, 0});
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->Right(), {0, 0, -1});
    ExpectNear(child->LossyScale(), {2, 2, 2});
    ExpectNear(parent->TransformPoint({0, 1, 1}), {12, 2, 0});
    ExpectNear(parent->InverseTransformPoint({12, 2, 0}), {0, 1, 1});
    ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(parent->InverseTransformDirection({1, 0, 0}), {0, 0, 1});

    child->SetPosition({10, 0, -4});
    ExpectNear(child->LocalPosition(), {2, 0, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldPlacementOrLocalValues) {
    Transform* a = GameObject::Create("a")->GetTransform();
    a->SetLocalPosition({5, 0, 0});
    a->SetLocalScale({2, 2, 2});
    Transform* b = GameObject::Create("b")->GetTransform();
    b->SetLocalPosition({1, 1, 1});
    b->SetLocalRotation(Quaternion::Euler(0, 30, 0));

    b->SetParent(a);  // keeps world
    ExpectNear(b->Position(), {1, 1, 1});
    ExpectNear(b->LocalPosition(), {-2, 0.5f, 0.5f});
    ExpectNear(b->LossyScale(), {1, 1, 1});
    EXPECT_EQ(b->Rotation(), Quaternion::Euler(0, 30, 0));

    b->SetParent(nullptr, false);  // keeps local values
    ExpectNear(b->Position(), {-2, 0.5f, 0.5f});
    EXPECT_EQ(b->GetGameObject()->GetScene(), SceneManager::GetActiveScene());

    a->SetParent(b);
    b->SetParent(a);  // would make a cycle: refused
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_FALSE(Logged.empty());
}

TEST_F(TransformTest, ReparentUnderInactiveParentDeactivates) {
    GameObject* hidden = GameObject::Create("pool");
    hidden->SetActive(false);
    GameObject* effect = GameObject::Create("effect");
    effect->AddComponent<Recorder>(journal, "fx");
    effect->GetTransform()->SetParent(hidden->GetTransform());
    EXPECT_FALSE(effect->ActiveInHierarchy());
    EXPECT_EQ(journal.back(), "fx.OnDisable");
    effect->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(journal.back(), "fx.OnEnable");
}

TEST_F(TransformTest, LookAtFacesTheTarget) {
    Transform* eye = GameObject::Create("eye")->GetTransform();
    eye->SetPosition({1, 0, 1});
    eye->LookAt(Vector3{1, 0, 5});
    ExpectNear(eye->Forward(), {0, 0, 1});
    eye->LookAt(Vector3{-3, 0, 1});
    ExpectNear(eye->Forward(), {-1, 0, 0});
    ExpectNear(eye->Up(), {0, 1, 0});
    eye->LookAt(Vector3{1, 0, 1});  // no direction: unchanged
    ExpectNear(eye->Forward(), {-1, 0, 0});
}

}  // namespace
}  // namespace platform::test
