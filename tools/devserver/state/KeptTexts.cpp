#include "devserver/state/KeptTexts.h"

#include "devserver/DevServer.h"

namespace devserver {

void KeptTexts::Keep(DevServer& server, const char* table, const char* column, std::int64_t player,
                     const std::string& text) {
    DevState& state = server.State();
    const std::string t(table);
    const std::string c(column);
    state.Transaction([&] {
        state.Execute("CREATE TABLE IF NOT EXISTS " + t +
                      " (Id INTEGER PRIMARY KEY, Player INTEGER NOT NULL, " + c +
                      " TEXT NOT NULL)");
        state.Execute("INSERT INTO " + t + " (Player, " + c + ") VALUES (?, ?)", {player, text});
        // Newest first, each row with the bytes of it and every newer one: past the bound, drop.
        state.Execute(
            "DELETE FROM " + t + " WHERE Id IN (SELECT Id FROM (SELECT Id, SUM(length(CAST(" + c +
                " AS BLOB))) OVER (ORDER BY Id DESC) AS Kept FROM " + t +
                " WHERE Player = ?) WHERE Kept > ?)",
            {player, static_cast<std::int64_t>(server.Options().MaxStoredBytesPerPlayer)});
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
