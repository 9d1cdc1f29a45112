// The draw reply rules' view of the signed-in player: the shop's view plus the draw counters, the
// pools' draw records and the activity challenge's success counters, in UserData::Instance().
#pragma once

#include "state/sinks/UserDataShopSink.h"

namespace Orvex::Data {

class UserDataDrawSink final : public UserDataShopSinkOf<IDrawStateSink> {
public:
    void SetDrawCounter(DrawCounter counter, std::int64_t value) override;
    void CountPoolDraw(std::uint32_t poolId, bool ten) override;
    // The store keeps one activity challenge record: the index names the stage, not a record.
    void SetChallengeCounts(std::uint32_t index, std::int64_t successCount,
                            std::int64_t freeSuccessCount) override;
};

}  // namespace Orvex::Data
