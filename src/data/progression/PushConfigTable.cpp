/*
 * Looks up a notification kind's row by the enumeration's number and draws one of its texts;
 * KindName serves only the error for a missing row.
 */
#include "data/progression/PushConfigTable.h"

#include "data/core/FlintRandom.h"

namespace Orvex::Config {

namespace {

std::string KindName(PushKind type) {
    switch (type) {
        case PushKind::NewArtifact:
            return "NewArtifact";
        case PushKind::MissionRefresh:
            return "MissionRefresh";
        case PushKind::Offline:
            return "Offline";
        case PushKind::GiftReward:
            return "GiftReward";
    }
    return std::to_string(static_cast<std::uint32_t>(type));
}

}  // namespace

const OneKindPush& PushConfigTable::GetPushConfig(PushKind type) const {
    const auto* e = Contents().Find(static_cast<std::uint32_t>(type));
    if (e == nullptr)
        ThrowMissing(KindName(type), "没有种类为", "的推送配置");
    return e->value();
}

std::string PushConfigTable::GetRandomText(const OneKindPush& kind) {
    const int n = kind.description_size();
    if (n == 0)
        return std::string();
    // The index must lie below n, and an empty list has no valid index, hence the return above.
    return kind.description(Data::FlintRandom::Next(n));
}

}  // namespace Orvex::Config
