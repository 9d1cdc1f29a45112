// Packs the sample tables of the local server into the config bundle: every "<Table>.json" of the
// data folder whose name is a registered table is read as that table's JSON form (rows keyed by id,
// in file order) and stored as its wire bytes, in the registry's order. A file's bytes are kept for
// the process while the file's size and time stay the same: a test process starts many servers on
// one folder, and parsing its JSON was most of what each start cost. A date written "{month}" or
// "{month+N}" is read as the first day of the server clock's month (N months on), so a sample
// activity window is this month's wherever and whenever the server runs.
#pragma once

#include <filesystem>
#include <string>

#include "Messages/ConfigFilesMsg.pb.h"

namespace google::protobuf {
class Descriptor;
}

namespace devserver {

class ConfigBundleBuilder {
public:
    // Throws std::runtime_error when a table's file does not parse as that table.
    static Orvex::Message::ConfigFileMsg BuildConfigBundle(const std::filesystem::path& dataDir);
    // One table file's rows as the wire bytes of `rows` (the table's message); throws as above.
    static std::string TableBytes(const std::filesystem::path& file,
                                  const google::protobuf::Descriptor* rows);
    // The download body: the bundle's bytes as a raw deflate stream.
    static std::string Deflate(const Orvex::Message::ConfigFileMsg& bundle);
};

}  // namespace devserver
