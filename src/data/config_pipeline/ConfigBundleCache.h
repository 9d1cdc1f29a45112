// The config bundle's cache in the persistent data folder: one file per table ("<Table>.js", the
// table's raw bytes) that the read hook serves, and "Configs.oxcfg" with the whole bundle, from which
// the login token comes. Also the download format (raw deflate of the bundle) and the override merge.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Orvex::Message {
class ConfigFileMsg;
}

namespace Orvex::Config {

class ConfigBundleCache {
public:
    static constexpr std::string_view BundleFileName = "Configs.oxcfg";
    static constexpr std::string_view TableFileSuffix = ".js";
    // Inflated size above which a downloaded bundle is refused.
    static constexpr std::size_t MaxBundleBytes = std::size_t{256} << 20;

    explicit ConfigBundleCache(std::filesystem::path folder);
    // The cache of the application's persistent data folder.
    static ConfigBundleCache Persistent();
    const std::filesystem::path& Folder() const { return folder_; }

    // Installs the read hook: a table's bytes are those of "<Table>.js" in the folder, nothing when the
    // file is absent or unreadable; each call logs the table name.
    void InstallReadFunc() const;

    // The bundle of "Configs.oxcfg", or an empty bundle when the file is absent. SchemaError when the
    // file is there but does not parse (the file is left as it is).
    std::shared_ptr<const Orvex::Message::ConfigFileMsg> ReadCachedBundle() const;
    // Before each login request: the cached bundle becomes the current one; answers its token. A
    // cached file that does not parse is logged, moved aside ("Configs.oxcfg.bad-<stamp>") and taken
    // as the empty bundle, so the server answers out of date and the bundle is downloaded again; so
    // is a bundle one of whose table files is not its bytes (that file moved aside too).
    std::string PrepareLoginToken() const;

    // Writes "<key>.js" for each entry in order (progress 0.1 + 0.1 * n / count after the n-th), then
    // "Configs.oxcfg" with the whole bundle, then makes it the current bundle. A key that is not a plain
    // table name gets no file (logged); it stays in "Configs.oxcfg" so the token matches the server's.
    // Files are replaced atomically; a write error propagates and leaves "Configs.oxcfg" as it was.
    void WriteCfgToDisk(std::shared_ptr<const Orvex::Message::ConfigFileMsg> bundle,
                        const std::function<void(float)>& progress = {}) const;

    // Letters, digits and '_' only: a table's simple name, safe as a file name.
    static bool IsTableName(std::string_view name);
    // A download body: raw deflate of the bundle, inflated up to maxBytes and parsed. Throws on a
    // stream that does not inflate, is too large, or does not parse.
    static Orvex::Message::ConfigFileMsg DecodeDownload(std::string_view body,
                                                        std::size_t maxBytes = MaxBundleBytes);
    // Each override entry whose key the full bundle holds replaces that value in place; others drop.
    static void MergeOverride(Orvex::Message::ConfigFileMsg* full,
                              const Orvex::Message::ConfigFileMsg& overrides);

private:
    // Logs and moves aside each table file that is not the bundle's bytes; whether there was one.
    bool MoveDamagedTablesAside(const Orvex::Message::ConfigFileMsg& bundle) const;

    std::filesystem::path folder_;
};

}  // namespace Orvex::Config
