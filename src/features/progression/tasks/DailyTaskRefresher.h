// DailyTaskRefresher: placed on the daily task screen; each time its object becomes active after a
// progress report went out, it asks the server for the day's progress once and takes it (records
// the reply lists; other records stay as they are).
#pragma once

#include "framework/FlintBehaviour.h"

namespace Orvex::Tasks {

class DailyTaskRefresher : public Flint::FlintBehaviour {
public:
    DailyTaskRefresher() = default;
    DailyTaskRefresher(const DailyTaskRefresher& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(DailyTaskRefresher)

    void OnEnable() override;
    // The refresh step: nothing unless a report went out since the last refresh.
    static void Refresh();
};

}  // namespace Orvex::Tasks
