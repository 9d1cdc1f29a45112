// Writes the game server's artifact smithy replies into the player's state: starting a build and
// finishing it. A refused reply logs its Message and changes nothing.
#pragma once

#include <string_view>

namespace Orvex::Message {
class BuildArtifactMsg;
}

namespace Orvex::Data {

class IArtifactStateSink;

class ArtifactReplyRules {
 public:
  enum class BuildOperation { NewBuild, Finish };

  // Sets the item totals and the job; after Finish also adds the artifact that came out (when the
  // reply carries one) and counts the finished build.
  static bool ApplyBuildArtifactMsg(BuildOperation operation, const Message::BuildArtifactMsg& msg,
                                    IArtifactStateSink& sink);
  // The same from the reply's JSON text; text that is no such reply throws SchemaError and changes nothing.
  static bool ApplyBuildArtifactJson(BuildOperation operation, std::string_view json, IArtifactStateSink& sink);
};

}  // namespace Orvex::Data
