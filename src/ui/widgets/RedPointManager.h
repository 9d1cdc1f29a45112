// RedPointManager: combines the player's red-point flags of a list of conditions into one stream
// (true while all are false), and lists the conditions set now. Conditions the store does not hold
// are skipped.
#pragma once

#include <vector>

#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "platform/rx/Observable.h"
#include "state/updates/RedPointCondition.h"

namespace Orvex::UI {

class RedPointManager : public Flint::FlintSingleton<RedPointManager>, public Flint::IManager {
public:
    using Condition = Data::RedPointCondition;

    RedPointManager() = default;
    RedPointManager(const RedPointManager& other) : Flint::FlintSingleton<RedPointManager>(other) {}
    PLATFORM_CLONABLE(RedPointManager)

    platform::rx::Observable<bool> Register(const std::vector<Condition>& conditions) const;
    std::vector<Condition> GetActivated(const std::vector<Condition>& conditions) const;
    void ClearAndReset() override {}
};

}  // namespace Orvex::UI
