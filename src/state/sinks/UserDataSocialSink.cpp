/*
 * Puts granted things into the player's model, either through the shared appliers or by finding
 * the owned entry and updating it. The two static writers can be used without an instance, and
 * ApplySupporter is a thin call to one of them.
 */
#include "state/sinks/UserDataSocialSink.h"

#include "state/model/UserDataIncludes.h"
#include "state/sinks/StoreAppliers.h"
#include "state/updates/Proto2Local.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Data {
namespace {

using StoreAppliers::Player;

}  // namespace

// With set true the counts replace the player's totals; with false they are added.
void UserDataSocialSink::WriteItems(const google::protobuf::RepeatedPtrField<ItemProto>& items,
                                    bool set, const std::string& reason) {
    Data::Rewards::UpdateItems(&items, set, reason);
}

void UserDataSocialSink::WriteSupporter(std::uint32_t id, const SupporterProto& proto) {
    StoreAppliers::SetLocalSupporterData(id, proto);
}

void UserDataSocialSink::AddItem(std::uint32_t id, std::int64_t count, const std::string& reason) {
    Rewards::SetLocalItemData(id, count, false, reason);
}

void UserDataSocialSink::ApplySupporter(const SupporterProto& supporter) {
    WriteSupporter(supporter.id(), supporter);
}

void UserDataSocialSink::SetSuperfluousSupporter(const SuperfluousSupporterProto& surplus) {
    for (const auto& owned : *Player().SuperfluousSupporters()) {
        if (owned && owned->ID() == surplus.id()) {
            // The record carries the total, so a held count of 2 and a record of 5 leave 5, not 7.
            owned->Count()->SetValue(surplus.count());
            return;
        }
    }
    Player().SuperfluousSupporters()->Add(Proto2Local<SuperfluousSupporterData>(&surplus));
}

// An owned artifact takes the level and the lock from the record and keeps its other fields.
void UserDataSocialSink::ApplySupporterArtifact(const SupporterArtifactProto& artifact) {
    if (const auto owned = Player().GetSupporterArtifact(artifact.id())) {
        owned->Level()->SetValue(artifact.level());
        owned->Locked()->SetValue(artifact.locked());
        return;
    }
    Player().SupporterArtifacts()->Add(Proto2Local<SupporterArtifactData>(&artifact));
}

void UserDataSocialSink::AddFashion(const FashionProto& fashion) {
    Player().Fashions().push_back(Proto2Local<FashionData>(&fashion));
}

}  // namespace Orvex::Data
