/*
 * Builds a one-entry server list from the running server's options and addresses, so a client that
 * reads it is sent back to this same process over loopback.
 */
#include "devserver/config/DevServerList.h"

#include "devserver/DevServer.h"

namespace devserver {

Orvex::Config::ServerList DevServerList::Build(const DevServer& server) {
    const DevServerOptions& options = server.Options();
    Orvex::Config::ServerList list;
    auto* entry = list.add_contents();
    // The entry's key and the item's id both come from ServerId and must stay equal.
    entry->set_key(static_cast<std::uint32_t>(options.ServerId));
    Orvex::Config::ServerListItem* item = entry->mutable_value();
    item->set_name(options.ServerName);
    item->set_status(Orvex::Config::LOW);
    item->set_rpc(server.ApiUrl());
    item->set_tcp("127.0.0.1");
    item->set_ip("127.0.0.1");
    item->set_port(static_cast<std::uint32_t>(server.SocketPort()));
    item->set_id(options.ServerId);
    item->set_serverversion(options.ServerVersion);
    return list;
}

}  // namespace devserver
