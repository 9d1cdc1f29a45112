// What the artifact reply rules write into the player's state: item totals, the artifact smithy's
// job and finished count, and the supporter artifacts that come out. The player store implements it.
#pragma once

#include <cstdint>

namespace Orvex::Data {

class ArtifactBuildProto;
class SupporterArtifactProto;

class IArtifactStateSink {
 public:
  virtual ~IArtifactStateSink() = default;

  // The player's new total of an item (set, not added).
  virtual void SetItemCount(std::uint32_t id, std::int64_t count) = 0;
  // Replaces the smithy's current job.
  virtual void SetArtifactBuild(const ArtifactBuildProto& build) = 0;
  // One more finished build.
  virtual void AddArtifactBuildCount() = 0;
  // Adds the supporter artifact, or replaces the held one of its ID.
  virtual void SetSupporterArtifact(const SupporterArtifactProto& artifact) = 0;
};

}  // namespace Orvex::Data
