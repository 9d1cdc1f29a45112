// When a smithy build ends: its start (a server time, on the client clock) plus its minutes. The
// progress view and the store's "build ready" red point read the same rule.
#pragma once

#include "platform/base/DateTime.h"

namespace Orvex::Data {

class ArtifactBuildProto;

struct ArtifactBuildTime {
    static platform::DateTime EndTime(const ArtifactBuildProto& build);
    // ClientTime::Now has reached the end time (a build ending now has ended).
    static bool HasEnded(const ArtifactBuildProto& build);
    // Started and not yet collected.
    static bool IsRunning(const ArtifactBuildProto& build);
};

}  // namespace Orvex::Data
