// The main activity: its dates, daily tickets, free-mode bonus ladder and raid stages in play order.
// Readers take the first row in file order; the table has no rules of its own.
#pragma once

#include "Configs/MainActivity.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class MainActivityTable final : public ConfigSingleton<MainActivityTable, MainActivity> {
public:
    ORVEX_CONFIG_TABLE(MainActivityTable)
};

}  // namespace Orvex::Config
