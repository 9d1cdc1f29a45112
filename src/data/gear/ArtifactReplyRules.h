// Writes the game server's artifact replies into the player's state: the smithy's start and finish
// of a build, the vault's equip, upgrade and unlock, and the god-word operations. A refused reply logs its Message and
// changes nothing.
#pragma once

#include <string_view>

namespace Orvex::Message {
class BuildArtifactMsg;
class GodWordMsg;
class VaultMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class IArtifactStateSink;

class ArtifactReplyRules {
public:
    enum class BuildOperation { NewBuild, Finish };

    // Sets the item totals and the job; after Finish also adds the artifact that came out (when the
    // reply carries one) and counts the finished build.
    static bool ApplyBuildArtifactMsg(BuildOperation operation,
                                      const Message::BuildArtifactMsg& msg,
                                      IArtifactStateSink& sink);
    // The same from the reply's JSON text; text that is no such reply throws SchemaError and changes nothing.
    static bool ApplyBuildArtifactJson(BuildOperation operation, std::string_view json,
                                       IArtifactStateSink& sink);

    // In this order: the records of Artifacts, the equipped artifact when not 0, TargetArtifact when
    // present, then the item totals.
    static bool ApplyVaultMsg(const Message::VaultMsg& msg, IArtifactStateSink& sink);
    static bool ApplyVaultJson(std::string_view json, IArtifactStateSink& sink);

    // The god word of TargetGodWord when present, then the item totals.
    static bool ApplyGodWordMsg(const Message::GodWordMsg& msg, IArtifactStateSink& sink);
    static bool ApplyGodWordJson(std::string_view json, IArtifactStateSink& sink);
};

}  // namespace Orvex::Data
