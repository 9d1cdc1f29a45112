// One mail of the player's box: its id, title and body, the attachments (ids, counts and kinds,
// index-aligned; a kind missing past the end of ItemType is an item), the send time that orders the
// list, and whether it was read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class MailData final {
public:
#define ORVEX_MAIL_DATA_MEMBERS(X)                                     \
    X(V, std::uint32_t, ID, 0)                                         \
    X(L, std::vector<std::uint32_t>, ItemID, )                         \
    X(V, std::string, Title, )                                         \
    X(V, std::string, SubTitle, )                                      \
    X(L, std::vector<std::int64_t>, ItemCount, )                       \
    X(L, std::vector<std::int32_t>, ItemType, )                        \
    X(V, platform::DateTime, SendTime, platform::DateTime::MinValue()) \
    X(R, bool, IsRead, false)

    MailData();
    ORVEX_RECORD_MEMBERS(ORVEX_MAIL_DATA_MEMBERS)

    bool HasAttachments() const {
        return !ItemID_.empty();
    }
    // The kind of attachment i: ItemType[i], 1 (an item) past its end.
    std::int32_t KindOf(std::size_t i) const {
        return i < ItemType_.size() ? ItemType_[i] : 1;
    }
};

}  // namespace Orvex::Data
