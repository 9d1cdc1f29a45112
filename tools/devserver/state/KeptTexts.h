// Texts players leave for the developer (bug reports, reports asked for, captured log lines), each
// kind in its own table of (Player, text): a player keeps at most DevServerOptions::
// MaxStoredBytesPerPlayer of one kind, the oldest rows going first, so no player grows the state
// file without bound.
#pragma once

#include <cstdint>
#include <string>

namespace devserver {

class DevServer;

class KeptTexts {
public:
    // Stores `text` as the player's newest row of `table` (column `column`), then drops the player's
    // oldest rows past the bound. The caller has bounded the text itself. The table is one the
    // state's schema declares.
    static void Keep(DevServer& server, const char* table, const char* column, std::int64_t player,
                     const std::string& text);
    // The text cut to at most `bytes`, on a UTF-8 character's boundary.
    static std::string Cut(const std::string& text, std::size_t bytes);
};

}  // namespace devserver
