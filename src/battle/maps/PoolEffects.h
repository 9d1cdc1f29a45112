// The effect manager of this build until the maps' and effects' own manager is installed: its hidden
// pool is OXPoolManager's "monster" pool, and effects are recorded by name, not shown (the plays
// answer null, the preloads are remembered, LoadUsedEffect loads nothing). Install puts it in
// BattleServices as the hidden pool and as the actors' effects.
#pragma once

#include <string>
#include <vector>

#include "battle/maps/IEffectManager.h"

namespace Flint {
class OXPoolManager;
}

namespace Orvex::Data {

class PoolEffects final : public IEffectManager {
public:
    // Installs this one as BattleServices' EffectManager and Effects; the caller keeps it alive.
    void Install();

    platform::Routine CreateInvisiablePool(std::vector<Flint::PoolRes> resLst,
                                           std::function<void(float)> onProgress) override;
    platform::GameObject* LoadFromInvisiablePool(const std::string& assetName,
                                                 const std::string& layer) override;
    void UnloadToInvisiable(platform::GameObject* go) override;
    void DestroyInvisiablePool() override;
    platform::Routine LoadUsedEffect() override;

    // The effects asked for, in order.
    const std::vector<std::string>& Played() const { return _played; }
    // The names registered for preloading, each once.
    const std::vector<std::string>& Preloads() const { return _preloads; }
    void ClearRecords();

private:
    static Flint::OXPoolManager* Pools();
    void Play(const std::string& effect);

    std::vector<std::string> _played;
    std::vector<std::string> _preloads;
};

}  // namespace Orvex::Data
