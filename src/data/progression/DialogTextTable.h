// Dialogue lines (text and speaker) by id.
#pragma once

#include <cstdint>

#include "Configs/DialogText.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class DialogTextTable final : public ConfigSingleton<DialogTextTable, DialogText> {
public:
    ORVEX_CONFIG_TABLE(DialogTextTable)

    // The line stored under id, or null; never throws.
    const DialogEntry* GetDialog(std::uint32_t id) const {
        const auto* e = Contents().Find(id);
        return e == nullptr ? nullptr : &e->value();
    }
};

}  // namespace Orvex::Config
