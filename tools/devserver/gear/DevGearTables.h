// The rows of a served table as its plain message, for the gear endpoints that read tables whose
// preparation reads other published tables (inheritance parameters, god-word suits).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "data/core/SchemaCodec.h"
#include "devserver/DevServer.h"
#include "devserver/config/ConfigPart.h"
#include "devserver/progression/DevTables.h"

namespace devserver {

template <class Msg>
std::shared_ptr<const Msg> ServerRows(const DevServer& server, const std::string& name) {
  const ConfigPart* config = server.Part<ConfigPart>();
  const auto bytes = config ? config->TableBytes(name) : std::nullopt;
  if (!bytes) throw std::runtime_error("the local server serves no table " + name);
  return std::make_shared<const Msg>(Orvex::Data::SchemaCodec::ParseBinary<Msg>(*bytes));
}

}  // namespace devserver
