/*
 * Gives the same agent and obstacles to Detour's dtObstacleAvoidanceQuery and to VelocitySampler,
 * and compares the x and z they choose byte for byte. ExpectSameChoice loads a Case into both in
 * the same order, then samples Detour once and the sampler once per lane setting. One test goes
 * through hand-made situations, the other through seeded random crowds. Both objects live in the
 * fixture across cases, so they are reset before each one.
 */
#include "platform/engine/VelocitySampler.h"

#include <DetourObstacleAvoidance.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace platform {
namespace {

struct Obstacle {
    float p[3];
    float radius;
    float vel[3];
    float dvel[3];
};

struct Wall {
    float p[3];
    float q[3];
};

struct Case {
    float pos[3];
    float radius;
    float speed;
    float vel[3];
    float dvel[3];
    std::vector<Obstacle> circles;
    std::vector<Wall> walls;
};

struct QueryDeleter {
    void operator()(dtObstacleAvoidanceQuery* q) const { dtFreeObstacleAvoidanceQuery(q); }
};

// The sampler must choose what Detour's query chooses, to the bit: the battle's replays rest on it.
class VelocitySamplerTest : public ::testing::Test {
protected:
    void SetUp() override {
        query_.reset(dtAllocObstacleAvoidanceQuery());
        // Room for 6 circles and 8 segments. Detour drops what goes beyond that without an error,
        // so a larger case would compare different obstacles; the random crowds stop at 6 circles
        // and 3 walls.
        ASSERT_TRUE(query_->init(6, 8));
        detour_.velBias = params_.velBias;
        detour_.weightDesVel = params_.weightDesVel;
        detour_.weightCurVel = params_.weightCurVel;
        detour_.weightSide = params_.weightSide;
        detour_.weightToi = params_.weightToi;
        detour_.horizTime = params_.horizTime;
        // Only Detour's grid sampling reads this; the adaptive sampling used here goes by
        // divisions, rings and depth.
        detour_.gridSize = 33;
        detour_.adaptiveDivs = static_cast<unsigned char>(params_.divisions);
        detour_.adaptiveRings = static_cast<unsigned char>(params_.rings);
        detour_.adaptiveDepth = static_cast<unsigned char>(params_.depth);
    }

    void ExpectSameChoice(const Case& c, const char* what) {
        query_->reset();
        sampler_.Reset();
        // The order must match: Detour adds up a side penalty circle by circle, and a float sum
        // taken in another order can differ in its last bit.
        for (const Obstacle& o : c.circles) {
            query_->addCircle(o.p, o.radius, o.vel, o.dvel);
            sampler_.AddCircle(o.p, o.radius, o.vel, o.dvel);
        }
        for (const Wall& w : c.walls) {
            query_->addSegment(w.p, w.q);
            sampler_.AddSegment(w.p, w.q);
        }
        float expected[3] = {0, 0, 0};
        query_->sampleVelocityAdaptive(c.pos, c.radius, c.speed, c.vel, c.dvel, expected, &detour_);
        // Four lanes and, where the processor has them, eight.
        for (const bool wide : {false, true}) {
            const bool used = VelocitySampler::UseWideLanes(wide);
            // Starts at ones so that a component the sampler leaves unwritten shows up, y
            // included.
            float got[3] = {1, 1, 1};
            sampler_.Sample(c.pos, c.radius, c.speed, c.vel, c.dvel, got, params_);
            // Bytes are compared because == would take 0.0 and -0.0 for equal and two identical
            // NaNs for different.
            EXPECT_EQ(0, std::memcmp(&expected[0], &got[0], sizeof(float)))
                << what << (used ? " (wide)" : "") << ": x " << expected[0] << " / " << got[0];
            EXPECT_EQ(0, std::memcmp(&expected[2], &got[2], sizeof(float)))
                << what << (used ? " (wide)" : "") << ": z " << expected[2] << " / " << got[2];
            EXPECT_EQ(0.0f, got[1]) << what;
        }
        // The lane setting is static and outlives this fixture, so it must not stay on the last
        // tried value by accident.
        VelocitySampler::UseWideLanes(true);
    }

    std::unique_ptr<dtObstacleAvoidanceQuery, QueryDeleter> query_;
    dtObstacleAvoidanceParams detour_{};
    VelocitySamplerParams params_;
    VelocitySampler sampler_;
};

TEST_F(VelocitySamplerTest, ChoosesAsDetourInTheCasesThatBendTheRules) {
    const Obstacle ahead{{0, 0, 2}, 0.5f, {0, 0, -1}, {0, 0, -1}};
    // Overlapping: the centres are 0.5 apart (0.3 and 0.4 along the axes) against a radius sum of
    // 1.0. On another floor: Detour sweeps in x and z, so a circle 4 higher still counts. Touching
    // a wall: the agent is 0.005 from the line z = 1, and the wall is given in both directions
    // because Detour takes the sign of a touched segment's normal from the order of its ends.
    const std::vector<std::pair<const char*, Case>> cases = {
        {"alone", {{0, 0, 0}, 0.5f, 3, {0, 0, 1}, {0, 0, 3}, {}, {}}},
        {"head on", {{0, 0, 0}, 0.5f, 3, {0, 0, 1}, {0, 0, 3}, {ahead}, {}}},
        {"overlapping",
         {{0, 0, 0},
          0.5f,
          3,
          {0, 0, 1},
          {0, 0, 3},
          {{{0.3f, 0, 0.4f}, 0.5f, {0, 0, 0}, {0, 0, 0}}},
          {}}},
        {"standing on it",
         {{1, 0, 1}, 0.5f, 3, {0, 0, 0}, {1, 0, 0}, {{{1, 0, 1}, 0.5f, {0, 0, 0}, {0, 0, 0}}}, {}}},
        {"no wish", {{0, 0, 0}, 0.5f, 3, {0, 0, 0}, {0, 0, 0}, {ahead}, {}}},
        {"cannot move", {{0, 0, 0}, 0.5f, 0, {0, 0, 0}, {0, 0, 1}, {ahead}, {}}},
        {"on another floor",
         {{0, 0, 0}, 0.5f, 3, {0, 0, 1}, {0, 0, 3}, {{{0, 4, 1}, 0.5f, {0, 0, 0}, {0, 0, 0}}}, {}}},
        {"wall ahead", {{0, 0, 0}, 0.5f, 3, {0, 0, 1}, {0, 0, 3}, {}, {{{-2, 0, 1}, {2, 0, 1}}}}},
        {"touching a wall",
         {{0, 0, 0.995f},
          0.5f,
          3,
          {0, 0, 1},
          {0, 0, 3},
          {ahead},
          {{{-2, 0, 1}, {2, 0, 1}}, {{2, 0, 1}, {-2, 0, 1}}}}},
        {"along a wall",
         {{0, 0, 0}, 0.5f, 3, {1, 0, 0}, {3, 0, 0}, {ahead}, {{{-2, 0, 0.5f}, {2, 0, 0.5f}}}}},
    };
    for (const auto& [what, c] : cases) {
        ExpectSameChoice(c, what);
    }
}

TEST_F(VelocitySamplerTest, ChoosesAsDetourInRandomCrowds) {
    std::mt19937 rng(20270101);
    std::uniform_real_distribution<float> spread(-3, 3);
    std::uniform_real_distribution<float> velocity(-4, 4);
    std::uniform_real_distribution<float> size(0.2f, 0.8f);
    std::uniform_int_distribution<int> neighbours(0, 6);
    std::uniform_int_distribution<int> walls(0, 3);
    for (int n = 0; n < 20000; ++n) {
        // Braced initialisers are evaluated left to right, which fixes the order of the draws. The
        // speed lies between 1.5 and 4.5, while a wish can reach about 5.7, so some wishes exceed
        // it.
        Case c{{spread(rng), 0, spread(rng)},
               size(rng),
               0.5f + size(rng) * 5,
               {velocity(rng), 0, velocity(rng)},
               {velocity(rng), 0, velocity(rng)},
               {},
               {}};
        for (int i = neighbours(rng); i > 0; --i) {
            // Centres lie within 1.8 of the agent on x and z and radii add up to 0.4 to 1.6, so
            // overlaps occur. Every seventh crowd also varies the height.
            c.circles.push_back({{c.pos[0] + spread(rng) * 0.6f, (n % 7 == 0) ? spread(rng) : 0.0f,
                                  c.pos[2] + spread(rng) * 0.6f},
                                 size(rng),
                                 {velocity(rng), 0, velocity(rng)},
                                 {velocity(rng), 0, velocity(rng)}});
        }
        for (int i = walls(rng); i > 0; --i) {
            c.walls.push_back({{c.pos[0] + spread(rng), 0, c.pos[2] + spread(rng)},
                               {c.pos[0] + spread(rng), 0, c.pos[2] + spread(rng)}});
        }
        ExpectSameChoice(c, ("crowd " + std::to_string(n)).c_str());
        if (HasFailure()) {
            break;
        }
    }
}

}  // namespace
}  // namespace platform
