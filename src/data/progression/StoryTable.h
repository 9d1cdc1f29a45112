// The story dialogues by story id; each row knows its own id once the table is prepared.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/Story.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class StoryTable final : public ConfigSingleton<StoryTable, Story> {
public:
    ORVEX_CONFIG_TABLE(StoryTable)

    void Prepare() override {
        _id.clear();
        for (const auto& e : Contents())
            _id[&e.value()] = e.key();
    }

    // The story under id, or null.
    const OneStory* GetStory(std::uint32_t id) const {
        const auto* e = Contents().Find(id);
        return e == nullptr ? nullptr : &e->value();
    }
    // The key the row stands under; 0 for a row this table did not prepare.
    std::uint32_t ID(const OneStory& row) const {
        auto it = _id.find(&row);
        return it == _id.end() ? 0 : it->second;
    }

private:
    std::unordered_map<const OneStory*, std::uint32_t> _id;
};

}  // namespace Orvex::Config
