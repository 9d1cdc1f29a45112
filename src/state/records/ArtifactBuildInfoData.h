// The list wrapper of one marked artifact build recipe.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class ArtifactBuildInfo;

class ArtifactBuildInfoData final {
public:
#define ORVEX_ARTIFACT_BUILD_INFO_DATA_MEMBERS(X) X(P, ArtifactBuildInfo, Info, )

    ArtifactBuildInfoData();
    ORVEX_RECORD_MEMBERS(ORVEX_ARTIFACT_BUILD_INFO_DATA_MEMBERS)
    explicit ArtifactBuildInfoData(std::shared_ptr<ArtifactBuildInfo> info);
};

}  // namespace Orvex::Data
