// The local server's own copies of the tables it serves, read from its bundle, so the server answers
// with the client's own rules (production, costs) and never touches the tables a client in the same
// process has published.
#pragma once

#include <memory>
#include <stdexcept>

#include "devserver/DevServer.h"
#include "devserver/config/ConfigPart.h"

namespace devserver {

template <class Table>
std::shared_ptr<const Table> ServedTable(const DevServer& server) {
  const ConfigPart* config = server.Part<ConfigPart>();
  const auto bytes = config ? config->TableBytes(Table::TableName()) : std::nullopt;
  if (!bytes) throw std::runtime_error("the local server serves no table " + Table::TableName());
  return Table::FromBytes(*bytes);
}

}  // namespace devserver
