// What the config pipeline needs of one table type: its name and its static operations, so the
// registry, the login reload and the local server can walk tables of different types.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/config_pipeline/IConfig.h"

namespace google::protobuf {
class Descriptor;
}

namespace Orvex::Config {

struct ConfigTableEntry {
    const std::string* Name;  // table name: file stem and bundle key
    void (*ReloadConfigStatic)();
    std::shared_ptr<const IConfig> (*Instance)();
    // The published table without the first-use load: what a reload is about to replace.
    std::shared_ptr<const IConfig> (*PublishedInstance)();
    void (*Dispose)();
    const google::protobuf::Descriptor* (*MessageDescriptor)();  // the table's schema message
    std::vector<std::string_view> ReadsTables;  // tables its Prepare reads: reloaded before it
};

}  // namespace Orvex::Config
