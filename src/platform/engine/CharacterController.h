// An upright capsule moved by its owner, never pushed: Move sweeps it through the collision world
// (convex sweeps against live, non-trigger colliders whose layers collide with its own), keeping
// `skinWidth` from surfaces. A move first lifts by stepOffset (so steps up to that height are
// climbed), slides along what it hits (walls by their horizontal normal; slopes within slopeLimit are
// walked up), then settles down, staying on the ground of a walkable slope. The flags say what was
// touched: sides, above, below (grounded). A sweep whose outcome is certain from the shapes near the
// move (nothing within reach of its path; a settle onto a flat box top) is answered without a cast,
// with the result the cast gives. A move that left the controller where it stood is answered again
// without a sweep while nothing it depends on changed: the controller, the motion, and the boxes
// on the grid cells around it (none moved, joined or left, none switched on or off).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/Vector3.h"
#include "platform/engine/Collider.h"

namespace platform {

enum CollisionFlags { CollisionNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController final : public Collider {
public:
    CharacterController();
    CharacterController(const CharacterController& other) = default;
    PLATFORM_CLONABLE(CharacterController)

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width) { skinWidth_ = width; }
    float slopeLimit() const { return slopeLimit_; }  // degrees
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset) { stepOffset_ = offset; }
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float distance) { minMoveDistance_ = distance; }

    bool isGrounded() const { return (flags_ & CollidedBelow) != 0; }
    int collisionFlags() const { return flags_; }
    // Of the latest move, per second of the frame it was made in.
    const Vector3& velocity() const { return velocity_; }

    // Moves by `motion` (world units); a disabled controller or inactive object moves straight.
    int Move(const Vector3& motion);
    // Moves by `speed` per second horizontally (y ignored) over the frame, with gravity accumulated
    // while airborne; returns whether it is grounded.
    bool SimpleMove(const Vector3& speed);
    // Puts the controller at `position` from rest: no fall speed carried over, standing on the
    // ground under it (found from up to a capsule's height above, so a placement a little into a
    // floor or step comes out on top of it), else airborne where put.
    void Teleport(const Vector3& position);

    // For comparisons and measurements: every move casts all its sweeps (the results stay the same).
    static void SetCastEverySweep(bool every);
    // Sweeps and rays cast by controller moves so far.
    static std::uint64_t CastCount();
    // Moves answered as the same move before them, without a sweep, so far.
    static std::uint64_t StillCount();

private:
    // A move that ended where it started, and what it read: equal again, it ends there again. A
    // copy starts without one (it is another collider).
    struct StillMove {
        StillMove() = default;
        StillMove(const StillMove&) {}
        StillMove& operator=(const StillMove&) {
            valid = false;
            return *this;
        }
        bool valid = false;
        Vector3 start, scale, center, motion;
        int flags = 0;
        int layer = 0;
        float shape[5] = {};
        Vector3 lo, hi;                                          // the columns it read
        std::uint64_t stamp = 0;                                 // the grid's changes then
        std::vector<std::pair<const Collider*, bool>> blockers;  // each one's part then
    };
    bool SameAsStill(const Vector3& start, const Vector3& scale, const Vector3& motion) const;

    StillMove still_;
    float skinWidth_ = 0.08f;
    float slopeLimit_ = 45;
    float stepOffset_ = 0.3f;
    float minMoveDistance_ = 0.001f;
    int flags_ = CollisionNone;
    Vector3 velocity_;
    float fallSpeed_ = 0;
};

}  // namespace platform
