// Packs the sample tables of the local server into the config bundle: every "<Table>.json" of the
// data folder whose name is a registered table is read as that table's JSON form (rows keyed by id,
// in file order) and stored as its wire bytes, in the registry's order.
#pragma once

#include <filesystem>
#include <string>

#include "Messages/ConfigFilesMsg.pb.h"

namespace devserver {

class ConfigBundleBuilder {
public:
    // Throws std::runtime_error when a table's file does not parse as that table.
    static Orvex::Message::ConfigFileMsg BuildConfigBundle(const std::filesystem::path& dataDir);
    // The download body: the bundle's bytes as a raw deflate stream.
    static std::string Deflate(const Orvex::Message::ConfigFileMsg& bundle);
};

}  // namespace devserver
