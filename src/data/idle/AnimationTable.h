// Animator states that statuses play on an actor, by animation id, with the kind, reject type and
// priority by which a new animation competes with the one playing (CombineRule).
#pragma once

#include <cstdint>

#include "Configs/Animation.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class AnimationTable final : public ConfigSingleton<AnimationTable, Animation> {
public:
    ORVEX_CONFIG_TABLE(AnimationTable)

    // The row of id; throws "没有id为<id>的动画配置".
    const OneAnimationConfig& GetOneAnimationConfig(std::uint32_t id) const {
        return RowOrThrow(id, "没有id为", "的动画配置");
    }
};

}  // namespace Orvex::Config
