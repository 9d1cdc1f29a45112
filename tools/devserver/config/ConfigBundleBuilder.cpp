#include "devserver/config/ConfigBundleBuilder.h"

#include <memory>
#include <stdexcept>

#include <google/protobuf/message.h>

#include "data/config_pipeline/ConfigRegistry.h"
#include "data/core/SchemaCodec.h"
#include "platform/io/Deflate.h"
#include "platform/io/Files.h"

namespace devserver {

Orvex::Message::ConfigFileMsg ConfigBundleBuilder::BuildConfigBundle(
    const std::filesystem::path& dataDir) {
    Orvex::Message::ConfigFileMsg bundle;
    for (const Orvex::Config::ConfigTableEntry& table : Orvex::Config::ConfigRegistry::All()) {
        const std::filesystem::path file = dataDir / (*table.Name + ".json");
        if (!platform::Files::Exists(file))
            continue;
        const google::protobuf::Message* prototype =
            google::protobuf::MessageFactory::generated_factory()->GetPrototype(
                table.MessageDescriptor());
        std::unique_ptr<google::protobuf::Message> rows(prototype->New());
        try {
            Orvex::Data::SchemaCodec::MergeJson(platform::Files::ReadAllText(file), rows.get());
        } catch (const std::exception& e) {
            throw std::runtime_error("sample table " + file.string() + ": " + e.what());
        }
        auto* entry = bundle.add_configs();
        entry->set_key(*table.Name);
        entry->set_value(rows->SerializeAsString());
    }
    return bundle;
}

std::string ConfigBundleBuilder::Deflate(const Orvex::Message::ConfigFileMsg& bundle) {
    const std::string bytes = bundle.SerializeAsString();
    const platform::Bytes deflated = platform::Deflate::Compress(platform::AsBytes(bytes));
    return std::string(deflated.begin(), deflated.end());
}

}  // namespace devserver
