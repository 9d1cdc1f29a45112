/*
 * Keeps the config bundle on disk as one whole file plus one file per table, and checks the two
 * against each other before a login. PrepareLoginToken reads the bundle, compares every table file
 * with it and hands the result to ConfigReader; any mismatch swaps in an empty bundle, which leads
 * to a download. DecodeDownload and MergeOverride build the new bundle in memory, and
 * WriteCfgToDisk stores it. The object holds only the folder path, so the state lives in the files
 * and in ConfigReader.
 */
#include "data/config_pipeline/ConfigBundleCache.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "Messages/ConfigFilesMsg.pb.h"
#include "data/config_pipeline/ConfigReader.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"
#include "platform/io/Deflate.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"

namespace Orvex::Config {

using Orvex::Message::ConfigFileMsg;

ConfigBundleCache::ConfigBundleCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

ConfigBundleCache ConfigBundleCache::Persistent() {
    return ConfigBundleCache(platform::Paths::PersistentDataPath());
}

void ConfigBundleCache::InstallReadFunc() const {
    // The hook captures its own copy of the path, not this, because it stays installed after a
    // temporary cache object is gone.
    std::filesystem::path folder = folder_;
    ConfigReader::SetReadFunc([folder](const std::string& tableName) -> std::optional<std::string> {
        Flint::FlintLog::Log(tableName);
        if (!IsTableName(tableName))
            return std::nullopt;
        return platform::Files::TryReadAllText(folder / (tableName + std::string(TableFileSuffix)));
    });
}

std::shared_ptr<const ConfigFileMsg> ConfigBundleCache::ReadCachedBundle() const {
    auto bundle = std::make_shared<ConfigFileMsg>();
    const std::filesystem::path path = folder_ / BundleFileName;
    // An absent file is a normal state, not an error: the empty bundle has no entries, so no table
    // file is checked against it either.
    if (!platform::Files::Exists(path))
        return bundle;
    const std::string bytes = platform::Files::ReadAllText(path);
    Orvex::Data::SchemaCodec::MergeBinary(bytes, bundle.get());
    return bundle;
}

std::string ConfigBundleCache::PrepareLoginToken() const {
    std::shared_ptr<const ConfigFileMsg> bundle;
    try {
        // Only a parse failure is handled here; an exception of another type leaves the method and
        // no token is made.
        bundle = ReadCachedBundle();
    } catch (const Orvex::Data::SchemaError& e) {
        // A cache that does not parse is out of date like any other: the login downloads the bundle,
        // which writes the cache anew. Failing here instead would fail every later login.
        const std::filesystem::path path = folder_ / BundleFileName;
        std::string kept;
        // Moving the file aside is best effort: a failure here only changes the log text, and the
        // login goes on.
        try {
            kept = "; the file is kept as " + platform::Files::MoveAside(path).filename().string();
        } catch (const std::exception& io) {
            kept = std::string("; keeping the file aside failed: ") + io.what();
        }
        Flint::FlintLog::LogError("the cached config bundle " + std::string(BundleFileName) +
                                  " does not parse (" + e.what() +
                                  "): it counts as out of date and is downloaded again" + kept);
        // The exception left the pointer null, and the table check below dereferences it.
        bundle = std::make_shared<ConfigFileMsg>();
    }
    // One bad table file discards the whole bundle, since the token covers the bundle and cannot
    // ask for a single table.
    if (MoveDamagedTablesAside(*bundle))
        bundle = std::make_shared<ConfigFileMsg>();
    return ConfigReader::UpdateConfigMD5Short(std::move(bundle));
}

bool ConfigBundleCache::MoveDamagedTablesAside(const ConfigFileMsg& bundle) const {
    // A table file is the bundle's bytes of that table as written; any other content (damaged, cut
    // short, gone) would leave its table unloaded after the login, so it counts as out of date like
    // an unreadable bundle: logged, kept aside and downloaded again.
    bool damaged = false;
    for (const ConfigFileMsg::ConfigsEntry& entry : bundle.configs()) {
        // Such a key never got a file from WriteCfgToDisk, so looking for one would report damage
        // at every login.
        if (!IsTableName(entry.key()))
            continue;
        const std::filesystem::path path = folder_ / (entry.key() + std::string(TableFileSuffix));
        const std::optional<std::string> held = platform::Files::TryReadAllText(path);
        if (held && *held == entry.value())
            continue;
        // The loop goes on after the first mismatch, so one pass logs and moves all bad files. A
        // missing file has nothing to move and leaves the kept text empty.
        damaged = true;
        std::string kept;
        if (held) {
            try {
                kept =
                    "; the file is kept as " + platform::Files::MoveAside(path).filename().string();
            } catch (const std::exception& io) {
                kept = std::string("; keeping the file aside failed: ") + io.what();
            }
        }
        Flint::FlintLog::LogError("the cached config table " + path.filename().string() +
                                  (held ? " is not the bundle's" : " is missing") +
                                  ": the bundle counts as out of date and is downloaded again" +
                                  kept);
    }
    return damaged;
}

void ConfigBundleCache::WriteCfgToDisk(std::shared_ptr<const ConfigFileMsg> bundle,
                                       const std::function<void(float)>& progress) const {
    platform::Files::CreateDirectories(folder_);
    const int count = bundle->configs_size();
    for (int n = 1; n <= count; ++n) {
        const ConfigFileMsg::ConfigsEntry& entry = bundle->configs(n - 1);
        if (IsTableName(entry.key())) {
            platform::Files::WriteAllText(folder_ / (entry.key() + std::string(TableFileSuffix)),
                                          entry.value());
        } else {
            Flint::FlintLog::LogError("config bundle: refused table name \"" + entry.key() + "\"");
        }
        // With 4 entries the reports are 0.125, 0.15, 0.175 and 0.2, the value at which
        // ConfigLoginReload starts its own range. An empty bundle skips the loop, so there is no
        // division by 0.
        if (progress)
            progress(0.1f + 0.1f * static_cast<float>(n) / static_cast<float>(count));
    }
    // Written last on purpose: if a table write throws, the old bundle file no longer matches the
    // tables already replaced by changed ones, and the next PrepareLoginToken notices and asks for
    // a download.
    platform::Files::WriteAllText(folder_ / BundleFileName, bundle->SerializeAsString());
    ConfigReader::UpdateConfigMD5Short(std::move(bundle));
}

// The name becomes part of a path, so dots and separators must not pass: "../Item" fails at its
// first character. The explicit ranges do not depend on the locale, and bytes outside ASCII fail
// too.
bool ConfigBundleCache::IsTableName(std::string_view name) {
    if (name.empty())
        return false;
    for (char c : name) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

ConfigFileMsg ConfigBundleCache::DecodeDownload(std::string_view body, std::size_t maxBytes) {
    platform::Bytes inflated = platform::Deflate::Inflate(platform::AsBytes(body), maxBytes);
    ConfigFileMsg bundle;
    Orvex::Data::SchemaCodec::MergeBinary(
        std::string_view(reinterpret_cast<const char*>(inflated.data()), inflated.size()), &bundle);
    return bundle;
}

void ConfigBundleCache::MergeOverride(ConfigFileMsg* full, const ConfigFileMsg& overrides) {
    // Maps each key to its index in the full bundle. emplace keeps the first index of a repeated
    // key, so an override changes that first entry; a key repeated in the overrides ends with its
    // last value.
    std::unordered_map<std::string, int> position;
    for (int i = 0; i < full->configs_size(); ++i)
        position.emplace(full->configs(i).key(), i);
    for (const ConfigFileMsg::ConfigsEntry& entry : overrides.configs()) {
        auto it = position.find(entry.key());
        if (it != position.end())
            full->mutable_configs(it->second)->set_value(entry.value());
    }
}

}  // namespace Orvex::Config
