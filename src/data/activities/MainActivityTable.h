// The main activity: its dates, daily tickets, free-mode bonus ladder and raid stages in play order.
// Every reader (the raid menu, its battle, the local server) takes one row: the first whose window
// holds the time, else the first in file order.
#pragma once

#include "Configs/MainActivity.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/DateTime.h"

namespace Orvex::Config {

class MainActivityTable final : public ConfigSingleton<MainActivityTable, MainActivity> {
public:
    ORVEX_CONFIG_TABLE(MainActivityTable)

    // The first row whose StartTime <= now <= EndTime (rows whose dates do not read are skipped);
    // none when no window holds.
    const MainActivityConfig* OpenRow(platform::DateTime now) const;
    // The open row, else the first row in file order; none for an empty table.
    const MainActivityConfig* RowAt(platform::DateTime now) const;
};

}  // namespace Orvex::Config
