// The battle's screen effects as the respawn, the branch story and the quit use them: one
// interface, implemented and installed by the effects area. Without it the stand-in does nothing.
#pragma once

#include <memory>

namespace platform {
class Camera;
}

namespace Orvex::Data {

class BattleEffectTargets {
public:
    virtual ~BattleEffectTargets() = default;

    // The spot blur on a world camera closing, or opening, over `seconds`.
    virtual void ClearToFuzzy(platform::Camera& camera, float seconds);
    virtual void FuzzyToClear(platform::Camera& camera, float seconds);
    // Every effect still playing or pooled destroyed.
    virtual void DestroyAllEffect();

    // The installed implementation, else the stand-in.
    static BattleEffectTargets& Current();
    // Installs `targets`; null puts the stand-in back.
    static void Install(std::shared_ptr<BattleEffectTargets> targets);
};

}  // namespace Orvex::Data
