/*
 * Builds the server list from this server's own entry and, when ExtraServers is set, the entries
 * of a JSON file in the data folder. The extra entries get this server's addresses, so whichever
 * one a client picks, it connects to this process.
 */
#include "devserver/config_pipeline/DevServerList.h"

#include "devserver/DevServer.h"

#include <filesystem>

#include "framework/schema/SchemaCodec.h"
#include "platform/io/Files.h"

namespace devserver {

Orvex::Config::ServerList DevServerList::Build(const DevServer& server) {
    const DevServerOptions& options = server.Options();
    Orvex::Config::ServerList list;
    auto* entry = list.add_contents();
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
    if (options.ExtraServers) {
        Orvex::Config::ServerList extra;
        // Read again on each call, so edits to the file show in the next list.
        Orvex::Data::SchemaCodec::MergeJson(
            platform::Files::ReadAllText(std::filesystem::path(options.DataDir) / "servers" /
                                         "ExtraServers.json"),
            &extra);
        for (auto& entry : *extra.mutable_contents()) {
            Orvex::Config::ServerListItem* more = entry.mutable_value();
            // Only the addresses are replaced; name, status and id stay as the file gives them.
            // `item` remains valid while entries are added, since a repeated message field does
            // not move its elements.
            more->set_rpc(item->rpc());
            more->set_tcp(item->tcp());
            more->set_ip(item->ip());
            more->set_port(item->port());
            *list.add_contents() = entry;
        }
    }
    return list;
}

}  // namespace devserver
