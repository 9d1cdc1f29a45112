// How the login chain reads the server list: the tag filter by application identifier, the servers
// the server-list menu shows, the automatic choice after sign-in, and the status icons and badges.
// Every rule walks Contents in the order of the reply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Configs/ServerList.pb.h"

namespace Orvex::Config {

class ServerListRules {
public:
    using Servers = std::vector<const ServerListItem*>;  // entries of the list, in list order

    static constexpr int TextSelectServer = 10589;  // "请选择一个服务器"
    static constexpr int TextMaintenance = 10590;   // "服务器维护中~"

    // The servers whose blank-separated tag names appId; when none does, the servers with an empty tag.
    static Servers TagFilter(const ServerList& list, std::string_view appId);

    // The server-list menu: the filtered servers of the client's version when they are all DevOnly (and
    // there is one), else every filtered server that is not DevOnly, whatever its version.
    static Servers MenuServers(const ServerList& list, std::string_view appId,
                               std::string_view clientVersion);
    // The first two shown servers.
    static Servers Recommended(const Servers& shown);
    // Confirming in the menu: the text id to show (none selected, or an OFFLINE server), or nothing
    // when the selection is accepted.
    static std::optional<int> ConfirmRefusal(const ServerListItem* selected);

    // The automatic choice after sign-in: with a stored name the server of that name; else among the
    // filtered servers of the client's version when all DevOnly, otherwise the filtered LOW, MEDIUM and
    // HIGH servers, the one with the highest ID. Null when none is found; std::runtime_error when two
    // servers match the name or the ID.
    static const ServerListItem* AutoChoose(const ServerList& list, std::string_view appId,
                                            std::string_view clientVersion,
                                            const std::optional<std::string>& storedName);
    // Whether the automatic choice may use the server without the menu (not OFFLINE).
    static bool UsableDirectly(const ServerListItem* server);

    // "img_fwqGreen" for LOW and DevOnly, "img_fwqYellow" for MEDIUM, "img_fwqRed" for every other value.
    static std::string_view StatusSprite(int status);
    // The badge object name of a status in capitals (OFFLINE, LOW, MEDIUM, HIGH, DEVONLY); empty for a
    // number outside 0-4, where the row shows its first badge.
    static std::string StatusBadge(int status);
    // The preference key of the last chosen server of an account: "LastSelectedServer" + id.
    static std::string LastSelectedServerKey(std::uint32_t accountId);
};

}  // namespace Orvex::Config
