// The effect manager's hidden pool (EffectManager) as the battle uses it: objects made in advance
// from a resource list, taken out by resource name and given back (which calls their
// IResetPoolObj::ReUse), all destroyed at once; and the preload of the effects registered for a
// battle. BattleServices::EffectManager gives the installed one; the effect plays themselves are
// BattleServices' Effects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/PoolRes.h"
#include "platform/engine/Routine.h"

namespace platform {
class GameObject;
}

namespace Orvex::Data {

class IEffectManager {
public:
    virtual ~IEffectManager() = default;

    // Loads each entry's resource into the hidden pool with its maximum count of objects, reporting
    // (loaded entries / entries) after each; a missing resource is skipped.
    virtual platform::Routine CreateInvisiablePool(std::vector<Flint::PoolRes> resLst,
                                                   std::function<void(float)> onProgress) = 0;
    // An object of the resource, made on the spot when none is idle; null (logged) for a resource
    // that does not exist. The object keeps its own layers; `layer` is not applied.
    virtual platform::GameObject* LoadFromInvisiablePool(const std::string& assetName,
                                                         const std::string& layer) = 0;
    // Back into the hidden pool, after ReUse; an object the pool never handed out is reset too.
    virtual void UnloadToInvisiable(platform::GameObject* go) = 0;
    virtual void DestroyInvisiablePool() = 0;
    // Loads the effects registered for the battle.
    virtual platform::Routine LoadUsedEffect() = 0;
};

}  // namespace Orvex::Data
