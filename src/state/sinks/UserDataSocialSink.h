// The mail and encounter rules' view of the signed-in player, and the store's writes of granted
// things that the other reply-rule views share: items through the request client's item setter,
// supporters field by field, duplicate counts, supporter artifacts and fashions, all written into
// UserData::Instance().
#pragma once

#include <cstdint>
#include <string>

#include <google/protobuf/repeated_ptr_field.h>

#include "data/core/ItemSource.h"
#include "data/social/ISocialStateSink.h"

namespace Orvex::Data {

class ItemProto;

class UserDataSocialSink final : public ISocialStateSink {
public:
    void AddItem(std::uint32_t id, std::int64_t count, const std::string& reason) override;
    void ApplySupporter(const SupporterProto& supporter) override;
    void SetSuperfluousSupporter(const SuperfluousSupporterProto& surplus) override;
    void ApplySupporterArtifact(const SupporterArtifactProto& artifact) override;
    void AddFashion(const FashionProto& fashion) override;

    // A reply's item list the same way, with the item setter's own displays (chests, keys, points,
    // story items).
    static void WriteItems(const google::protobuf::RepeatedPtrField<ItemProto>& items, bool set,
                           const std::string& reason = Data::DefaultItemSource);
    // Overwrites the owned supporter `id` from the record (artifact slots and god word looked up
    // among the owned ones, extra passive skills appended), or adds the record as a new supporter.
    static void WriteSupporter(std::uint32_t id, const SupporterProto& supporter);
};

}  // namespace Orvex::Data
