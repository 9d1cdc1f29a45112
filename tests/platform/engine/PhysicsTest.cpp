// Physics on the fixed step: rays by layer and trigger, the nearest-first hit buffer, trigger enter
// and exit with a destroy inside a callback, bodies, and the character controller on walls, steps and
// slopes, its shortcuts giving what casting every sweep gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "EngineFixture.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/ITriggerListener.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace platform::test {
namespace {

class PhysicsTest : public EngineFixture {
protected:
    template <class C, class... Args>
    C* Place(const char* name, const char* layer, Vector3 position, Args&&... args) {
        auto* go = GameObject::Create(name);
        go->SetLayer(LayerMask::NameToLayer(layer));
        go->GetTransform()->SetPosition(position);
        return go->AddComponent<C>(std::forward<Args>(args)...);
    }
    static int Mask(std::initializer_list<std::string_view> names) {
        return static_cast<int>(LayerMask::GetMask(names).Value());
    }
    // A floor 40 x 1 x 40 whose top is y = 0.
    BoxCollider* Floor() {
        return Place<BoxCollider>("Floor", "Ground", {0, -0.5f, 0}, Vector3(40, 1, 40));
    }
};

TEST_F(PhysicsTest, RaysHitByLayerAndSeeTriggersOnlyWhenAsked) {
    Floor();
    Place<BoxCollider>("Wall", "GroundWall", {0, 1, 5}, Vector3(4, 2, 1));
    auto* trigger = Place<BoxCollider>("Door", "Default", {0, 1, 3}, Vector3(4, 2, 0.5f));
    trigger->SetIsTrigger(true);
    const Ray forward({0, 1, 0}, {0, 0, 1});
    RaycastHit hit;
    struct Case {
        const char* name;
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {"walls only", Mask({"GroundWall"}), QueryTriggerInteraction::UseGlobal, "Wall", 4.5f},
        {"ground only, along it", Mask({"Ground"}), QueryTriggerInteraction::UseGlobal, nullptr, 0},
        {"everything, triggers hit by default", Physics::AllLayers,
         QueryTriggerInteraction::UseGlobal, "Door", 2.75f},
        {"everything, triggers ignored", Physics::AllLayers, QueryTriggerInteraction::Ignore,
         "Wall", 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool found = Physics::Raycast(forward, hit, 100, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        if (found) {
            EXPECT_EQ(hit.collider->GetGameObject()->Name(), c.expected);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        }
    }
    EXPECT_FALSE(Physics::Raycast(forward, hit, 2.0f, Physics::AllLayers));  // too short
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit, 10, Mask({"Ground"})));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    // A disabled collider or an inactive object answers nothing.
    trigger->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(forward, hit, 100));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Wall");
}

TEST_F(PhysicsTest, TheHitBufferTakesTheNearestInOrderWhateverTheirShapes) {
    Floor();
    for (int i = 0; i < 7; ++i) {
        const float y = 1.0f + static_cast<float>(i) * 1.5f;
        if (i == 2) {
            Place<SphereCollider>("Sphere", "Ground", {0, y, 0}, 0.5f);
        } else {
            Place<BoxCollider>("Box", "Ground", {0, y, 0}, Vector3(1, 0.2f, 1));
        }
    }
    std::array<RaycastHit, 5> buffer{};
    const int n =
        Physics::RaycastNonAlloc(Ray({0, 20, 0}, {0, -1, 0}), buffer, 100, Mask({"Ground"}));
    ASSERT_EQ(n, 5);
    for (int i = 1; i < n; ++i) {
        EXPECT_LT(buffer[static_cast<size_t>(i - 1)].distance,
                  buffer[static_cast<size_t>(i)].distance);
    }
    EXPECT_EQ(buffer[4].collider->shape(), ColliderShape::Sphere);  // the third from the floor
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 20, 0}, {0, -1, 0}), 100, Mask({"Ground"})).size(), 8u);
}

class Door final : public Behaviour, public ITriggerListener {
public:
    std::vector<std::string>* log = nullptr;
    bool destroyOther = false;
    void OnTriggerEnter(Collider& other) override {
        log->push_back("enter " + other.GetGameObject()->Name());
        if (destroyOther) {
            GameObject::DestroyImmediate(other.GetGameObject());
        }
    }
    void OnTriggerExit(Collider& other) override {
        log->push_back("exit " + other.GetGameObject()->Name());
    }
};

TEST_F(PhysicsTest, TriggersReportEnterAndExitOncePerFixedStepAndSurviveADestroy) {
    auto* door = Place<BoxCollider>("Door", "Default", {0, 1, 0}, Vector3(2, 2, 2));
    door->SetIsTrigger(true);
    std::vector<std::string> log;
    auto* listener = door->GetGameObject()->AddComponent<Door>();
    listener->log = &log;
    auto* hero = Place<SphereCollider>("Hero", "Player", {5, 1, 0}, 0.5f);
    Steps(2, 0.02f);
    EXPECT_TRUE(log.empty());
    hero->GetTransform()->SetPosition({0.5f, 1, 0});
    Steps(3, 0.02f);  // three fixed steps inside
    EXPECT_EQ(log, (std::vector<std::string>{"enter Hero"}));
    hero->GetTransform()->SetPosition({5, 1, 0});
    Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Hero", "exit Hero"}));
    // Layers that do not collide never trigger.
    Physics::IgnoreLayerCollision(0, LayerMask::NameToLayer("Player"));
    hero->GetTransform()->SetPosition({0, 1, 0});
    Step(0.02f);
    EXPECT_EQ(log.size(), 2u);
    Physics::IgnoreLayerCollision(0, LayerMask::NameToLayer("Player"), false);
    // Destroying the entering object inside the callback.
    hero->GetTransform()->SetPosition({5, 1, 0});
    Step(0.02f);
    listener->destroyOther = true;
    auto* other = Place<SphereCollider>("Monster", "Monster", {0, 1, 0.5f}, 0.5f);
    (void)other;
    Steps(3, 0.02f);
    EXPECT_EQ(log.back(), "enter Monster");
    EXPECT_EQ(GameObject::FindInScenes("Monster"), nullptr);
    EXPECT_TRUE(Exceptions.empty());
}

// The overlap test of a trigger against each shape, at the edge and deep inside, and pairs that
// stay still keep their answer until one side moves, is resized or changes its parent's placement.
TEST_F(PhysicsTest, TriggersSeeEveryShapeAtTheEdgeAndInsideAndFollowWhatMovesThem) {
    auto* room = Place<BoxCollider>("Room", "Default", {0, 1, 0}, Vector3(10, 2, 10));
    room->SetIsTrigger(true);
    std::vector<std::string> log;
    room->GetGameObject()->AddComponent<Door>()->log = &log;
    auto* capsule = Place<CapsuleCollider>("Capsule", "Player", {20, 1, 0}, 0.5f, 2.0f);
    auto* sphere = Place<SphereCollider>("Sphere", "Monster", {-20, 1, 0}, 0.5f);
    auto* box = Place<BoxCollider>("Box", "Monster", {0, 1, 20}, Vector3(1, 1, 1));
    Step(0.02f);
    EXPECT_TRUE(log.empty());
    struct Case {
        const char* name;
        Collider* moved;
        Vector3 to;
        std::vector<std::string> expected;  // the log's new lines
    };
    const Case cases[] = {
        {"capsule just outside the edge", capsule, {5.52f, 1, 0}, {}},
        {"capsule just over the edge", capsule, {5.45f, 1, 0}, {"enter Capsule"}},
        {"capsule deep inside", capsule, {0, 1, 0}, {}},
        {"sphere just outside", sphere, {-5.52f, 1, 0}, {}},
        {"sphere over the edge", sphere, {-5.45f, 1, 0}, {"enter Sphere"}},
        {"box over a corner", box, {5.4f, 1, 5.4f}, {"enter Box"}},
        {"capsule out", capsule, {20, 1, 0}, {"exit Capsule"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = log.size();
        c.moved->GetTransform()->SetPosition(c.to);
        Steps(2, 0.02f);
        EXPECT_EQ(std::vector<std::string>(log.begin() + static_cast<long>(before), log.end()),
                  c.expected);
    }
    // Still pairs stay as they are; a resize without a move is tested again.
    log.clear();
    Steps(5, 0.02f);
    EXPECT_TRUE(log.empty());
    sphere->SetRadius(0.02f);
    Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"exit Sphere"}));
    // A child moves with its parent although its own transform is untouched, down a deep tree.
    log.clear();
    Transform* top = GameObject::Create("Top")->GetTransform();
    top->SetPosition({0, 0, 30});
    Transform* parent = top;
    for (int i = 0; i < 5; ++i) {
        Transform* link = GameObject::Create("Link")->GetTransform();
        link->SetParent(parent, false);
        parent = link;
    }
    auto* carried = parent->GetGameObject()->AddComponent<SphereCollider>(0.5f);
    carried->GetGameObject()->SetLayer(LayerMask::NameToLayer("Monster"));
    carried->GetGameObject()->SetName("Carried");
    Steps(2, 0.02f);
    EXPECT_TRUE(log.empty());
    top->SetPosition({0, 1, 0});
    Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Carried"}));
    parent->Parent()->SetLocalPosition({0, 0, 30});
    Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Carried", "exit Carried"}));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Ray({0, 10, 30}, {0, -1, 0}), hit, 20, Mask({"Monster"})));
    EXPECT_EQ(hit.collider, carried);
}

// A fixed step places only what moved, and each trigger meets what its box meets: a centre set
// alone, a trigger carried onto still shapes, a collider turned into a trigger and back, more
// triggers than keep their own slot, and colliders destroyed after a move before the step.
TEST_F(PhysicsTest, TriggersFollowEveryKindOfChangeWhatMovedAlonePlaced) {
    auto* room = Place<BoxCollider>("Room", "Default", {0, 1, 0}, Vector3(10, 2, 10));
    room->SetIsTrigger(true);
    std::vector<std::string> log;
    room->GetGameObject()->AddComponent<Door>()->log = &log;
    auto* sphere = Place<SphereCollider>("Sphere", "Monster", {20, 1, 0}, 0.5f);
    Step(0.02f);
    sphere->SetCenter({-20, 0, 0});
    Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Sphere"}));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit, 20, Mask({"Monster"})));
    EXPECT_EQ(hit.collider, sphere);
    // The trigger carried away from still shapes and back.
    room->GetTransform()->SetPosition({0, 1, 50});
    Step(0.02f);
    room->GetTransform()->SetPosition({0, 1, 0});
    Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Sphere", "exit Sphere", "enter Sphere"}));
    // A solid box around the sphere turned into a trigger and back: it meets the room too.
    log.clear();
    std::vector<std::string> plateLog;
    auto* plate = Place<BoxCollider>("Plate", "Default", {0, 1, 0}, Vector3(3, 3, 3));
    plate->GetGameObject()->AddComponent<Door>()->log = &plateLog;
    Step(0.02f);
    plate->SetIsTrigger(true);
    Step(0.02f);
    // Inside the room, the plate was told of it as the room's other side and now as a trigger.
    EXPECT_EQ(plateLog, (std::vector<std::string>{"enter Room", "enter Room", "enter Sphere"}));
    plate->SetIsTrigger(false);
    Step(0.02f);
    EXPECT_EQ(plateLog, (std::vector<std::string>{"enter Room", "enter Room", "enter Sphere",
                                                  "exit Room", "exit Sphere"}));
    EXPECT_EQ(log, (std::vector<std::string>{"enter Plate", "enter Plate", "exit Plate"}));
    // A row of seventy triggers, a sphere walking through them one by one.
    log.clear();
    std::vector<BoxCollider*> row;
    for (int i = 0; i < 70; ++i) {
        row.push_back(Place<BoxCollider>(
            "Gate", "Default", {100 + 3.0f * static_cast<float>(i), 1, 0}, Vector3(1, 2, 1)));
        row.back()->SetIsTrigger(true);
        row.back()->GetGameObject()->AddComponent<Door>()->log = &log;
    }
    auto* walker = Place<SphereCollider>("Walker", "Player", {97, 1, 0}, 0.4f);
    for (int i = 0; i <= 70; ++i) {
        walker->GetTransform()->SetPosition({100 + 3.0f * static_cast<float>(i), 1, 0});
        Step(0.02f);
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter Walker"), 70);
    EXPECT_EQ(std::count(log.begin(), log.end(), "exit Walker"), 70);
    // A trigger taking the place of a destroyed one, and colliders destroyed after a move.
    std::vector<std::string> gateLog;
    GameObject::DestroyImmediate(row[5]->GetGameObject());
    auto* gate = Place<BoxCollider>("NewGate", "Default", {400, 1, 0}, Vector3(1, 2, 1));
    gate->SetIsTrigger(true);
    gate->GetGameObject()->AddComponent<Door>()->log = &gateLog;
    walker->GetTransform()->SetPosition({400, 1, 0});
    sphere->GetTransform()->SetPosition({400, 1, 0.2f});
    GameObject::DestroyImmediate(sphere->GetGameObject());
    Transform* holder = GameObject::Create("Holder")->GetTransform();
    holder->SetPosition({300, 1, 0});
    auto* held = GameObject::Create("Held")->AddComponent<SphereCollider>(0.5f);
    held->GetTransform()->SetParent(holder);
    Step(0.02f);
    holder->SetPosition({400, 1, 0});
    GameObject::DestroyImmediate(holder->GetGameObject());
    Step(0.02f);
    EXPECT_EQ(gateLog, (std::vector<std::string>{"enter Walker"}));
    EXPECT_TRUE(Exceptions.empty());
}

TEST_F(PhysicsTest, BodiesMoveOnTheFixedStep) {
    auto* body = Place<Rigidbody>("Spear", "Default", {0, 10, 0});
    body->SetVelocity({5, 0, 0});
    auto* kinematic = Place<Rigidbody>("Held", "Default", {0, 10, 0});
    kinematic->SetIsKinematic(true);
    auto* coin = Place<Rigidbody2D>("Coin", "UI", {0, 0, 0});
    coin->SetGravityScale(0);
    coin->AddForce({2, 0}, ForceMode2D::Impulse);
    Steps(50, 0.02f);  // one second: 50 fixed steps
    EXPECT_NEAR(body->GetTransform()->Position().x, 5.0f, 1e-3f);
    EXPECT_LT(body->GetTransform()->Position().y, 6.0f);
    EXPECT_EQ(kinematic->GetTransform()->Position().y, 10.0f);
    EXPECT_NEAR(coin->GetTransform()->Position().x, 2.0f, 1e-3f);
}

class ControllerTest : public PhysicsTest {
protected:
    CharacterController* Hero(Vector3 at = {0, 0, 0}) {
        auto* c = Place<CharacterController>("Hero", "Player", at);
        c->SetCenter({0, 1, 0});
        c->SetRadius(0.5f);
        c->SetHeight(2);
        c->SetStepOffset(0.3f);
        c->SetSlopeLimit(45);
        c->SetSkinWidth(0.02f);
        return c;
    }
    // Walks `frames` steps of `step` each (pressing down a little, as walking does).
    static void Walk(CharacterController* c, Vector3 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            c->Move(step + Vector3(0, -0.05f, 0));
        }
    }
    // A ramp rising along +z at `degrees`, its top face through the origin's line at z = 2.
    void Ramp(float degrees) {
        auto* ramp = Place<BoxCollider>("Ramp", "Ground", {0, 0, 0}, Vector3(6, 0.2f, 20));
        ramp->GetTransform()->SetEulerAngles({-degrees, 0, 0});
        const Vector3 up = ramp->GetTransform()->Up();
        ramp->GetTransform()->SetPosition(Vector3(0, 0, 2) + ramp->GetTransform()->Forward() * 10 -
                                          up * 0.1f);
    }
};

TEST_F(ControllerTest, SlidesAlongAWallAndReportsTheSide) {
    Floor();
    Place<BoxCollider>("Wall", "GroundWall", {0, 1, 2}, Vector3(20, 2, 1));  // face at z = 1.5
    auto* c = Hero();
    Walk(c, {0.1f, 0, 0.1f}, 30);  // diagonally into the wall
    const Vector3 p = c->GetTransform()->Position();
    EXPECT_NEAR(p.z, 1.0f - 0.02f, 0.03f);
    EXPECT_GT(p.x, 2.5f);  // kept sliding sideways
    EXPECT_TRUE(c->collisionFlags() & CollidedSides);
    EXPECT_TRUE(c->isGrounded());
    EXPECT_NEAR(p.y, 0.02f, 0.03f);
}

TEST_F(ControllerTest, ClimbsAStepBelowTheOffsetAndStopsAtOneAbove) {
    Floor();
    Place<BoxCollider>("Low", "Ground", {0, 0.1f, 3}, Vector3(4, 0.2f, 2));     // 0.2 high, z 2..4
    Place<BoxCollider>("High", "Ground", {10, 0.25f, 3}, Vector3(4, 0.5f, 2));  // 0.5 high
    auto* low = Hero({0, 0, 0});
    Walk(low, {0, 0, 0.1f}, 30);
    EXPECT_GT(low->GetTransform()->Position().z, 2.5f);
    EXPECT_NEAR(low->GetTransform()->Position().y, 0.2f + 0.02f, 0.04f);
    EXPECT_TRUE(low->isGrounded());
    auto* high = Hero({10, 0, 0});
    Walk(high, {0, 0, 0.1f}, 30);
    EXPECT_LE(high->GetTransform()->Position().z, 1.5f + 1e-3f);  // its front at the face
    EXPECT_NEAR(high->GetTransform()->Position().y, 0.02f, 0.04f);
    EXPECT_TRUE(high->collisionFlags() & CollidedSides);
}

// A slide that grazes a wall's corner ends a hair inside it (Bullet's cast misses a touch made
// sideways); the settle down beside it must not take that corner for an edge it stands on.
TEST_F(ControllerTest, GrazingAWallsCornerSlidesOnPastIt) {
    Floor();
    Place<BoxCollider>("Blocker", "GroundWall", {0, 1, -4}, Vector3(4, 2, 1));  // corner -2, -4.5
    auto* c = Hero({-2.3715f, 0.08f, -4.6771f});
    c->SetRadius(0.4f);
    c->SetSkinWidth(0.08f);
    for (int i = 0; i < 20; ++i) {
        c->Move(Vector3(-0.36f, 0, 3.95f) * 0.02f + Vector3(0, -0.15f, 0));  // north, past it
    }
    EXPECT_GT(c->GetTransform()->Position().z, -4.0f);
    EXPECT_TRUE(c->isGrounded());
}

// Two walls meeting flush (a corridor's side and the end of a room's wall, both faces at x = 6.5):
// a capsule that slid into the first stands a hair from the plane, closer than its skin, and the
// cast along it meets the second's end with a normal across the way. That touch cannot stop the
// capsule, which walks on past the seam and out into the room.
TEST_F(ControllerTest, WalksOnAlongTwoWallsMetFlush) {
    Floor();
    Place<BoxCollider>("Side", "GroundWall", {6.3f, 1.5f, 8}, Vector3(0.4f, 3, 5.2f));
    Place<BoxCollider>("End", "GroundWall", {0, 1.5f, 10.8f}, Vector3(13, 3, 0.4f));
    auto* c = Hero({6.900865f, 0.08f, 10.561391f});
    c->SetRadius(0.4f);
    c->SetSkinWidth(0.08f);
    for (int i = 0; i < 8; ++i) {
        c->Move(Vector3(-1.45f, 0, 14.93f) * 0.0333f + Vector3(0, -0.15f, 0));
        const Vector3 p = c->GetTransform()->Position();
        if (p.z < 11.0f + 0.4f) {
            EXPECT_GT(p.x, 6.5f + 0.4f - 1e-3f) << "into the walls at move " << i;
        }
    }
    EXPECT_GT(c->GetTransform()->Position().z, 13.0f);
    EXPECT_TRUE(c->isGrounded());
}

TEST_F(ControllerTest, WalksUpASlopeWithinTheLimitButNotOneBeyond) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{30, true}, Case{60, false}}) {
        SCOPED_TRACE(c.degrees);
        Engine::Instance().Reset();
        Floor();
        Ramp(c.degrees);
        auto* hero = Hero({0, 0, 0});
        Walk(hero, {0, 0, 0.05f}, 80);  // 4 m towards the ramp starting at z = 2
        const Vector3 p = hero->GetTransform()->Position();
        if (c.climbs) {
            EXPECT_GT(p.y, 0.5f);
            EXPECT_TRUE(hero->isGrounded());
        } else {
            EXPECT_LT(p.y, 0.35f);
            EXPECT_LT(p.z, 2.2f);
        }
    }
}

TEST_F(ControllerTest, SimpleMoveFallsToTheGround) {
    Floor();
    auto* c = Hero({0, 3, 0});
    for (int i = 0; i < 60 && !c->isGrounded(); ++i) {
        Step(0.02f);
        c->SimpleMove({1, 0, 0});
    }
    EXPECT_TRUE(c->isGrounded());
    EXPECT_NEAR(c->GetTransform()->Position().y, 0.02f, 0.05f);
}

TEST_F(ControllerTest, ATeleportStartsFromRestOnTheGroundUnderIt) {
    Floor();
    Place<BoxCollider>("Step", "Ground", {5, 0.1f, 0}, Vector3(2, 0.2f, 2));  // top at 0.2
    struct Case {
        const char* name;
        Vector3 to;
        float placedAt;  // y right after the teleport
        bool grounded;   // right after it
        float restsAt;   // y once it has had time to fall
    };
    for (const Case& c : {Case{"onto the floor", {0, 0, 0}, 0.02f, true, 0.02f},
                          Case{"a little into a step", {5, 0.05f, 0}, 0.22f, true, 0.22f},
                          Case{"well above the floor", {-5, 1, 0}, 1, false, 0.02f}}) {
        SCOPED_TRACE(c.name);
        auto* falling = Hero({30, 40, 30});  // beyond the floor: a long fall
        for (int i = 0; i < 60; ++i) {
            Step(0.02f);
            falling->SimpleMove({});
        }
        ASSERT_FALSE(falling->isGrounded());
        falling->Teleport(c.to);
        EXPECT_NEAR(falling->GetTransform()->Position().y, c.placedAt, 0.04f);
        EXPECT_EQ(falling->isGrounded(), c.grounded);
        EXPECT_EQ(falling->velocity(), Vector3::Zero());
        for (int i = 0; i < 30; ++i) {
            Step(0.02f);
            falling->SimpleMove({});
        }
        EXPECT_NEAR(falling->GetTransform()->Position().y, c.restsAt, 0.04f);
        EXPECT_TRUE(falling->isGrounded());
        falling->GetGameObject()->SetActive(false);
    }
}

// The walls a move gathers follow their boxes: one moved into the way after the hero's first moves
// blocks it, one destroyed no longer does, and a wall placed later (taking the destroyed wall's
// place among the gathered boxes) blocks where it stands, not where the destroyed one stood.
TEST_F(ControllerTest, WallsMovedDestroyedOrAddedBetweenMovesBlockWhereTheyStandNow) {
    Floor();
    auto* gone = Place<BoxCollider>("Gone", "GroundWall", {0, 1, 2}, Vector3(20, 2, 1));
    auto* moved = Place<BoxCollider>("Moved", "GroundWall", {30, 1, -15}, Vector3(1, 2, 1));
    auto* c = Hero();
    Walk(c, {0, 0, 0.1f}, 5);
    GameObject::DestroyImmediate(gone->GetGameObject());
    moved->GetTransform()->SetPosition({0, 1, 4});  // face at z = 3.5
    Place<BoxCollider>("Later", "GroundWall", {6, 1, 3}, Vector3(1, 2, 3));
    Walk(c, {0, 0, 0.1f}, 40);
    EXPECT_NEAR(c->GetTransform()->Position().z, 3.0f - 0.02f, 0.03f);
    // Sideways along the moved wall's face into the later one, whose near face is at x = 5.5.
    Walk(c, {0.1f, 0, 0}, 80);
    EXPECT_NEAR(c->GetTransform()->Position().x, 5.0f - 0.02f, 0.03f);
}

TEST_F(ControllerTest, ShortcutsGiveWhatCastingEverySweepGives) {
    struct Case {
        const char* name;
        std::function<void()> scene;
        Vector3 from;
        Vector3 step;  // per move, pressed down as path following does
        int moves;
    };
    // Floor, and a wall along the way whose face lies `gap` beside the capsule's axis.
    const auto wallAt = [this](float gap) {
        return [this, gap] {
            Floor();
            Place<BoxCollider>("Wall", "GroundWall", {gap + 0.5f, 1.5f, 0}, Vector3(1, 3, 20));
        };
    };
    const auto onRamp = [this](float degrees) {
        return [this, degrees] {
            Floor();
            Ramp(degrees);
        };
    };
    const Case cases[] = {
        {"flat ground", [this] { Floor(); }, {0, 0, 0}, {0.06f, -0.15f, 0.03f}, 60},
        {"a step below the offset, then one above",
         [this] {
             Floor();
             Place<BoxCollider>("Low", "Ground", {0, 0.1f, 3}, Vector3(4, 0.2f, 2));
             Place<BoxCollider>("High", "Ground", {0, 0.45f, 5.5f}, Vector3(4, 0.5f, 3));
         },
         {0, 0, 0},
         {0, -0.05f, 0.1f},
         60},
        {"a slope within the limit", onRamp(30), {0, 0, 0}, {0, -0.05f, 0.05f}, 80},
        {"a slope over the limit", onRamp(60), {0, 0, 0}, {0, -0.05f, 0.05f}, 80},
        {"diagonally into a wall",
         [this] {
             Floor();
             Place<BoxCollider>("Wall", "GroundWall", {0, 1, 2}, Vector3(20, 2, 1));
         },
         {0, 0, 0},
         {0.1f, -0.05f, 0.1f},
         30},
        {"past one agent and into another",
         [this] {
             Floor();
             Place<CharacterController>("Beside", "Player", Vector3(1.2f, 0, 2))
                 ->SetCenter({0, 1, 0});
             Place<CharacterController>("InTheWay", "Player", Vector3(0.3f, 0, 4))
                 ->SetCenter({0, 1, 0});
         },
         {0, 0, 0},
         {0, -0.15f, 0.06f},
         90},
        {"off the floor's edge", [this] { Floor(); }, {19.5f, 0, 0}, {0.1f, -0.05f, 0}, 20},
        // A wall's face a few millimetres from the capsule's side, and one cutting into it.
        {"pressed down beside a wall", wallAt(0.504f), {0, 0, 0}, {0, -0.15f, 0}, 10},
        {"along a wall", wallAt(0.504f), {0, 0, 0}, {0, -0.15f, 0.06f}, 60},
        {"along a wall cut into", wallAt(0.495f), {0, 0, 0}, {0, -0.15f, 0.06f}, 60},
        {"over the seam of two floors",
         [this] {
             Place<BoxCollider>("Near", "Ground", {0, -0.5f, -5}, Vector3(20, 1, 10));
             Place<BoxCollider>("Far", "Ground", {0.02f, -0.5f, 5}, Vector3(20, 1, 10));
         },
         {0, 0, -2},
         {0.001f, -0.15f, 0.05f},
         80},
        {"far from the origin, past an agent and a post a cell or two on",
         [this] {
             Place<BoxCollider>("FarFloor", "Ground", {-201, -0.5f, 301}, Vector3(12, 1, 12));
             Place<CharacterController>("Next", "Player", Vector3(-199.4f, 0, 302.6f))
                 ->SetCenter({0, 1, 0});
             Place<BoxCollider>("Post", "GroundWall", {-199.6f, 1, 305.3f}, Vector3(1, 2, 1));
         },
         {-200, 0, 299},
         {0.01f, -0.15f, 0.08f},
         90},
        {"along two walls met flush, stepping off the second",
         [this] {
             Floor();
             Place<BoxCollider>("Side", "GroundWall", {6.3f, 1.5f, 8}, Vector3(0.4f, 3, 5.2f));
             Place<BoxCollider>("End", "GroundWall", {0, 1.5f, 10.8f}, Vector3(13, 3, 0.4f));
         },
         {7.000865f, 0, 10.561391f},
         {-0.048f, -0.15f, 0.497f},
         8},
        {"over a seam to a lower floor",
         [this] {
             Place<BoxCollider>("Near", "Ground", {0, -0.5f, -5}, Vector3(20, 1, 10));
             Place<BoxCollider>("Far", "Ground", {0, -0.55f, 5}, Vector3(20, 1, 10));
         },
         {0, 0, -2},
         {0, -0.15f, 0.05f},
         80},
    };
    struct Record {
        std::vector<Vector3> positions;
        std::vector<int> flags;
        std::uint64_t casts = 0;
    };
    std::uint64_t fullCasts = 0;
    std::uint64_t shortCasts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record runs[2];
        for (int every = 1; every >= 0; --every) {
            Engine::Instance().Reset();
            CharacterController::SetCastEverySweep(every == 1);
            c.scene();
            auto* hero = Hero(c.from);
            Record& r = runs[every];
            const auto before = CharacterController::CastCount();
            for (int i = 0; i < c.moves; ++i) {
                r.flags.push_back(hero->Move(c.step));
                r.positions.push_back(hero->GetTransform()->Position());
            }
            r.casts = CharacterController::CastCount() - before;
        }
        CharacterController::SetCastEverySweep(false);
        for (int i = 0; i < c.moves; ++i) {
            const Vector3& full = runs[1].positions[static_cast<size_t>(i)];
            const Vector3& fast = runs[0].positions[static_cast<size_t>(i)];
            ASSERT_EQ(runs[0].flags[static_cast<size_t>(i)], runs[1].flags[static_cast<size_t>(i)])
                << "move " << i;
            ASSERT_TRUE(full.x == fast.x && full.y == fast.y && full.z == fast.z)
                << "move " << i << ": " << full.x << " " << full.y << " " << full.z << " / "
                << fast.x << " " << fast.y << " " << fast.z;
        }
        fullCasts += runs[1].casts;
        shortCasts += runs[0].casts;
    }
    EXPECT_LT(shortCasts, fullCasts);  // the shortcuts did answer
}

// A mover pressing down where it stands is answered from its last move while nothing around it
// changed, and sees at once every change of what it stands on: each case gives, move by move and to
// the bit, what casting every sweep gives, and the changes that drop the ground under it move it.
TEST_F(ControllerTest, AStillMoverIsAnsweredAgainUntilWhatItStandsOnChanges) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider& floor, BoxCollider& far)> change;
        bool drops;  // the mover ends lower than it stood
    };
    const Case cases[] = {
        {"a box far off moved",
         [](BoxCollider&, BoxCollider& far) {
             far.GetTransform()->SetPosition({12, 0.5f, 0});
         },
         false},
        {"the floor lowered",
         [](BoxCollider& floor, BoxCollider&) {
             floor.GetTransform()->SetPosition({0, -0.6f, 0});
         },
         true},
        {"the floor raised into its feet",
         [](BoxCollider& floor, BoxCollider&) {
             floor.GetTransform()->SetPosition({0, -0.49f, 0});
         },
         false},
        {"the floor thinned from the top",
         [](BoxCollider& floor, BoxCollider&) {
             floor.SetSize({40, 0.9f, 40});
         },
         true},
        {"the floor switched off",
         [](BoxCollider& floor, BoxCollider&) { floor.SetEnabled(false); }, true},
        {"the floor's object made inactive",
         [](BoxCollider& floor, BoxCollider&) { floor.GetGameObject()->SetActive(false); }, true},
        {"the floor made a trigger",
         [](BoxCollider& floor, BoxCollider&) { floor.SetIsTrigger(true); }, true},
        {"the floor destroyed",
         [](BoxCollider& floor, BoxCollider&) {
             GameObject::DestroyImmediate(floor.GetGameObject());
         },
         true},
        {"the floor put on a layer the mover passes through",
         [](BoxCollider& floor, BoxCollider&) {
             floor.GetGameObject()->SetLayer(LayerMask::NameToLayer("OnlyGround"));
         },
         true},
        {"the mover's layer set to ignore the floor's",
         [](BoxCollider&, BoxCollider&) {
             Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Player"),
                                           LayerMask::NameToLayer("Ground"));
         },
         true},
        {"a box moved into its feet",
         [](BoxCollider&, BoxCollider& far) {
             far.GetTransform()->SetPosition({0, -0.3f, 0});
         },
         false},
    };
    constexpr int Before = 5, After = 5;
    const Vector3 press(0, -0.15f, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vector3> positions[2];
        std::vector<int> flags[2];
        std::uint64_t answeredBefore = 0, answeredAfter = 0;
        for (int every = 1; every >= 0; --every) {
            Engine::Instance().Reset();
            CharacterController::SetCastEverySweep(every == 1);
            BoxCollider* floor = Floor();
            BoxCollider* far = Place<BoxCollider>("Far", "Ground", {20, 0.5f, 0}, Vector3(1, 1, 1));
            auto* hero = Hero();
            const auto move = [&] {
                Step();
                flags[every].push_back(hero->Move(press));
                positions[every].push_back(hero->GetTransform()->Position());
            };
            const std::uint64_t answered = CharacterController::StillCount();
            for (int i = 0; i < Before; ++i) {
                move();
            }
            if (every == 0) {
                answeredBefore = CharacterController::StillCount() - answered;
            }
            c.change(*floor, *far);
            const std::uint64_t changed = CharacterController::StillCount();
            for (int i = 0; i < After; ++i) {
                move();
            }
            if (every == 0) {
                answeredAfter = CharacterController::StillCount() - changed;
            }
        }
        CharacterController::SetCastEverySweep(false);
        Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Player"),
                                      LayerMask::NameToLayer("Ground"), false);
        // The first move lands it (its flags change); the second, the same again, is kept.
        EXPECT_EQ(answeredBefore, static_cast<std::uint64_t>(Before - 2));
        if (std::string_view(c.name) == "a box far off moved") {
            EXPECT_EQ(answeredAfter, static_cast<std::uint64_t>(After));
        }
        for (size_t i = 0; i < positions[0].size(); ++i) {
            const Vector3& full = positions[1][i];
            const Vector3& fast = positions[0][i];
            ASSERT_EQ(flags[0][i], flags[1][i]) << "move " << i;
            ASSERT_TRUE(full.x == fast.x && full.y == fast.y && full.z == fast.z)
                << "move " << i << ": " << full.y << " / " << fast.y;
        }
        EXPECT_EQ(positions[0].back().y < positions[0][Before - 1].y, c.drops);
    }
}

}  // namespace
}  // namespace platform::test
