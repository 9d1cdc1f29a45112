// The registry of every config table in one fixed order (by table name, a table after the tables
// its Prepare reads), as the login reload walks it. Tables enter it by the ORVEX_CONFIG_TABLE mark in their class; the build generates the list.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "data/config_pipeline/ConfigTableEntry.h"

namespace Orvex::Config {

class ConfigRegistry {
public:
    static const std::vector<ConfigTableEntry>& All();
    static const ConfigTableEntry* Find(std::string_view name);
    // Name order, each table moved after the tables its Prepare reads (kReadsTables).
    static std::vector<ConfigTableEntry> PrepareOrder(std::vector<ConfigTableEntry> byName);

    template <class T>
    static ConfigTableEntry EntryOf() {
        return ConfigTableEntry{
            &T::TableName(),
            &T::ReloadConfigStatic,
            [] { return std::shared_ptr<const IConfig>(T::Instance()); },
            [] { return std::shared_ptr<const IConfig>(T::PublishedInstance()); },
            &T::Dispose,
            [] { return T::Message::descriptor(); },
            ReadsTablesOf<T>(),
        };
    }

private:
    static std::vector<ConfigTableEntry> Collect();  // generated from the marks

    // A table whose Prepare reads other tables names them: static constexpr std::string_view
    // kReadsTables[] = {"Words"};
    template <class T>
    static std::vector<std::string_view> ReadsTablesOf() {
        if constexpr (requires { T::kReadsTables; })
            return std::vector<std::string_view>(std::begin(T::kReadsTables),
                                                 std::end(T::kReadsTables));
        else
            return {};
    }
};

}  // namespace Orvex::Config
