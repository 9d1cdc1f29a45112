// The pool panels' settings, one file shared by the client's panel templates and the local server:
// per pool its panel kind, the base diamond prices, the pool's own ticket items and the number of
// discount sprites on the main panel. The main, friend and first special pools must be listed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Orvex::Draw {

// Activity: the weekly activity pool, whose panel the activity feature installs (DrawLayouts).
enum class DrawPanelKind { Normal, Main, Friend, ActivityRaid, FirstSpecial, Activity };

struct DrawPoolSetting {
    std::uint32_t PoolId = 0;
    DrawPanelKind Kind = DrawPanelKind::Normal;
    std::int32_t SingleDrawCost = 0;
    std::int32_t TenDrawCost = 0;
    std::uint32_t DrawTicketId = 0;     // none: 0
    std::uint32_t TenDrawTicketId = 0;  // none: 0
    std::int32_t DiscountSprites = 0;
    std::int32_t DiscountSpritesTap = 0;  // the Tovrik schedule's
};

class DrawPoolSettings {
public:
    // The resource the client reads ("ScriptableObjects/DrawPools"); the server's copy has the
    // same text under its data folder as FileName.
    static constexpr std::string_view ResourcePath = "ScriptableObjects/DrawPools";
    static constexpr std::string_view FileName = "DrawPools.json";

    // Throws std::runtime_error naming what is wrong: text that is not the settings' JSON, an
    // unknown kind, a pool listed twice or a required pool missing.
    static DrawPoolSettings Parse(std::string_view json);
    // The client's settings: those installed, else read once from the resource (a failed read
    // throws every time).
    static const DrawPoolSettings& Client();
    // Replaces the client's settings (tests); Reset drops them so the resource is read again.
    static void Install(DrawPoolSettings settings);
    static void Reset();

    // Null for a pool the file does not list.
    const DrawPoolSetting* Find(std::uint32_t poolId) const;
    const std::map<std::uint32_t, DrawPoolSetting>& Pools() const { return _pools; }

private:
    std::map<std::uint32_t, DrawPoolSetting> _pools;
};

}  // namespace Orvex::Draw
