/*
 * Turns a server reply into calls on the state sink, which is the only thing written to. Each Json
 * variant parses first and then hands over to its Msg variant, so both entries follow one rule.
 * The success flag is tested before the first sink call, and the returned bool tells the caller
 * whether the reply was applied.
 */
#include "data/gear/ArtifactReplyRules.h"

#include "Messages/BuildArtifactMsg.pb.h"
#include "Messages/GodWordMsg.pb.h"
#include "Messages/VaultMsg.pb.h"
#include "data/gear/IArtifactStateSink.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {

bool ArtifactReplyRules::ApplyBuildArtifactMsg(BuildOperation operation,
                                               const Message::BuildArtifactMsg& msg,
                                               IArtifactStateSink& sink) {
    if (!msg.success()) {
        Flint::FlintLog::LogError(msg.message(),
                                  Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority);
        return false;
    }
    sink.SetItemCounts(msg.items());
    sink.SetArtifactBuild(msg.artifactbuild());
    // The item totals and the job are set for both operations; only a finish can bring out an
    // artifact.
    if (operation == BuildOperation::Finish) {
        if (msg.has_supporterartifact())
            sink.SetSupporterArtifact(msg.supporterartifact());
        // Outside the presence test on purpose: a finish counts even when the reply carries no
        // supporter artifact.
        sink.AddArtifactBuildCount();
    }
    return true;
}

bool ArtifactReplyRules::ApplyBuildArtifactJson(BuildOperation operation, std::string_view json,
                                                IArtifactStateSink& sink) {
    // Parsing completes before the sink is touched, so a throw here leaves the state as it was.
    return ApplyBuildArtifactMsg(operation, SchemaCodec::ParseJson<Message::BuildArtifactMsg>(json),
                                 sink);
}

bool ArtifactReplyRules::ApplyVaultMsg(const Message::VaultMsg& msg, IArtifactStateSink& sink) {
    if (!msg.success()) {
        Flint::FlintLog::LogError(msg.message(),
                                  Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority);
        return false;
    }
    for (const ArtifactProto& artifact : msg.artifacts())
        sink.SetArtifact(artifact);
    // 0 means the reply says nothing about equipment, so the artifact equipped so far stays.
    if (msg.equipedartifact() != 0)
        sink.SetEquipedArtifact(msg.equipedartifact());
    // Passed on after the Artifacts list, so when both carry the same artifact the sink receives
    // the target's record last.
    if (msg.has_targetartifact())
        sink.SetArtifact(msg.targetartifact());
    sink.SetItemCounts(msg.items());
    return true;
}

bool ArtifactReplyRules::ApplyGodWordMsg(const Message::GodWordMsg& msg, IArtifactStateSink& sink) {
    if (!msg.success()) {
        Flint::FlintLog::LogError(msg.message(),
                                  Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority);
        return false;
    }
    if (msg.has_targetgodword())
        sink.SetGodWord(msg.targetgodword());
    sink.SetItemCounts(msg.items());
    return true;
}

bool ArtifactReplyRules::ApplyGodWordJson(std::string_view json, IArtifactStateSink& sink) {
    return ApplyGodWordMsg(SchemaCodec::ParseJson<Message::GodWordMsg>(json), sink);
}

bool ArtifactReplyRules::ApplyVaultJson(std::string_view json, IArtifactStateSink& sink) {
    return ApplyVaultMsg(SchemaCodec::ParseJson<Message::VaultMsg>(json), sink);
}

}  // namespace Orvex::Data
