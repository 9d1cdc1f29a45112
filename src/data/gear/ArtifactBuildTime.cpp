/*
 * Derives the end of a smithy build from its record alone and compares it with the client clock.
 */
#include "data/gear/ArtifactBuildTime.h"

#include "DataStructs/UserData.pb.h"
#include "framework/ClientTime.h"

namespace Orvex::Data {

platform::DateTime ArtifactBuildTime::EndTime(const ArtifactBuildProto& build) {
    return Flint::ClientTime::FromServer(build.starttime()) +
           platform::TimeSpan::FromMinutes(build.buildtime());
}

bool ArtifactBuildTime::HasEnded(const ArtifactBuildProto& build) {
    return Flint::ClientTime::Now() >= EndTime(build);
}

// The clock plays no part here: a build whose time is up still counts as running until isgot is
// set.
bool ArtifactBuildTime::IsRunning(const ArtifactBuildProto& build) {
    return !build.isgot() && build.has_starttime();
}

}  // namespace Orvex::Data
