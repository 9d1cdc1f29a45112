// The list wrapper of one supporter artifact: the record and whether a team supporter carries it.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class SupporterArtifactData;

class SupporterArtifactDataForUI final {
public:
#define ORVEX_SUPPORTER_ARTIFACT_DATA_FORUI_MEMBERS(X) \
    X(P, SupporterArtifactData, Data, )                \
    X(V, bool, InBattle, false)

    SupporterArtifactDataForUI();
    ORVEX_RECORD_MEMBERS(ORVEX_SUPPORTER_ARTIFACT_DATA_FORUI_MEMBERS)
    explicit SupporterArtifactDataForUI(std::shared_ptr<SupporterArtifactData> data);
};

}  // namespace Orvex::Data
