// The hero exchange offers (row 1 of the table) and their time windows: each bound read once as a
// calendar date-time (UTC) or as a duration after the server's opening.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/ExchangeHero.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace Orvex::Config {

class ExchangeHeroTable final : public ConfigSingleton<ExchangeHeroTable, ExchangeHero> {
public:
    ORVEX_CONFIG_TABLE(ExchangeHeroTable)

    // One offer's bounds as read from StartTime and EndTime.
    struct Window {
        platform::DateTime StartDate;
        platform::DateTime EndDate;
        platform::TimeSpan StartTimeSpan = platform::TimeSpan::Zero();
        platform::TimeSpan EndTimeSpan = platform::TimeSpan::Zero();
        bool IsStartRealTime = false;
        bool IsEndRealTime = false;
    };

    // Reads the bounds of every offer of Config; no row 1 fails with std::out_of_range.
    void Prepare() override;

    // The row with key 1; std::out_of_range when the table has none.
    const ExchangeHeroConfig& Config() const { return Contents().At(1); }
    // The prepared bounds of an offer; an offer this table did not prepare has the empty window.
    const Window& GetWindow(const ExchangeEntry& entry) const;
    // Whether the offer is open at time: start <= time < end, durations counted from serverOpenTime.
    bool Available(const ExchangeEntry& entry, const platform::DateTime& time,
                   const platform::DateTime& serverOpenTime) const;

    // One bound: a date-time (a year-month-day date with an optional time of day) sets the flag and the
    // date; else a duration clears the flag and sets the span; an unreadable text changes nothing.
    static void ReadBound(const std::string& text, bool& isRealTime, platform::DateTime& date,
                          platform::TimeSpan& span);

private:
    std::unordered_map<const ExchangeEntry*, Window> _windows;
};

}  // namespace Orvex::Config
