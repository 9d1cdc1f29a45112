#include "devserver/state/KeptTexts.h"

#include "devserver/DevServer.h"

namespace devserver {

void KeptTexts::Keep(DevServer& server, const char* table, const char* column, std::int64_t player,
                     const std::string& text) {
    DevState& state = server.State();
    const std::string t(table);
    const std::string c(column);
    const auto bytes = [&](const std::string& where, std::initializer_list<DevValue> values) {
        return std::get<std::int64_t>(state.Select(
            "SELECT COALESCE(SUM(length(CAST(" + c + " AS BLOB))), 0) FROM " + t + where,
            values)[0][0]);
    };
    state.Transaction([&] {
        // The bytes each kind holds in all, counted as rows come and go (a table kept before the
        // count is counted once).
        auto held = state.Select("SELECT Bytes FROM kept_text_bytes WHERE Kind = ?", {t});
        std::int64_t total = held.empty() ? bytes("", {}) : std::get<std::int64_t>(held[0][0]);
        state.Execute("INSERT INTO " + t + " (Player, " + c + ") VALUES (?, ?)", {player, text});
        total += static_cast<std::int64_t>(text.size());
        // Newest first, each row with the bytes of it and every newer one: past the bound, drop.
        const std::string overPlayer = " WHERE Id IN (SELECT Id FROM (SELECT Id, SUM(length(CAST(" +
                                       c + " AS BLOB))) OVER (ORDER BY Id DESC) AS Kept FROM " + t +
                                       " WHERE Player = ?) WHERE Kept > ?)";
        const auto perPlayer = static_cast<std::int64_t>(server.Options().MaxStoredBytesPerPlayer);
        total -= bytes(overPlayer, {player, perPlayer});
        state.Execute("DELETE FROM " + t + overPlayer, {player, perPlayer});
        // Past the bound of the kind in all, the oldest rows of any player go.
        const auto inAll = static_cast<std::int64_t>(server.Options().MaxStoredBytesInAll);
        while (total > inAll) {
            const auto oldest = state.Select("SELECT Id, length(CAST(" + c + " AS BLOB)) FROM " +
                                             t + " ORDER BY Id LIMIT 64");
            if (oldest.empty())
                break;
            for (const auto& row : oldest) {
                if (total <= inAll)
                    break;
                state.Execute("DELETE FROM " + t + " WHERE Id = ?", {row[0]});
                total -= std::get<std::int64_t>(row[1]);
            }
        }
        state.Execute("INSERT OR REPLACE INTO kept_text_bytes VALUES (?, ?)", {t, total});
    });
}

std::string KeptTexts::Cut(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes)
        return text;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

}  // namespace devserver
