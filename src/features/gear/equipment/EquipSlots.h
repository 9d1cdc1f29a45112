// The numbering every equipment request and screen shares: body position 0 to 7 is body slot
// pos + 1 (Equip, Upgrade and EquipEvolveLevel of that number); gem socket s = hole × 8 + body
// position lives in Gem(s + 1) and is open while bit s of EquipSocket is set; fashion slot 0 to 3
// is Fashion(pos + 1) and takes the fashions whose Show row has Type pos + 1.
#pragma once

#include <cstdint>

namespace Orvex::Equipment {

struct EquipSlots {
    static constexpr std::uint32_t BodySlots = 8;
    static constexpr std::uint32_t HolesPerSlot = 3;
    static constexpr std::uint32_t Sockets = BodySlots * HolesPerSlot;
    static constexpr std::uint32_t FashionSlots = 4;

    static constexpr bool IsBodyPosition(std::uint32_t pos) { return pos < BodySlots; }
    static constexpr bool IsSocket(std::uint32_t socket) { return socket < Sockets; }
    static constexpr bool IsFashionSlot(std::uint32_t pos) { return pos < FashionSlots; }

    // Hole 0 to 2 of body position 0 to 7.
    static constexpr std::uint32_t SocketIndex(std::uint32_t hole, std::uint32_t bodyPos) {
        return hole * BodySlots + bodyPos;
    }
    // The number of the Gem member (1 to 24) and the EquipSocket bit of a socket.
    static constexpr int GemMember(std::uint32_t socket) { return static_cast<int>(socket) + 1; }
    static constexpr std::int32_t SocketBit(std::uint32_t socket) {
        return static_cast<std::int32_t>(1u << socket);
    }
    static constexpr bool IsOpen(std::int32_t equipSocket, std::uint32_t socket) {
        return (static_cast<std::uint32_t>(equipSocket) >> socket & 1u) != 0;
    }
};

}  // namespace Orvex::Equipment
