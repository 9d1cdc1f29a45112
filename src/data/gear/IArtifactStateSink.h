// What the artifact reply rules write into the player's state: item totals, the artifact smithy's
// job and finished count, the supporter artifacts that come out, the vault's hero artifacts and the
// god words. The player store implements it.
#pragma once

#include <cstdint>

#include "data/core/IItemCountSink.h"

namespace Orvex::Data {

class ArtifactBuildProto;
class ArtifactProto;
class GodWordProto;
class SupporterArtifactProto;

class IArtifactStateSink : public IItemCountSink {
public:
    // Replaces the smithy's current job.
    virtual void SetArtifactBuild(const ArtifactBuildProto& build) = 0;
    // One more finished build.
    virtual void AddArtifactBuildCount() = 0;
    // Adds the supporter artifact, or replaces the held one of its ID.
    virtual void SetSupporterArtifact(const SupporterArtifactProto& artifact) = 0;
    // Hero artifacts: adds the artifact, or sets the level of the held one of its ID.
    virtual void SetArtifact(const ArtifactProto& artifact) = 0;
    virtual void SetEquipedArtifact(std::uint32_t id) = 0;
    // God words: adds the god word, or replaces the held one of its Id.
    virtual void SetGodWord(const GodWordProto& godWord) = 0;
};

}  // namespace Orvex::Data
