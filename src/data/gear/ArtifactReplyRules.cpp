#include "data/gear/ArtifactReplyRules.h"

#include "Messages/BuildArtifactMsg.pb.h"
#include "data/core/SchemaCodec.h"
#include "data/gear/IArtifactStateSink.h"
#include "framework/FlintLog.h"

namespace Orvex::Data {

bool ArtifactReplyRules::ApplyBuildArtifactMsg(BuildOperation operation, const Message::BuildArtifactMsg& msg,
                                               IArtifactStateSink& sink) {
  if (!msg.success()) {
    Flint::FlintLog::LogError(msg.message(), Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority);
    return false;
  }
  for (const ItemProto& item : msg.items()) sink.SetItemCount(item.id(), item.count());
  sink.SetArtifactBuild(msg.artifactbuild());
  if (operation == BuildOperation::Finish) {
    if (msg.has_supporterartifact()) sink.SetSupporterArtifact(msg.supporterartifact());
    sink.AddArtifactBuildCount();
  }
  return true;
}

bool ArtifactReplyRules::ApplyBuildArtifactJson(BuildOperation operation, std::string_view json,
                                                IArtifactStateSink& sink) {
  return ApplyBuildArtifactMsg(operation, SchemaCodec::ParseJson<Message::BuildArtifactMsg>(json), sink);
}

}  // namespace Orvex::Data
