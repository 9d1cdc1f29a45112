/*
 * Keeps open battles as rows of character, mode and detail: a start writes one, and a finish reads
 * and deletes it, so a second finish finds nothing.
 */
#include "devserver/state/OpenBattles.h"

#include <stdexcept>
#include <string>

#include "devserver/state/DevState.h"

namespace devserver {

void OpenBattles::Open(DevState& state, std::uint32_t character, std::string_view mode,
                       std::int64_t detail) {
    // REPLACE drops the older row only where a unique key of the table conflicts.
    state.Execute("INSERT OR REPLACE INTO open_battles VALUES (?, ?, ?)",
                  {std::int64_t{character}, std::string(mode), detail});
}

std::optional<std::int64_t> OpenBattles::Close(DevState& state, std::uint32_t character,
                                               std::string_view mode) {
    const auto rows =
        state.Select("SELECT detail FROM open_battles WHERE character = ? AND mode = ?",
                     {std::int64_t{character}, std::string(mode)});
    if (rows.empty())
        return std::nullopt;
    state.Execute("DELETE FROM open_battles WHERE character = ? AND mode = ?",
                  {std::int64_t{character}, std::string(mode)});
    // Read before the DELETE, since the row is gone by now.
    return std::get<std::int64_t>(rows[0][0]);
}

void OpenBattles::CloseOrRefuse(DevState& state, std::uint32_t character, std::string_view mode,
                                std::int64_t detail) {
    // An empty optional never equals a number, so a missing battle is refused like a wrong one.
    // Opened with 7 and finished with 8, the row is already deleted when this throws; only the
    // rollback of the caller's transaction brings it back.
    if (Close(state, character, mode) != detail)
        throw std::runtime_error(NoneOpen);
}

void OpenBattles::Forget(DevState& state, std::uint32_t character) {
    state.Execute("DELETE FROM open_battles WHERE character = ?", {std::int64_t{character}});
}

}  // namespace devserver
