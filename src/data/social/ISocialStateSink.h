// What mail and encounter replies give the player beyond their own records: items, supporters,
// duplicate counts, supporter artifacts and fashions. The player store implements it.
#pragma once

#include <cstdint>
#include <string>

namespace Orvex::Data {

class SupporterProto;
class SuperfluousSupporterProto;
class SupporterArtifactProto;
class FashionProto;

class ISocialStateSink {
public:
    virtual ~ISocialStateSink() = default;

    // count added to the player's count of the item, under the change reason.
    virtual void AddItem(std::uint32_t id, std::int64_t count, const std::string& reason) = 0;
    // The whole record onto the player's supporter of its id (added when new).
    virtual void ApplySupporter(const SupporterProto& supporter) = 0;
    // The duplicate count of the supporter set (added when absent).
    virtual void SetSuperfluousSupporter(const SuperfluousSupporterProto& surplus) = 0;
    // Level and lock of the player's supporter artifact of that id set, or the artifact added.
    virtual void ApplySupporterArtifact(const SupporterArtifactProto& artifact) = 0;
    virtual void AddFashion(const FashionProto& fashion) = 0;
};

}  // namespace Orvex::Data
