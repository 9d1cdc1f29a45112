// A battle a player has begun and not yet reported, one per mode: a mode's finish pays only for the
// battle its own successful start opened, once. Kept in the state (table open_battles), in the
// transaction of the request that opens or closes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace devserver {

class DevState;

struct OpenBattles {
    // The refusal of a finish without its start.
    static constexpr const char* NoneOpen = "没有进行中的挑战";

    // Opens the character's battle of `mode` with what its finish must match (a raid's code, a
    // stage's index); a battle of that mode left open is replaced.
    static void Open(DevState& state, std::uint32_t character, std::string_view mode,
                     std::int64_t detail = 0);
    // Closes the open battle of `mode` and answers its detail; none when there was none.
    static std::optional<std::int64_t> Close(DevState& state, std::uint32_t character,
                                             std::string_view mode);
    // Closes it when its detail is `detail`; else throws the refusal (the request's writes undone,
    // the open battle kept).
    static void CloseOrRefuse(DevState& state, std::uint32_t character, std::string_view mode,
                              std::int64_t detail = 0);
    // Forgets every open battle of a character (a deleted one).
    static void Forget(DevState& state, std::uint32_t character);
};

}  // namespace devserver
