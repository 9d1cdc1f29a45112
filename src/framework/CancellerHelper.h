// CancellerHelper: one live Canceller per flow type for the whole process. A flow starts its routines
// under Current(type, callback).Token(); a skip button or teardown calls Current(type, {})->Cancel(), and
// the next Current of that type hands out a fresh canceller.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "framework/Canceller.h"

namespace Flint {

class CancellerHelper {
public:
    // The flow that owns a canceller.
    enum class CancellerType : std::int32_t {
        Default = 0,
        SupporterDrawAnim = 1,
        TenSupporterDraw = 2,
        Skill6230 = 3,
        MissionReward = 4,
        SimpleChat = 5,
        SupporterDrawCircle = 6,
        RaidHint = 7,
        CGLoad = 8,
    };

    // The live canceller of `type`, made (or remade after a cancel) with `cancelCallback`; on a live
    // one a given callback is appended after the callback it already has.
    static std::shared_ptr<Canceller> Current(CancellerType type,
                                              std::function<void()> cancelCallback = {});

private:
    static std::map<CancellerType, std::shared_ptr<Canceller>>& Cached();
};

}  // namespace Flint
