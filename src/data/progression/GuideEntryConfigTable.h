// The guide steps, found by their own id (never by the map key), with the readings the guide manager
// makes of a step's finger, mask and dialogue box.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "Configs/GuideEntryConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/progression/GuideTexts.h"

namespace Orvex::Config {

class GuideEntryConfigTable final
    : public ConfigSingleton<GuideEntryConfigTable, GuideEntryConfig> {
public:
    ORVEX_CONFIG_TABLE(GuideEntryConfigTable)

    // Indexes the steps by ID; an ID met twice fails with the duplicate-key error.
    void Prepare() override;

    // The step whose ID is id, or null; never throws.
    const OneGuideEntry* GetGuideEntryById(std::uint32_t id) const {
        auto it = _cachedGuides.find(id);
        return it == _cachedGuides.end() ? nullptr : it->second;
    }
    // The next step of id's chain (0 at its end); nothing when id has no step.
    std::optional<std::uint32_t> GetNextGuide(std::uint32_t id) const {
        const OneGuideEntry* step = GetGuideEntryById(id);
        return step == nullptr ? std::nullopt : std::optional<std::uint32_t>(step->nextguide());
    }
    std::size_t CachedGuideCount() const { return _cachedGuides.size(); }

    static constexpr std::uint32_t FirstSceneGuideId = 10000;  // ids from here are scene guides
    static bool IsSceneGuide(const OneGuideEntry& step) { return step.id() >= FirstSceneGuideId; }
    static bool HasFinger(const OneGuideEntry& step) {
        return step.has_finger() && !IsNullText(step.finger().menuname());
    }
    static bool HasMask(const OneGuideEntry& step) {
        return step.has_mask() && !IsNullText(step.mask().menuname());
    }
    static bool HasDialog(const OneGuideEntry& step) {
        return step.has_dialog() && !IsNullText(step.dialog().dialogcontent());
    }

private:
    std::unordered_map<std::uint32_t, const OneGuideEntry*> _cachedGuides;
};

}  // namespace Orvex::Config
