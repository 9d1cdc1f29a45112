/*
 * Checks how transforms combine local values into world placement, and that stored world values
 * don't go stale. The first tests use hand-worked numbers with a small tolerance: composition,
 * reparenting, activation and LookAt. The later ones recompute the answer from local values and
 * demand exact equality, mostly bit for bit, after writes at various levels of the tree. They read
 * before they write, because a value that was never read can't be stale. PlacementRevision must
 * change when an object's world placement may have changed, and stay put for reads and for writes
 * of the bits already held.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Transform.h"

namespace platform::test {
namespace {

class TransformTest : public EngineFixture {};

// Compares by component with a tolerance, since rotations built from angles carry rounding errors
// that would defeat exact equality.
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

    // Scale applies first, then rotation, then position: (0,0,1) becomes (0,0,2), turns to
    // (2,0,0), and adding (10,0,0) gives (12,0,0).
    ExpectNear(child->Position(), {12, 0, 0});
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->Right(), {0, 0, -1});
    ExpectNear(child->LossyScale(), {2, 2, 2});
    ExpectNear(parent->TransformPoint({0, 1, 1}), {12, 2, 0});
    ExpectNear(parent->InverseTransformPoint({12, 2, 0}), {0, 1, 1});
    // A direction is rotated only and keeps its length, whereas a vector is scaled too, hence 1
    // here and 2 in the next check.
    ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(parent->InverseTransformDirection({1, 0, 0}), {0, 0, 1});

    child->SetPosition({10, 0, -4});
    // The inverse order: subtracting the parent's position leaves (0,0,-4), turning back gives
    // (4,0,0), and dividing by the scale gives (2,0,0).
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
    // (1,1,1) minus (5,0,0) is (-4,1,1), halved by the parent's scale of 2. The local scale has to
    // become 0.5 for the world scale to stay 1.
    ExpectNear(b->LocalPosition(), {-2, 0.5f, 0.5f});
    ExpectNear(b->LossyScale(), {1, 1, 1});
    EXPECT_EQ(b->Rotation(), Quaternion::Euler(0, 30, 0));

    b->SetParent(nullptr, false);  // keeps local values
    // The former local values are now read as world values, so the object moves. As a root it
    // belongs to the active scene.
    ExpectNear(b->Position(), {-2, 0.5f, 0.5f});
    EXPECT_EQ(b->GetGameObject()->GetScene(), SceneManager::GetActiveScene());

    a->SetParent(b);
    b->SetParent(a);  // would make a cycle: refused
    // a already hangs under b, so b stays a root. The refusal is logged rather than thrown.
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_FALSE(Logged.empty());
}

TEST_F(TransformTest, ReparentUnderInactiveParentDeactivates) {
    GameObject* hidden = GameObject::Create("pool");
    hidden->SetActive(false);
    GameObject* effect = GameObject::Create("effect");
    effect->AddComponent<Recorder>(journal, "fx");
    // The effect's own active flag is never touched. Activity follows from the parents, so moving
    // under the inactive pool raises OnDisable, and leaving it raises OnEnable.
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
    // The target is the eye's own position, so the difference has zero length and gives no
    // direction to face.
    eye->LookAt(Vector3{1, 0, 1});  // no direction: unchanged
    ExpectNear(eye->Forward(), {-1, 0, 0});
}

// World values are kept between reads: every kind of write at or above an object must show in its
// next read, bit for bit what the walk up the tree gives.
TEST_F(TransformTest, CachedWorldValuesFollowEveryWriteAtOrAboveThem) {
    Transform* top = GameObject::Create("top")->GetTransform();
    Transform* mid = GameObject::Create("mid", top->GetGameObject())->GetTransform();
    Transform* leaf = GameObject::Create("leaf", mid->GetGameObject())->GetTransform();
    Transform* other = GameObject::Create("other")->GetTransform();
    other->SetLocalPosition({-4, 2, 7});
    other->SetLocalRotation(Quaternion::Euler(10, 0, 40));
    mid->SetLocalPosition({0, 1, 2});
    mid->SetLocalRotation(Quaternion::Euler(0, 35, 0));
    leaf->SetLocalPosition({1, 0, 0.5f});

    // Rebuilds the leaf's world values from local ones and compares exactly. Float products depend
    // on grouping, so the loop has to multiply in the same order as the transform does. The leaf
    // needs a parent, and keeps mid throughout the cases.
    const auto expectFresh = [&] {
        const Transform* up = leaf->Parent();
        EXPECT_EQ(leaf->Position(), up->TransformPoint(leaf->LocalPosition()));
        Quaternion rotation = leaf->LocalRotation();
        Vector3 scale = leaf->LocalScale();
        for (; up; up = up->Parent()) {
            // The ancestor goes on the left: its rotation is applied after those below it.
            rotation = up->LocalRotation() * rotation;
            scale = Vector3::Scale(up->LocalScale(), scale);
        }
        EXPECT_EQ(leaf->Rotation(), rotation);
        EXPECT_EQ(leaf->LossyScale(), scale);
    };
    // The cases share one tree and run in order, each starting from what the last one left. Taking
    // mid back under top, for example, relies on the case before it having moved mid away.
    struct Case {
        const char* name;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"top local position",
         [&] {
             top->SetLocalPosition({3, 0, -1});
         }},
        {"top local rotation", [&] { top->SetLocalRotation(Quaternion::Euler(0, 80, 5)); }},
        {"top local scale",
         [&] {
             top->SetLocalScale({2, 1, 3});
         }},
        {"mid euler angles",
         [&] {
             mid->SetLocalEulerAngles({0, -20, 10});
         }},
        {"mid world position",
         [&] {
             mid->SetPosition({5, 5, 5});
         }},
        {"mid world rotation", [&] { mid->SetRotation(Quaternion::Euler(30, 0, 0)); }},
        {"mid rotated in place",
         [&] {
             mid->Rotate({0, 15, 0});
         }},
        {"mid rotated in the world",
         [&] {
             mid->Rotate({0, 15, 0}, Space::World);
         }},
        {"mid translated",
         [&] {
             mid->Translate({1, 0, 0});
         }},
        {"mid looks at a point",
         [&] {
             mid->LookAt(Vector3{9, 0, 9});
         }},
        {"leaf local position",
         [&] {
             leaf->SetLocalPosition({0, 2, 0});
         }},
        {"mid under another parent, local kept", [&] { mid->SetParent(other, false); }},
        {"mid back under top, world kept", [&] { mid->SetParent(top, true); }},
        {"mid made a root", [&] { mid->SetParent(nullptr); }},
        {"top adopts mid again", [&] { mid->SetParent(top); }},
        {"top's children detached", [&] { top->DetachChildren(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectFresh();  // read and so kept
        const std::uint32_t revision = leaf->PlacementRevision();
        c.write();
        EXPECT_NE(leaf->PlacementRevision(), revision);
        // Not read since that write: watched, it still changes at the next one.
        const std::uint32_t watched = leaf->WatchedRevision();
        // The root differs by case: usually top, but other after the reparenting, and mid itself
        // once detached. Raising it by 0.5 moves the leaf in each of them.
        leaf->Root()->SetLocalPosition(leaf->Root()->LocalPosition() + Vector3{0, 0.5f, 0});
        EXPECT_NE(leaf->PlacementRevision(), watched);
        expectFresh();
    }
    // A clone starts from the template's local values, not from the template's kept world values.
    Transform* copy =
        GameObject::Instantiate(leaf->GetGameObject(), other->GetGameObject())->GetTransform();
    // The clone has a different parent from its template, so a copied world value would give the
    // wrong place here.
    EXPECT_EQ(copy->Position(), other->TransformPoint(leaf->LocalPosition()));
    // Reads alone keep the revision.
    const std::uint32_t revision = leaf->PlacementRevision();
    expectFresh();
    EXPECT_EQ(leaf->PlacementRevision(), revision);

    // A world write of the very bits held is no move (a position or a rotation); one that differs only
    // in a zero's sign is.
    Transform* root = GameObject::Create("root")->GetTransform();
    Transform* child = GameObject::Create("child", root->GetGameObject())->GetTransform();
    root->SetPosition({0, 1, 0});
    child->SetLocalPosition({1, 0, 0});
    EXPECT_EQ(child->Position(), Vector3(1, 1, 0));
    const std::uint32_t held = child->PlacementRevision();
    // Writing the same position again must not invalidate the child, so its revision stays.
    root->SetPosition({0, 1, 0});
    EXPECT_EQ(child->PlacementRevision(), held);
    // -0.0f == 0.0f is true, so a comparison with == would drop this write. Comparing bits keeps
    // it, and the signbit check confirms that the sign was stored.
    root->SetPosition({-0.0f, 1, 0});
    EXPECT_NE(child->PlacementRevision(), held);
    EXPECT_TRUE(std::signbit(root->Position().x));
    root->SetRotation(Quaternion::Euler(0, 30, 0));
    const Vector3 turnedTo = child->Position();
    const std::uint32_t turned = child->PlacementRevision();
    root->SetRotation(root->Rotation());
    EXPECT_EQ(child->PlacementRevision(), turned);
    EXPECT_EQ(child->Position(), turnedTo);
    // One degree more is a real turn, which shows that the unchanged revision above wasn't simply
    // stuck.
    root->SetRotation(Quaternion::Euler(0, 31, 0));
    EXPECT_NE(child->PlacementRevision(), turned);
    // As for local writes of the bits held (a pooled effect scaled to its scale at every play).
    const std::uint32_t local = child->PlacementRevision();
    // Reading makes the child's world value current again, so if either of the next two writes
    // counted as a change, the revision would show it.
    child->Position();
    root->SetLocalScale(root->LocalScale());
    root->SetLocalRotation(root->LocalRotation());
    EXPECT_EQ(child->PlacementRevision(), local);
    root->SetLocalScale({1, 1, -0.0f});
    EXPECT_NE(child->PlacementRevision(), local);
    mid->SetPosition(leaf->Position());  // through a parent: its local value is what is compared
    expectFresh();
}

TEST_F(TransformTest, WorldRotationWritesDivideByTheParentsCurrentRotation) {
    // The parent's inverse world rotation is kept between writes: every move above it, and a new
    // parent, must show in the next child write and direction conversion.
    Transform* top = GameObject::Create("top")->GetTransform();
    Transform* mid = GameObject::Create("mid", top->GetGameObject())->GetTransform();
    Transform* child = GameObject::Create("child", mid->GetGameObject())->GetTransform();
    Transform* other = GameObject::Create("other")->GetTransform();
    other->SetLocalRotation(Quaternion::Euler(0, 0, 65));
    const Quaternion wanted = Quaternion::Euler(12, 34, 56);
    const Vector3 direction{0.25f, -1, 3};
    // Sets the child's world rotation, then checks the local rotation that results: the inverse of
    // the parent's world rotation times the wanted one. An outdated inverse would leave the child
    // turned by the parent's earlier rotation.
    const auto expectDivided = [&] {
        child->SetRotation(wanted);
        const Quaternion above = child->Parent()->Rotation();
        const Quaternion local = Quaternion::Inverse(above) * wanted;
        // memcmp is stricter than ==, as it also tells 0 from -0.
        EXPECT_EQ(std::memcmp(&child->LocalRotation(), &local, sizeof local), 0);
        const Vector3 back = Quaternion::Inverse(child->Rotation()) * direction;
        // This conversion divides by the child's own world rotation, not the parent's, so it
        // exercises a second inverse.
        const Vector3 got = child->InverseTransformDirection(direction);
        EXPECT_EQ(std::memcmp(&got, &back, sizeof got), 0);
    };
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"first write", [] {}},
        {"top turned", [&] { top->SetLocalRotation(Quaternion::Euler(0, 40, 0)); }},
        {"mid turned in the world", [&] { mid->SetRotation(Quaternion::Euler(20, 0, 0)); }},
        {"mid rotated in place",
         [&] {
             mid->Rotate({0, 0, 15});
         }},
        {"child under another parent", [&] { child->SetParent(other); }},
        {"child back under mid", [&] { child->SetParent(mid, false); }},
        {"top put under another", [&] { top->SetParent(other); }},
    };
    // The moves build on one another, covering a turn two levels up, a turn of the parent, a
    // change of parent, and finally a new level above top.
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        move();
        expectDivided();
        expectDivided();  // the kept value the second time
    }
}

// The conversions as the operators compute them, one level at a time.
Vector3 ReferencePoint(const Transform* t, Vector3 p) {
    // Walks from the given level to the root, applying scale, rotation and position at each. A
    // null transform returns the point unchanged.
    for (; t; t = t->Parent()) {
        p = t->LocalRotation() * Vector3::Scale(t->LocalScale(), p) + t->LocalPosition();
    }
    return p;
}

Vector3 ReferenceInverse(const Transform* t, const Vector3& p) {
    // Recursion undoes the root first and this level last, the reverse of the order in
    // ReferencePoint.
    const Vector3 inParent = t->Parent() ? ReferenceInverse(t->Parent(), p) : p;
    const Vector3 v = Quaternion::Inverse(t->LocalRotation()) * (inParent - t->LocalPosition());
    const Vector3& s = t->LocalScale();
    // A collapsed axis can't be inverted, so it yields 0 instead of the infinity or NaN that
    // dividing by zero would give.
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

// Unlike ==, this tells 0 from -0, which is why some test points and positions contain -0.0f.
bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(TransformTest, ConversionsGiveTheOperatorsBitsThroughEveryChangeAndDepth) {
    // Deeper than a conversion walks in one go, with turned, scaled, collapsed and unit levels.
    std::vector<Transform*> chain;
    GameObject* parent = nullptr;
    // Levels divisible by 3 stay unturned, and levels 1, 5, 9 and so on are scaled unevenly. Level
    // 5 is both turned and scaled, while level 0 has neither.
    for (int i = 0; i < 40; ++i) {
        GameObject* o = GameObject::Create("level", parent);
        Transform* t = o->GetTransform();
        t->SetLocalPosition({0.3f * static_cast<float>(i), -1.7f, 0.01f * static_cast<float>(i)});
        if (i % 3 != 0) {
            t->SetLocalRotation(Quaternion::Euler(7.0f * static_cast<float>(i), 13, -5));
        }
        if (i % 4 == 1) {
            t->SetLocalScale({1.1f, 0.9f, 1.3f});
        } else if (i == 6) {
            // Level 6 flattens the y axis, so inverse conversions for the levels below it must
            // pass through the zero-scale rule.
            t->SetLocalScale({1, 0, 1});
        }
        chain.push_back(t);
        parent = o;
    }
    const Vector3 points[] = {{0, 0, 0}, {-0.0f, 0, -0.0f}, {1.5f, -2.25f, 3.125f}, {1e5f, 3, -7}};
    const auto expectSame = [&] {
        // The picks are the root, a level above the flattened one, two neighbours 32 and 33 levels
        // deep, and the end of the 40-level chain.
        for (Transform* t : {chain[0], chain[5], chain[31], chain[32], chain[39]}) {
            for (const Vector3& p : points) {
                EXPECT_TRUE(SameBits(t->TransformPoint(p), ReferencePoint(t, p)));
                EXPECT_TRUE(SameBits(t->InverseTransformPoint(p), ReferenceInverse(t, p)));
            }
            // All at once, and as if the level stood elsewhere (it stays where it is).
            Vector3 many[4];
            // The batch form must give the same bits as converting the points one by one.
            t->TransformPoints(points, many, 4);
            const Vector3 own = t->LocalPosition(), at{2.5f, -0.0f, 1e-3f};
            Vector3 moved[4];
            t->TransformPointsAt(at, points, moved, 4);
            EXPECT_TRUE(SameBits(t->LocalPosition(), own));
            for (int i = 0; i < 4; ++i) {
                EXPECT_TRUE(SameBits(many[i], ReferencePoint(t, points[i])));
                // Only this level's position is replaced by at. Its own scale and rotation still
                // apply, and then the parents follow as they stand. For the root there is no
                // parent, so this is already the world point.
                const Vector3 inParent =
                    t->LocalRotation() * Vector3::Scale(t->LocalScale(), points[i]) + at;
                EXPECT_TRUE(SameBits(
                    moved[i], t->Parent() ? ReferencePoint(t->Parent(), inParent) : inParent));
            }
        }
    };
    // This first pass reads the conversions, so whatever the transforms keep from them is in place
    // before the levels change.
    expectSame();
    // Every way of turning a level after its conversions were read.
    chain[2]->SetLocalRotation(Quaternion::Euler(0, 50, 0));
    chain[10]->Rotate({5, 0, 0});
    chain[20]->SetRotation(Quaternion::Euler(1, 2, 3));
    chain[33]->SetLocalEulerAngles({0, 0, 90});
    chain[3]->SetLocalScale({2, 2, 2});
    // The changed levels lie above chain[39], and levels 2 and 3 also lie above chain[5], so both
    // deep and shallow conversions have to pick up the writes.
    expectSame();
    // A clone's levels are written straight from the template's.
    Transform* copy = GameObject::Instantiate(chain[38]->GetGameObject(), chain[4]->GetGameObject())
                          ->GetTransform();
    // The copy sits under level 4, so its path to the root is levels 0 to 4 and itself. It skips
    // the flattened level that the template has above it, so anything carried over from the
    // template's path would show.
    EXPECT_TRUE(SameBits(copy->TransformPoint(points[2]), ReferencePoint(copy, points[2])));
    EXPECT_TRUE(
        SameBits(copy->InverseTransformPoint(points[3]), ReferenceInverse(copy, points[3])));
}

}  // namespace
}  // namespace platform::test
