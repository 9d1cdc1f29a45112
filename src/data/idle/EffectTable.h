// Visual effects that statuses attach to an actor, by effect id, with the kind, reject type and
// priority by which a new effect competes with those shown (CombineRule). Effect is a resource path
// below "Client/Characters/".
#pragma once

#include <cstdint>

#include "Configs/Effect.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class EffectTable final : public ConfigSingleton<EffectTable, Effect> {
public:
    ORVEX_CONFIG_TABLE(EffectTable)

    // The row of id; throws "没有id为<id>的特效配置".
    const OneEffectConfig& GetOneEffectConfig(std::uint32_t id) const {
        return RowOrThrow(id, "没有id为", "的特效配置");
    }
};

}  // namespace Orvex::Config
