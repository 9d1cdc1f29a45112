// One mail and whether it was read.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class MailData final {
public:
#define ORVEX_MAIL_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)     \
    X(R, bool, IsRead, false)

    MailData();
    ORVEX_RECORD_MEMBERS(ORVEX_MAIL_DATA_MEMBERS)
};

}  // namespace Orvex::Data
