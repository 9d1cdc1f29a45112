// Texts of the local notifications by kind, each a text key handed out untranslated.
#pragma once

#include <cstdint>
#include <string>

#include "Configs/PushConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

enum class PushKind : std::uint32_t {
    NewArtifact = 1,
    MissionRefresh = 2,
    Offline = 3,
    GiftReward = 4,
};

class PushConfigTable final : public ConfigSingleton<PushConfigTable, PushConfig> {
public:
    ORVEX_CONFIG_TABLE(PushConfigTable)

    // "没有种类为<kind>的推送配置" for a kind the table lacks, the kind by name or else by number.
    const OneKindPush& GetPushConfig(PushKind type) const;
    // One of the kind's texts, drawn with the shared generator; an empty text for a kind without any.
    static std::string GetRandomText(const OneKindPush& kind);
};

}  // namespace Orvex::Config
