/*
 * Turns the JSON sample tables into protobuf wire bytes, collects them in one bundle in registry
 * order and compresses it for download. Each table's bytes are remembered for the whole process,
 * so building again parses only files that changed. The mutex guards that shared cache, not the
 * parsing.
 */
#include "devserver/config/ConfigBundleBuilder.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <google/protobuf/message.h>

#include "data/config_pipeline/ConfigRegistry.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/io/Deflate.h"
#include "platform/io/Files.h"

namespace devserver {

namespace {
// A cached result is reused only while time, size and row type all match.
struct Parsed {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    const google::protobuf::Descriptor* rows = nullptr;
    std::string bytes;
};
std::mutex parsedMutex;
std::map<std::string, Parsed> parsed;  // by file path
}  // namespace

std::string ConfigBundleBuilder::TableBytes(const std::filesystem::path& file,
                                            const google::protobuf::Descriptor* rows) {
    std::error_code error;
    // The time and size are taken before the content is read. If the file changes in between, the
    // entry carries the old stamp and the next call parses again. When either lookup fails, the
    // cache is neither read nor written.
    const auto time = std::filesystem::last_write_time(file, error);
    const auto size = error ? 0 : std::filesystem::file_size(file, error);
    const std::string key = file.string();
    if (!error) {
        std::lock_guard lock(parsedMutex);
        auto it = parsed.find(key);
        if (it != parsed.end() && it->second.time == time && it->second.size == size &&
            it->second.rows == rows)
            return it->second.bytes;
    }
    // The prototype belongs to the factory; only the message made by New() is owned here.
    const google::protobuf::Message* prototype =
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(rows);
    std::unique_ptr<google::protobuf::Message> message(prototype->New());
    try {
        Orvex::Data::SchemaCodec::MergeJson(platform::Files::ReadAllText(file), message.get());
    } catch (const std::exception& e) {
        throw std::runtime_error("sample table " + file.string() + ": " + e.what());
    }
    std::string bytes = message->SerializeAsString();
    if (!error) {
        // The lock was released while parsing, so two callers may parse the same file at once; the
        // later store wins.
        std::lock_guard lock(parsedMutex);
        parsed[key] = Parsed{time, size, rows, bytes};
    }
    return bytes;
}

// A registered table without a file is left out, while one that fails to parse aborts the whole
// bundle.
Orvex::Message::ConfigFileMsg ConfigBundleBuilder::BuildConfigBundle(
    const std::filesystem::path& dataDir) {
    Orvex::Message::ConfigFileMsg bundle;
    for (const Orvex::Config::ConfigTableEntry& table : Orvex::Config::ConfigRegistry::All()) {
        const std::filesystem::path file = dataDir / (*table.Name + ".json");
        if (!platform::Files::Exists(file))
            continue;
        std::string bytes = TableBytes(file, table.MessageDescriptor());
        auto* entry = bundle.add_configs();
        entry->set_key(*table.Name);
        entry->set_value(std::move(bytes));
    }
    return bundle;
}

std::string ConfigBundleBuilder::Deflate(const Orvex::Message::ConfigFileMsg& bundle) {
    const std::string bytes = bundle.SerializeAsString();
    const platform::Bytes deflated = platform::Deflate::Compress(platform::AsBytes(bytes));
    return std::string(deflated.begin(), deflated.end());
}

}  // namespace devserver
