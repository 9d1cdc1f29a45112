// The systems that run at each EnginePass, in the order of their rank (ties in registration order).
// Systems register once, at first use, and stay across Engine::Reset; a throwing system is logged and
// stops nothing else.
#pragma once

#include <functional>

#include "platform/engine/EnginePass.h"

namespace platform {

class EnginePasses {
public:
    static void Add(EnginePass pass, int rank, std::function<void()> system);
    // Runs the systems of the pass (called by the frame loop).
    static void Run(EnginePass pass);
};

// Ranks of the animation pass: timelines drive animators, which drive particles and trails.
namespace PassRank {
inline constexpr int Timelines = 100;
inline constexpr int Animators = 200;
inline constexpr int LegacyAnimations = 300;
inline constexpr int Particles = 400;
inline constexpr int Trails = 500;
inline constexpr int Video = 600;
inline constexpr int CameraFollow = 100;
inline constexpr int CameraShake = 200;
inline constexpr int AgentSnapshot = 0;
inline constexpr int Seekers = 40;
inline constexpr int Agents = 50;
inline constexpr int Physics = 100;
inline constexpr int Navigation = 200;
}  // namespace PassRank

}  // namespace platform

#include "platform/engine/ComponentList.h"

namespace platform {

// The live components of kind T, ticked by `tick(T&)` at the pass: one list per kind, registered at
// its first use. Kinds join it from OnEnable and leave from OnDisable and their destructor.
template <class T, class Tick>
ComponentList<T>& TickedList(EnginePass pass, int rank, Tick tick) {
    static ComponentList<T> list;
    static const bool registered =
        (EnginePasses::Add(pass, rank, [tick] { list.ForEach(tick); }), true);
    (void)registered;
    return list;
}

}  // namespace platform
