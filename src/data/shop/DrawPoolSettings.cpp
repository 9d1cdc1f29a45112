/*
 * Parses the pool settings from JSON and holds one shared copy for the client. Parse checks the
 * whole text before returning, so a settings object it yields contains the required pools. Client
 * fills the shared copy on first use, and Install and Reset change that same copy through Loaded.
 */
#include "data/shop/DrawPoolSettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"

namespace Orvex::Draw {
namespace {

constexpr std::uint32_t kRequiredPools[] = {1, 2, 3, 4};

// Names match exactly, including case. A new panel kind needs an entry here as well as in the
// enum, or its rows are rejected.
DrawPanelKind KindOf(const std::string& name) {
    static const std::map<std::string, DrawPanelKind> kinds{
        {"Normal", DrawPanelKind::Normal},
        {"Main", DrawPanelKind::Main},
        {"Friend", DrawPanelKind::Friend},
        {"ActivityRaid", DrawPanelKind::ActivityRaid},
        {"FirstSpecial", DrawPanelKind::FirstSpecial},
        {"Activity", DrawPanelKind::Activity}};
    const auto it = kinds.find(name);
    if (it == kinds.end())
        throw std::runtime_error("draw pool settings: unknown panel kind \"" + name + "\"");
    return it->second;
}

}  // namespace

DrawPoolSettings DrawPoolSettings::Parse(std::string_view json) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("draw pool settings: not JSON: ") + e.what());
    }
    if (!root.is_object() || !root.contains("Pools") || !root["Pools"].is_array())
        throw std::runtime_error("draw pool settings: no \"Pools\" list");
    DrawPoolSettings settings;
    try {
        for (const auto& row : root["Pools"]) {
            DrawPoolSetting pool;
            pool.PoolId = row.at("PoolId").get<std::uint32_t>();
            pool.Kind = KindOf(row.at("Kind").get<std::string>());
            // The default stands in only for an absent key; a value of the wrong type still throws
            // and ends up as a "bad row" error. The 0u defaults below make the ticket ids read as
            // unsigned.
            pool.SingleDrawCost = row.value("SingleDrawCost", 0);
            pool.TenDrawCost = row.value("TenDrawCost", 0);
            pool.DrawTicketId = row.value("DrawTicketId", 0u);
            pool.TenDrawTicketId = row.value("TenDrawTicketId", 0u);
            pool.DiscountSprites = row.value("DiscountSprites", 0);
            pool.DiscountSpritesTap = row.value("DiscountSpritesTap", 0);
            // emplace leaves an existing entry alone and reports false, which exposes the
            // duplicate. The runtime_error thrown here, like the one from KindOf, is not a JSON
            // exception and so passes the catch below with its own message.
            if (!settings._pools.emplace(pool.PoolId, pool).second)
                throw std::runtime_error("draw pool settings: pool " + std::to_string(pool.PoolId) +
                                         " listed twice");
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("draw pool settings: bad row: ") + e.what());
    }
    // Checked after all rows are in, so the pools may be listed in any order.
    for (std::uint32_t id : kRequiredPools) {
        if (!settings.Find(id))
            throw std::runtime_error("draw pool settings: pool " + std::to_string(id) +
                                     " is missing");
    }
    return settings;
}

namespace {

std::unique_ptr<DrawPoolSettings>& Loaded() {
    static std::unique_ptr<DrawPoolSettings> loaded;
    return loaded;
}

}  // namespace

const DrawPoolSettings& DrawPoolSettings::Client() {
    auto& loaded = Loaded();
    if (!loaded) {
        auto text = platform::Resources::Load<platform::TextAsset>(std::string(ResourcePath));
        if (!text)
            throw std::runtime_error("draw pool settings: no resource " +
                                     std::string(ResourcePath));
        // Assigned only once Parse has succeeded; after a failure the holder stays empty and the
        // next call reads the resource again.
        loaded = std::make_unique<DrawPoolSettings>(Parse(text->Text()));
    }
    return *loaded;
}

// Frees the previous settings, so a reference from Client or a pointer from Find must not be kept
// across this call or Reset.
void DrawPoolSettings::Install(DrawPoolSettings settings) {
    Loaded() = std::make_unique<DrawPoolSettings>(std::move(settings));
}

void DrawPoolSettings::Reset() {
    Loaded().reset();
}

// The pointer leads into this object's own map and is valid only as long as the object lives.
const DrawPoolSetting* DrawPoolSettings::Find(std::uint32_t poolId) const {
    const auto it = _pools.find(poolId);
    return it == _pools.end() ? nullptr : &it->second;
}

}  // namespace Orvex::Draw
